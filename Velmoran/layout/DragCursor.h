// The pointer shapes a month drag shows, made current through a sink so that tests can
// record them.
#pragma once

namespace velmoran {

enum class DragCursor { arrow, notAllowed };

class DragCursorSink {
public:
    virtual ~DragCursorSink() = default;
    virtual void set(DragCursor cursor) = 0;
};

// Qt's application override cursor: not-allowed is an override, the arrow removes it so the
// views' own shapes show again. Main thread; needs a QGuiApplication.
class OverrideDragCursor final : public DragCursorSink {
public:
    ~OverrideDragCursor() override;
    void set(DragCursor cursor) override;

private:
    bool overriding_ = false;
};

}  // namespace velmoran

// One light layer of a preview row (its appear flash, its flash or its highlight): lit at once,
// then out after a hold that waits on the input's scheduler, so that fake time drives it in
// tests and the hold draws no frames. The layer's QML eases its opacity out when `easesOut`
// says so, else drops it.
//
//     light.light(0.1, true)    // 1 now; after 0.1 s, 0 over the view's 0.2-s ease-out
//     light.light(0.3, false)   // reduce motion: 1 for 0.3 s, then 0 at once
//     light.putOut()            // 0 at once, the hold under way dropped
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

#include "foundation/Scheduler.h"
#include "views/input/InputViewState.h"

namespace velmoran {

class RowLight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The input whose scheduler times the hold; no light without one.
    Q_PROPERTY(velmoran::InputViewState* input READ input WRITE setInput NOTIFY inputChanged)
    /// The layer's opacity: 1 lit, 0 out.
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    /// Going out, the layer eases its opacity rather than dropping it.
    Q_PROPERTY(bool easesOut READ easesOut NOTIFY levelChanged)

public:
    explicit RowLight(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] InputViewState* input() const { return input_; }
    void setInput(InputViewState* input);
    [[nodiscard]] double level() const { return level_; }
    [[nodiscard]] bool easesOut() const { return easesOut_; }

    // Lights the layer and puts it out after `holdSeconds`; a light already on starts afresh.
    Q_INVOKABLE void light(double holdSeconds, bool easesOut);
    // Puts the layer out at once: a hold under way is dropped and an ease under way ends.
    Q_INVOKABLE void putOut();

Q_SIGNALS:
    void inputChanged();
    void levelChanged();

private:
    void set(double level, bool easesOut);

    QPointer<InputViewState> input_;
    double level_ = 0;
    bool easesOut_ = false;
    ScheduledAction out_;
};

}  // namespace velmoran

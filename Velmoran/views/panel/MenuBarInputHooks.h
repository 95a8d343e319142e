// What the panel's input row, its result line and the lines under it need of the application
// state beyond what every input's views need, as one small interface: the application state
// implements it, and the views' state reaches it through the state object QML hands them.
#pragma once

#include <QRectF>
#include <QString>

#include "input/ClipboardOffer.h"
#include "views/input/InputViewHooks.h"

namespace velmoran {

class InputSession;

// The clipboard line under the input, as its views read and answer it. The object behind it
// is a QObject that emits lineChanged() and enabledNoticeChanged().
class ClipboardLineHooks {
public:
    virtual ~ClipboardLineHooks() = default;
    // The line as shown: none while the input holds text, a preview or a result line.
    [[nodiscard]] virtual ClipboardOffer::Kind visibleLine() const = 0;
    [[nodiscard]] virtual bool enabledNotice() const = 0;
    virtual void paste(const QString& via) = 0;
    virtual void accept() = 0;
    virtual void decline() = 0;
};

class MenuBarInputHooks : public virtual InputViewHooks {
public:
    [[nodiscard]] virtual InputSession& panelInput() const = 0;
    // Closes the day list and the detail card; false when the card asks first.
    virtual bool dismissDayListAndDetail() = 0;

    [[nodiscard]] virtual bool showsFirstRunLine() const = 0;
    [[nodiscard]] virtual ClipboardLineHooks& clipboardLine() const = 0;

    // The hot-key hint shows even while the key is not held for the app.
    [[nodiscard]] virtual bool showsShortcutHintForTesting() const = 0;
    // Where the result line is, in window coordinates; empty while none shows.
    virtual void setResultLineFrame(const QRectF& frame) = 0;
};

}  // namespace velmoran

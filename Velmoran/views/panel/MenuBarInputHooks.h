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

class MenuBarInputHooks : public virtual InputViewHooks {
public:
    [[nodiscard]] virtual InputSession& panelInput() const = 0;
    // Closes the day list and the detail card; false when the card asks first.
    virtual bool dismissDayListAndDetail() = 0;

    [[nodiscard]] virtual bool showsFirstRunLine() const = 0;
    [[nodiscard]] virtual ClipboardOffer::Kind visibleClipboardLine() const = 0;
    [[nodiscard]] virtual bool clipboardEnabledNotice() const = 0;
    virtual void pasteClipboard(const QString& via) = 0;
    virtual void acceptClipboardOffer() = 0;
    virtual void declineClipboardOffer() = 0;

    // The hot-key hint shows even while the key is not held for the app.
    [[nodiscard]] virtual bool showsShortcutHintForTesting() const = 0;
    // Where the result line is, in window coordinates; empty while none shows.
    virtual void setResultLineFrame(const QRectF& frame) = 0;
};

}  // namespace velmoran

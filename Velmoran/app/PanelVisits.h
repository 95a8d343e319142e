// What belongs to one visit of the panel and to each opening of the floating input: the
// greeting for the hour, the return to today, the reset at every close, the one-time first-run
// line and the pin. The models come in its Context, with closures for what each opening and
// close asks of the other parts; the application state owns it and hands its two values to QML.
// Main thread only.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "calendar/AppClock.h"
#include "foundation/Journal.h"

class QDateTime;

namespace velmoran {

class AccessState;
class DisplayState;
class EventWriter;
class ExternalActions;
class InputSession;
class Preferences;
struct Calendar;

class PanelVisits final : public QObject {
    Q_OBJECT

public:
    // Every model outlives the object.
    struct Context {
        DisplayState& display;
        AppClock clock;
        AccessState& access;
        Preferences& preferences;
        ExternalActions& actions;
        EventWriter& writer;
        InputSession& panelInput;
        InputSession& spotlightInput;
        // The month grid gives up the keyboard focus.
        std::function<void()> leaveMonthKeyFocus;
        // The clipboard line is decided afresh at each opening and goes at each close.
        std::function<void()> checkClipboardLine;
        std::function<void()> closeClipboardLine;
        // What does not outlive the visit: the cards, the month picker and legend, the month
        // form.
        std::function<void()> closeCards;
        std::function<void()> closePopovers;
        std::function<void()> closeMonthQuickAdd;
        // Publishes the system's calendar access, then asks for it or reloads for `reloadReason`.
        std::function<void(bool reopenPanel, const QString& reloadReason)> checkCalendarAccess;
        // The close and its reason, for an access request that may be up.
        std::function<void(const QString& reason)> accessPanelClosed;
        Journal journal;
    };

    explicit PanelVisits(Context context, QObject* parent = nullptr);

    // The panel opened: today, the greeting, the one-time lines, the focus and the permissions.
    void panelDidOpen();
    // The day, month and week an open shows: today's.
    void returnToToday();
    void panelDidClose(const QString& reason);
    // Every opening of the floating input: its greeting, model and calendar access.
    void spotlightDidOpen();

    // The panel is pinned open; never stored.
    [[nodiscard]] bool isPinned() const { return isPinned_; }
    // Journals "pin.toggle" when the value changes.
    void setPinned(bool on, const QString& via);
    // The one-time line of the first visit after calendar access was decided.
    [[nodiscard]] bool showsFirstRunLine() const { return showsFirstRunLine_; }
    // Decided at each panel opening.
    void decideFirstRunLine();

    // The placeholder sentence for the hour of `date` in `calendar`.
    [[nodiscard]] static QString greetingText(const QDateTime& date, const Calendar& calendar);

Q_SIGNALS:
    void isPinnedChanged();
    void showsFirstRunLineChanged();

private:
    void setShowsFirstRunLine(bool shown);

    Context context_;
    bool isPinned_ = false;
    bool showsFirstRunLine_ = false;
};

}  // namespace velmoran

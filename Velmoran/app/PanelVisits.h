// What belongs to one visit of the panel and to each opening of the floating input: the
// greeting for the hour, the return to today, the reset at every close, the one-time first-run
// line and the pin. The models and the parts it resets come in its Context; the application
// state owns it and hands its two values to QML. Main thread only.
#pragma once

#include <QObject>
#include <QString>

#include "calendar/AppClock.h"
#include "foundation/Journal.h"

class QDateTime;

namespace velmoran {

class AccessState;
class CalendarAccessFlow;
class CardFlow;
class ClipboardLine;
class DetailModel;
class DisplayState;
class EventWriter;
class ExternalActions;
class InputSession;
class PanelNavigation;
class PanelPopovers;
class Preferences;
class QuickAddFlow;
struct Calendar;

class PanelVisits final : public QObject {
    Q_OBJECT

public:
    // Every model and part outlives the object.
    struct Context {
        DisplayState& display;
        AppClock clock;
        AccessState& access;
        Preferences& preferences;
        ExternalActions& actions;
        DetailModel& detail;
        EventWriter& writer;
        InputSession& panelInput;
        InputSession& spotlightInput;
        ClipboardLine& clipboardLine;
        PanelNavigation& navigation;
        PanelPopovers& popovers;
        CardFlow& cards;
        QuickAddFlow& quickAdd;
        CalendarAccessFlow& calendarAccess;
        Journal journal;
    };

    explicit PanelVisits(Context context, QObject* parent = nullptr);

    // The panel opened: today, the greeting, the one-time lines, the focus and the permissions.
    void panelDidOpen();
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

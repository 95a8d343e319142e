// The panel's and the floating input's keys before the focused control sees them: which
// overlay owns a key (the month picker, a card inside a search answer, the day list, the
// detail card or the month grid) and what each does with it. The cards, the navigation and
// the detail model it hands keys to come in its Context. Main thread only.
#pragma once

#include <QString>
#include <Qt>
#include <functional>

#include "detail/DetailModel.h"
#include "layout/MonthKeyNav.h"

namespace velmoran {

class CardFlow;
class InputSession;
class PanelPopovers;
class ScheduleModel;
class SettingsModel;

class PanelKeys final {
public:
    // Every model and part outlives the object.
    struct Context {
        DetailModel& detail;
        CardFlow& cards;
        PanelPopovers& popovers;
        InputSession& panelInput;
        SettingsModel& settings;
        ScheduleModel& schedule;
        // The month grid's keys; true when the key was used.
        std::function<bool(const MonthKeyPress& press, bool focusNeutral)> handleMonthKey;
    };

    explicit PanelKeys(Context context) : context_(std::move(context)) {}

    // The panel's key handler: true when the key was used. `focusNeutral`: no control but a
    // one-line field has the keyboard. Key codes as AppShortcut reads them.
    bool handlePanelKey(quint16 keyCode, const QString& characters, Qt::KeyboardModifiers modifiers,
                        bool focusNeutral);
    // The keys of a card shown inside a search answer, of the open day list and of the open
    // card; each answers whether it used the key.
    bool handleSearchDetailKey(quint16 keyCode, const QString& characters,
                               Qt::KeyboardModifiers modifiers);
    bool handleDayListKey(quint16 keyCode, const QString& characters,
                          Qt::KeyboardModifiers modifiers);
    bool handleDetailCardKey(quint16 keyCode, const QString& characters,
                             Qt::KeyboardModifiers modifiers, bool fromSearch);
    // Does what the card's keyboard stop stands for; always true.
    bool activateViewStop(const DetailViewStop& stop);

private:
    // Whether the day list's selected event is one the user may delete.
    [[nodiscard]] bool maySelectedDayListEventBeDeleted() const;
    // A row's stop: its editor takes the focus; the calendar opens its menu, the attendees fold.
    void activateRowStop(DetailRow row);

    Context context_;
};

}  // namespace velmoran

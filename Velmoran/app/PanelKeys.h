// The panel's and the floating input's keys before the focused control sees them: which
// overlay owns a key (the month picker, a card inside a search answer, the day list, the
// detail card or the month grid) and what each does with it. It reaches the cards, the
// navigation and the detail model through the application state, which owns it.
// Main thread only.
#pragma once

#include <QString>
#include <Qt>

#include "detail/DetailModel.h"

namespace velmoran {

class AppState;

class PanelKeys final {
public:
    // `app` owns the object and outlives it.
    explicit PanelKeys(AppState& app) : app_(app) {}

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

    AppState& app_;
};

}  // namespace velmoran

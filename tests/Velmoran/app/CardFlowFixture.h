// The card flow over its own context at 10:00 UTC on 2 March 2026: the parts rig's real
// models, quick adds, reloads and clipboard line over a store that answers when told and fake
// time; the popovers and the navigation whose Escape steps it takes and the keys that reach it,
// real and over the rig; a notification centre that keeps the flow's tap closure, the panel's
// requests the test answers and the calendar days the flow asked to show. The cards' dismissal
// the other parts ask for and the journals of the detail card and both lines are wired as the
// application state wires them.
#pragma once

#include <QTimeZone>
#include <memory>
#include <utility>
#include <vector>

#include "AppPartsRig.h"
#include "CardSteps.h"
#include "RecordingNotificationCenter.h"
#include "app/CardFlow.h"
#include "app/PanelKeys.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "app/WindowRequests.h"
#include "foundation/TimeStyle.h"
#include "windows/PanelAppHooks.h"

namespace velmoran::testsupport {

struct CardFlowParts {
    explicit CardFlowParts(const AppClock& clock) : rig(clock) {
        rig.dismissCards = [this](DetailModel::CloseReason reason, std::function<void()> then) {
            return cards.dismissDayListAndDetail(reason, std::move(then));
        };
        rig.detail.journal = rig.journalling();
        rig.panelInput.journal = rig.journalling();
        rig.spotlightInput.journal = rig.journalling();
        cards.install();
    }

    // The flow's context over the parts; another flow may be made over it.
    [[nodiscard]] CardFlow::Context cardsContext() {
        return CardFlow::Context{
            .detail = rig.detail,
            .display = rig.display,
            .schedule = rig.schedule,
            .settings = rig.settings,
            .writer = rig.writer,
            .monthDrag = rig.monthDrag,
            .panelInput = rig.panelInput,
            .spotlightInput = rig.spotlightInput,
            .quickAdd = rig.quickAdd,
            .store = rig.store,
            .notificationCenter = center,
            .clock = rig.clock,
            .uses24Hour = [this] { return uses24Hour; },
            .escapeClipboardLine = [this] { return rig.clipboardLine.handleEscape(); },
            .escapePopover = [this] { return popovers.handleEscape(); },
            .escapeMonthKeys = [this] { return navigation.handleEscape(); },
            .reloadSchedule = [this](const QString& why) { rig.reloads.reloadSchedule(why); },
            .panelRequests = panelRequests,
            .windowRequests = windowRequests,
            .openCalendarApp = [this](const QDateTime& date,
                                      const QString& via) { calendarDays.emplace_back(date, via); },
            .journal = rig.journalling(),
        };
    }

    AppPartsRig rig;
    std::vector<QString> closes;
    int showRequests = 0;
    bool panelVisible = true;
    PanelRequests panelRequests{[this](const QString& reason) { closes.push_back(reason); },
                                [this] { ++showRequests; },
                                {},
                                [this] { return panelVisible; },
                                {}};
    WindowRequests windowRequests;
    RecordingNotificationCenter center;
    // The locale's clock style, as the state reads it.
    bool uses24Hour = uses24HourClock();
    // The days the flow asked the calendar program to show, with the source it logs.
    std::vector<std::pair<QDateTime, QString>> calendarDays;
    PanelPopovers popovers{rig.popoversContext([this](const MonthKey& month) {
        navigation.handleNavigationKey(NavigationTarget::month(month), QStringLiteral("picker"),
                                       false, false);
    })};
    PanelNavigation navigation{rig.navigationContext(
        popovers, [this] { return cards.dayList().has_value(); }, panelRequests, windowRequests)};
    CardFlow cards{cardsContext()};
    // The month grid takes no keys here.
    PanelKeys keys{PanelKeys::Context{
        .detail = rig.detail,
        .cards = cards,
        .popovers = popovers,
        .panelInput = rig.panelInput,
        .settings = rig.settings,
        .schedule = rig.schedule,
        .handleMonthKey = [](const MonthKeyPress&, bool) { return false; },
    }};
};

class CardFlowFixture : public CardSteps {
protected:
    [[nodiscard]] CardFlow& cards() override { return parts.cards; }
    [[nodiscard]] PanelKeys& keys() override { return parts.keys; }
    [[nodiscard]] DetailModel& detail() override { return rig.detail; }
    [[nodiscard]] ScheduleModel& schedule() override { return rig.schedule; }
    [[nodiscard]] FakeCalendarStore& store() override { return rig.store; }
    [[nodiscard]] const RecordingAnnouncer& announcer() const override { return rig.announcer; }
    [[nodiscard]] const std::vector<JournalLine>& journalLines() const override { return journal; }

    CardFlowParts parts{
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}}};
    AppPartsRig& rig = parts.rig;
    std::vector<JournalLine>& journal = parts.rig.journal;
};

}  // namespace velmoran::testsupport

/*
 * Gathers what the panel's header, its open layers and its legend show from several application
 * models into one plain value each. Each link has two halves: its constructor passes the models'
 * change signals on as the link's single signal, and its getter reads the models afresh at the
 * call, keeping no copy. A view that hears the signal calls the getter again and receives the
 * whole value. A getter that starts to read a further model needs a signal for it in the
 * constructor, or views go on showing the old value.
 */
#include "app/PanelSourceLinks.h"

#include "app/CardFlow.h"
#include "app/DisplayState.h"
#include "app/PanelNavigation.h"
#include "app/PanelPopovers.h"
#include "app/PanelVisits.h"
#include "app/PassOn.h"
#include "app/QuickAddFlow.h"
#include "app/ScheduleReloads.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailModel.h"
#include "foundation/CalendarColors.h"
#include "foundation/SettingsModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// Each legend dot is resolved twice, for plainAppearance(false) and then plainAppearance(true), so
// both variants travel together. A calendar without a palette gets no entry: of three calendars
// with one palette missing, two are in the result, and a reader must cope with the absent id.
QHash<QString, LegendColors> legendColors(const ScheduleModel& schedule,
                                          const std::vector<CalendarInfo>& calendars) {
    QHash<QString, LegendColors> colors;
    for (const CalendarInfo& calendar : calendars) {
        if (const std::optional<CalendarPalette> palette = schedule.palette(calendar.id)) {
            colors.insert(calendar.id, {palette->legendDot.resolve(plainAppearance(false)),
                                        palette->legendDot.resolve(plainAppearance(true))});
        }
    }
    return colors;
}

}  // namespace

// ---- the header ----

PanelHeaderLink::PanelHeaderLink(Parts parts) : parts_(std::move(parts)) {
    passOn<PanelHeader>(this, &PanelHeader::headingChanged, &parts_.display,
                        &DisplayState::modeChanged, &DisplayState::monthChanged,
                        &DisplayState::weekChanged);
    passOn<PanelHeader>(this, &PanelHeader::headingChanged, &parts_.navigation,
                        &PanelNavigation::monthTransitionChanged);
    passOn<PanelHeader>(this, &PanelHeader::headingChanged, &parts_.popovers,
                        &PanelPopovers::titleFocusTokenChanged);
    // The follower is optional, so it is tested before the call; without it, a change of the clock
    // style alone raises no headingChanged.
    if (parts_.clockStyle.follow)
        parts_.clockStyle.follow(this, [this] { Q_EMIT headingChanged(); });
}

PanelHeading PanelHeaderLink::heading() const {
    const DisplayState& display = parts_.display;
    PanelHeading heading;
    heading.mode = display.mode();
    heading.title =
        headerTitleParts(heading.mode, display.month(), display.week(), display.calendar());
    heading.titleAnimated = parts_.navigation.monthTransition().has_value();
    heading.titleFocusToken = parts_.popovers.titleFocusToken();
    heading.lastMonthSlide = parts_.navigation.lastMonthSlide();
    heading.uses24Hour = parts_.clockStyle.uses24Hour();
    return heading;
}

// ---- what is open over the panel ----

PanelSurroundingsLink::PanelSurroundingsLink(Parts parts) : parts_(std::move(parts)) {
    const auto changed = &PanelSurroundings::openChanged;
    passOn<PanelSurroundings>(this, changed, &parts_.visits, &PanelVisits::isPinnedChanged,
                              &PanelVisits::showsFirstRunLineChanged);
    passOn<PanelSurroundings>(this, changed, &parts_.popovers, &PanelPopovers::legendOpenChanged);
    // layers() asks ScheduleReloads which notice shows, but no signal of that class is followed
    // here; the signals of the writer and the access state bring the notices up to date instead.
    passOn<PanelSurroundings>(this, changed, &parts_.writer, &EventWriter::bannerChanged);
    passOn<PanelSurroundings>(this, changed, &parts_.access, &AccessState::authorizationChanged,
                              &AccessState::automationNoticePendingChanged,
                              &AccessState::calendarAppMissingChanged);
    passOn<PanelSurroundings>(this, changed, &parts_.schedule, &ScheduleModel::loadFailedChanged);
    passOn<PanelSurroundings>(this, changed, &parts_.detail, &DetailModel::cardChanged);
    passOn<PanelSurroundings>(this, changed, &parts_.cards, &CardFlow::dayListChanged);
    passOn<PanelSurroundings>(this, changed, &parts_.quickAdd, &QuickAddFlow::monthQuickAddChanged);
}

PanelLayers PanelSurroundingsLink::layers() const {
    PanelLayers layers;
    layers.isPinned = parts_.visits.isPinned();
    layers.legendOpen = parts_.popovers.legendOpen();
    layers.writerBanner = parts_.reloads.showsWriterBanner();
    layers.automationNotice = parts_.reloads.showsAutomationNotice();
    layers.calendarAppNotice = parts_.reloads.showsCalendarAppNotice();
    layers.monthQuickAddOpen = parts_.quickAdd.monthQuickAdd().has_value();
    const std::optional<DetailModel::Card>& card = parts_.detail.card();
    // A card reached through search does not count as a layer here, so the flag is false although
    // a card exists. With no card the test stops before `via` is read.
    layers.detailCardShown = card && card->via != DetailModel::Via::search;
    const std::optional<DayList>& dayList = parts_.cards.dayList();
    // A day list with showingDetail set counts as not shown, though the list itself still exists.
    layers.dayListShown = dayList && !dayList->showingDetail;
    layers.showsFirstRunLine = parts_.visits.showsFirstRunLine();
    return layers;
}

// ---- the legend's calendars ----

PanelCalendarsLink::PanelCalendarsLink(ScheduleModel& schedule, SettingsModel& settings)
    : schedule_(schedule), settings_(settings) {
    passOn<PanelCalendars>(this, &PanelCalendars::calendarsChanged, &schedule_,
                           &ScheduleModel::calendarsChanged);
    passOn<PanelCalendars>(this, &PanelCalendars::calendarsChanged, &settings_,
                           &SettingsModel::hiddenCalendarIDsChanged);
}

PanelCalendarList PanelCalendarsLink::calendarList() const {
    PanelCalendarList list;
    list.calendars = schedule_.calendars();
    list.hiddenCalendarIDs = settings_.hiddenCalendarIDs();
    // Built from the list taken above, not from a second read, so no colour belongs to a calendar
    // missing from it.
    list.legendColors = legendColors(schedule_, list.calendars);
    return list;
}

}  // namespace velmoran

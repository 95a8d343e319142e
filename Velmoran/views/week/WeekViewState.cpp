/*
 * Turns the schedule, the display's facts and the state of drafts and moves into the records and
 * row models the week views bind to. Change signals from the sources are gathered into one
 * deferred refresh(), which takes a snapshot into facts_ and events_ and then runs the read
 * functions, the card's measures before the blocks placed with them. A new card width goes through
 * the card, block and move-preview steps again without a new snapshot. Questions that depend on
 * scrolling, such as badges or drop zones, are answered from the stored layout and the scroll
 * position passed in. What the user does is handed on to WeekActions.
 */
#include "views/week/WeekViewState.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "calendar/EventTexts.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/NextTurn.h"
#include "foundation/ThemeFonts.h"
#include "foundation/TimeStyle.h"
#include "layout/DayKey.h"
#include "layout/WeekAllDayLayout.h"
#include "layout/WeekBlockText.h"
#include "layout/WeekSegment.h"
#include "views/month/MonthViewRules.h"
#include "views/week/WeekMovePreviews.h"
#include "views/week/WeekViewRules.h"

namespace velmoran {
namespace {

constexpr qint64 msPerMinute = 60'000;
// readCard takes this off the gutter to get the hour labels' width: a gutter of 50 leaves 44.
constexpr double hourLabelInset = 6;

// The position of `day` among the week's days, compared as instants; −1 when absent.
int indexInWeek(const WeekRange& week, const QDateTime& day) {
    const auto found = std::find(week.days.begin(), week.days.end(), day);
    return found == week.days.end() ? -1 : static_cast<int>(found - week.days.begin());
}

// Only an empty title gets the substitute; one made of spaces is shown as it is. The result is for
// display, and the event keeps its own title.
QString shownTitle(const CalendarEvent& event) {
    return event.title.isEmpty() ? QStringLiteral("제목 없음") : event.title;
}

// The first character the user sees: a syllable, an emoji or a combined sequence.
QString firstCharacter(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    // The boundary counts UTF-16 units, so an emoji stored as a surrogate pair gives 2 and is not
    // cut in half. Empty text has no next boundary and gives −1; the text then comes back
    // unchanged.
    return end > 0 ? text.left(end) : text;
}

}  // namespace

WeekViewState::WeekViewState(const WeekSources& reads, WeekActions& actions, QObject* parent)
    : AppViewState(parent), reads_(reads), actions_(actions) {
    // refresh() does not read the colours, so without this call they would stay empty until the
    // schedule's first palettesChanged.
    readPalettes();
    begin();
}

// Display and writing changes ask for a deferred refresh, so several signals in a row cost one
// layout.
void WeekViewState::follow() {
    keep(connect(&reads_.display, &WeekDisplay::factsChanged, this, &WeekViewState::refreshSoon));
    keep(connect(&reads_.writing, &WeekWriting::writingChanged, this, &WeekViewState::refreshSoon));
    // A reload lays the week out again only while it is shown: the switch to week mode reads
    // the schedule afresh.
    keep(connect(&reads_.schedule, &WeekSchedule::scheduleChanged, this, [this] {
        // Asks the display directly instead of facts_, which still holds the last refresh's answer
        // while a newer one is pending.
        if (reads_.display.weekViewFacts().shown) refreshSoon();
    }));
    // New colours skip the refresh: blocks and bands carry their calendar's id, not its colour, so
    // nothing has to be laid out again.
    keep(connect(&reads_.schedule, &WeekSchedule::palettesChanged, this,
                 &WeekViewState::readPalettes));
}

// Puts a new immutable map in place instead of changing the old one, so a copy handed out by
// palettes() keeps consistent colours for as long as it is held. The signal goes out on each call,
// without comparing old and new.
void WeekViewState::readPalettes() {
    palettes_.palettes =
        std::make_shared<const MonthCalendarColors::Palettes>(reads_.schedule.calendarPalettes());
    Q_EMIT palettesChanged();
}

WeekLabelRecord WeekViewState::labelPlacement(double top, double bottom, double visibleTop) const {
    return weekLabelPlacement(top, bottom, visibleTop);
}

// Adds up what the seven columns have above and below the viewport. It reads columns_ and now_ as
// last laid out, so a result is valid until columnsChanged or nowChanged.
WeekBadgesRecord WeekViewState::badges(double visibleTop, double viewportHeight) const {
    const double bottom = visibleTop + viewportHeight;
    WeekBadgesRecord record;
    for (const WeekColumnLayout& column : columns_) {
        const WeekSegment::OffscreenCounts counts =
            WeekSegment::offscreenCounts(column.segments, visibleTop, bottom);
        record.above += counts.above;
        record.below += counts.below;
        const WeekSegment::OffscreenCalendarIDs ids =
            WeekSegment::offscreenCalendarIDs(column.segments, visibleTop, bottom);
        // A column with nothing hidden adds an empty string instead of being skipped, so a
        // position in the list is also the day's index: with only day 2 hiding something above,
        // entry 2 is filled and the other six are empty.
        record.aboveCalendars.append(ids.above.value_or(QString()));
        record.belowCalendars.append(ids.below.value_or(QString()));
    }
    // The now line's y is passed on only while the line is shown; otherwise now_.y is just the
    // record's default and would be taken for a real position.
    const WeekBadgePlaces places = weekBadgePlaces(
        record.above > 0, record.below > 0, now_.shown ? std::optional(now_.y) : std::nullopt,
        visibleTop, viewportHeight);
    record.upY = places.upY;
    record.downY = places.downY;
    record.coveredHours = places.coveredHours;
    // The texts are made for a count of 0 too, so it is the counts, not the texts, that tell
    // whether there is anything to announce.
    record.upText = QStringLiteral("↑ %1").arg(record.above);
    record.downText = QStringLiteral("↓ %1").arg(record.below);
    record.upLabel = QStringLiteral("위에 일정 %1개 더 있음, 스크롤").arg(record.above);
    record.downLabel = QStringLiteral("아래에 일정 %1개 더 있음, 스크롤").arg(record.below);
    return record;
}

// Searches the seven columns together, so the nearest block may lie on any day of the week. The
// viewport height goes into the target as well, since the place to scroll to depends on how much
// is visible around the block's top.
double WeekViewState::badgeTarget(bool above, double visibleTop, double viewportHeight) const {
    const std::vector<WeekSegment> segments = allSegments();
    const std::optional<WeekSegment> nearest =
        WeekSegment::nearestOffscreen(segments, above, visibleTop, visibleTop + viewportHeight);
    return nearest ? weekBadgeTarget(nearest->blockTop(), viewportHeight) : -1;
}

std::vector<WeekSegment> WeekViewState::allSegments() const {
    std::vector<WeekSegment> segments;
    for (const WeekColumnLayout& column : columns_) {
        segments.insert(segments.end(), column.segments.begin(), column.segments.end());
    }
    return segments;
}

// Looks through the events of the last refresh, not the live schedule, so an id taken from a block
// on screen matches what the views were given. The result is a copy and stays valid when a later
// refresh replaces events_.
std::optional<CalendarEvent> WeekViewState::event(const QString& eventID) const {
    if (!events_) return std::nullopt;
    const auto found =
        std::find_if(events_->begin(), events_->end(),
                     [&](const CalendarEvent& event) { return event.id == eventID; });
    if (found == events_->end()) return std::nullopt;
    return *found;
}

// An id that is no longer among the shown events does nothing.
void WeekViewState::openEvent(const QString& eventID) {
    if (const std::optional<CalendarEvent> found = event(eventID)) actions_.openEventDetail(*found);
}

void WeekViewState::openMore(const QString& identifier, const QRectF& anchor) {
    for (int day = 0; day < WeekRange::dayCount; ++day) {
        for (const WeekColumnLayout::More& more : columns_[static_cast<std::size_t>(day)].more) {
            // The columns keep no identifiers, so each candidate's is built again through
            // moreRecord and compared. This works only while the identifier depends on the day and
            // the block's top alone: mixing in something that can change between display and click
            // would leave the click without a match.
            if (moreRecord(more, day).identifier != identifier) continue;
            // The whole overlap group is listed when the layout gives one, otherwise just the
            // hidden segments. An anchor without width or height becomes "no anchor".
            actions_.openWeekGroup(facts_.week.days[static_cast<std::size_t>(day)],
                                   more.group.empty() ? more.segments : more.group,
                                   anchor.isEmpty() ? std::nullopt : std::optional(anchor));
            return;
        }
    }
}

// The order matters: readCard fills card_, whose column width and lane limits readBlocks uses, and
// the previews stand on the same geometry. The early return keeps a repeated report of the same
// width from laying the week out again.
void WeekViewState::setCardWidth(double width) {
    if (width == cardWidth_) return;
    cardWidth_ = width;
    readCard();
    readBlocks();
    readMovePreviews();
}

void WeekViewState::openAllDayMore(int dayIndex, const QRectF& anchor) {
    // The index comes from the views, so it is checked before it reaches the days array. events_
    // is null until the first refresh.
    if (dayIndex < 0 || dayIndex >= WeekRange::dayCount || !events_) return;
    actions_.openWeekAllDay(facts_.week.days[static_cast<std::size_t>(dayIndex)], *events_,
                            anchor.isEmpty() ? std::nullopt : std::optional(anchor));
}

// A separator 1 wide stands before each column. With a gutter of 50 and columns 78 wide, day 0
// begins at 51 and day 2 at 51 + 2 × 79 = 209.
double WeekViewState::dayX(int dayIndex) const {
    return card_.gutter + 1 + dayIndex * (card_.columnWidth + 1);
}

QVariant WeekViewState::takeScrollReset(WeekScrollState* scroll) const {
    if (scroll == nullptr) return {};
    const double viewport = scroll->viewportHeight();
    // An unmeasured viewport returns before the token is marked as applied, so the reset is kept
    // for later. With token 3 against an applied 2, a viewport of 0 gives undefined and leaves 2;
    // once the height is 600 the target is returned and 3 stored, and the next call gives
    // undefined again.
    if (facts_.scrollResetToken == scroll->appliedResetToken() || viewport <= 0) return {};
    // The applied token lives on the card's scroll state, not here, so two cards following the
    // same week each take the reset once.
    scroll->setAppliedResetToken(facts_.scrollResetToken);
    const std::optional<double> minute =
        facts_.week.nowMinute(reads_.display.now(), facts_.calendar);
    return weekScrollTarget(facts_.scrollOverride, minute, viewport);
}

void WeekViewState::refreshSoon() {
    // A reload changes events and calendars one after another: the views follow once.
    if (refreshPending_) return;
    // refresh() clears this flag as its first step, so a change signalled while it is reading asks
    // for another turn instead of being lost.
    refreshPending_ = true;
    onNextTurn(this, [this] { refresh(); });
}

// Takes the snapshot first and derives everything from it. The all-day layout must precede
// readCard, which needs its rows for the card's heights, and readCard must precede the blocks,
// previews and placeholder, which are placed with card_.
void WeekViewState::refresh() {
    refreshPending_ = false;
    // The old facts are kept for comparison because scrollLocked() and scrollResetToken() read
    // facts_ directly: it has to hold the new values before their signals go out. Handlers of
    // these two signals still see the previous card and columns.
    const WeekViewFacts before = facts_;
    facts_ = reads_.display.weekViewFacts();
    if (facts_.scrollLocked != before.scrollLocked) Q_EMIT scrollLockedChanged();
    if (facts_.scrollResetToken != before.scrollResetToken) Q_EMIT scrollResetTokenChanged();
    QStringList labels;
    for (int hour = 0; hour < 24; ++hour) labels.append(formatHourLabel(hour, facts_.uses24Hour));
    assignIfChanged(this, hourLabels_, labels, &WeekViewState::hourLabelsChanged);
    events_ = reads_.schedule.shownEvents();
    // A missing list becomes an empty one, since the all-day layout and the split into days
    // dereference it. A null events_ thus means only that no refresh has run yet.
    if (!events_) events_ = std::make_shared<const std::vector<CalendarEvent>>();
    // Kept as a member so that a new card width can place the bands again without repeating this
    // layout.
    allDay_ = WeekAllDayLayout::make(*events_, facts_.week, facts_.calendar);
    readCard();
    readBlocks();
    readMovePreviews();
    readDays();
    readConfirm();
    readPlaceholder();
    readQuickAdd();
    readNow();
    followMinutes();
}

void WeekViewState::readCard() {
    // Without an override the scroller takes no width. The all-day rows and their overflow go in
    // because the all-day area's height moves the top of the timeline.
    const WeekCardLayout layout =
        weekCardLayout(cardWidth_, facts_.scrollerWidthOverride.value_or(0), facts_.uses24Hour,
                       allDay_.rows, allDay_.overflows);
    WeekCardRecord card;
    card.innerWidth = layout.geometry.innerWidth;
    card.columnWidth = layout.geometry.columnWidth;
    card.gutter = layout.geometry.gutter;
    for (int day = 0; day < WeekRange::dayCount; ++day)
        card.dayXs.append(layout.geometry.dayX(day));
    card.hourLabelWidth = card.gutter - hourLabelInset;
    // These two limits go from here into WeekColumnLayout::make, so a width that changes them can
    // also change which blocks fit and which fall under a "+N".
    card.laneCap = layout.laneRoom.lanes;
    card.lanesBesideMore = layout.laneRoom.besideMore;
    card.allDayHeight = layout.allDayHeight;
    card.allDayTop = layout.allDayTop;
    card.allDayBottom = layout.allDayBottom;
    card.timelineTop = layout.timelineTop;
    assignIfChanged(this, card_, card, &WeekViewState::cardChanged);
}

// Fills two models: the bands, identified by event id, and the days' counts of bands without room,
// identified by the day's key. Both are built completely before the models are updated.
void WeekViewState::readBands(const WeekAllDayLayout& layout) {
    const WeekGeometry geometry{card_.innerWidth, card_.columnWidth, card_.gutter};
    const std::optional<QString> moving = reads_.writing.movingEventID();
    std::vector<QString> ids;
    std::vector<QVariant> bands;
    for (const WeekAllDayBand& band : layout.bands) {
        const CalendarEvent& event = band.event;
        WeekBandRecord record;
        record.eventID = event.id;
        record.firstIndex = band.firstIndex;
        const WeekBandSpan span = weekBandSpan(geometry, band.firstIndex, band.lastIndex,
                                               band.continuesBefore, band.continuesAfter);
        record.x = span.x;
        record.width = span.width;
        record.y = weekBandTop(band.row);
        record.continuesBefore = band.continuesBefore;
        record.continuesAfter = band.continuesAfter;
        record.title = shownTitle(event);
        record.calendarID = event.calendarID;
        record.tooltip = weekMoveBlockedText(reads_.schedule.moveBlockReason(event));
        // A reason why the event cannot be moved takes the tooltip; with no such text it shows the
        // title.
        if (record.tooltip.isEmpty()) record.tooltip = record.title;
        record.accessibleLabel = record.title + QStringLiteral(", ") +
                                 reads_.schedule.calendarTitle(event.calendarID) +
                                 QStringLiteral(" 캘린더, 종일");
        record.isOrigin = moving && *moving == event.id;
        ids.push_back(event.id);
        bands.push_back(QVariant::fromValue(record));
    }
    bands_.update(std::move(ids), std::move(bands));
    std::vector<QString> moreIDs;
    std::vector<QVariant> mores;
    // Without an overflow the loop does not run at all, yet the update after it still does, with
    // empty lists, and so removes counts left from an earlier layout.
    for (int day = 0; day < WeekRange::dayCount && layout.overflows; ++day) {
        const int hidden = layout.hiddenCounts[static_cast<std::size_t>(day)];
        if (hidden < 1) continue;
        WeekAllDayMoreRecord record;
        record.dayIndex = day;
        record.identifier =
            QStringLiteral("week-allday-more-") +
            dayKeyString(facts_.week.days[static_cast<std::size_t>(day)], facts_.calendar);
        record.x = geometry.dayX(day) + 2;
        record.text = weekAllDayMoreText(hidden);
        record.accessibleLabel = weekAllDayMoreLabel(hidden);
        moreIDs.push_back(record.identifier);
        mores.push_back(QVariant::fromValue(record));
    }
    allDayMores_.update(std::move(moreIDs), std::move(mores));
}

void WeekViewState::readBlocks() {
    // A card width can arrive before the first refresh has read any events.
    if (!events_) return;
    readBands(allDay_);
    const WeekSegment::Days days = WeekSegment::split(*events_, facts_.week, facts_.calendar);
    const std::optional<QString> moving = reads_.writing.movingEventID();
    std::vector<QString> blockIDs;
    std::vector<QVariant> blocks;
    std::vector<QString> moreIDs;
    std::vector<QVariant> mores;
    bool changed = false;
    for (int day = 0; day < WeekRange::dayCount; ++day) {
        const auto index = static_cast<std::size_t>(day);
        WeekColumnLayout column =
            WeekColumnLayout::make(days[index], {card_.laneCap, card_.lanesBesideMore});
        // The new column is compared so that columnsChanged goes out only for a real difference.
        // From here on columns_[index] is read, because `column` may have been moved from.
        if (!(column == columns_[index])) {
            columns_[index] = std::move(column);
            changed = true;
        }
        for (const WeekColumnLayout::Block& block : columns_[index].blocks) {
            // Records are made again even for an unchanged column: the card's geometry, the clock
            // style, the moving event and the calendar titles enter them too, and none of these is
            // part of the column.
            const WeekBlockRecord record = blockRecord(block, day, moving);
            blockIDs.push_back(record.identifier);
            blocks.push_back(QVariant::fromValue(record));
        }
        for (const WeekColumnLayout::More& more : columns_[index].more) {
            const WeekMoreRecord record = moreRecord(more, day);
            moreIDs.push_back(record.identifier);
            mores.push_back(QVariant::fromValue(record));
        }
    }
    blocks_.update(std::move(blockIDs), std::move(blocks));
    mores_.update(std::move(moreIDs), std::move(mores));
    // Sent after the loop, when all seven columns and both models are current, so a handler that
    // calls badges() does not count a mix of old and new days.
    if (changed) Q_EMIT columnsChanged();
}

WeekBlockRecord WeekViewState::blockRecord(const WeekColumnLayout::Block& block, int dayIndex,
                                           const std::optional<QString>& moving) const {
    const WeekSegment& segment = block.segment;
    const CalendarEvent& event = segment.event;
    const Calendar& calendar = facts_.calendar;
    WeekBlockRecord record;
    record.eventID = event.id;
    record.identifier = QStringLiteral("event-") + event.id;
    record.dayIndex = dayIndex;
    // An event cut at the top continues from an earlier day and would share its id with that day's
    // block. From Monday 23:00 to Tuesday 01:00, Monday's block is "event-" plus the id, and
    // Tuesday's adds "@" and Tuesday's key, so each row keeps an identity of its own.
    if (segment.clippedTop) {
        record.identifier +=
            QLatin1Char('@') +
            dayKeyString(facts_.week.days[static_cast<std::size_t>(dayIndex)], calendar);
    }
    const WeekGeometry geometry{card_.innerWidth, card_.columnWidth, card_.gutter};
    const WeekColumnLayout::LaneSpan lane =
        weekLane(geometry, dayIndex, block.column, block.columns, block.besideMore);
    record.x = lane.x;
    record.width = lane.width;
    record.top = segment.blockTop();
    // Taken from the drawn edges rather than the event's times, so that top and height always
    // describe the same block the offscreen search sees.
    record.height = segment.blockBottom() - record.top;
    record.pad = weekBlockPad(record.width);
    record.clippedTop = segment.clippedTop;
    record.clippedBottom = segment.clippedBottom;
    record.title = shownTitle(event);
    record.firstCharacter = firstCharacter(record.title);
    // The time is prepared at two lengths, the full range and the start alone; both are measured
    // with the title, and the width then decides what is shown.
    const QString range = timeLabel(event, calendar, facts_.uses24Hour);
    const QString start = formatCompactClockTime(event.start, calendar.timeZone, facts_.uses24Hour);
    const WeekBlockText::Measure measure = WeekBlockText::measure(record.title, range, start);
    // Both variants are worked out here, so the view can switch between them without asking for a
    // new record.
    record.titleMode = static_cast<int>(weekTitleMode(measure, record.width, false));
    record.markedTitleMode = static_cast<int>(weekTitleMode(measure, record.width, true));
    record.timeText = weekTimeText(measure, record.width, range, start);
    record.calendarID = event.calendarID;
    record.tooltip = weekBlockTooltip(reads_.schedule.moveBlockReason(event),
                                      weekBlockTextFits(measure, record.width, record.height),
                                      record.title, range);
    record.accessibleLabel = record.title + QStringLiteral(", ") +
                             reads_.schedule.calendarTitle(event.calendarID) +
                             QStringLiteral(" 캘린더, ") + range;
    record.isOrigin = moving && *moving == event.id;
    return record;
}

WeekMoreRecord WeekViewState::moreRecord(const WeekColumnLayout::More& more, int dayIndex) const {
    const WeekGeometry geometry{card_.innerWidth, card_.columnWidth, card_.gutter};
    WeekMoreRecord record;
    const WeekColumnLayout::LaneSpan lane =
        weekLane(geometry, dayIndex, more.column, more.columns, true);
    record.x = lane.x;
    record.width = lane.width;
    record.top = more.top;
    record.height = more.bottom - more.top;
    // The top is cut to a whole number: 412.75 ends the identifier in 412. openMore finds the
    // clicked block by building this same string, so a change of format has to stay within this
    // function.
    record.identifier = QStringLiteral("week-more-%1-%2")
                            .arg(dayKeyString(facts_.week.days[static_cast<std::size_t>(dayIndex)],
                                              facts_.calendar))
                            .arg(static_cast<qint64>(more.top));
    const int hidden = static_cast<int>(more.segments.size());
    record.text = weekMoreText(hidden);
    record.accessibleLabel = weekMoreLabel(hidden);
    std::vector<std::pair<QString, QString>> lines;
    // Lists the hidden segments only, matching the count in the text, although a click may open
    // the larger overlap group.
    for (const WeekSegment& segment : more.segments) {
        lines.emplace_back(shownTitle(segment.event),
                           timeLabel(segment.event, facts_.calendar, facts_.uses24Hour));
    }
    record.tooltip = weekMoreTooltip(lines);
    return record;
}

// Asks the writing state each time and compares with the week of the last refresh. A confirmation
// belonging to another week is merely not shown: it stays with the writing state and appears again
// when its week does.
std::optional<WeekMoveConfirm> WeekViewState::shownConfirm() const {
    std::optional<WeekMoveConfirm> confirm = reads_.writing.weekConfirm();
    if (!confirm || confirm->week != facts_.week) return std::nullopt;
    return confirm;
}

void WeekViewState::readConfirm() {
    const std::optional<WeekMoveConfirm> move = shownConfirm();
    // Stays at its defaults when there is nothing to confirm, and assigning that empty record is
    // what clears an earlier one.
    MonthConfirmRecord record;
    if (move) {
        const QString place = weekConfirmPlaceText(move->targetStart, move->event.isAllDay,
                                                   facts_.calendar, facts_.uses24Hour);
        // The sentence's last argument is false in one case only: a recurring event without
        // attendees. A single event gives true, and so does a recurring one with attendees. The
        // title goes in as stored, without the substitute shownTitle would give.
        record =
            moveConfirmRecord(moveConfirmSentence(move->event.title, place,
                                                  !move->ask.recurring || move->ask.withAttendees),
                              move->ask);
    }
    assignIfChanged(this, confirm_, record, &WeekViewState::confirmChanged);
}

void WeekViewState::readPlaceholder() {
    const std::optional<WeekPlaceholder> draft = reads_.writing.placeholder();
    WeekPlaceholderRecord record;
    // A draft that names no week is shown in whichever week is open; one that names a week only
    // there.
    if (draft && (!draft->week || *draft->week == facts_.week)) {
        const WeekCreateRange& range = draft->range;
        const bool clock24 = facts_.uses24Hour;
        // The remainder by 24 brings the end of the day back to hour 0: a range from 1380 to 1440
        // minutes reads as 23 to 0. The block's edges use the minutes as they are, so it still
        // reaches the timeline's bottom.
        const int startHour = range.startMinute / 60 % 24;
        const int endHour = range.endMinute / 60 % 24;
        const QString rangeText = formatTimeRangeText(startHour, range.startMinute % 60, endHour,
                                                      range.endMinute % 60, clock24);
        const QString start = formatCompactClockTime(startHour, range.startMinute % 60, clock24);
        record.shown = true;
        // The block starts 2 inside its column and ends 3 before the column's edge. The floor of 0
        // covers columns narrower than 5, as before the card has been measured.
        record.width = std::max(card_.columnWidth - 5, 0.0);
        record.x = dayX(range.dayIndex) + 2;
        record.top = weekTimelineY(range.startMinute) + 1;
        // The bottom edge is pulled in by 1 as the top is: a range from y 100 to 160 gives top
        // 101, bottom 159 and height 58. A range too short for that grows downwards to the minimum
        // height and keeps its top.
        record.height =
            std::max(weekTimelineY(range.endMinute) - 1, record.top + weekMinimumBlockHeight) -
            record.top;
        record.isSettled = draft->isSettled;
        record.calendarID = draft->calendarID.value_or(QString());
        record.accessibleLabel = QStringLiteral("새 일정 ") + rangeText;
        // Three states fill the text differently: a settled draft shows its title as given, a
        // dragged one only its times, and any other is fitted like an ordinary block, with a
        // substitute for an empty title.
        if (draft->isSettled) {
            record.title = draft->title;
        } else if (draft->isDragging) {
            // The padding counts on both sides, so a width of 70 with a pad of 4 leaves 62 for the
            // digits.
            const double room = record.width - 2 * weekBlockPad(record.width);
            const QFontMetricsF digits(ThemeFonts::weekTimeDigits.font());
            record.timeLines =
                weekDragTimeLines(digits.horizontalAdvance(rangeText), room, record.height, start,
                                  formatCompactClockTime(endHour, range.endMinute % 60, clock24));
        } else {
            const QString title = draft->title.isEmpty() ? QStringLiteral("새 일정") : draft->title;
            const WeekBlockText::Measure measure = WeekBlockText::measure(title, rangeText, start);
            const WeekTitleMode mode = weekTitleMode(measure, record.width, false);
            // A block with no room even for the first character gets an empty title.
            record.title = mode == WeekTitleMode::full    ? title
                           : mode == WeekTitleMode::first ? firstCharacter(title)
                                                          : QString();
            const QString time = weekTimeText(measure, record.width, rangeText, start);
            // Below a height of 32 the time is dropped and the title stands alone.
            if (record.height >= 32 && !time.isEmpty()) record.timeLines = {time};
        }
    }
    assignIfChanged(this, placeholder_, record, &WeekViewState::placeholderChanged);
}

// With no active move both models are filled with nothing, which removes the lifted block from the
// timeline and from the all-day row.
void WeekViewState::readMovePreviews() {
    const std::optional<WeekActiveMove> move = reads_.writing.activeMove();
    std::vector<WeekMovePreviewRecord> timed;
    std::vector<WeekMovePreviewRecord> allDay;
    if (move) {
        const WeekGeometry geometry{card_.innerWidth, card_.columnWidth, card_.gutter};
        const WeekPreviewPlace place{geometry, facts_.calendar, facts_.uses24Hour};
        timed = weekMovePreviews(*move, facts_.week, place);
        allDay = weekAllDayMovePreviews(*move, facts_.week, place);
    }
    // Rows keep their place by order, so a block going back slides instead of starting anew.
    const auto fill = [](WeekRowsModel& model, const std::vector<WeekMovePreviewRecord>& rows) {
        std::vector<QString> ids;
        std::vector<QVariant> records;
        for (const WeekMovePreviewRecord& row : rows) {
            // The size is read before the push, so it is the row's own index: "0", "1" and so on.
            ids.push_back(QString::number(ids.size()));
            records.push_back(QVariant::fromValue(row));
        }
        model.update(std::move(ids), std::move(records));
    };
    fill(movePreviews_, timed);
    fill(allDayMovePreviews_, allDay);
    // Set after the rows are updated, so a handler of this signal already finds the new places in
    // the models.
    assignIfChanged(this, moveReturning_, move && move->returning,
                    &WeekViewState::moveReturningChanged);
}

void WeekViewState::readQuickAdd() {
    const std::optional<WeekQuickAddDraft> draft = reads_.writing.editedDraft();
    WeekQuickAddRecord record;
    // A draft of another week leaves the record at its defaults and the card closed; the draft
    // itself is not touched.
    if (draft && draft->week == facts_.week) {
        record.shown = true;
        record.dayIndex = draft->range.dayIndex;
        record.startMinute = draft->range.startMinute;
        record.endMinute = draft->range.endMinute;
    }
    assignIfChanged(this, quickAdd_, record, &WeekViewState::quickAddChanged);
}

// Works from its arguments alone and reads no member. The draft's range is first placed as a
// rectangle on the scrolled timeline, and the card is then set against that rectangle.
QPointF WeekViewState::quickAddOrigin(const WeekQuickAddRecord& draft, const WeekCardRecord& layout,
                                      const QRectF& card, const QSizeF& size, double visibleTop,
                                      double viewportHeight) const {
    const WeekGeometry geometry{layout.innerWidth, layout.columnWidth, layout.gutter};
    const WeekCreateRange range{draft.dayIndex, draft.startMinute, draft.endMinute};
    const QRectF anchor = weekQuickAddAnchor(geometry, range, layout.timelineTop, visibleTop);
    return weekQuickAddOrigin(anchor, card, layout.timelineTop, viewportHeight, size);
}

QPointF WeekViewState::confirmOrigin(const QRectF& card, double height, double visibleTop,
                                     double viewportHeight) const {
    const std::optional<WeekMoveConfirm> move = shownConfirm();
    if (!move) return card.center();
    // A copy of the event with the target times gives the frame where the event would land, not
    // where it stands now. The writer's own event stays as it was.
    CalendarEvent moved = move->event;
    moved.start = move->targetStart;
    moved.end = move->targetEnd;
    const WeekGeometry geometry{card_.innerWidth, card_.columnWidth, card_.gutter};
    const QRectF block = weekConfirmBlockFrame(
        moved, move->week, facts_.calendar,
        {geometry, card.width(), card_.timelineTop, card_.allDayTop, visibleTop});
    return weekConfirmCardOrigin(block, card, card_.timelineTop, viewportHeight,
                                 height > 0 ? height : confirm_.estimate);
}

WeekDropZone WeekViewState::dropZone(const QPointF& point, const WeekScrollState& scroll) const {
    const WeekGeometry geometry{card_.innerWidth, card_.columnWidth, card_.gutter};
    // The values are matched by position, and most are plain doubles, so two of them swapped would
    // still compile. The measures come from the last card layout, while the visible top and height
    // are read from the scroll state at the moment of the call.
    return weekDropZone(point, {geometry, facts_.uses24Hour, card_.timelineTop, card_.allDayTop,
                                card_.allDayBottom, scroll.visibleTop(), scroll.viewportHeight()});
}

std::optional<int> WeekViewState::dayIndexAt(double x) const {
    // The grid's content lies a point right of the card's edge.
    return weekDayIndex(x - 1, card_.columnWidth, facts_.uses24Hour);
}

void WeekViewState::answerConfirm(int choice) { actions_.answerMoveConfirm(choice); }

void WeekViewState::openConfirmCalendarApp() {
    if (const std::optional<WeekMoveConfirm> move = shownConfirm()) {
        actions_.openCalendarApp(move->event.start, QStringLiteral("moveConfirm"));
    }
}

void WeekViewState::readDays() {
    std::vector<WeekDaysModel::Day> days;
    for (const QDateTime& start : facts_.week.days) {
        const QDate date = facts_.calendar.date(start);
        // Qt counts Monday as 1 to Sunday as 7; the names and tones here start at Sunday: 7
        // becomes 1, Monday 2 and Saturday 7.
        const int weekday = date.dayOfWeek() % 7 + 1;
        const bool isToday = start == facts_.today;
        days.push_back({dayKeyString(start, facts_.calendar), weekdayShortName(weekday), date.day(),
                        static_cast<int>(weekdayTone(weekday)), isToday,
                        weekHeaderLabel(date.month(), date.day(), weekday, isToday)});
    }
    days_.update(std::move(days));
    assignIfChanged(this, todayIndex_, indexInWeek(facts_.week, facts_.today),
                    &WeekViewState::todayIndexChanged);
}

void WeekViewState::readNow() {
    const QDateTime moment = reads_.display.now();
    WeekNowRecord now;
    // The column comes from the clock, not from facts_.today, so the first tick after midnight
    // moves the line to the next day without a refresh.
    now.dayIndex = indexInWeek(facts_.week, facts_.calendar.startOfDay(moment));
    now.shown = now.dayIndex >= 0;
    if (now.shown) {
        now.y = weekTimelineY(minuteOfDay(moment, facts_.calendar));
        now.lineTop = weekNowLineTop(now.y);
        now.text = formatClockTime(moment, facts_.calendar.timeZone, facts_.uses24Hour);
        now.accessibleLabel = QStringLiteral("지금 ") + now.text;
        // −1 stands for "no label to hide", since 0 is itself an hour.
        now.hiddenHour = hourLabelNear(now.y).value_or(-1);
    }
    assignIfChanged(this, now_, now, &WeekViewState::nowChanged);
}

// Keeps at most one tick waiting: a hidden week cancels it, and a refresh while one is pending
// leaves it alone. It is called at the end of each refresh, which is how the ticking starts and
// stops with facts_.shown.
void WeekViewState::followMinutes() {
    if (!facts_.shown) {
        minuteTick_.cancel();
        return;
    }
    if (minuteTick_.isPending()) return;
    // At 20.5 seconds into a minute the wait is 60000 − 20500 = 39500 ms; exactly on the minute it
    // is a full 60000, never 0, so a tick cannot fire again at once. Each tick measures from the
    // clock anew, so delays do not add up.
    const qint64 intoMinute = reads_.display.now().toMSecsSinceEpoch() % msPerMinute;
    minuteTick_ = reads_.display.viewScheduler().after(
        std::chrono::milliseconds(msPerMinute - intoMinute), [this] {
            readNow();
            followMinutes();
        });
}

}  // namespace velmoran

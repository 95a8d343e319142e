// The records the week views draw, as QML reads them.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace velmoran {

// The card's measures for its width and all-day band.
struct WeekCardRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekCard)
    /// The grid's width: gutter, separators and columns.
    Q_PROPERTY(double innerWidth MEMBER innerWidth)
    /// One day column's width.
    Q_PROPERTY(double columnWidth MEMBER columnWidth)
    /// The hour gutter's width.
    Q_PROPERTY(double gutter MEMBER gutter)
    /// Where each day column begins, after its separator.
    Q_PROPERTY(QList<double> dayXs MEMBER dayXs)
    /// The width of an hour label's frame, which ends 6 points before the gutter's end.
    Q_PROPERTY(double hourLabelWidth MEMBER hourLabelWidth)
    /// The most lanes a day column shows.
    Q_PROPERTY(int laneCap MEMBER laneCap)
    /// How many of them it shows beside a "+N" lane.
    Q_PROPERTY(int lanesBesideMore MEMBER lanesBesideMore)
    /// The all-day row's height.
    Q_PROPERTY(double allDayHeight MEMBER allDayHeight)
    /// The all-day row's top as the drags measure it, in the card.
    Q_PROPERTY(double allDayTop MEMBER allDayTop)
    /// Its bottom, likewise.
    Q_PROPERTY(double allDayBottom MEMBER allDayBottom)
    /// The timeline's top, likewise.
    Q_PROPERTY(double timelineTop MEMBER timelineTop)

public:
    double innerWidth = 0;
    double columnWidth = 0;
    double gutter = 44;
    QList<double> dayXs;
    double hourLabelWidth = 38;
    int laneCap = 1;
    int lanesBesideMore = 0;
    double allDayHeight = 26;
    double allDayTop = 36;
    double allDayBottom = 62;
    double timelineTop = 71;
    bool operator==(const WeekCardRecord&) const = default;
};

// The current time on the timeline.
struct WeekNowRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekNow)
    /// Now lies in the shown week.
    Q_PROPERTY(bool shown MEMBER shown)
    /// The column of now's day; −1 when not shown.
    Q_PROPERTY(int dayIndex MEMBER dayIndex)
    /// The y of now on the timeline.
    Q_PROPERTY(double y MEMBER y)
    /// The top of the line, on the half-point grid.
    Q_PROPERTY(double lineTop MEMBER lineTop)
    /// The time of the label.
    Q_PROPERTY(QString text MEMBER text)
    /// The label's spoken text.
    Q_PROPERTY(QString accessibleLabel MEMBER accessibleLabel)
    /// The hour whose label the now label covers and which is left out; −1 for none.
    Q_PROPERTY(int hiddenHour MEMBER hiddenHour)

public:
    bool shown = false;
    int dayIndex = -1;
    double y = 0;
    double lineTop = 0;
    QString text;
    QString accessibleLabel;
    int hiddenHour = -1;
    bool operator==(const WeekNowRecord&) const = default;
};

// One timed event's block in a day column.
struct WeekBlockRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekBlock)
    /// The event's id.
    Q_PROPERTY(QString eventID MEMBER eventID)
    /// "event-" and the id; on a day after the event's first, "@" and the day's key too.
    Q_PROPERTY(QString identifier MEMBER identifier)
    /// The block's day column, 0 to 6.
    Q_PROPERTY(int dayIndex MEMBER dayIndex)
    /// The block's place on the timeline.
    Q_PROPERTY(double x MEMBER x)
    /// Likewise.
    Q_PROPERTY(double top MEMBER top)
    /// Its lane's width.
    Q_PROPERTY(double width MEMBER width)
    /// Never less than 18.
    Q_PROPERTY(double height MEMBER height)
    /// The text's inset on each side.
    Q_PROPERTY(double pad MEMBER pad)
    /// The event began on an earlier day: square top corners.
    Q_PROPERTY(bool clippedTop MEMBER clippedTop)
    /// The event ends on a later day: square bottom corners.
    Q_PROPERTY(bool clippedBottom MEMBER clippedBottom)
    /// The title, "제목 없음" when it has none.
    Q_PROPERTY(QString title MEMBER title)
    /// Its first character.
    Q_PROPERTY(QString firstCharacter MEMBER firstCharacter)
    /// WeekTitleMode without calendar marks: 0 full, 1 first character, 2 none.
    Q_PROPERTY(int titleMode MEMBER titleMode)
    /// The same when calendar marks are shown.
    Q_PROPERTY(int markedTitleMode MEMBER markedTitleMode)
    /// The range or the start that fits; empty when neither does.
    Q_PROPERTY(QString timeText MEMBER timeText)
    /// The event's calendar.
    Q_PROPERTY(QString calendarID MEMBER calendarID)
    /// Empty when the block shows everything and may move.
    Q_PROPERTY(QString tooltip MEMBER tooltip)
    /// The spoken text: title, calendar and range.
    Q_PROPERTY(QString accessibleLabel MEMBER accessibleLabel)
    /// The event is being moved.
    Q_PROPERTY(bool isOrigin MEMBER isOrigin)

public:
    QString eventID;
    QString identifier;
    int dayIndex = 0;
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double pad = 5;
    bool clippedTop = false;
    bool clippedBottom = false;
    QString title;
    QString firstCharacter;
    int titleMode = 0;
    int markedTitleMode = 0;
    QString timeText;
    QString calendarID;
    QString tooltip;
    QString accessibleLabel;
    bool isOrigin = false;
    bool operator==(const WeekBlockRecord&) const = default;
};

// One all-day event's band across the days it covers.
struct WeekBandRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekBand)
    /// The event's id.
    Q_PROPERTY(QString eventID MEMBER eventID)
    /// The first day column the band covers.
    Q_PROPERTY(int firstIndex MEMBER firstIndex)
    /// The band's place in the all-day row.
    Q_PROPERTY(double x MEMBER x)
    /// Likewise.
    Q_PROPERTY(double y MEMBER y)
    /// Likewise.
    Q_PROPERTY(double width MEMBER width)
    /// The event began before the week: square left corners.
    Q_PROPERTY(bool continuesBefore MEMBER continuesBefore)
    /// The event ends after the week: square right corners.
    Q_PROPERTY(bool continuesAfter MEMBER continuesAfter)
    /// The title, "제목 없음" when it has none.
    Q_PROPERTY(QString title MEMBER title)
    /// The event's calendar.
    Q_PROPERTY(QString calendarID MEMBER calendarID)
    /// Why it may not move, else its title.
    Q_PROPERTY(QString tooltip MEMBER tooltip)
    /// "휴가, 개인 캘린더, 종일".
    Q_PROPERTY(QString accessibleLabel MEMBER accessibleLabel)
    /// The event is being moved.
    Q_PROPERTY(bool isOrigin MEMBER isOrigin)

public:
    QString eventID;
    int firstIndex = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    bool continuesBefore = false;
    bool continuesAfter = false;
    QString title;
    QString calendarID;
    QString tooltip;
    QString accessibleLabel;
    bool isOrigin = false;
    bool operator==(const WeekBandRecord&) const = default;
};

// A day's count of the all-day bands the row has no room for.
struct WeekAllDayMoreRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekAllDayMore)
    /// The day's column, 0 to 6.
    Q_PROPERTY(int dayIndex MEMBER dayIndex)
    /// "week-allday-more-" and the day's key.
    Q_PROPERTY(QString identifier MEMBER identifier)
    /// The label's left edge: 2 points into the day's column.
    Q_PROPERTY(double x MEMBER x)
    /// "+3개".
    Q_PROPERTY(QString text MEMBER text)
    /// "종일 일정 3개 더 있음, 모두 보기".
    Q_PROPERTY(QString accessibleLabel MEMBER accessibleLabel)

public:
    int dayIndex = 0;
    QString identifier;
    double x = 0;
    QString text;
    QString accessibleLabel;
    bool operator==(const WeekAllDayMoreRecord&) const = default;
};

// The events scrolled out of view: per column the calendar of the nearest one above and
// below, and the totals of the two gutter badges.
struct WeekBadgesRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekBadges)
    /// Hidden segments above the viewport, over all columns.
    Q_PROPERTY(int above MEMBER above)
    /// Hidden segments below it.
    Q_PROPERTY(int below MEMBER below)
    /// "↑ 3".
    Q_PROPERTY(QString upText MEMBER upText)
    /// "↓ 2".
    Q_PROPERTY(QString downText MEMBER downText)
    /// "위에 일정 3개 더 있음, 스크롤".
    Q_PROPERTY(QString upLabel MEMBER upLabel)
    /// "아래에 일정 2개 더 있음, 스크롤".
    Q_PROPERTY(QString downLabel MEMBER downLabel)
    /// Per column, the calendar of the nearest hidden event above; empty for none.
    Q_PROPERTY(QStringList aboveCalendars MEMBER aboveCalendars)
    /// Per column, the same below.
    Q_PROPERTY(QStringList belowCalendars MEMBER belowCalendars)
    /// The up badge's top in the viewport: 1 point above it, lower when the now label is there.
    Q_PROPERTY(double upY MEMBER upY)
    /// The down badge's top, likewise at the bottom.
    Q_PROPERTY(double downY MEMBER downY)
    /// The hours whose labels a shown badge stands on; they give way to it.
    Q_PROPERTY(QList<int> coveredHours MEMBER coveredHours)

public:
    int above = 0;
    int below = 0;
    QString upText;
    QString downText;
    QString upLabel;
    QString downLabel;
    QStringList aboveCalendars;
    QStringList belowCalendars;
    double upY = -1;
    double downY = 0;
    QList<int> coveredHours;
    bool operator==(const WeekBadgesRecord&) const = default;
};

// The block of the event being created.
struct WeekPlaceholderRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekPlaceholder)
    /// The writer has one for the shown week.
    Q_PROPERTY(bool shown MEMBER shown)
    /// Its place on the timeline.
    Q_PROPERTY(double x MEMBER x)
    /// Likewise.
    Q_PROPERTY(double top MEMBER top)
    /// Likewise.
    Q_PROPERTY(double width MEMBER width)
    /// Never less than 18.
    Q_PROPERTY(double height MEMBER height)
    /// Saved: drawn like the event's own block, in its calendar's colours.
    Q_PROPERTY(bool isSettled MEMBER isSettled)
    /// The calendar of a saved one; empty otherwise.
    Q_PROPERTY(QString calendarID MEMBER calendarID)
    /// The title line; empty for none.
    Q_PROPERTY(QString title MEMBER title)
    /// The time lines: "09:00–10:30", or "09:00" and "–10:30", or "–10:30".
    Q_PROPERTY(QStringList timeLines MEMBER timeLines)
    /// "새 일정 09:00–10:30".
    Q_PROPERTY(QString accessibleLabel MEMBER accessibleLabel)

public:
    bool shown = false;
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool isSettled = false;
    QString calendarID;
    QString title;
    QStringList timeLines;
    QString accessibleLabel;
    bool operator==(const WeekPlaceholderRecord&) const = default;
};

// What a block's label shows at the present scroll position.
struct WeekLabelRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekLabel)
    /// Enough of the block is visible for the title line.
    Q_PROPERTY(bool showsTitle MEMBER showsTitle)
    /// Enough of the block is visible for the time line too.
    Q_PROPERTY(bool showsTime MEMBER showsTime)
    /// The space above the text: it keeps 2 points below the viewport's top edge.
    Q_PROPERTY(double topPadding MEMBER topPadding)

public:
    bool showsTitle = false;
    bool showsTime = false;
    double topPadding = 2;
    bool operator==(const WeekLabelRecord&) const = default;
};

// The events of an overlap that have no lane, as one "+N" block in the last lane.
struct WeekMoreRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekMore)
    /// "week-more-", the day's key, "-" and the top in whole points.
    Q_PROPERTY(QString identifier MEMBER identifier)
    /// The block's place on the timeline.
    Q_PROPERTY(double x MEMBER x)
    /// Likewise.
    Q_PROPERTY(double top MEMBER top)
    /// Its lane's width.
    Q_PROPERTY(double width MEMBER width)
    /// From the first hidden block's top to the last one's bottom.
    Q_PROPERTY(double height MEMBER height)
    /// "+7".
    Q_PROPERTY(QString text MEMBER text)
    /// The hidden events, five at most.
    Q_PROPERTY(QString tooltip MEMBER tooltip)
    /// "일정 7개 더 있음, 모두 보기".
    Q_PROPERTY(QString accessibleLabel MEMBER accessibleLabel)

public:
    QString identifier;
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString text;
    QString tooltip;
    QString accessibleLabel;
    bool operator==(const WeekMoreRecord&) const = default;
};

// One lifted block or band of the event being moved, where it would land.
struct WeekMovePreviewRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekMovePreview)
    /// Its place on the timeline or in the all-day row.
    Q_PROPERTY(double x MEMBER x)
    /// Likewise.
    Q_PROPERTY(double y MEMBER y)
    /// Likewise.
    Q_PROPERTY(double width MEMBER width)
    /// A block is never less than 18 high; a band is 18.
    Q_PROPERTY(double height MEMBER height)
    /// A block's time lines, "09:00–09:30", or "09:00" and "–10:00", or "–09:30"; a band's title.
    Q_PROPERTY(QStringList lines MEMBER lines)
    /// The event's calendar.
    Q_PROPERTY(QString calendarID MEMBER calendarID)

public:
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QStringList lines;
    QString calendarID;
    bool operator==(const WeekMovePreviewRecord&) const = default;
};

// The draft whose quick-add card is open on the shown week: the range it was dragged over.
struct WeekQuickAddRecord {
    Q_GADGET
    QML_VALUE_TYPE(weekQuickAdd)
    /// The writer edits a draft of the shown week.
    Q_PROPERTY(bool shown MEMBER shown)
    /// The range's day column, 0 to 6.
    Q_PROPERTY(int dayIndex MEMBER dayIndex)
    /// Its first minute after midnight.
    Q_PROPERTY(int startMinute MEMBER startMinute)
    /// Its end, at most 1440.
    Q_PROPERTY(int endMinute MEMBER endMinute)

public:
    bool shown = false;
    int dayIndex = 0;
    int startMinute = 0;
    int endMinute = 0;
    bool operator==(const WeekQuickAddRecord&) const = default;
};

}  // namespace velmoran

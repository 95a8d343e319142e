// The records the month views read from MonthViewState, as value types QML reads by field.
// Each compares, so that the state tells the views only of a record that changed.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <map>
#include <memory>

#include "foundation/CalendarColors.h"
#include "views/components/ConfirmKinds.h"

namespace velmoran {

// The kinds the month views tell apart, by name in QML (MonthKinds.Style.Density), so that a
// misspelt one is no silent string. Capitalised: QML reads only such names.
namespace MonthKinds {
Q_NAMESPACE
QML_ELEMENT
// The month's look, as the month style setting chooses it.
enum class Style { Grid, DotsList, Density };
Q_ENUM_NS(Style)
// The permission card's one step: none, the desktop's privacy settings, or loading again.
enum class CardStep { None, OpenSettings, Retry };
Q_ENUM_NS(CardStep)
}  // namespace MonthKinds

// One event's row in a grid cell or the day list.
struct MonthEventRow {
    Q_GADGET
    QML_VALUE_TYPE(monthEventRow)
    /// The event's id.
    Q_PROPERTY(QString id MEMBER id)
    /// The shown title.
    Q_PROPERTY(QString title MEMBER title)
    /// An all-day event.
    Q_PROPERTY(bool isAllDay MEMBER isAllDay)
    /// Its calendar's id.
    Q_PROPERTY(QString calendarID MEMBER calendarID)
    /// The grid row's spoken text.
    Q_PROPERTY(QString label MEMBER label)
    /// Why it may not be moved (see MonthWriting::moveBlockReason); 0 when it may.
    Q_PROPERTY(int blockReason MEMBER blockReason)
    /// The day list row's time; empty in the grid.
    Q_PROPERTY(QString time MEMBER time)
    /// The day list row's tooltip; empty in the grid.
    Q_PROPERTY(QString tooltip MEMBER tooltip)
    /// The day list row's spoken text; empty in the grid.
    Q_PROPERTY(QString listLabel MEMBER listLabel)

public:
    QString id;
    QString title;
    bool isAllDay = false;
    QString calendarID;
    QString label;
    int blockReason = 0;
    QString time;
    QString tooltip;
    QString listLabel;
    bool operator==(const MonthEventRow&) const = default;
};

// The day list's day: its header and its events.
struct MonthDayListRecord {
    Q_GADGET
    QML_VALUE_TYPE(monthDayList)
    /// The day's key, "2026-03-07".
    Q_PROPERTY(QString key MEMBER key)
    /// The header's date text.
    Q_PROPERTY(QString header MEMBER header)
    /// The day is today.
    Q_PROPERTY(bool isToday MEMBER isToday)
    /// The day's events in display order, as MonthEventRow values.
    Q_PROPERTY(QVariantList events MEMBER events)

public:
    QString key;
    QString header;
    bool isToday = false;
    QVariantList events;
    bool operator==(const MonthDayListRecord&) const = default;
};

// One month of the picker's month grid.
struct MonthPickerCell {
    Q_GADGET
    QML_VALUE_TYPE(monthPickerCell)
    /// The month the panel shows.
    Q_PROPERTY(bool current MEMBER current)
    /// This month.
    Q_PROPERTY(bool thisMonth MEMBER thisMonth)
    /// The keyboard is on it.
    Q_PROPERTY(bool focused MEMBER focused)
    /// Its spoken name, "2026년 3월".
    Q_PROPERTY(QString label MEMBER label)
    /// Its spoken state.
    Q_PROPERTY(QString value MEMBER value)

public:
    bool current = false;
    bool thisMonth = false;
    bool focused = false;
    QString label;
    QString value;
    bool operator==(const MonthPickerCell&) const = default;
};

// The open month picker.
struct MonthPickerRecord {
    Q_GADGET
    QML_VALUE_TYPE(monthPicker)
    /// The picker is open.
    Q_PROPERTY(bool shown MEMBER shown)
    /// The year it shows.
    Q_PROPERTY(int year MEMBER year)
    /// The month the keyboard is on.
    Q_PROPERTY(int focus MEMBER focus)
    /// The keyboard ring shows.
    Q_PROPERTY(bool showsFocus MEMBER showsFocus)
    /// The year grid shows instead of the months.
    Q_PROPERTY(bool showsYears MEMBER showsYears)
    /// The years of the year grid's page.
    Q_PROPERTY(QList<int> pageYears MEMBER pageYears)
    /// The year button's text.
    Q_PROPERTY(QString yearText MEMBER yearText)
    /// A step back is possible.
    Q_PROPERTY(bool canPrevious MEMBER canPrevious)
    /// A step forward is possible.
    Q_PROPERTY(bool canNext MEMBER canNext)
    /// The twelve months, January first, as MonthPickerCell values.
    Q_PROPERTY(QVariantList cells MEMBER cells)

public:
    bool shown = false;
    int year = 0;
    int focus = 0;
    bool showsFocus = false;
    bool showsYears = false;
    QList<int> pageYears;
    QString yearText;
    bool canPrevious = false;
    bool canNext = false;
    QVariantList cells;
    bool operator==(const MonthPickerRecord&) const = default;
};

// The writer's confirmation of a month move while the month shows it.
struct MonthConfirmRecord {
    Q_GADGET
    QML_VALUE_TYPE(monthConfirm)
    /// The confirmation shows.
    Q_PROPERTY(bool shown MEMBER shown)
    /// Why it asks, a ConfirmKinds.Reason (read as a number: QML compares the enum-typed
    /// member of a value type with a type error).
    Q_PROPERTY(int kind READ kindValue)
    /// The card's sentence.
    Q_PROPERTY(QString body MEMBER body)
    /// The MoveConfirm::Choice values in display order.
    Q_PROPERTY(QList<int> choices MEMBER choices)
    /// The following occurrences cannot move with it.
    Q_PROPERTY(bool futureBlocked MEMBER futureBlocked)
    /// Whether they can is still being found out.
    Q_PROPERTY(bool futurePending MEMBER futurePending)
    /// The card's height before layout.
    Q_PROPERTY(double estimate MEMBER estimate)

public:
    [[nodiscard]] int kindValue() const { return static_cast<int>(kind); }

    bool shown = false;
    ConfirmKinds::Reason kind = ConfirmKinds::Reason::None;
    QString body;
    QList<int> choices;
    bool futureBlocked = false;
    bool futurePending = false;
    double estimate = 0;
    bool operator==(const MonthConfirmRecord&) const = default;
};

// The floating copy of a lifted row, its top-left at (x, y) in the panel's content space.
struct MonthFloatingRecord {
    Q_GADGET
    QML_VALUE_TYPE(monthFloating)
    /// A row floats.
    Q_PROPERTY(bool shown MEMBER shown)
    /// The shown title.
    Q_PROPERTY(QString title MEMBER title)
    /// Its calendar's id.
    Q_PROPERTY(QString calendarID MEMBER calendarID)
    /// An all-day event.
    Q_PROPERTY(bool isAllDay MEMBER isAllDay)
    /// The left edge.
    Q_PROPERTY(double x MEMBER x)
    /// The top edge.
    Q_PROPERTY(double y MEMBER y)
    /// The width of the row it was lifted from.
    Q_PROPERTY(double width MEMBER width)
    /// Its height.
    Q_PROPERTY(double height MEMBER height)
    /// It flies back to where it was lifted.
    Q_PROPERTY(bool returning MEMBER returning)

public:
    bool shown = false;
    QString title;
    QString calendarID;
    bool isAllDay = false;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool returning = false;
    bool operator==(const MonthFloatingRecord&) const = default;
};

// A strip over the area above or below the grid during a month drag.
struct MonthEdgeStripRecord {
    Q_GADGET
    QML_VALUE_TYPE(monthEdgeStrip)
    /// The band it covers.
    Q_PROPERTY(QRectF rect MEMBER rect)
    /// The neighbouring month's name.
    Q_PROPERTY(QString label MEMBER label)
    /// The pill's centre.
    Q_PROPERTY(QPointF pill MEMBER pill)
    /// The strip shows.
    Q_PROPERTY(bool shown MEMBER shown)

public:
    QRectF rect;
    QString label;
    QPointF pill;
    bool shown = false;
    bool operator==(const MonthEdgeStripRecord&) const = default;
};

// The permission card over the calendar content.
struct MonthAccessCardRecord {
    Q_GADGET
    QML_VALUE_TYPE(monthAccessCard)
    /// The card shows: calendar access or the schedule's load is not fine.
    Q_PROPERTY(bool shown MEMBER shown)
    /// Its title.
    Q_PROPERTY(QString title MEMBER title)
    /// Its body.
    Q_PROPERTY(QString body MEMBER body)
    /// Its button's text; empty without a button.
    Q_PROPERTY(QString button MEMBER button)
    /// Its button's step, a MonthKinds.CardStep (read as a number: QML compares the enum-typed
    /// member of a value type with a type error); None without a button.
    Q_PROPERTY(int step READ stepValue)
    /// Its button's object name, after its step: "permission-open-settings",
    /// "permission-retry"; empty without a button.
    Q_PROPERTY(QString buttonID READ buttonID)

public:
    [[nodiscard]] int stepValue() const { return static_cast<int>(step); }
    [[nodiscard]] QString buttonID() const;

    bool shown = false;
    QString title;
    QString body;
    QString button;
    MonthKinds::CardStep step = MonthKinds::CardStep::None;
    bool operator==(const MonthAccessCardRecord&) const = default;
};

// The open month quick add as its layer reads it.
struct MonthQuickAddRecord {
    Q_GADGET
    QML_VALUE_TYPE(monthQuickAdd)
    /// A month quick add is open.
    Q_PROPERTY(bool open MEMBER open)
    /// The day cell it began on, in the panel content's coordinates.
    Q_PROPERTY(QRectF cell MEMBER cell)

public:
    bool open = false;
    QRectF cell;
    bool operator==(const MonthQuickAddRecord&) const = default;
};

// The calendars' colours, as the rows ask for them.
struct MonthCalendarColors {
    Q_GADGET
    QML_VALUE_TYPE(monthCalendarColors)

public:
    using Palettes = std::map<QString, CalendarPalette>;

    // The calendar's colours for the appearance: {dot, fill, text, legend}; empty without a
    // palette.
    Q_INVOKABLE QVariantMap of(const QString& calendarID, bool dark) const;

    std::shared_ptr<const Palettes> palettes;
    bool operator==(const MonthCalendarColors&) const = default;
};

}  // namespace velmoran

// The computable rules of the detail card's views: where the card floats, how tall its body
// may grow, whether the time panel opens above, the texts of its notices, lines and hints,
// and what a key in one of its one-line editors does.
//
//     detailLayerFrame({}, {320, 220}, {0, 0, 640, 694})   // x 166 (154 left of 320), y 12
//     detailBodyHeight(400, false, 24, 45, 900)            // 307
//     timePanelAbove(300, 502, 0)                          // true
//     editKeyAction(EditKey::up)                           // EditKeyAction::stepUp
#pragma once

#include <QDateTime>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "calendar/CalendarSource.h"
#include "calendar/EventDetail.h"
#include "detail/DetailDraft.h"
#include "detail/DetailModel.h"
#include "foundation/ReminderOverride.h"
#include "services/ReminderPlan.h"
#include "views/detail/DetailRecords.h"

namespace velmoran {

// ---- the layer ----

inline constexpr QSizeF detailCardFirstSize{320, 220};  // the size placed before a measure

// The card's frame in `container`: beside `anchor`, or without one beside a point 160 left of
// the container's midpoint and 12 below its top.
[[nodiscard]] QRectF detailLayerFrame(const std::optional<QRectF>& anchor, const QSizeF& size,
                                      const QRectF& container);
// The frame of a card placed at `placed` once it takes a new `size`: its top-left corner kept,
// so its title stays where the user saw it while rows open and close, moved up only as far
// as the container's bottom inset needs.
[[nodiscard]] QRectF detailKeptFrame(const QRectF& placed, const QSizeF& size,
                                     const QRectF& container);
// The tallest the card may be: the container's height less 24, 0 below that or for NaN.
[[nodiscard]] double detailMaxHeight(double containerHeight);

// ---- the card ----

// The scrolling body's height: what the card leaves after the header, the footer and (outside
// a search answer) 24 points, at least 40, never more than the content.
[[nodiscard]] double detailBodyHeight(double maxHeight, bool inSearch, double header, double footer,
                                      double content);
// The card's spoken hint.
[[nodiscard]] QString detailCardHint(bool hasChanges, bool inSearch);
// The header's notice of a calendar the user cannot edit in: read-only, or an invitation,
// which sends the user to the calendar program when there is one and otherwise says what
// the card still does. `calendarAppFound` is asked only for an invitation: finding the
// program reads the desktop's handler files, and the header is read on every card change.
[[nodiscard]] std::optional<QString> detailHeaderNotice(
    const EventDetail& detail, const std::function<bool()>& calendarAppFound);
// The header's warning for a banner; none for the banners the footer shows.
[[nodiscard]] std::optional<QString> detailBannerWarning(const DetailModel::Banner& banner);
// The calendar can only be changed for an event that is neither recurring nor with attendees.
[[nodiscard]] bool calendarLockedByEvent(const EventDetail& detail);

// What the footer shows under the divider, the first that applies.
enum class DetailFooterCase { discard, editFooter, removed, buttons };
[[nodiscard]] DetailFooterCase detailFooterCase(const DetailModel::Card& card, bool hasChanges);

// The save hint's key: the note takes Return for its line breaks, so it saves with Ctrl.
[[nodiscard]] QString detailSaveKey(std::optional<DetailRow> focus);
// Save waits while a confirmation is asked, and has nothing to do without a change.
[[nodiscard]] bool detailSaveEnabled(const DetailModel::Card& card, bool hasChanges);

// ---- the confirmations ----

// A title as a confirmation quotes it: in apostrophes, cut after 20 characters with "…".
[[nodiscard]] QString detailQuotedTitle(const QString& title);
// The card shows a series' first occurrence: less than a second from the series' start.
[[nodiscard]] bool detailFirstOccurrence(const EventDetail& detail);
// The delete confirmation's texts.
struct DetailDeleteQuestion {
    QString heading;
    QString body;
    // The button that deletes the following occurrences too; empty for a single event.
    QString futureLabel;
    bool operator==(const DetailDeleteQuestion&) const = default;
};
[[nodiscard]] DetailDeleteQuestion detailDeleteQuestion(const QString& title, bool recurring,
                                                        bool firstOccurrence, bool withAttendees);
// The button for the following occurrences: from the first one, that is the whole series.
[[nodiscard]] QString detailFutureLabel(bool firstOccurrence);
// The attendee confirmation's body: changing the time tells the attendees.
[[nodiscard]] QString detailAttendeeConfirmBody(const QString& title);
// The title the edit confirmations quote: the draft's while editing, else the event's.
[[nodiscard]] QString detailConfirmTitle(const DetailModel::Card& card);

// ---- the body ----

inline constexpr double timePanelHeight = 199;
// Whether the time panel opens above the time row: it does not fit below `bottomLimit` and
// it fits in the `topRoom` above the body.
[[nodiscard]] bool timePanelAbove(double timeRowBottom, double bottomLimit, double topRoom);
// The title as a row shows it: the draft's while editing (maybe empty), else the event's or
// "제목 없음".
[[nodiscard]] QString detailShownTitle(const DetailModel::Card& card);
// The times as the rows show them: the draft's while editing, else the event's.
[[nodiscard]] EventTimes detailShownTimes(const DetailModel::Card& card);
// The recurrence row's text: "반복 일정의 한 회차", the rule's text, "반복 일정" or none.
[[nodiscard]] std::optional<QString> detailRecurrenceText(const EventDetail& detail,
                                                          const Calendar& calendar,
                                                          const QDateTime& now);

// One note under the date and time line.
struct DetailLineNote {
    QString text;
    bool guess = false;
    QString field;  // "date" or "time"
    bool operator==(const DetailLineNote&) const = default;
};
// The draft's reading notes: its three shown assumptions, the alignment, the next-day end.
[[nodiscard]] std::vector<DetailLineNote> detailReadingNotes(const DetailDraft& draft,
                                                             const Calendar& calendar,
                                                             const QDateTime& now);
// The one warning under the date and time line: its text and its field ("date" or "time").
struct DetailLineWarning {
    QString text;
    QString field;
    bool operator==(const DetailLineWarning&) const = default;
};
[[nodiscard]] std::optional<DetailLineWarning> detailTimeWarning(const DetailDraft& draft);

// ---- the rows after the divider ----

// The label column of the label-and-value rows: wider in a search answer.
[[nodiscard]] constexpr double detailLabelWidth(bool inSearch) { return inSearch ? 84 : 56; }

// The views' row table: a row's short label on its row and its add item ("반복", "장소",
// "URL", "메모"), and the body's value view of a text row.
struct DetailRowView {
    DetailRow row;
    QStringView label{};
    DetailFieldRow DetailBodyFacts::*facts = nullptr;
};
[[nodiscard]] const DetailRowView& detailRowView(DetailRow row);

// The text of the location, link or note field: the draft's while editing, else the event's
// ("" for none).
[[nodiscard]] QString detailFieldText(const DetailModel::Card& card, DetailRow field);
// A location, link or note row shows while its text is not blank, and while editing also
// while its editor is open, so an emptied field keeps its row until the focus moves on.
[[nodiscard]] bool detailFieldShown(const DetailModel::Card& card, DetailRow field);
// The empty fields offered as "+ …" items, in order. Recurrence only for an event that has
// none and is no occurrence of a series, and not once one was chosen or its panel is open.
[[nodiscard]] std::vector<DetailRow> detailAddItems(const DetailModel::Card& card,
                                                    const std::set<DetailRow>& changed);
// The short name of a field on its row and its add item: "반복", "장소", "URL", "메모".
[[nodiscard]] QString detailFieldLabel(DetailRow field);
// The link in view mode as a link to open: its trimmed text when that reads as an address
// with a scheme; none to show it as plain text.
[[nodiscard]] std::optional<QUrl> detailShownLink(const DetailModel::Card& card);

// ---- the information rows ----

// One attendee of the expanded list: the name as shown and its mark ("주최", "✓ 수락", …).
struct DetailAttendeeLine {
    QString name;
    QString mark;
    bool operator==(const DetailAttendeeLine&) const = default;
};
inline constexpr int detailAttendeesListed = 8;
// The first eight attendees as listed; "나" stays "나", the user's other names gain " (나)".
[[nodiscard]] std::vector<DetailAttendeeLine> detailAttendeeLines(
    const std::vector<EventDetail::Attendee>& attendees);
// "외 12명" under the list of more than eight attendees; none otherwise.
[[nodiscard]] std::optional<QString> detailAttendeesMore(int count);
// Whether a link opens in the browser: its scheme is http or https, in any case.
[[nodiscard]] bool detailIsWebLink(const QUrl& link);
// Whether collapsed notes need "더 보기": at 236 points wide they take more than four lines.
[[nodiscard]] bool detailNotesOverflow(const QString& notes);

// ---- the app's reminder for the event ----

// The leads the picker offers, in minutes, as the settings window does.
inline constexpr std::array<int, 5> detailReminderLeads{5, 10, 15, 30, 60};
struct DetailReminderLine {
    bool on = false;
    int lead = 0;
    // "당일 09:00" for an all-day event, else "1시간 전".
    QString leadText;
    // "켬, 1시간 전" or "끔".
    QString value;
    // The event's calendar alarms make the general rule skip it.
    bool skipNote = false;
    bool operator==(const DetailReminderLine&) const = default;
};
// The event's own choice decides where it made one; otherwise the settings, which leave
// events with calendar alarms to them when asked to.
[[nodiscard]] DetailReminderLine detailReminderLine(const ReminderSettings& settings,
                                                    const std::optional<ReminderOverride>& choice,
                                                    const CalendarEvent& event, bool uses24Hour);

// ---- the building blocks ----

// The slot an edit box of `height` stands in: at least 40 points.
[[nodiscard]] double editBoxSlot(double height);

// The keys a one-line editor of the card reports, and what each does.
enum class EditKey { enter, tab, backtab, escape, up, down };
enum class EditKeyAction { commit, focusForward, focusBackward, escape, stepUp, stepDown };
[[nodiscard]] EditKeyAction editKeyAction(EditKey key);
[[nodiscard]] std::optional<EditKey> editKeyFromName(const QString& name);

}  // namespace velmoran

/*
 * Works out what the detail card shows and where it sits: frames and heights, hints, notices,
 * warnings, row texts, reminder line and confirmation texts. The functions keep no state between
 * calls and work from the card, draft, event or settings they are given. While card.edit is set,
 * its draft supplies the title and times; otherwise the saved event does. An empty optional means
 * that there is nothing to show. Two constant tables, one for edit keys and one for rows, drive
 * the lookups, so a new key or row starts with an entry there.
 */
#include "views/detail/DetailViewRules.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "calendar/DetailCardPlacement.h"
#include "calendar/EventTexts.h"
#include "detail/RecurrenceEditor.h"
#include "foundation/Graphemes.h"
#include "foundation/ThemeFonts.h"
#include "foundation/TimeStyle.h"

namespace velmoran {

QRectF detailLayerFrame(const std::optional<QRectF>& anchor, const QSizeF& size,
                        const QRectF& container) {
    // Without an anchor the card is placed from an empty rect near the container's top, half the
    // first card width left of the centre. It uses detailCardFirstSize and not `size`, so this
    // point stays put when the measured size changes.
    const QRectF at =
        anchor.value_or(QRectF(container.center().x() - detailCardFirstSize.width() / 2,
                               container.top() + DetailCardPlacement::inset, 0, 0));
    return DetailCardPlacement::place(at, size.width(), size.height(), container).frame;
}

QRectF detailKeptFrame(const QRectF& placed, const QSizeF& size, const QRectF& container) {
    const double inset = DetailCardPlacement::inset;
    // The height is capped first, because the lowest allowed top depends on it. With an inset of
    // 10 and a container from 0 to 600, a card at top 500 that grows to 200 moves up to 390. The
    // outer max comes last, so in a container too small for both insets the top inset wins. Left
    // and width pass through unclamped.
    const double height = std::min(size.height(), std::max(container.height() - 2 * inset, 0.0));
    const double lowest = container.bottom() - inset - height;
    const double top = std::max(container.top() + inset, std::min(placed.top(), lowest));
    return {placed.left(), top, size.width(), height};
}

double detailMaxHeight(double containerHeight) {
    const double height = containerHeight - 24;
    // NaN needs its own test, since NaN < 0 is false. 600 gives 576, and 20 gives 0.
    return std::isnan(height) || height < 0 ? 0 : height;
}

double detailBodyHeight(double maxHeight, bool inSearch, double header, double footer,
                        double content) {
    // Outside search another 24 is taken off. With a maximum of 576, a header of 50 and a footer
    // of 40, 462 remain: content of 300 gets 300, content of 700 gets 462. The body's limit does
    // not drop below 40, but shorter content still gets just its own height.
    const double available = maxHeight - (inSearch ? 0 : 24) - header - footer;
    const double floor = std::isnan(available) ? 40 : std::max(available, 40.0);
    // The argument order matters: std::min returns its first argument when the second is NaN, so
    // content without a usable measure gets the limit.
    return std::min(floor, content);
}

QString detailCardHint(bool hasChanges, bool inSearch) {
    // Unsaved changes come before the search test, because then Enter saves and Escape reverts in
    // both places.
    if (hasChanges) return QStringLiteral("↩ 저장, esc 되돌리기");
    if (inSearch)
        return QStringLiteral("↩ 제목 고치기, ⌫ 삭제, Ctrl+O 캘린더 앱에서 열기, esc 결과로");
    return QStringLiteral("↩·E 제목 고치기, ⌫ 삭제, Ctrl+O 캘린더 앱에서 열기, esc 닫기");
}

std::optional<QString> detailHeaderNotice(const EventDetail& detail,
                                          const std::function<bool()>& calendarAppFound) {
    // The order decides which notice wins: a read-only calendar comes before the organizer test.
    // calendarAppFound is called only when neither of the first two cases applies, so the lookup
    // is not made for other events.
    if (detail.calendarIsReadOnly) return QStringLiteral("읽기 전용 캘린더라 고칠 수 없어요.");
    if (detail.event.isOrganizer) return std::nullopt;
    if (calendarAppFound())
        return QStringLiteral("초대받은 일정은 캘린더 앱에서 응답하고 고칠 수 있어요.");
    return QStringLiteral("초대받은 일정이라 여기서는 고칠 수 없고, 앱 알림만 켜고 끌 수 있어요.");
}

std::optional<QString> detailBannerWarning(const DetailModel::Banner& banner) {
    using Kind = DetailModel::Banner::Kind;
    switch (banner.kind) {
        case Kind::changedElsewhere:
            return QStringLiteral("다른 곳에서 바뀐 일정이라 저장하지 않았어요. 새로 불러왔어요.");
        case Kind::removedElsewhere:
            return QStringLiteral("다른 곳에서 지워진 일정이라 저장하지 않았어요.");
        case Kind::deleteChangedElsewhere:
            return QStringLiteral("다른 곳에서 바뀐 일정이라 지우지 않았어요. 새로 불러왔어요.");
        // These kinds give no banner warning here. They are listed without a default so that
        // compiler warnings can point out a kind added later.
        case Kind::saved:
        case Kind::failed:
            break;
    }
    return std::nullopt;
}

bool calendarLockedByEvent(const EventDetail& detail) {
    // Either the flag or a non-empty attendee list is enough, so the two need not agree.
    return detail.event.isRecurring || detail.event.hasAttendees || !detail.attendees.empty();
}

DetailFooterCase detailFooterCase(const DetailModel::Card& card, bool hasChanges) {
    // The order is the rule. The discard question covers the rest, and a draft with changes keeps
    // its edit footer even when the event has been removed. The removed footer shows once no
    // changes are left.
    if (card.confirm == DetailModel::Confirm::discard) return DetailFooterCase::discard;
    if (card.edit && hasChanges) return DetailFooterCase::editFooter;
    if (card.removed) return DetailFooterCase::removed;
    return DetailFooterCase::buttons;
}

bool timePanelAbove(double timeRowBottom, double bottomLimit, double topRoom) {
    const double gap = 4;
    const double rowHeight = 22;
    // The panel goes above only if it does not fit below and does fit above; if neither fits, it
    // stays below. For a panel 100 high and a row bottom at 60, below needs a limit of at least
    // 164. Above, its top lands at 60 - 4 - 22 - 4 - 100 = -70, so topRoom must be at least 70.
    const bool fitsBelow = timeRowBottom + gap + timePanelHeight <= bottomLimit;
    const bool fitsAbove = timeRowBottom - gap - rowHeight - gap - timePanelHeight >= -topRoom;
    return !fitsBelow && fitsAbove;
}

QString detailShownTitle(const DetailModel::Card& card) {
    // The draft's title is returned as typed, so it can be empty; only the saved title goes
    // through shownEventTitle.
    if (card.edit) return card.edit->values.title;
    return shownEventTitle(card.detail.event.title);
}

EventTimes detailShownTimes(const DetailModel::Card& card) {
    if (card.edit) return card.edit->values.times;
    const CalendarEvent& event = card.detail.event;
    return event.isAllDay ? EventTimes::allDay(event.start, event.end)
                          : EventTimes::timed(event.start, event.end);
}

std::optional<QString> detailRecurrenceText(const EventDetail& detail, const Calendar& calendar,
                                            const QDateTime& now) {
    // Tested before the rule, so a detached occurrence is not described by a series rule it may
    // carry.
    if (detail.event.isDetached) return QStringLiteral("반복 일정의 한 회차");
    switch (detail.recurrence.kind()) {
        case EventDetail::Recurrence::Kind::rule:
            return recurrenceText(*detail.recurrence.rule(), detail.event.start, calendar,
                                  calendar.date(now).year());
        case EventDetail::Recurrence::Kind::unrepresentable:
            return QStringLiteral("반복 일정");
        case EventDetail::Recurrence::Kind::none:
            break;
    }
    // The recurring flag can be set while no rule came with the event; the row then still says
    // that it repeats.
    if (detail.event.isRecurring) return QStringLiteral("반복 일정");
    return std::nullopt;
}

std::vector<DetailLineNote> detailReadingNotes(const DetailDraft& draft, const Calendar& calendar,
                                               const QDateTime& now) {
    // Lists the assumptions that get a note. One that is missing here is passed over without a
    // note by the lookup below.
    static const std::array<std::pair<InputAssumption, const char*>, 3> shown{{
        {InputAssumption::weekdayMismatchIgnored, "요일이 날짜와 맞지 않아 날짜대로 봄"},
        {InputAssumption::ambiguousTimeFirstOccurrence, "두 번 있는 시간이라 앞의 것으로 봄"},
        {InputAssumption::nonexistentTimeShifted, "서머타임으로 없는 시간이라 뒤로 밂"},
    }};
    std::vector<DetailLineNote> notes;
    for (const InputAssumption assumption : draft.dateNotes) {
        const auto text =
            std::ranges::find(shown, assumption, &std::pair<InputAssumption, const char*>::first);
        // The table holds Korean text as char strings, so it is read as UTF-8; Latin-1 would
        // garble it.
        if (text != shown.end())
            notes.push_back({QString::fromUtf8(text->second), true, QStringLiteral("date")});
    }
    if (draft.alignedStart)
        notes.push_back({RecurrenceEditor::alignmentNote(*draft.alignedStart, calendar, now), true,
                         QStringLiteral("date")});
    if (draft.endNextDay)
        notes.push_back({QStringLiteral("끝을 다음 날로 봄"), false, QStringLiteral("time")});
    return notes;
}

std::optional<DetailLineWarning> detailTimeWarning(const DetailDraft& draft) {
    // One warning at most is returned, and the first match wins: equal start and end, then an
    // unreadable time, then the draft's field warnings.
    if (draft.pieceEqualWarning)
        return DetailLineWarning{QStringLiteral("시작과 끝이 같아요."), QStringLiteral("time")};
    if (draft.pieceWarning)
        return DetailLineWarning{QStringLiteral("시간을 읽지 못했어요."), QStringLiteral("time")};
    const std::map<DetailRow, QString> warnings = DetailDraft::fieldWarnings(draft);
    // The list fixes date before time, whatever order the map has.
    for (const auto& [field, name] :
         {std::pair{DetailRow::date, "date"}, std::pair{DetailRow::time, "time"}}) {
        const auto found = warnings.find(field);
        if (found != warnings.end())
            return DetailLineWarning{found->second, QString::fromLatin1(name)};
    }
    return std::nullopt;
}

// A box of 28 gets a slot of 40; one of 90 gets 90.
double editBoxSlot(double height) { return std::max(height, 40.0); }

namespace {

struct EditKeyRow {
    EditKey key;
    const char* name;
    EditKeyAction action;
};

// A new EditKey value needs its row here, because editKeyAction dereferences the found row without
// a test. The names are what editKeyFromName matches, exactly and with case.
constexpr std::array<EditKeyRow, 6> editKeys{{
    {EditKey::enter, "enter", EditKeyAction::commit},
    {EditKey::tab, "tab", EditKeyAction::focusForward},
    {EditKey::backtab, "backtab", EditKeyAction::focusBackward},
    {EditKey::escape, "escape", EditKeyAction::escape},
    {EditKey::up, "up", EditKeyAction::stepUp},
    {EditKey::down, "down", EditKeyAction::stepDown},
}};

}  // namespace

EditKeyAction editKeyAction(EditKey key) {
    return std::ranges::find(editKeys, key, &EditKeyRow::key)->action;
}

std::optional<EditKey> editKeyFromName(const QString& name) {
    const auto row = std::ranges::find_if(
        editKeys, [&](const EditKeyRow& each) { return name == QLatin1String(each.name); });
    // The name is free text, so an unknown one is an expected result and gives nullopt.
    if (row == editKeys.end()) return std::nullopt;
    return row->key;
}

// ---- the rows after the divider ----

namespace {

// `facts` points to the DetailBodyFacts member that holds the row's record, so code can reach a
// field's record by its DetailRow. Rows without a label or facts keep the defaults of
// DetailRowView.
constexpr std::array<DetailRowView, 11> rowViews{{
    {.row = DetailRow::calendar},
    {.row = DetailRow::title},
    {.row = DetailRow::date},
    {.row = DetailRow::time},
    {.row = DetailRow::allDay},
    {.row = DetailRow::recurrence, .label = u"반복"},
    {.row = DetailRow::location, .label = u"장소", .facts = &DetailBodyFacts::location},
    {.row = DetailRow::url, .label = u"URL", .facts = &DetailBodyFacts::url},
    {.row = DetailRow::alert},
    {.row = DetailRow::attendees},
    {.row = DetailRow::note, .label = u"메모", .facts = &DetailBodyFacts::note},
}};
// Checked while compiling, so a table that fails the check stops the build and does not reach the
// lookup in detailRowView.
static_assert(listsEveryDetailRow(rowViews));

}  // namespace

const DetailRowView& detailRowView(DetailRow row) { return detailRowEntry(rowViews, row); }

QString detailFieldText(const DetailModel::Card& card, DetailRow field) {
    return detailRowText(card.edit, card.detail, field);
}

bool detailFieldShown(const DetailModel::Card& card, DetailRow field) {
    // The focused row shows even when blank; otherwise the editor of an empty field would have no
    // row to appear in. Without focus, text of spaces alone counts as empty.
    if (card.edit && card.edit->focus == field) return true;
    return !detailFieldText(card, field).trimmed().isEmpty();
}

std::vector<DetailRow> detailAddItems(const DetailModel::Card& card,
                                      const std::set<DetailRow>& changed) {
    std::vector<DetailRow> items;
    const EventDetail& detail = card.detail;
    // The items come in the order of allCases, not in the order the fields were emptied or closed.
    for (const DetailRow row : allCases<DetailRow>()) {
        if (!detailRowEdit(row).addable) continue;
        // Recurrence is not judged by its text. It is offered only if the saved event has no sign
        // of repeating, the draft has not changed it and its editor is not open. Picking a rule
        // puts the row into `changed`, and the item goes away.
        if (row != DetailRow::recurrence) {
            if (!detailFieldShown(card, row)) items.push_back(row);
        } else if (!detail.event.isDetached && !detail.event.isRecurring &&
                   detail.recurrence.kind() == EventDetail::Recurrence::Kind::none &&
                   !changed.contains(row) && !(card.edit && card.edit->focus == row)) {
            items.push_back(row);
        }
    }
    return items;
}

QString detailFieldLabel(DetailRow field) { return detailRowView(field).label.toString(); }

std::optional<QUrl> detailShownLink(const DetailModel::Card& card) {
    if (card.edit) return std::nullopt;
    // Strict parsing alone is not enough: text such as "room/5" is a valid relative URL, so a
    // missing scheme is turned down as well. Blank text gives an empty URL, which is not valid.
    const QUrl link(detailFieldText(card, DetailRow::url).trimmed(), QUrl::StrictMode);
    if (!link.isValid() || link.scheme().isEmpty()) return std::nullopt;
    return link;
}

// ---- the information rows ----

namespace {

QString attendeeMark(const EventDetail::Attendee& attendee) {
    using Status = EventDetail::Attendee::Status;
    // The organizer's mark comes before any answer. A status other than accepted or declined,
    // including one added later, shows as undecided.
    if (attendee.isOrganizer) return QStringLiteral("주최");
    if (attendee.status == Status::accepted) return QStringLiteral("✓ 수락");
    if (attendee.status == Status::declined) return QStringLiteral("✕ 거절");
    return QStringLiteral("? 미정");
}

}  // namespace

std::vector<DetailAttendeeLine> detailAttendeeLines(
    const std::vector<EventDetail::Attendee>& attendees) {
    std::vector<DetailAttendeeLine> lines;
    for (const EventDetail::Attendee& attendee : attendees) {
        if (std::ssize(lines) == detailAttendeesListed) break;
        // A name that is already "나" gets no suffix, which would read "나 (나)".
        const bool suffix = attendee.isMe && attendee.name != QStringLiteral("나");
        lines.push_back({suffix ? attendee.name + QStringLiteral(" (나)") : attendee.name,
                         attendeeMark(attendee)});
    }
    return lines;
}

std::optional<QString> detailAttendeesMore(int count) {
    // Takes the count of all attendees, not of those left over. With eight listed, 20 give "외 12명"
    // and exactly eight give nothing.
    if (count <= detailAttendeesListed) return std::nullopt;
    return QStringLiteral("외 %1명").arg(count - detailAttendeesListed);
}

bool detailIsWebLink(const QUrl& link) {
    const QString scheme = link.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

bool detailNotesOverflow(const QString& notes) {
    // The card's value column: 320 less 14 on each side and the 56-point labels.
    constexpr double width = 236;
    const QFontMetricsF metrics(ThemeFonts::body.font());
    const double line = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    // The rect is far taller than any expected note, so only the width makes the text wrap and the
    // height is free to grow.
    const QRectF measured =
        metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, notes);
    // Four lines fit, with half a unit of slack for rounding. For a line height of 17 the limit is
    // 68.5: text measuring 68 is not cut, text measuring 85 is.
    return measured.height() > 4 * line + 0.5;
}

// ---- the app's reminder for the event ----

DetailReminderLine detailReminderLine(const ReminderSettings& settings,
                                      const std::optional<ReminderOverride>& choice,
                                      const CalendarEvent& event, bool uses24Hour) {
    DetailReminderLine line;
    // A choice can exist without an on or off answer, for instance when it holds just a lead; the
    // settings then still decide whether the reminder is on.
    const bool chosen = choice && choice->enabled.has_value();
    const bool skipped = settings.skipCalendarAlarms && event.hasAlarms;
    // An explicit answer beats the settings and the skipping. With reminders enabled, skipping on
    // and an event with alarms, no answer gives off and the skip note; an answer of on gives on
    // without the note.
    line.on = chosen ? *choice->enabled : settings.enabled && !skipped;
    line.lead = choice ? choice->leadMinutes : settings.leadMinutes;
    line.leadText = event.isAllDay ? QStringLiteral("당일 ") + formatClockTime(9, 0, uses24Hour)
                                   : leadLabel(line.lead);
    // Built after leadText because it quotes it.
    line.value = line.on ? QStringLiteral("켬, ") + line.leadText : QStringLiteral("끔");
    line.skipNote = !chosen && settings.enabled && skipped;
    return line;
}

// ---- the edit footer ----

QString detailSaveKey(std::optional<DetailRow> focus) {
    // With no focus the comparison is false, so the plain key is shown.
    return focus == DetailRow::note ? QStringLiteral("Ctrl+↩") : QStringLiteral("↩");
}

bool detailSaveEnabled(const DetailModel::Card& card, bool hasChanges) {
    return hasChanges && !card.confirm;
}

// ---- the confirmations ----

QString detailQuotedTitle(const QString& title) {
    constexpr qsizetype limit = 20;
    // The title is cut before the quotes are added, so the closing quote survives a long title.
    return u'\'' + cutTitle(title, limit) + u'\'';
}

bool detailFirstOccurrence(const EventDetail& detail) {
    if (!detail.event.isRecurring || !detail.seriesStart) return false;
    // The occurrence's own date in the series is preferred to its start, because a moved
    // occurrence starts elsewhere but keeps its place. Differences under a second count as equal:
    // 999 ms matches, 1000 ms does not.
    const QDateTime at = detail.event.occurrenceDate.value_or(detail.event.start);
    return std::abs(at.msecsTo(*detail.seriesStart)) < 1000;
}

DetailDeleteQuestion detailDeleteQuestion(const QString& title, bool recurring,
                                          bool firstOccurrence, bool withAttendees) {
    DetailDeleteQuestion question;
    question.heading =
        recurring ? QStringLiteral("반복 일정이에요") : QStringLiteral("일정을 지울까요?");
    // From the first occurrence, deleting onward takes the whole series, so the text says so, in
    // step with futureLabel. A single event gets no futureLabel, even if firstOccurrence is passed
    // as true.
    question.body = detailQuotedTitle(title) +
                    (recurring && firstOccurrence
                         ? QStringLiteral(" 반복 일정을 모두 지워요. 지운 일정은 되돌릴 수 없어요.")
                         : QStringLiteral(" 일정을 지워요. 지운 일정은 되돌릴 수 없어요."));
    if (withAttendees) question.body += QStringLiteral(" 참석자에게 취소가 알려질 수 있어요.");
    if (recurring) question.futureLabel = detailFutureLabel(firstOccurrence);
    return question;
}

QString detailFutureLabel(bool firstOccurrence) {
    return firstOccurrence ? QStringLiteral("모든 반복 일정") : QStringLiteral("이후 모든 일정");
}

QString detailAttendeeConfirmBody(const QString& title) {
    return detailQuotedTitle(title) +
           QStringLiteral(" 일정을 고쳐요. 참석자에게 변경이 알려질 수 있어요.");
}

QString detailConfirmTitle(const DetailModel::Card& card) {
    // Unlike detailShownTitle, this returns the saved title as it is, without shownEventTitle, so
    // it can be empty.
    return card.edit ? card.edit->values.title : card.detail.event.title;
}

}  // namespace velmoran

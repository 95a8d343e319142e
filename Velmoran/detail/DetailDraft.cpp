/*
 * Keeps the values a detail card opened with beside the edited ones and turns their difference
 * into a write request. changedFields finds the rows that differ and asks ruleChange about the
 * repetition; updateRequest copies just those rows into an UpdateEventRequest, once
 * firstInvalidField has found nothing to object to. For a counted series the editor is given the
 * count left from the opened occurrence, and recountSeries works out the same count again for the
 * save. The date, time and recurrence texts are derived from the values and follow them only when
 * a refresh method is called.
 */
#include "detail/DetailDraft.h"

#include <algorithm>

#include "calendar/EventTexts.h"
#include "calendar/RecurrenceOccurrences.h"
#include "foundation/TimeStyle.h"

namespace velmoran {
namespace {

constexpr qint64 sameInstantMs = 1000;

// A gap of 999 ms is still the same instant, one of 1000 ms is not.
bool withinASecond(const QDateTime& a, const QDateTime& b) {
    return qAbs(a.msecsTo(b)) < sameInstantMs;
}

// Composed and decomposed forms count as equal, so a Hangul syllable stored as separate letters
// does not look like an edit.
bool sameText(const QString& a, const QString& b) {
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// The all-day span from the event's first day to the start of the day after its last moment.
EventTimes openedTimes(const CalendarEvent& event, const Calendar& calendar) {
    if (!event.isAllDay) return EventTimes::timed(event.start, event.end);
    // One second back from the end finds the last day covered: an end at 00:00 on 4 May gives 3
    // May, and the span then ends at 00:00 on 4 May again. An end at 23:59:59 on 3 May gives the
    // same result. Taking the later of this and the start keeps an event without length on its own
    // day.
    const QDateTime last = std::max(event.end.addSecs(-1), event.start);
    const QDateTime next = calendar.startOfDay(calendar.date(last).addDays(1));
    return EventTimes::allDay(event.start, next.isValid() ? next : event.end);
}

// The opened occurrence: its occurrence date, or its start without one.
QDateTime occurrenceOf(const CalendarEvent& event) {
    return event.occurrenceDate ? *event.occurrenceDate : event.start;
}

// The hour and minute of an instant in the calendar.
std::pair<int, int> clockOf(const QDateTime& instant, const Calendar& calendar) {
    const QTime time = instant.toTimeZone(calendar.timeZone).time();
    return {time.hour(), time.minute()};
}

const QString unreadableMessage = QStringLiteral("읽지 못했어요");

}  // namespace

// Original and edited values start out equal, so a new draft has no changed values. An all-day
// opening leaves timedBeforeAllDay as it is.
DetailDraft::DetailDraft(const Values& initial) : original(initial), values(initial) {
    if (!initial.times.isAllDay()) timedBeforeAllDay = initial.times;
}

// A missing location, link or note becomes an empty string, so the later comparisons see no
// difference between missing and empty.
DetailDraft::DetailDraft(const EventDetail& detail, const Calendar& calendar)
    : DetailDraft(Values{detail.event.title, openedTimes(detail.event, calendar),
                         detail.event.calendarID, detail.location.value_or(QString()),
                         detail.url ? detail.url->toString() : QString(),
                         detail.notes.value_or(QString())}) {
    recurrence = recurrenceEditor(detail, calendar);
    refreshTimeTexts(calendar);
}

// Gives no editor when the rule cannot be represented, or when the event is marked recurring but
// has no rule. ruleChange then reports nothing, so a save leaves such a repetition alone.
std::optional<RecurrenceEditor> DetailDraft::recurrenceEditor(const EventDetail& detail,
                                                              const Calendar& calendar) {
    const CalendarEvent& event = detail.event;
    switch (detail.recurrence.kind()) {
        case EventDetail::Recurrence::Kind::unrepresentable:
            return std::nullopt;
        case EventDetail::Recurrence::Kind::none:
            if (event.isRecurring) return std::nullopt;
            return RecurrenceEditor::fromRecurrence(std::nullopt, event.start, calendar);
        case EventDetail::Recurrence::Kind::rule: {
            InputRecurrence rule = *detail.recurrence.rule();
            // The editor shows what is left from this occurrence, not the count of the whole
            // series.
            if (const std::optional<int> left = remainingCount(detail, calendar)) rule.count = left;
            return RecurrenceEditor::fromRecurrence(rule, event.start, calendar);
        }
    }
    return std::nullopt;
}

std::optional<int> DetailDraft::remainingCount(const EventDetail& detail,
                                               const Calendar& calendar) {
    const InputRecurrence* rule = detail.recurrence.rule();
    if (!rule || !rule->count) return std::nullopt;
    const CalendarEvent& event = detail.event;
    const QDateTime occurrence = occurrenceOf(event);
    // At the first occurrence, or without a known series start, there is nothing to subtract and
    // the rule's own count stands.
    if (!event.isRecurring || !detail.seriesStart ||
        withinASecond(occurrence, *detail.seriesStart)) {
        return rule->count;
    }
    return followingCount(*rule, *rule->count, *detail.seriesStart, occurrence, calendar);
}

void DetailDraft::refreshTimeTexts(const Calendar& calendar,
                                   const std::optional<QDateTime>& reference) {
    const EventTimes& times = values.times;
    // The year handed to dateRangeText comes from the reference, or from the event's start when
    // there is none.
    const int year = calendar.date(reference ? *reference : times.start).year();
    dateText = dateRangeText(times, calendar, year);
    const bool uses24Hour = uses24HourClock();
    startText = formatClockTime(times.start, calendar.timeZone, uses24Hour);
    endText = formatClockTime(times.end, calendar.timeZone, uses24Hour);
}

// Only the text for the current kind of end is rewritten; the other keeps what it held.
void DetailDraft::refreshRecurrenceTexts(const Calendar& calendar, const QDateTime& reference) {
    if (!recurrence) return;
    intervalText = QString::number(recurrence->interval);
    const RecurrenceEditor::End& end = recurrence->end;
    if (end.kind == RecurrenceEditor::EndKind::date) {
        // dateRangeText takes a span, so the single end date is wrapped as an all-day span that
        // ends at the next midnight.
        const QDateTime next = calendar.startOfDay(calendar.date(end.date).addDays(1));
        const EventTimes day = EventTimes::allDay(end.date, next.isValid() ? next : end.date);
        untilText = dateRangeText(day, calendar, calendar.date(reference).year());
    } else if (end.kind == RecurrenceEditor::EndKind::count) {
        countText = QString::number(end.count);
    }
}

std::set<DetailRow> DetailDraft::changedFields(const Calendar& calendar) const {
    std::set<DetailRow> changed;
    // Spaces at either end do not count, just as updateRequest sends the title trimmed.
    if (!sameText(original.title.trimmed(), values.title.trimmed())) {
        changed.insert(DetailRow::title);
    }
    const EventTimes& was = original.times;
    const EventTimes& now = values.times;
    if (was.isAllDay() != now.isAllDay()) changed.insert(DetailRow::allDay);
    if (!withinASecond(was.start, now.start) || !withinASecond(was.end, now.end)) {
        const int year = calendar.date(was.start).year();
        // Both texts are made with the same year, so they differ only through the times
        // themselves.
        if (dateRangeText(was, calendar, year) != dateRangeText(now, calendar, year)) {
            changed.insert(DetailRow::date);
        }
        // Clock times are compared apart from the date: 10:00 to 11:00 moved to the next day
        // changes the date row but not this one. An event that is now all-day has no clock times
        // to report.
        if (!now.isAllDay() &&
            (was.isAllDay() || clockOf(was.start, calendar) != clockOf(now.start, calendar) ||
             clockOf(was.end, calendar) != clockOf(now.end, calendar))) {
            changed.insert(DetailRow::time);
        }
    }
    if (original.calendarID != values.calendarID) changed.insert(DetailRow::calendar);
    // Location and notes are compared untrimmed, so an added space at the end is a change.
    if (!sameText(original.location, values.location)) changed.insert(DetailRow::location);
    if (!sameText(original.url.trimmed(), values.url.trimmed())) {
        changed.insert(DetailRow::url);
    }
    if (!sameText(original.notes, values.notes)) changed.insert(DetailRow::note);
    if (ruleChange(calendar)) changed.insert(DetailRow::recurrence);
    return changed;
}

// An editor nobody touched never yields a change, even if the event's start has moved.
std::optional<RuleChange> DetailDraft::ruleChange(const Calendar& calendar) const {
    if (!recurrence || !recurrence->touched) return std::nullopt;
    const QDateTime& start = values.times.start;
    const std::optional<InputRecurrence> next = recurrence->rule(start, calendar);
    const std::optional<InputRecurrence>& old = recurrence->base;
    if (!old) return next ? std::optional(RuleChange::set(*next)) : std::nullopt;
    if (!next) return RuleChange::remove();
    // Both rules are normalized against the same edited start, so only a difference between the
    // rules themselves counts.
    if (RecurrenceEditor::normalizedRule(*old, start, calendar) ==
        RecurrenceEditor::normalizedRule(*next, start, calendar)) {
        return std::nullopt;
    }
    return RuleChange::set(*next);
}

std::vector<CalendarInfo> DetailDraft::calendarChoices(const EventDetail& detail,
                                                       const std::vector<CalendarInfo>& calendars) {
    const CalendarEvent& event = detail.event;
    const auto current =
        std::find_if(calendars.begin(), calendars.end(),
                     [&](const CalendarInfo& c) { return c.id == event.calendarID; });
    // With its own calendar not in the list, the event gets no choices at all.
    if (current == calendars.end()) return {};
    if (event.isRecurring || event.hasAttendees || !detail.attendees.empty()) return {*current};
    std::vector<CalendarInfo> out;
    for (const CalendarInfo& c : calendars) {
        // The current calendar stays in the list even when it is read-only; others must be
        // writable and share its source.
        if (c.id == current->id || (!c.isReadOnly && c.sourceID == current->sourceID)) {
            out.push_back(c);
        }
    }
    return out;
}

DetailDraft::LinkReading DetailDraft::parseLink(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    // Strict mode rejects malformed text instead of repairing it. The test below also turns away a
    // bare host name, which has no scheme, and an http link without a host.
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") ||
        url.host(QUrl::FullyDecoded).isEmpty()) {
        return {LinkReading::Kind::invalid, {}};
    }
    return {LinkReading::Kind::link, url};
}

std::map<DetailRow, QString> DetailDraft::fieldWarnings(const DetailDraft& draft) {
    std::map<DetailRow, QString> warnings;
    if (draft.unreadable.contains(dateKey)) warnings[DetailRow::date] = unreadableMessage;
    if (draft.unreadable.contains(startKey) || draft.unreadable.contains(endKey)) {
        warnings[DetailRow::time] = unreadableMessage;
    }
    // Title and link warnings wait for a first attempt to save, while unreadable dates and times
    // are flagged at once.
    if (draft.attemptedSave && draft.values.title.trimmed().isEmpty()) {
        warnings[DetailRow::title] = QStringLiteral("제목을 비울 수 없어요.");
    }
    if (draft.attemptedSave && parseLink(draft.values.url).kind == LinkReading::Kind::invalid) {
        warnings[DetailRow::url] = QStringLiteral("http나 https로 시작하는 주소만 넣을 수 있어요.");
    }
    return warnings;
}

// Unlike the warnings, this does not wait for attemptedSave. The order of the tests decides which
// row is named when several are wrong: title, date, time, then link.
std::optional<DetailRow> DetailDraft::firstInvalidField(const DetailDraft& draft) {
    if (draft.values.title.trimmed().isEmpty()) return DetailRow::title;
    if (!draft.unreadable.empty()) {
        return draft.unreadable.contains(dateKey) ? DetailRow::date : DetailRow::time;
    }
    if (parseLink(draft.values.url).kind == LinkReading::Kind::invalid) return DetailRow::url;
    return std::nullopt;
}

namespace {

// The rule from this occurrence on, counted again, for a save of the following events of a
// counted series from a later occurrence.
void recountSeries(UpdateEventRequest& request, const DetailDraft& draft, const EventDetail& detail,
                   const Calendar& calendar) {
    const InputRecurrence* rule = detail.recurrence.rule();
    // A save from the first occurrence keeps the whole series, so its count needs no correction.
    if (request.span != MoveSpan::futureEvents || !detail.event.isRecurring || !rule ||
        !rule->count || !detail.seriesStart ||
        withinASecond(request.occurrenceDate, *detail.seriesStart)) {
        return;
    }
    const int left =
        followingCount(*rule, *rule->count, *detail.seriesStart, request.occurrenceDate, calendar);
    // A rule the user changed is left as it is; only without one is the base rule sent with the
    // new count.
    if (!request.ruleChange && draft.recurrence && draft.recurrence->base) {
        InputRecurrence recounted = *draft.recurrence->base;
        recounted.count = left;
        request.ruleChange = RuleChange::set(recounted);
        request.recountsOnly = true;
    }
    const InputRecurrence* next = request.ruleChange ? request.ruleChange->recurrence() : nullptr;
    // Suppose a rule of 10 has 7 left: a request with count 7 also carries the total 10. If the
    // user typed 5 instead, the counts differ and no total is set.
    if (next && next->count == left) request.expectedSeriesTotal = rule->count;
}

}  // namespace

std::optional<UpdateEventRequest> DetailDraft::updateRequest(const DetailDraft& draft,
                                                             const EventDetail& detail,
                                                             const Calendar& calendar,
                                                             MoveSpan span) {
    if (firstInvalidField(draft)) return std::nullopt;
    const std::set<DetailRow> changed = draft.changedFields(calendar);
    // Tested before the recount, so a count that merely needs correcting does not cause a write by
    // itself.
    if (changed.empty()) return std::nullopt;
    const Values& values = draft.values;
    UpdateEventRequest request = UpdateEventRequest::make(detail, span);
    if (changed.contains(DetailRow::title)) request.title = values.title.trimmed();
    // The times go out as one value, whichever of the three rows changed.
    if (changed.contains(DetailRow::date) || changed.contains(DetailRow::time) ||
        changed.contains(DetailRow::allDay)) {
        request.times = values.times;
    }
    if (changed.contains(DetailRow::calendar)) request.calendarID = values.calendarID;
    if (changed.contains(DetailRow::location)) {
        request.location = values.location;
        request.clearsStructuredLocation = detail.hasStructuredLocation;
    }
    if (changed.contains(DetailRow::url)) {
        const LinkReading link = parseLink(values.url);
        // firstInvalidField has already ruled out an invalid link, so what is not empty here is
        // usable.
        if (link.kind == LinkReading::Kind::empty) {
            request.clearsURL = true;
        } else {
            request.url = link.url;
        }
    }
    if (changed.contains(DetailRow::note)) request.notes = values.notes;
    // Has to precede recountSeries, which reads the rule change and may fill it in.
    request.ruleChange = draft.ruleChange(calendar);
    recountSeries(request, draft, detail, calendar);
    return request;
}

// Depends on the times being written: an edit of only the title or notes needs no confirmation,
// whoever attends.
bool DetailDraft::needsAttendeeConfirmation(const UpdateEventRequest& request,
                                            const EventDetail& detail) {
    return request.times && !detail.attendees.empty() && detail.event.isOrganizer;
}

}  // namespace velmoran

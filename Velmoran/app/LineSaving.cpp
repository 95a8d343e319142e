// A refusal before writing is only logged; every write is journalled.
#include "app/LineSaving.h"

#include <QPointer>
#include <algorithm>

#include "app/DisplayState.h"
#include "calendar/AccessState.h"
#include "calendar/EventTexts.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Graphemes.h"
#include "foundation/Log.h"
#include "foundation/NextTurn.h"
#include "foundation/SettingsModel.h"
#include "foundation/TimeStyle.h"
#include "input/InputSave.h"
#include "input/InputSession.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// Limits the title in the result line only; the request keeps its full title.
constexpr qsizetype shownTitleLimit = 20;

// The pointer leads into the caller's vector and holds only while that vector is unchanged. No id
// and an unknown id both give null.
const CalendarInfo* calendarWithID(const std::vector<CalendarInfo>& calendars,
                                   const std::optional<QString>& id) {
    if (!id) return nullptr;
    const auto found = std::find_if(calendars.cbegin(), calendars.cend(),
                                    [&](const CalendarInfo& c) { return c.id == *id; });
    return found == calendars.cend() ? nullptr : &*found;
}

// The calendar that receives an event without an id is the store's default one.
std::optional<QString> receivingCalendarID(const NewEventRequest& request,
                                           const std::vector<CalendarInfo>& calendars) {
    // A given id is returned as it is, without looking it up in the list.
    if (request.calendarID) return request.calendarID;
    const auto found = std::find_if(calendars.cbegin(), calendars.cend(),
                                    [](const CalendarInfo& c) { return c.isDefault; });
    if (found == calendars.cend()) return std::nullopt;
    return found->id;
}

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

// Serves both refusals before writing and failed writes. The switch has no default, so a compiler
// can warn when a new kind is added; the last three kinds share the general text that asks the
// user to press again.
std::optional<QString> LineSaving::failureText(const WriteResult& result) {
    switch (result.kind()) {
        case WriteResult::Kind::saved:
            return std::nullopt;
        case WriteResult::Kind::readOnly:
            return QStringLiteral("이 캘린더에는 일정을 추가할 수 없어요.");
        case WriteResult::Kind::noWritableCalendar:
            return QStringLiteral("일정을 추가할 수 있는 캘린더가 없어요.");
        case WriteResult::Kind::unauthorized:
            return QStringLiteral("캘린더 전체 접근이 꺼져 있어 저장하지 못했어요.");
        case WriteResult::Kind::notFound:
        case WriteResult::Kind::changedElsewhere:
        case WriteResult::Kind::failed:
            break;
    }
    return QStringLiteral("저장하지 못했어요. 다시 눌러 주세요.");
}

// The session keeps this handler and may outlive the object, so both are held weakly.
void LineSaving::install(InputSession& session) {
    const QPointer<LineSaving> self(this);
    const QPointer<InputSession> weakSession(&session);
    session.onSave = [self, weakSession](const ParsedEvent& event,
                                         const std::vector<InputAssumption>& /*assumptions*/) {
        if (!self || !weakSession) return;
        // The event is copied into the closure because the reference ends with the call. Both
        // pointers are checked again inside, since either object may go before the next turn.
        onNextTurn(self.data(), [self, weakSession, event] {
            if (self && weakSession) (void)self->save(event, *weakSession);
        });
    };
}

// A call while the session is saving returns at once and reports nothing. After beginSaving() each
// outcome must reach stopSaving() or finishSaving(), or the line stays in its saving state.
QFuture<void> LineSaving::save(const ParsedEvent& event, InputSession& session) {
    if (session.isSaving()) return QtFuture::makeReadyFuture();
    session.beginSaving();
    const InputSave::Prepared prepared =
        InputSave::prepare(event, context_.schedule.calendars(), context_.access.authorization());
    // A refusal never reaches the writer or the journal; the session just gets the failure text.
    if (const auto* refused = std::get_if<InputSave::Refused>(&prepared)) {
        Log::input().log(
            QStringLiteral("save skipped result=%1").arg(refused->result.logDescription()));
        session.stopSaving(failureText(refused->result));
        return QtFuture::makeReadyFuture();
    }
    const NewEventRequest request = std::get<InputSave::Ready>(prepared).request;
    // Surfaces other than spotlight count as the panel.
    const AddWriter::Source source = session.surface() == InputKeys::Surface::spotlight
                                         ? AddWriter::Source::spotlightInput
                                         : AddWriter::Source::panelInput;
    const QPointer<LineSaving> self(this);
    const QPointer<InputSession> weakSession(&session);
    // Passing `this` runs the continuation in this object's thread and drops it if the object is
    // destroyed first. The session has its own lifetime, hence the check inside. The request is
    // captured by value because the outcome arrives after save() has returned.
    return context_.writer.adds()
        .write(request, source)
        .then(this, [self, weakSession, request](const std::optional<WriteResult>& result) {
            if (!self || !weakSession) return;
            // The writer turns away a second add of the same source; the line must not stay
            // stuck in its saving state.
            if (!result) {
                weakSession->stopSaving(std::nullopt);
                return;
            }
            // The journal is optional. For location and notes it records only whether they exist,
            // not their text.
            if (self->context_.journal)
                self->context_.journal({
                    {QStringLiteral("t"), QStringLiteral("input.save")},
                    {QStringLiteral("result"), result->logDescription()},
                    {QStringLiteral("calendar"),
                     request.calendarID.value_or(QStringLiteral("(default)"))},
                    {QStringLiteral("hasLocation"), yesNo(request.location.has_value())},
                    {QStringLiteral("hasNotes"), yesNo(request.notes.has_value())},
                });
            if (result->kind() == WriteResult::Kind::saved) {
                weakSession->finishSaving(self->savedLine(request));
            } else {
                weakSession->stopSaving(failureText(*result));
            }
        });
}

// Joins the tail in the order date, clock time, repetition, calendar. An all-day event leaves out
// the time and a single event the repetition, so the shortest tail is date and calendar.
InputSave::ResultLine LineSaving::savedLine(const NewEventRequest& request) const {
    const Calendar calendar = context_.display.calendar();
    // The year is read in the display calendar, since around New Year the time zone decides which
    // year it is.
    const int year = calendar.date(context_.clock.now()).year();
    const std::vector<CalendarInfo>& calendars = context_.schedule.calendars();
    QString tail = QStringLiteral(" · ") + dateLineText(request.start, calendar, year);
    if (!request.isAllDay) {
        tail += u' ' + formatClockTime(request.start, calendar.timeZone, context_.uses24Hour());
    }
    if (request.recurrence) {
        tail += QStringLiteral(" · ") +
                recurrenceText(*request.recurrence, request.start, calendar, year);
    }
    const CalendarInfo* named = calendarWithID(calendars, request.calendarID);
    tail += QStringLiteral(" · ") + (named ? named->title : QStringLiteral("기본 캘린더"));

    InputSave::ResultLine line;
    line.head =
        u'\'' + cutTitle(request.title, shownTitleLimit) + QStringLiteral("' 일정을 추가했어요");
    line.tail = tail;
    line.calendarID = request.calendarID;
    line.day = request.start;
    // Checks the calendar that really receives the event: a request without an id that lands in a
    // hidden default calendar gets the note too. If no calendar is marked default, there is no
    // note.
    const std::optional<QString> receiving = receivingCalendarID(request, calendars);
    if (receiving && context_.settings.hiddenCalendarIDs().contains(*receiving)) {
        line.note = QStringLiteral("꺼 둔 캘린더라 화면에는 보이지 않아요");
    }
    line.showsCalendarLink = true;
    return line;
}

}  // namespace velmoran

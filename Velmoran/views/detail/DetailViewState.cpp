/*
 * Turns the detail model's open card into flat values for a view, each stored through
 * assignIfChanged together with its change signal. attach takes the hooks from the app, follow
 * connects the change signals of several models to refresh, and refresh rereads the whole card
 * whichever signal came. The read functions behind refresh use hooks_ without a null check, so
 * they may run only after model() has returned a pointer. askedCalendarApp_ carries an event's ID
 * from one pass to the next and decides whether the footer may report a missing calendar program.
 */
#include "views/detail/DetailViewState.h"

#include "calendar/AccessState.h"
#include "calendar/EventTexts.h"
#include "calendar/ScheduleModel.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/CalendarColors.h"
#include "foundation/ThemeFonts.h"
#include "services/ReminderModel.h"
#include "views/detail/DetailViewRules.h"
#include "views/panel/NoticeBannerState.h"
#include "windows/KeyTextBridge.h"

namespace velmoran {

namespace {

// The switch has no default label, so a compiler can point out a newly added case. buttons leaves
// the switch for the return below, which gives every path a value.
DetailKinds::Footer footerKind(DetailFooterCase kind) {
    switch (kind) {
        case DetailFooterCase::discard:
            return DetailKinds::Footer::Discard;
        case DetailFooterCase::editFooter:
            return DetailKinds::Footer::EditFooter;
        case DetailFooterCase::removed:
            return DetailKinds::Footer::Removed;
        case DetailFooterCase::buttons:
            break;
    }
    return DetailKinds::Footer::Buttons;
}

// The reading notes come first and the one warning last; without a draft the list is empty. The
// third value is built from the field, so a warning on "time" gets "detail-warning-time", and two
// notes on the same field get the same one.
QVariantList lineNoteRows(const DetailModel::Card& card, const Calendar& calendar,
                          const QDateTime& now) {
    QVariantList rows;
    if (!card.edit) return rows;
    for (const DetailLineNote& note : detailReadingNotes(*card.edit, calendar, now))
        rows << QVariant::fromValue(
            DetailNoteRow{note.guess ? DetailKinds::NoteLevel::Guess : DetailKinds::NoteLevel::Info,
                          note.text, QStringLiteral("detail-hint-") + note.field});
    if (const auto warning = detailTimeWarning(*card.edit))
        rows << QVariant::fromValue(
            DetailNoteRow{DetailKinds::NoteLevel::Warning, warning->text,
                          QStringLiteral("detail-warning-") + warning->field});
    return rows;
}

}  // namespace

DetailViewState::DetailViewState(QObject* parent) : AppViewState(parent) {}

DetailViewState::~DetailViewState() = default;

// A null app clears hooks_, after which model() returns null and refresh treats the card as
// closed.
void DetailViewState::attach(AppStateObject* app) {
    hooks_ = app ? app->viewHooks().detail : nullptr;
}

// The one check that both the app and its hooks are there. The pointer refers to the model the
// hooks hand out, so callers must not delete it.
DetailModel* DetailViewState::model() const {
    return app() && hooks_ ? &hooks_->detail() : nullptr;
}

// Without a model nothing is connected, so attach has to come before this call.
void DetailViewState::follow() {
    DetailModel* detail = model();
    if (!detail) return;
    // The braced list deduces a single pointer type, so a signal with another signature cannot
    // join it and needs its own connect.
    for (const auto signal : {&DetailModel::cardChanged, &DetailModel::viewStopChanged,
                              &DetailModel::keyboardModeChanged, &DetailModel::focusTokenChanged,
                              &DetailModel::calendarMenuTokenChanged})
        keep(connect(detail, signal, this, &DetailViewState::refresh));
    ScheduleModel& schedule = hooks_->schedule();
    keep(connect(&schedule, &ScheduleModel::calendarsChanged, this, &DetailViewState::refresh));
    // This connection is made by name and matched at run time: refresh must stay a slot without
    // parameters, and renaming the signal would break the connection without a compile error.
    keep(connect(app(), SIGNAL(uses24HourChanged()), this, SLOT(refresh())));
    ReminderModel& reminders = hooks_->reminders();
    for (const auto signal :
         {&ReminderModel::settingsChanged, &ReminderModel::overridesChanged,
          &ReminderModel::isRequestingChanged, &ReminderModel::eventPermissionBlockedChanged})
        keep(connect(&reminders, signal, this, &DetailViewState::refresh));
    keep(connect(&hooks_->access(), &AccessState::calendarAppMissingChanged, this,
                 &DetailViewState::refresh));
}

// The card is copied once, so the reads that take it see the same card throughout the pass even if
// a receiver of a change signal alters the model. Calls such as hasChanges() and canEdit() still
// ask the model directly. A card opened from search fills all the values too, but leaves shown_
// false.
void DetailViewState::refresh() {
    DetailModel* detail = model();
    const std::optional<DetailModel::Card> card = detail ? detail->card() : std::nullopt;
    // Only shown_ changes when the card goes; the title, body and footer keep the last card's
    // values, so they must not be read as a sign that a card is open.
    if (!card) {
        askedCalendarApp_.reset();
        assignIfChanged(this, shown_, false, &DetailViewState::shownChanged);
        return;
    }
    // Has to run before readFooter, which tests only whether an ID is set and not whose it is.
    // Otherwise a request made for one event would put the missing program line on the next
    // event's card.
    if (askedCalendarApp_ != card->event.id) askedCalendarApp_.reset();
    assignIfChanged(this, anchor_, card->anchor ? QVariant(*card->anchor) : QVariant(),
                    &DetailViewState::anchorChanged);
    assignIfChanged(this, label_, EventDetailText::cardLabel(card->detail.event),
                    &DetailViewState::labelChanged);
    assignIfChanged(this, hasChanges_, detail->hasChanges(), &DetailViewState::hasChangesChanged);
    assignIfChanged(this, canEdit_, detail->canEdit(), &DetailViewState::canEditChanged);
    assignIfChanged(this, removed_, card->removed, &DetailViewState::removedChanged);
    assignIfChanged(this, confirmsDelete_, card->confirm == DetailModel::Confirm::deletion,
                    &DetailViewState::confirmsDeleteChanged);
    assignIfChanged(this, deletion_, readDeletion(*card), &DetailViewState::deletionChanged);
    assignIfChanged(this, editConfirm_, readEditConfirm(*card),
                    &DetailViewState::editConfirmChanged);
    assignIfChanged(this, header_, readHeader(*card), &DetailViewState::headerChanged);
    assignIfChanged(this, body_, readBody(*card), &DetailViewState::bodyChanged);
    assignIfChanged(this, footer_, readFooter(*card), &DetailViewState::footerChanged);
    assignIfChanged(this, calendarEntries_, readCalendarEntries(),
                    &DetailViewState::calendarEntriesChanged);
    // The stop's name is passed on only in keyboard mode; outside it the string is empty even if
    // the model still has a stop.
    const std::optional<DetailViewStop> stop = detail->viewStop();
    assignIfChanged(this, currentStop_,
                    detail->keyboardMode() && stop ? stop->journalName() : QString(),
                    &DetailViewState::currentStopChanged);
    assignIfChanged(this, focusToken_, detail->focusToken(), &DetailViewState::focusTokenChanged);
    assignIfChanged(this, calendarMenuToken_, detail->calendarMenuToken(),
                    &DetailViewState::calendarMenuTokenChanged);
    // Last, so that a card made now starts from the card's values and its tokens.
    assignIfChanged(this, shown_, card->via != DetailModel::Via::search,
                    &DetailViewState::shownChanged);
}

DetailHeaderFacts DetailViewState::readHeader(const DetailModel::Card& card) const {
    const std::vector<CalendarInfo>& calendars = hooks_->schedule().calendars();
    DetailHeaderFacts header;
    header.notice = detailHeaderNotice(card.detail, [this] {
                        return hooks_->calendarAppFound();
                    }).value_or(QString());
    // Shown only while the draft's focus is on the calendar row, so the reason for the lock
    // appears where the user tries to change it.
    header.calendarNote =
        card.edit && card.edit->focus == DetailRow::calendar && calendarLockedByEvent(card.detail);
    if (card.banner) header.bannerWarning = detailBannerWarning(*card.banner).value_or(QString());
    // The draft's calendar wins over the event's, so the name follows a choice that is not saved
    // yet.
    header.calendarID = card.edit ? card.edit->values.calendarID : card.detail.event.calendarID;
    header.calendarName = calendarDisplayName(header.calendarID, calendars);
    // One choice alone gives no menu, since there would be nothing to switch to.
    header.menu = hooks_->detail().canEdit() && hooks_->detail().calendarChoices().size() > 1;
    return header;
}

QVariantList DetailViewState::readCalendarEntries() const {
    const std::vector<CalendarInfo>& calendars = hooks_->schedule().calendars();
    QVariantList entries;
    // Names are looked up in the full calendar list, as in readHeader, so an entry and the header
    // name the same calendar alike.
    for (const CalendarInfo& choice : hooks_->detail().calendarChoices())
        entries << QVariant::fromValue(DetailCalendarEntry{
            choice.id, calendarDisplayName(choice.id, calendars), choice.sourceTitle});
    return entries;
}

// The calendar and the current instant are read once and passed on, so the date text, the notes
// and the recurrence text agree with each other. Times come from detailShownTimes, which means
// that texts and raw values both follow the draft while editing.
DetailBodyFacts DetailViewState::readBody(const DetailModel::Card& card) const {
    const Calendar calendar = hooks_->detailCalendar();
    const QDateTime now = hooks_->detailNow();
    const std::set<DetailRow> changed = hooks_->detail().changedFields();
    const auto focused = [&card](DetailRow field) {
        return card.edit && card.edit->focus == field;
    };
    const EventTimes times = detailShownTimes(card);
    DetailBodyFacts body;
    body.title = detailShownTitle(card);
    body.titleEditing = focused(DetailRow::title);
    // Without a draft these fields keep their defaults. The title's warning is picked out here
    // because the title is filled in here and not by readFieldRows.
    if (card.edit) {
        const auto warnings = DetailDraft::fieldWarnings(*card.edit);
        const auto title = warnings.find(DetailRow::title);
        if (title != warnings.end()) body.titleWarning = title->second;
        body.dateEditText = card.edit->dateText;
        body.activePart = rawValue(card.edit->timePart);
        body.activePiece = rawValue(card.edit->timePiece);
        body.pendingDigits = card.edit->pieceEntry.digits;
        body.pieceWarning = card.edit->pieceWarning || card.edit->pieceEqualWarning;
    }
    body.timeStart = times.start;
    body.timeEnd = times.end;
    body.uses24Hour = hooks_->uses24Hour();
    body.timeZone = QString::fromUtf8(calendar.timeZone.id());
    body.titleChanged = changed.contains(DetailRow::title);
    // The year passed along is the current one according to the card's calendar, the same calendar
    // the dates are formatted with.
    body.dateText = dateRangeText(times, calendar, calendar.date(now).year());
    body.dateEditing = focused(DetailRow::date);
    body.dateChanged = changed.contains(DetailRow::date);
    // Must be set before timeEditing and allDayPanel, which both read it.
    body.allDay = times.kind == EventTimes::Kind::allDay;
    body.timeText = clockText(times, calendar, hooks_->uses24Hour());
    // The focus alone does not open the time editor: with the focus on time in an all-day draft,
    // timeEditing is false. In the same way, focus on allDay opens the panel only if the times are
    // all-day.
    body.timeEditing = !body.allDay && focused(DetailRow::time);
    body.allDayPanel = body.allDay && focused(DetailRow::allDay);
    body.timeChanged = changed.contains(DetailRow::time) || changed.contains(DetailRow::allDay);
    body.lineNotes = lineNoteRows(card, calendar, now);
    // Looks at the focus alone, unlike the two editor flags above, so it is also true when the
    // focus is on time but the draft is all-day.
    body.endsTimeEntry = focused(DetailRow::time) || focused(DetailRow::allDay);
    readRecurrence(card, calendar, now, body);
    readFieldRows(card, changed, body);
    readInfoRows(card, calendar, body);
    return body;
}

// Builds the text rows from the row table, then adds what only the link and the note need, and
// last the add items.
void DetailViewState::readFieldRows(const DetailModel::Card& card,
                                    const std::set<DetailRow>& changed,
                                    DetailBodyFacts& body) const {
    const auto warnings =
        card.edit ? DetailDraft::fieldWarnings(*card.edit) : std::map<DetailRow, QString>();
    const auto row = [&](DetailRow field) {
        DetailFieldRow facts;
        facts.text = detailFieldText(card, field);
        facts.shown = detailFieldShown(card, field);
        facts.editing = card.edit && card.edit->focus == field;
        facts.changed = changed.contains(field);
        const auto warning = warnings.find(field);
        if (warning != warnings.end()) facts.warning = warning->second;
        return facts;
    };
    // A row whose table entry has a null member pointer is skipped. For the others the pointer
    // selects the body's field to fill, so a further text row needs a table entry and no change
    // here.
    for (const DetailRow field : allCases<DetailRow>()) {
        if (const auto facts = detailRowView(field).facts) body.*facts = row(field);
    }
    // Stays after the loop, which assigns whole DetailFieldRow values and would reset extras set
    // on a row earlier. The note's height below also needs the text the loop has stored.
    if (const std::optional<QUrl> link = detailShownLink(card)) {
        body.url.link = link->toString();
        body.url.linkText = EventDetailText::linkText(*link);
        body.url.web = detailIsWebLink(*link);
    }
    // The note's editor grows with its text from three lines to eight, 5 points above and below.
    body.note.editorHeight = textHeight(body.note.text, ThemeFonts::body.font(), 220) + 10;
    // Leaves addItems empty when the card cannot be edited. Anything added after this line would
    // be skipped for such a card as well.
    if (!hooks_->detail().canEdit()) return;
    for (const DetailRow field : detailAddItems(card, changed))
        body.addItems << QVariant::fromValue(
            DetailAddItem{rawValue(field), detailFieldLabel(field)});
}

// Picks the row's form by the first case that fits. text describes the stored event and not the
// draft, so changes are looked up separately. For a single event left alone there is no text and
// no change, which gives None; once a rule is chosen, the change leads to Line with the model's
// summary.
void DetailViewState::readRecurrence(const DetailModel::Card& card, const Calendar& calendar,
                                     const QDateTime& now, DetailBodyFacts& body) const {
    const std::optional<QString> text = detailRecurrenceText(card.detail, calendar, now);
    body.recurrenceChanged = hooks_->detail().changedFields().contains(DetailRow::recurrence);
    // A draft that already holds a recurrence counts as editable at once; only otherwise is an
    // editor tried for the stored event.
    const bool editable = (card.edit && card.edit->recurrence) ||
                          DetailDraft::recurrenceEditor(card.detail, calendar).has_value();
    // Comes before the focus check so that a rule that cannot be edited stays plain text even when
    // the focus is on its row.
    if (!editable && text) {
        body.recurrenceForm = DetailKinds::RecurrenceForm::ReadOnly;
    } else if (card.edit && card.edit->focus == DetailRow::recurrence) {
        body.recurrenceForm = DetailKinds::RecurrenceForm::Panel;
    } else if (!text && !body.recurrenceChanged) {
        body.recurrenceForm = DetailKinds::RecurrenceForm::None;
    } else {
        body.recurrenceForm = DetailKinds::RecurrenceForm::Line;
    }
    // After a change the stored rule's text is out of date, so the model's summary replaces it,
    // also when the event had a rule before.
    body.recurrenceText =
        body.recurrenceChanged ? hooks_->detail().recurrenceSummary() : text.value_or(QString());
}

DetailFooterFacts DetailViewState::readFooter(const DetailModel::Card& card) const {
    DetailModel& detail = hooks_->detail();
    DetailFooterFacts footer;
    footer.kind = footerKind(detailFooterCase(card, detail.hasChanges()));
    // One result line at most: saved, then failed, then the missing program. A banner of another
    // kind does not block the last case, and with none of them resultText keeps its default.
    if (card.banner && card.banner->kind == DetailModel::Banner::Kind::saved) {
        footer.resultText = card.banner->text;
        footer.resultIcon = QStringLiteral("checkmark");
        footer.resultID = QStringLiteral("detail-result-line");
    } else if (card.banner && card.banner->kind == DetailModel::Banner::Kind::failed) {
        // A failed banner without text gets a complete message of its own; one with text only gets
        // the ending that nothing was saved, so that text has to read well before it.
        footer.resultText = card.banner->text.isEmpty()
                                ? QStringLiteral("저장하지 못했어요. 다시 시도해 주세요.")
                                : card.banner->text + QStringLiteral(" 저장하지 않았어요.");
        footer.resultWarning = true;
        footer.resultID = QStringLiteral("detail-notice");
    } else if (askedCalendarApp_ && hooks_->access().calendarAppMissing()) {
        // Reached only if the program was asked for on this event's card and is still missing.
        // follow listens to calendarAppMissingChanged, so the line goes away once the program is
        // found.
        footer.resultText = calendarAppMissingText();
        footer.resultWarning = true;
        footer.resultID = QStringLiteral("detail-calendar-app-missing");
    }
    // Whether the button is there depends on the event: a writable calendar and the user as
    // organizer. Whether it can be pressed is the model's answer, so a visible button may be
    // disabled.
    footer.showsDelete = !card.detail.calendarIsReadOnly && card.detail.event.isOrganizer;
    footer.deleteEnabled = detail.canDelete();
    footer.saveKey = detailSaveKey(card.edit ? card.edit->focus : std::nullopt);
    footer.saveEnabled = detailSaveEnabled(card, detail.hasChanges());
    return footer;
}

// Fills the rows from the stored event, except that the overflow check measures the note as shown,
// draft included. Empty alarms or attendees leave their texts at the default.
void DetailViewState::readInfoRows(const DetailModel::Card& card, const Calendar& calendar,
                                   DetailBodyFacts& body) const {
    const EventDetail& detail = card.detail;
    if (!detail.alarms.empty())
        body.alertText = EventDetailText::alarmsText(detail.alarms, detail.event, calendar,
                                                     hooks_->uses24Hour());
    if (!detail.attendees.empty())
        body.attendeeSummary = EventDetailText::attendeeSummary(detail.attendees);
    body.attendeesExpanded = card.attendeesExpanded;
    // The rows are filled even while the list is collapsed; attendeesExpanded only tells the view.
    // With 20 attendees there are 8 rows, and attendeesMore reads "외 12명".
    for (const DetailAttendeeLine& line : detailAttendeeLines(detail.attendees))
        body.attendeeRows << QVariant::fromValue(DetailAttendeeRow{line.name, line.mark});
    body.attendeesMore =
        detailAttendeesMore(static_cast<int>(detail.attendees.size())).value_or(QString());
    body.reminder = readReminder(card.event);
    body.notesExpanded = card.notesExpanded;
    // Expanded notes are never measured.
    body.notesOverflow =
        !card.notesExpanded && detailNotesOverflow(detailFieldText(card, DetailRow::note));
}

DetailReminderFacts DetailViewState::readReminder(const CalendarEvent& event) const {
    const ReminderModel& reminders = hooks_->reminders();
    const DetailReminderLine line = detailReminderLine(
        reminders.settings(), reminders.override(event), event, hooks_->uses24Hour());
    // The values go in by position, so their order must match the struct's fields. Several
    // neighbours are bools, and swapping two of them would still compile.
    DetailReminderFacts facts{line.on,
                              line.lead,
                              event.isAllDay,
                              line.leadText,
                              line.value,
                              line.skipNote,
                              reminders.eventPermissionBlocked(),
                              reminders.isRequesting(),
                              {}};
    // Reuses the calendar entry type with the minutes as its ID, "5" to "60", and no source title.
    // Whoever takes a picked ID has to turn it back into a number.
    for (const int minutes : detailReminderLeads)
        facts.leads << QVariant::fromValue(
            DetailCalendarEntry{QString::number(minutes), leadLabel(minutes), QString()});
    return facts;
}

// Returns default facts unless a deletion is being confirmed, so no old question remains after an
// answer. It quotes the stored title, since the stored event is what gets deleted, not the draft.
DetailDeleteFacts DetailViewState::readDeletion(const DetailModel::Card& card) const {
    if (card.confirm != DetailModel::Confirm::deletion) return {};
    const CalendarEvent& event = card.detail.event;
    const DetailDeleteQuestion question =
        detailDeleteQuestion(event.title, event.isRecurring, detailFirstOccurrence(card.detail),
                             hooks_->detail().deleteNotifiesAttendees());
    return {question.heading, question.body, event.isRecurring, question.futureLabel};
}

// Covers the two confirmations of an edit; deletion has its own facts, and as card.confirm holds
// one value, at most one of the two sets is filled. The attendee flag is passed for either reason,
// so a question about a series can carry it too.
DetailEditConfirmFacts DetailViewState::readEditConfirm(const DetailModel::Card& card) const {
    using Confirm = DetailModel::Confirm;
    if (card.confirm != Confirm::attendees && card.confirm != Confirm::recurring) return {};
    const auto reason = card.confirm == Confirm::attendees ? ConfirmKinds::Reason::Attendees
                                                           : ConfirmKinds::Reason::Recurring;
    return {reason, detailConfirmTitle(card), detailFirstOccurrence(card.detail),
            hooks_->detail().needsAttendeeConfirmation(),
            EventDetail::futureSpanBlocked(card.detail)};
}

// ---- reads ----

QVariant DetailViewState::dotColor(const QString& calendarID, bool dark) const {
    // Views ask for this directly and not through refresh, so it checks the hooks itself. An
    // unknown calendar gives an invalid QVariant, which the caller has to expect.
    if (!hooks_ || !app()) return {};
    const std::optional<CalendarPalette> palette = hooks_->schedule().palette(calendarID);
    if (!palette) return {};
    return palette->dot.resolve(plainAppearance(dark));
}

// Gives None unless the model has asked for focus, shown by a token above 0, and no draft is open,
// so focus is not pulled out of an editor. With token 3, no draft and a card that cannot be
// edited, the result is OpenCalendar.
int DetailViewState::initialFocus() const {
    using Focus = DetailKinds::InitialFocus;
    DetailModel* detail = model();
    if (!detail || detail->focusToken() <= 0 || !detail->card() || detail->card()->edit)
        return static_cast<int>(Focus::None);
    return static_cast<int>(detail->canEdit() ? Focus::Edit : Focus::OpenCalendar);
}

}  // namespace velmoran

/*
 * Stands between the quick-add form's QML views and the application, for one surface at a time. A
 * change told through followQuickForms runs refresh, which takes one snapshot of the surface's
 * form and derives from it the form, its four rows and the calendar choices, each with its own
 * change signal. What the user does goes the other way, to the model or the hooks with the current
 * surface, and nothing is altered here directly; the result comes back with the next refresh. The
 * hooks are found in attach, so follow has nothing to subscribe to before it.
 */
#include "views/quickadd/QuickFormViewState.h"

#include <array>
#include <utility>

#include "calendar/EventTexts.h"
#include "calendar/ScheduleModel.h"
#include "detail/DetailDraft.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/ThemeColors.h"
#include "views/input/InputRecords.h"
#include "views/quickadd/QuickFormRules.h"
#include "windows/KeyTextField.h"

namespace velmoran {

namespace {

// The form's stops and their names in QML, in the same order.
constexpr std::array<std::pair<QuickFocus, QuickFormKinds::Focus>, 8> focusKinds{{
    {QuickFocus::text, QuickFormKinds::Focus::Text},
    {QuickFocus::title, QuickFormKinds::Focus::Title},
    {QuickFocus::dateStart, QuickFormKinds::Focus::DateStart},
    {QuickFocus::dateEnd, QuickFormKinds::Focus::DateEnd},
    {QuickFocus::timeStart, QuickFormKinds::Focus::TimeStart},
    {QuickFocus::timeEnd, QuickFormKinds::Focus::TimeEnd},
    {QuickFocus::allDay, QuickFormKinds::Focus::AllDay},
    {QuickFocus::calendar, QuickFormKinds::Focus::Calendar},
}};

// Looks the stop up in the table instead of casting, so the two enums need not share their
// numbers. A stop missing from the table falls back to the typed line.
QuickFormKinds::Focus focusKind(QuickFocus focus) {
    for (const auto& [value, kind] : focusKinds)
        if (value == focus) return kind;
    return QuickFormKinds::Focus::Text;
}

// The number comes from QML and may match no stop; the empty result lets focusField ignore it.
std::optional<QuickFocus> focusOf(int kind) {
    for (const auto& [value, each] : focusKinds)
        if (static_cast<int>(each) == kind) return value;
    return std::nullopt;
}

// The order of the entries in rows_, which refresh fills by index; its array of four must hold
// them all.
constexpr std::array rowOrder{QuickRow::title, QuickRow::date, QuickRow::time, QuickRow::calendar};

QVariantList noteList(const std::vector<PreviewNote>& notes) {
    QVariantList list;
    // The level crosses to QML as a bare number, so the order of PreviewNote::Level must stay in
    // step with the one quickFormNote documents.
    for (const PreviewNote& note : notes)
        list << QVariant::fromValue(QuickFormNote{int(note.level), note.text});
    return list;
}

QString pieceWarning(const TimePieceEditor& pieces) {
    // Equal times are told first when both warnings are set, as only one line is shown.
    if (pieces.equalWarning) return QStringLiteral("시작과 끝이 같아요.");
    if (pieces.warning) return QStringLiteral("시간을 읽지 못했어요.");
    return {};
}

}  // namespace

QuickFormViewState::QuickFormViewState(QObject* parent) : AppViewState(parent) {}

QuickFormViewState::~QuickFormViewState() = default;

void QuickFormViewState::attach(AppStateObject* app) {
    hooks_ = app ? app->viewHooks().quickForm : nullptr;
}

void QuickFormViewState::follow() {
    // Passing this as the receiver ends the calls with the object's life, so the captured pointer
    // is not used after it.
    if (hooks_) hooks_->followQuickForms(this, [this] { refresh(); });
}

int QuickFormViewState::surfaceKind() const {
    return static_cast<int>(surface_ == QuickSurface::week ? QuickFormKinds::Surface::Week
                                                           : QuickFormKinds::Surface::Month);
}

void QuickFormViewState::setSurface(int surface) {
    // Any number other than Week's is taken as Month.
    const QuickSurface value = surface == static_cast<int>(QuickFormKinds::Surface::Week)
                                   ? QuickSurface::week
                                   : QuickSurface::month;
    if (value == surface_) return;
    surface_ = value;
    // Refreshing before the signal lets whoever hears surfaceChanged read the new surface's form,
    // not the old one's.
    refresh();
    Q_EMIT surfaceChanged();
}

QuickFormModel* QuickFormViewState::model() const {
    // Asked anew at each use and never stored. Null without an application or its hooks, which is
    // why the handlers test it before they call.
    return app() && hooks_ ? &hooks_->quickForm() : nullptr;
}

void QuickFormViewState::refresh() {
    QuickFormModel* quick = model();
    // Without a model or an open form the snapshot is empty, and everything below falls back to
    // defaults, so a closed form leaves no old text behind.
    snapshot_ = quick ? quick->quickSnapshot(surface_) : std::nullopt;
    // The form must be stored before the rows are read: readRow takes the date row's value from
    // form_.
    assignIfChanged(this, form_, snapshot_ ? readForm(*snapshot_) : QuickFormShown{},
                    &QuickFormViewState::formChanged);
    std::array<QuickFormRowShown, 4> rows;
    for (std::size_t i = 0; i < rowOrder.size(); ++i)
        rows[i] = snapshot_ ? readRow(*snapshot_, rowOrder[i]) : QuickFormRowShown{};
    assignIfChanged(this, rows_, rows, &QuickFormViewState::rowsChanged);
    QVariantList choices;
    // The choices are gathered only while a form is open; otherwise the list is emptied.
    if (quick && snapshot_)
        for (const CalendarInfo& calendar : quick->quickCalendarChoices())
            choices << QVariant::fromValue(velmoran::calendarRow(calendar, {}));
    assignIfChanged(this, calendarChoices_, choices, &QuickFormViewState::calendarChoicesChanged);
}

// Needs the hooks and the model to be there, as it uses both unchecked. refresh keeps to this by
// calling it only with a snapshot, which it can get only from a model.
QuickFormShown QuickFormViewState::readForm(const QuickSnapshot& snapshot) const {
    const QuickValues& values = snapshot.values;
    const Calendar calendar = hooks_->quickCalendar();
    const int year = calendar.date(hooks_->quickNow()).year();
    QuickFormShown shown;
    shown.shown = true;
    shown.text = snapshot.text;
    shown.hasInput = quickHasInput(snapshot);
    shown.isSaving = snapshot.isSaving;
    shown.focus = focusKind(snapshot.form.focus);
    shown.editText = snapshot.form.editText;
    shown.listIndex = snapshot.form.listIndex;
    shown.textFocusToken = snapshot.form.textFocusToken;
    shown.fieldFocusToken = snapshot.form.fieldFocusToken;
    const QuickStatusLine status = quickStatusLine(snapshot.failure, values.footer);
    using Status = QuickFormKinds::Status;
    shown.statusKind = status.kind == QuickStatusLine::Kind::error    ? Status::Error
                       : status.kind == QuickStatusLine::Kind::footer ? Status::Footer
                                                                      : Status::None;
    shown.statusText = status.text;
    shown.isRange = snapshot.isRange;
    shown.firstText = dateLineText(values.first, calendar, year);
    shown.lastText = dateLineText(values.last, calendar, year);
    readTime(snapshot, shown);
    shown.calendarID = values.calendarID.value_or(QString());
    shown.calendarName = values.calendarName.value_or(QString());
    // Asks the model rather than calendarChoices_, which refresh fills only after this and which
    // would lag one refresh behind.
    shown.canChooseCalendar = !model()->quickCalendarChoices().empty();
    return shown;
}

void QuickFormViewState::readTime(const QuickSnapshot& snapshot, QuickFormShown& shown) const {
    const QuickValues& values = snapshot.values;
    const bool uses24Hour = hooks_->uses24Hour();
    shown.uses24Hour = uses24Hour;
    shown.allDay = values.clock.allDay;
    shown.startText = quickClockText(values.clock.start, uses24Hour);
    shown.endText = quickClockText(values.clock.end, uses24Hour);
    shown.start = values.times.start;
    shown.end = values.times.end;
    shown.timeZone = hooks_->quickCalendar().timeZone.id();
    const std::optional<TimePieceEditor>& pieces = snapshot.form.pieces;
    // The pieces show only while the focus is on the start or the end and the event has clock
    // times. Otherwise the early return leaves piecesOpen false and the piece fields at their
    // defaults, even if the form still holds an editor.
    const bool inTime =
        snapshot.form.focus == QuickFocus::timeStart || snapshot.form.focus == QuickFocus::timeEnd;
    if (!pieces || !inTime || values.clock.allDay) return;
    shown.piecesOpen = true;
    shown.activePart = rawValue(pieces->part);
    shown.activePiece = rawValue(pieces->piece);
    shown.pendingDigits = pieces->entry.digits;
    shown.timeWarning = pieceWarning(*pieces);
    // The period has no picker; only the hour and the minute do.
    shown.showsPicker = pieces->piece != TimePiece::period;
}

// Fills one row from the snapshot. The time row gets no value here, since its texts are startText
// and endText of the form.
QuickFormRowShown QuickFormViewState::readRow(const QuickSnapshot& snapshot, QuickRow row) const {
    QuickFormRowShown shown;
    shown.name = rawValue(row);
    shown.label = quickRowLabel(row);
    shown.locked = snapshot.values.locked.contains(row);
    shown.hasError = quickRowHasError(snapshot, row);
    shown.notes = noteList(quickShownNotes(snapshot, row));
    if (row == QuickRow::title) shown.value = snapshot.values.title;
    if (row == QuickRow::date) shown.value = form_.shown ? form_.firstText : QString();
    if (row == QuickRow::calendar) shown.value = snapshot.values.calendarName.value_or(QString());
    return shown;
}

// ---- the box ----

void QuickFormViewState::typeLine(const QString& text) {
    // Text that arrives while the surface has no open form is dropped.
    if (hooks_ && snapshot_) hooks_->setQuickText(surface_, text);
}

bool QuickFormViewState::key(const QString& name, bool command) {
    const std::optional<KeyTextField::Key::Kind> kind = KeyTextField::keyKind(name);
    // A name that is no known key, or a missing model, gives false without the form being asked.
    if (!model() || !kind) return false;
    return model()->handleQuickFieldKey(surface_, {*kind, command});
}

void QuickFormViewState::tapped() {
    if (hooks_) hooks_->quickFormTapped(surface_);
}

void QuickFormViewState::cancel() {
    if (hooks_ && snapshot_) hooks_->cancelQuickForm(surface_);
}

// The pick closes the list and gives the typed line the keys, so that Return saves to the
// calendar the row shows rather than to the list's highlight.
void QuickFormViewState::pickCalendar(const QString& calendarID) {
    if (!model()) return;
    model()->lockQuickCalendar(surface_, calendarID);
    model()->focusQuickField(surface_, QuickFocus::text);
}

// The colour for one appearance, so a view asks again when dark changes. An undefined value means
// that the calendar has no palette or the application is not there.
QVariant QuickFormViewState::dotColor(const QString& calendarID, bool dark) const {
    if (!hooks_ || !app()) return {};
    const std::optional<CalendarPalette> palette = hooks_->schedule().palette(calendarID);
    if (!palette) return {};
    return palette->dot.resolve(plainAppearance(dark));
}

double QuickFormViewState::rowsBoxHeight(double maxHeight, double rowsHeight) const {
    return quickRowsBoxHeight(maxHeight, rowsHeight);
}

CalendarPopupPlacement QuickFormViewState::calendarListPlacement(const QRectF& row,
                                                                 const QRectF& layer,
                                                                 QSizeF windowSize,
                                                                 QPointF origin) const {
    // An invalid size stands for no known window. A default QSizeF is −1 by −1 and so invalid,
    // while 0 by 0 counts as a valid size.
    const std::optional<QSizeF> size =
        windowSize.isValid() ? std::optional(windowSize) : std::nullopt;
    // The number of choices is that of the last refresh, the same list the views draw.
    return quickCalendarListPlacement(row, int(calendarChoices_.size()), layer,
                                      windowInCard(size, origin));
}

TimePopupPlacement QuickFormViewState::timePickerPlacement(const QRectF& piece,
                                                           QSizeF layer) const {
    return quickTimePickerPlacement(piece, layer);
}

// ---- the rows ----

void QuickFormViewState::focusField(int focus) {
    const std::optional<QuickFocus> value = focusOf(focus);
    if (model() && value) model()->focusQuickField(surface_, *value);
}

void QuickFormViewState::editText(const QString& text) {
    if (model()) model()->setQuickEditText(surface_, text);
}

void QuickFormViewState::unlockRow(const QString& row) {
    const std::optional<QuickRow> value = fromRawValue<QuickRow>(row);
    if (model() && value) model()->unlockQuickRow(surface_, *value);
}

void QuickFormViewState::clickCalendarName() {
    if (!model() || !snapshot_) return;
    // The list is open exactly while the focus is on the calendar, so a second click on the name
    // closes it by sending the keys back to the typed line.
    const bool open = snapshot_->form.focus == QuickFocus::calendar;
    model()->focusQuickField(surface_, open ? QuickFocus::text : QuickFocus::calendar);
}

void QuickFormViewState::catcherEdited(const QString& row, const QString& text) {
    // A space typed in the time row works as the all-day switch. Text without a space and other
    // rows are ignored, and several spaces arriving at once still switch only once.
    if (row != u"time" || !text.contains(u' ') || !snapshot_) return;
    setAllDay(!snapshot_->values.clock.allDay);
}

// ---- the time row ----

void QuickFormViewState::setAllDay(bool allDay) {
    if (model()) model()->setQuickAllDay(surface_, allDay);
}

void QuickFormViewState::timeTap(const QString& part, double x, const QString& text) {
    // Goes on by the piece's name, so a click on the text and a choice by name take the same path
    // and the same checks.
    selectTimePiece(part, rawValue(quickFormTimeTap(x, text)));
}

void QuickFormViewState::selectTimePiece(const QString& part, const QString& piece) {
    const std::optional<DetailTimePart> side = fromRawValue<DetailTimePart>(part);
    const std::optional<TimePiece> name = fromRawValue<TimePiece>(piece);
    // Both names must be known; if either is not, the selection stays as it was.
    if (model() && side && name) model()->selectQuickTimePiece(surface_, *side, *name);
}

void QuickFormViewState::insertTimeDigits(const QString& text) {
    // The model's answer is dropped on purpose: the views see the outcome in the refreshed form.
    if (model()) static_cast<void>(model()->insertQuickPieceText(surface_, text));
}

void QuickFormViewState::stepTimePiece(int steps) {
    if (model()) static_cast<void>(model()->stepQuickPiece(surface_, steps));
}

bool QuickFormViewState::piecesKey(const QString& name) {
    // These names are TimePieceField's own set, apart from those key takes. An unknown one gives
    // false and leaves the pieces alone.
    const std::optional<TimePieceField::Key> key = fromRawValue<TimePieceField::Key>(name);
    if (!model() || !key) return false;
    return model()->handleQuickPieceKey(surface_, *key);
}

}  // namespace velmoran

// The session's state, text changes, pasted lines and the reading of the line.
#include "input/InputSession.h"

#include <QTextBoundaryFinder>
#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "input/Greeting.h"

namespace velmoran {
namespace {

// The text cut into user-perceived characters.
QStringList graphemes(const QString& text) {
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        out.append(text.mid(from, finder.position() - from));
        from = finder.position();
    }
    return out;
}

}  // namespace

InputSession::InputSession(InputKeys::Surface surface, Services services, QObject* parent)
    : QObject(parent),
      surface_(surface),
      services_(std::move(services)),
      greeting_(greetingForBucket(0)),
      motionTracker_(PreviewMotion::Features{true, true, true}) {
    analysisClock = [this] { return schedulerSeconds(); };
    motionClock = [this] { return schedulerSeconds(); };
}

InputSession::~InputSession() {
    // A reading still running posts its result to this object; wait for it first.
    pool_.waitForDone();
}

double InputSession::schedulerSeconds() const {
    return static_cast<double>(services_.scheduler->now().count()) / 1000.0;
}

QString InputSession::wholeText() const { return wholeInputText(text_, pastedRest_); }

bool InputSession::isSmallEdit(const QString& before, const QString& after) {
    if (before.isEmpty() || after.isEmpty()) return false;
    const QStringList a = graphemes(before);
    const QStringList b = graphemes(after);
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    return 2 * (prefix + suffix) >= std::max(a.size(), b.size());
}

// ---- text changes ----

void InputSession::textChanged(const QString& newText, qint64 newCursor, bool composing) {
    const bool changed = newText != text_;
    const QString oldText = text_;
    if (changed) {
        assignIfChanged(this, isPreviewHidden_, false, &InputSession::isPreviewHiddenChanged);
        if (!newText.isEmpty()) dismissResultLine();
        assignIfChanged(this, saveFailure_, std::nullopt, &InputSession::saveFailureChanged);
    }
    assignIfChanged(this, text_, newText, &InputSession::inputTextChanged);
    assignIfChanged(this, cursor_, newCursor, &InputSession::cursorChanged);
    assignIfChanged(this, isComposing_, composing, &InputSession::isComposingChanged);
    if (newText.isEmpty() && !pastedRest_.isEmpty())
        assignIfChanged(this, pastedRest_, QStringList(), &InputSession::pastedRestChanged);
    if (!pastedRest_.isEmpty() && changed) {
        if (pastePending_) {
            pastePending_ = false;  // the change is the paste itself
        } else if (!(pastePreviousText_ && newText == *pastePreviousText_) &&
                   isSmallEdit(oldText, newText)) {
            // a few characters of the first line: the pasted lines stay
        } else {
            // the paste undone, or most of the line replaced
            assignIfChanged(this, pastedRest_, QStringList(), &InputSession::pastedRestChanged);
            parsedText_.reset();
        }
    }
    if (pastedRest_.isEmpty()) {
        pastePreviousText_.reset();
        pastePending_ = false;
    }
    if (changed) {
        if (onTextEdited) onTextEdited();
        assignIfChanged(this, forcedAdd_, false, &InputSession::forcedAddChanged);
        assignIfChanged(this, forcedSearch_, false, &InputSession::forcedSearchChanged);
        assignIfChanged(this, isFreeAdd_, false, &InputSession::isFreeAddChanged);
        freeAddReturn_.reset();
        setEditing(std::nullopt);
        assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
        setUserEdited(false);
    }
    refreshCompletion();
    if (composing) return;  // nothing is read while input-method text is uncommitted
    if (parsedText_ && *parsedText_ == text_) return;
    analyze();
}

void InputSession::refreshCompletion() {
    std::optional<HashtagCompletion::State> next;
    if (!editing_) {
        const Environment environment = services_.environment();
        next = HashtagCompletion::state(text_, cursor_, environment.calendars,
                                        environment.authorization);
        if (next && completion_ && next->range.location == completion_->range.location) {
            next->selected =
                std::min(completion_->selected, static_cast<int>(next->candidates.size()) - 1);
        }
    }
    assignIfChanged(this, completion_, std::move(next), &InputSession::completionChanged);
}

// ---- pasted lines ----

std::optional<QString> InputSession::handlePaste(const QString& pasted) {
    if (!containsLineBreak(pasted)) return std::nullopt;
    const PastedLines lines = pastedLines(pasted);
    if (lines.first.isEmpty()) return QString();
    if (!lines.rest.isEmpty()) setPastedLines(lines.rest);
    return lines.first;
}

void InputSession::setPastedLines(const QStringList& lines) {
    assignIfChanged(this, pastedRest_, lines, &InputSession::pastedRestChanged);
    pastePreviousText_ = text_;
    pastePending_ = true;
    parsedText_.reset();
}

void InputSession::replaceText(const QString& newText) {
    clear();
    const PastedLines lines = pastedLines(newText);
    const QString field = containsLineBreak(newText) ? lines.first : newText;
    if (!lines.rest.isEmpty()) {
        setPastedLines(lines.rest);
    } else {
        assignIfChanged(this, pastedRest_, QStringList(), &InputSession::pastedRestChanged);
    }
    textChanged(field, field.size(), false);
}

void InputSession::clearPastedLines() {
    if (pastedRest_.isEmpty()) return;
    assignIfChanged(this, pastedRest_, QStringList(), &InputSession::pastedRestChanged);
    pastePreviousText_.reset();
    pastePending_ = false;
    parsedText_.reset();
    assignIfChanged(this, isPreviewHidden_, false, &InputSession::isPreviewHiddenChanged);
    setEditing(std::nullopt);
    assignIfChanged(this, editText_, QString(), &InputSession::editTextChanged);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
    setUserEdited(false);
    if (onTextEdited) onTextEdited();
    if (!isComposing_) analyze();
    assignIfChanged(this, tabStop_, InputKeys::TabStop::input, &InputSession::tabStopChanged);
    focusInput();
}

// ---- reading ----

ParseRequest InputSession::parseRequest(const Environment& environment, ParseScope scope) {
    ParseRequest request;
    request.now = environment.now;
    request.calendar = environment.calendar;
    request.calendars = environment.calendars;
    request.authorization = environment.authorization;
    request.scope = std::move(scope);
    request.defaultDurationMinutes = environment.defaultDurationMinutes;
    request.defaultFreeMinutes = environment.defaultFreeMinutes;
    return request;
}

void InputSession::analyze() {
    parsedText_ = text_;
    ++generation_;
    cancelModelStep();
    setWaitingForModel(false);
    cancelSummary();
    const qint64 generation = generation_;
    if (text_.trimmed().isEmpty()) {
        setPreview(std::nullopt);
        result_.reset();
        assignIfChanged(this, search_, std::nullopt, &InputSession::searchChanged);
        return;
    }
    const Environment environment = services_.environment();
    ParseScope scope;
    if (forcedAdd_) {
        scope.value = ParseScope::AddOnly{};
    } else if (forcedSearch_) {
        scope.value = ParseScope::SearchOnly{};
    }
    const ParseRequest request = parseRequest(environment, std::move(scope));
    const QString whole = wholeText();
    std::optional<ModelOutput> carried;
    if (forcedAdd_ && lastModel_ && lastModel_->text == whole) carried = lastModel_->output;
    startReading(whole, request, generation, environment, carried);
}

void InputSession::startReading(const QString& whole, const ParseRequest& request,
                                qint64 generation, const Environment& environment,
                                std::optional<ModelOutput> carried) {
    const std::shared_ptr<QPromise<void>> taken = endingPromise();
    pendingParse_ = taken->future();
    offMainThread(
        [parser = services_.parser, whole, request] { return parser->parse(whole, request); },
        [this, whole, request, generation, environment, carried,
         taken](const Result<ParsedInput, CoreError>& reading) {
            completeReading(reading, whole, request, generation, environment, carried);
            taken->finish();
        });
}

std::shared_ptr<QPromise<void>> InputSession::endingPromise() {
    std::shared_ptr<QPromise<void>> promise(new QPromise<void>, [](QPromise<void>* ended) {
        // A second finish would run the waiters' continuations again.
        if (!ended->future().isFinished()) ended->finish();
        delete ended;
    });
    promise->start();
    return promise;
}

void InputSession::completeReading(const Result<ParsedInput, CoreError>& reading,
                                   const QString& whole, const ParseRequest& request,
                                   qint64 generation, const Environment& environment,
                                   const std::optional<ModelOutput>& carried) {
    if (generation != generation_) return;  // an older text's reading, dropped without a trace
    if (reading.ok()) {
        result_ = reading.value();
    } else {
        result_.reset();
        Log::input().error(QStringLiteral("parse failed kind=%1").arg(reading.error().kind()));
    }
    applyParsed(environment, PreviewMotionTracker::Cause::typing);
    routeParsed(environment, false);
    if (!reading.ok()) return;
    if (std::holds_alternative<ParseScope::AddOnly>(request.scope.value)) {
        if (carried) startReuseResolve(whole, *carried, request, generation);
        return;
    }
    if (std::holds_alternative<ParseScope::SearchOnly>(request.scope.value)) return;
    const std::vector<InputAssumption>& assumptions = result_->assumptions;
    if (std::find(assumptions.cbegin(), assumptions.cend(), InputAssumption::unsupportedLanguage) !=
        assumptions.cend())
        return;
    runModel(whole, result_->modelText, request, generation);
}

void InputSession::cancelSummary() {
    if (search_ && std::holds_alternative<SearchState::SummaryWaiting>(search_->summary) &&
        summaryTask_ && journal) {
        journal({{QStringLiteral("t"), QStringLiteral("model.summary.cancel")},
                 {QStringLiteral("surface"), rawValue(surface_)},
                 {QStringLiteral("reason"), QStringLiteral("inputChanged")}});
    }
    ++searchGeneration_;
    if (searchTask_) searchTask_->cancellation.cancel();
    searchTask_.reset();
    if (summaryTask_) {
        summaryTask_->cancellation.cancel();
        summaryTask_->call.cancel();
    }
    summaryTask_.reset();
}

// ---- outside changes, saving and the small operations ----

void InputSession::clear() {
    if (onClear) onClear();
    ++generation_;
    dismissResultLine();
    assignIfChanged(this, saveFailure_, std::nullopt, &InputSession::saveFailureChanged);
    assignIfChanged(this, forcedAdd_, false, &InputSession::forcedAddChanged);
    assignIfChanged(this, forcedSearch_, false, &InputSession::forcedSearchChanged);
    assignIfChanged(this, isFreeAdd_, false, &InputSession::isFreeAddChanged);
    freeAddReturn_.reset();
    cancelSummary();
    assignIfChanged(this, search_, std::nullopt, &InputSession::searchChanged);
    lastModel_.reset();
    cancelModelStep();
    setWaitingForModel(false);
    assignIfChanged(this, highlightedRows_, std::vector<PreviewRowKind>(),
                    &InputSession::highlightedRowsChanged);
    assignIfChanged(this, tabStop_, InputKeys::TabStop::input, &InputSession::tabStopChanged);
    assignIfChanged(this, text_, QString(), &InputSession::inputTextChanged);
    assignIfChanged(this, pastedRest_, QStringList(), &InputSession::pastedRestChanged);
    pastePreviousText_.reset();
    pastePending_ = false;
    assignIfChanged(this, cursor_, qint64{0}, &InputSession::cursorChanged);
    assignIfChanged(this, isComposing_, false, &InputSession::isComposingChanged);
    setPreview(std::nullopt);
    assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
    setEditing(std::nullopt);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
    setUserEdited(false);
    result_.reset();
    parsedText_.reset();
    assignIfChanged(this, isPreviewHidden_, false, &InputSession::isPreviewHiddenChanged);
}

void InputSession::refreshAnalysis() {
    if (!text_.isEmpty() && !editing_ && !isFreeAdd_ && !isSaving_) analyze();
}

void InputSession::reanalyze() {
    if (!text_.isEmpty() && !editing_ && !isFreeAdd_) analyze();
}

void InputSession::refreshSearch() {
    if (search_ && !isFreeAdd_) routeParsed(services_.environment(), true);
}

void InputSession::beginSaving() {
    assignIfChanged(this, isSaving_, true, &InputSession::isSavingChanged);
    assignIfChanged(this, saveFailure_, std::nullopt, &InputSession::saveFailureChanged);
    savingText_ = wholeText();
}

void InputSession::finishSaving(const InputSave::ResultLine& line) {
    // Only the text that was saved is cleared; what the user typed on meanwhile stays.
    if (savingText_ && *savingText_ == wholeText()) clear();
    assignIfChanged(this, isSaving_, false, &InputSession::isSavingChanged);
    savingText_.reset();
    showResultLine(line);
}

void InputSession::stopSaving(const std::optional<QString>& failure) {
    assignIfChanged(this, isSaving_, false, &InputSession::isSavingChanged);
    savingText_.reset();
    assignIfChanged(this, saveFailure_, failure, &InputSession::saveFailureChanged);
}

void InputSession::setCursor(qint64 cursor) {
    assignIfChanged(this, cursor_, cursor, &InputSession::cursorChanged);
}

void InputSession::unhidePreview() {
    assignIfChanged(this, isPreviewHidden_, false, &InputSession::isPreviewHiddenChanged);
}

void InputSession::focusInput() {
    assignIfChanged(this, tabStop_, InputKeys::TabStop::input, &InputSession::tabStopChanged);
    ++inputFocusToken_;
    Q_EMIT inputFocusTokenChanged();
}

void InputSession::showResultLine(const InputSave::ResultLine& line) {
    assignIfChanged(this, resultLine_, line, &InputSession::resultLineChanged);
    ++resultToken_;
    Q_EMIT resultTokenChanged();
}

void InputSession::dismissResultLine() {
    assignIfChanged(this, resultLine_, std::nullopt, &InputSession::resultLineChanged);
}

void InputSession::setGreeting(const QString& greeting) {
    assignIfChanged(this, greeting_, greeting, &InputSession::greetingChanged);
}

void InputSession::forceSearch() {
    if (!preview_ || !std::holds_alternative<InputPreview::Add>(preview_->body) || forcedSearch_ ||
        isFreeAdd_)
        return;
    assignIfChanged(this, forcedSearch_, true, &InputSession::forcedSearchChanged);
    assignIfChanged(this, forcedAdd_, false, &InputSession::forcedAddChanged);
    setEditing(std::nullopt);
    analyze();
}

void InputSession::forceAdd() {
    if (!preview_ || !std::holds_alternative<InputPreview::Search>(preview_->body) || forcedAdd_)
        return;
    assignIfChanged(this, forcedAdd_, true, &InputSession::forcedAddChanged);
    assignIfChanged(this, forcedSearch_, false, &InputSession::forcedSearchChanged);
    analyze();
}

void InputSession::setEditing(std::optional<PreviewRowKind> editing) {
    if (editing == editing_) return;
    editing_ = editing;
    Q_EMIT editingChanged();
    if (editing != PreviewRowKind::time) {
        setTimePieces(std::nullopt);
        timeSnapshot_.reset();
    }
    if (editing) {
        ++editFocusToken_;
        Q_EMIT editFocusTokenChanged();
    } else {
        ++inputFocusToken_;
        Q_EMIT inputFocusTokenChanged();
    }
}

void InputSession::setCalendarChoices(std::vector<CalendarInfo> choices) {
    assignIfChanged(this, calendarChoices_, std::move(choices),
                    &InputSession::calendarChoicesChanged);
}

void InputSession::setTimePieces(std::optional<TimePieceEditor> pieces) {
    assignIfChanged(this, timePieces_, std::move(pieces), &InputSession::timePiecesChanged);
}

void InputSession::setUserEdited(bool edited) {
    assignIfChanged(this, userEdited_, edited, &InputSession::userEditedChanged);
}

}  // namespace velmoran

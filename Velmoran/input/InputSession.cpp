// The session's state, text changes, pasted lines and the reading of the line.
#include "input/InputSession.h"

#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "input/Greeting.h"
#include "input/OffMainThread.h"

namespace velmoran {
InputSession::InputSession(InputKeys::Surface surface, Services services, QObject* parent)
    : QObject(parent),
      surface_(surface),
      services_(std::move(services)),
      greeting_(greetingForBucket(0)),
      motionTracker_(PreviewMotion::Features{true, true, true}),
      searchRun_(SearchRun::Context{
          surface, services_.searchRunner, services_.fetchEvents, services_.summaryModel,
          [this] { return result_ && !result_->modelText.isEmpty() ? result_->modelText : text_; },
          &journal, services_.scheduler, services_.announcer}),
      rowEditor_(RowEditor::Context{
          services_.parser, services_.environment,
          [this]() -> const std::optional<ParsedInput>& { return result_; },
          [this](ParsedInput reading, std::optional<Environment> environment) {
              result_ = std::move(reading);
              applyParsed(std::move(environment), PreviewMotionTracker::Cause::edit);
          },
          [this]() -> const std::optional<InputPreview>& { return preview_; },
          [this] { return visiblePreview(); }, [this] { return generation_; }, &beforeRowParse,
          [this] {
              setUserEdited(true);
              assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
          },
          [this] {
              ++inputFocusToken_;
              Q_EMIT inputFocusTokenChanged();
          },
          [this] { handleEscape(); }, [this](bool backward) { tabIntoPreview(backward); }}) {
    // Other lines make another whole text, which is read again.
    connect(&pastedLines_, &PastedLines::restChanged, this, [this] { parsedText_.reset(); });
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

QString InputSession::wholeText() const { return pastedLines_.whole(text_); }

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
    pastedLines_.follow(oldText, newText);
    if (changed) {
        if (onTextEdited) onTextEdited();
        assignIfChanged(this, forcedAdd_, false, &InputSession::forcedAddChanged);
        assignIfChanged(this, forcedSearch_, false, &InputSession::forcedSearchChanged);
        assignIfChanged(this, isFreeAdd_, false, &InputSession::isFreeAddChanged);
        freeAddReturn_.reset();
        rowEditor_.dismiss();
        setUserEdited(false);
    }
    refreshCompletion();
    if (composing) return;  // nothing is read while input-method text is uncommitted
    if (parsedText_ && *parsedText_ == text_) return;
    analyze();
}

void InputSession::refreshCompletion() {
    std::optional<HashtagCompletion::State> next;
    if (!rowEditor_.editing()) {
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

void InputSession::replaceText(const QString& newText) {
    clear();
    const PasteSplit lines = splitPaste(newText);
    const QString field = containsLineBreak(newText) ? lines.first : newText;
    if (!lines.rest.isEmpty()) {
        pastedLines_.hold(lines.rest, text_);
    } else {
        pastedLines_.drop();
    }
    textChanged(field, field.size(), false);
}

void InputSession::clearPastedLines() {
    if (pastedLines_.rest().isEmpty()) return;
    pastedLines_.drop();
    assignIfChanged(this, isPreviewHidden_, false, &InputSession::isPreviewHiddenChanged);
    rowEditor_.setEditing(std::nullopt);
    rowEditor_.setText(QString());
    rowEditor_.setFailed(false);
    setUserEdited(false);
    if (onTextEdited) onTextEdited();
    if (!isComposing_) analyze();
    assignIfChanged(this, tabStop_, InputKeys::TabStop::input, &InputSession::tabStopChanged);
    focusInput();
}

// ---- reading ----

void InputSession::analyze() {
    parsedText_ = text_;
    ++generation_;
    cancelModelStep();
    setWaitingForModel(false);
    searchRun_.cancel();
    const qint64 generation = generation_;
    if (text_.trimmed().isEmpty()) {
        setPreview(std::nullopt);
        result_.reset();
        searchRun_.clear();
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
        pool_, this,
        [parser = services_.parser, whole, request] { return parser->parse(whole, request); },
        [this, whole, request, generation, environment, carried,
         taken](const Result<ParsedInput, CoreError>& reading) {
            completeReading(reading, whole, request, generation, environment, carried);
            taken->finish();
        });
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
    searchRun_.clear();
    lastModel_.reset();
    cancelModelStep();
    setWaitingForModel(false);
    assignIfChanged(this, highlightedRows_, std::vector<PreviewRowKind>(),
                    &InputSession::highlightedRowsChanged);
    assignIfChanged(this, tabStop_, InputKeys::TabStop::input, &InputSession::tabStopChanged);
    assignIfChanged(this, text_, QString(), &InputSession::inputTextChanged);
    pastedLines_.drop();
    assignIfChanged(this, cursor_, qint64{0}, &InputSession::cursorChanged);
    assignIfChanged(this, isComposing_, false, &InputSession::isComposingChanged);
    setPreview(std::nullopt);
    assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
    rowEditor_.dismiss();
    setUserEdited(false);
    result_.reset();
    parsedText_.reset();
    assignIfChanged(this, isPreviewHidden_, false, &InputSession::isPreviewHiddenChanged);
}

void InputSession::refreshAnalysis() {
    if (!text_.isEmpty() && !rowEditor_.editing() && !isFreeAdd_ && !isSaving_) analyze();
}

void InputSession::reanalyze() {
    if (!text_.isEmpty() && !rowEditor_.editing() && !isFreeAdd_) analyze();
}

void InputSession::refreshSearch() {
    if (searchRun_.state() && !isFreeAdd_) routeParsed(services_.environment(), true);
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
    rowEditor_.setEditing(std::nullopt);
    analyze();
}

void InputSession::forceAdd() {
    if (!preview_ || !std::holds_alternative<InputPreview::Search>(preview_->body) || forcedAdd_)
        return;
    assignIfChanged(this, forcedAdd_, true, &InputSession::forcedAddChanged);
    assignIfChanged(this, forcedSearch_, false, &InputSession::forcedSearchChanged);
    analyze();
}

void InputSession::setUserEdited(bool edited) {
    assignIfChanged(this, userEdited_, edited, &InputSession::userEditedChanged);
}

}  // namespace velmoran

// The session's state, text changes, pasted lines and the reading of the line.
#include "input/InputSession.h"

#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "input/OffMainThread.h"

namespace velmoran {
// The parts are built in the order the header declares them, so services_ is filled before they
// read it. The parameter is moved from by then and must not be used below. result_ and generation_
// are declared after the parts, so no callback that reads them may run during construction.
InputSession::InputSession(InputKeys::Surface surface, Services services, QObject* parent)
    : QObject(parent),
      surface_(surface),
      services_(std::move(services)),
      searchRun_(SearchRun::Context{
          .surface = surface,
          .runner = services_.searchRunner,
          .fetchEvents = services_.fetchEvents,
          .summaryModel = services_.summaryModel,
          .question =
              [this] {
                  // Without a reading, or with one that has no model text, the question is the
                  // field's line as typed.
                  return result_ && !result_->modelText.isEmpty() ? result_->modelText : text();
              },
          .journal = &journal,
          .scheduler = services_.scheduler,
          .announcer = services_.announcer,
      }),
      rowEditor_(RowEditor::Context{
          .parser = services_.parser,
          .environment = services_.environment,
          .reading = [this]() -> const std::optional<ParsedInput>& { return result_; },
          .replaceReading =
              [this](ParsedInput reading, std::optional<Environment> environment) {
                  // applyParsed is not handed the reading, so result_ must hold it first.
                  result_ = std::move(reading);
                  applyParsed(std::move(environment), PreviewMotionTracker::Cause::edit);
              },
          .preview = [this]() -> const std::optional<InputPreview>& { return preview_.preview(); },
          .visiblePreview = [this] { return visiblePreview(); },
          .generation = [this] { return generation_; },
          .beforeParse = &beforeRowParse,
          .rowOpened =
              [this] {
                  // An opened row counts as an edit by hand, which the model step can ask about
                  // through its userEdited callback.
                  choice_.setUserEdited(true);
                  assignIfChanged(this, completion_, std::nullopt,
                                  &InputSession::completionChanged);
              },
          .closed = [this] { field_.askForFocus(); },
          .escape = [this] { handleEscape(); },
          .tabOut = [this](bool backward) { tabIntoPreview(backward); },
      }),
      modelStep_(ModelStep::Context{
          .parser = services_.parser,
          .model = services_.model,
          .previewDisabled = services_.previewDisabled,
          .scheduler = services_.scheduler,
          .isCurrent = [this](qint64 generation) { return isCurrent(generation); },
          .userEdited = [this] { return choice_.userEdited(); },
          .apply = [this](const ParsedInput& reading) { applyModelResult(reading); },
      }) {
    // Other lines make another whole text, which is read again.
    connect(&pastedLines_, &PastedLines::restChanged, this, [this] { parsedText_.reset(); });
    for (auto signal : {&RowEditor::editingChanged, &RowEditor::calendarChoicesChanged,
                        &RowEditor::timePiecesChanged})
        connect(&rowEditor_, signal, this, &InputSession::followPreviewExtraHeight);
    preview_.clock = modelStep_.clock;
}

InputSession::~InputSession() {
    // A reading still running posts its result to this object; wait for it first.
    pool_.waitForDone();
}

// Readings, saves and carried model output go by this whole text, whereas parsedText_ holds the
// field's line alone. That is why a change of the held lines has to reset parsedText_.
QString InputSession::wholeText() const { return pastedLines_.whole(text()); }

// ---- text changes ----

void InputSession::textChanged(const QString& newText, qint64 newCursor, bool composing) {
    const bool changed = newText != text();
    // A copy, because text() refers into the field and the pasted lines need the earlier line
    // after the field is set.
    const QString oldText = text();
    if (changed) {
        preview_.setHidden(false);
        // Emptying the field leaves the last result line standing; only new text dismisses it.
        if (!newText.isEmpty()) dismissResultLine();
        saving_.clearFailure();
    }
    field_.set(newText, newCursor, composing);
    pastedLines_.follow(oldText, newText);
    if (changed) {
        if (onTextEdited) onTextEdited();
        choice_.reset();
        rowEditor_.dismiss();
        choice_.setUserEdited(false);
    }
    refreshCompletion();
    if (composing) return;  // nothing is read while input-method text is uncommitted
    // Skips a reading for a report that brings no new text. When a composition is committed
    // unchanged, `changed` is false, but parsedText_ still holds the line from before it, so the
    // committed text is read.
    if (parsedText_ && *parsedText_ == text()) return;
    analyze();
}

void InputSession::refreshCompletion() {
    std::optional<HashtagCompletion::State> next;
    // While a row is edited `next` stays empty, which closes an open completion.
    if (!rowEditor_.editing()) {
        const Environment environment = services_.environment();
        next = HashtagCompletion::state(text(), field_.cursor(), environment.calendars,
                                        environment.authorization);
        // The same "#" keeps its selection as the user types on, limited to the shorter list: with
        // index 3 selected and two candidates left, index 1 is selected.
        if (next && completion_ && next->range.location == completion_->range.location) {
            next->selected =
                std::min(completion_->selected, static_cast<int>(next->candidates.size()) - 1);
        }
    }
    assignIfChanged(this, completion_, std::move(next), &InputSession::completionChanged);
}

// ---- pasted lines ----

void InputSession::replaceText(const QString& newText) {
    // Clearing first advances the generation, so a reading of the replaced line cannot come back
    // into the new one.
    clear();
    const PasteSplit lines = splitPaste(newText);
    const QString field = containsLineBreak(newText) ? lines.first : newText;
    if (!lines.rest.isEmpty()) {
        // Held before the field is set, so that the reading started by textChanged can take these
        // lines in.
        pastedLines_.hold(lines.rest, text());
    } else {
        pastedLines_.drop();
    }
    textChanged(field, field.size(), false);
}

void InputSession::clearPastedLines() {
    if (pastedLines_.rest().isEmpty()) return;
    pastedLines_.drop();
    preview_.setHidden(false);
    rowEditor_.setEditing(std::nullopt);
    rowEditor_.setText(QString());
    rowEditor_.setFailed(false);
    choice_.setUserEdited(false);
    if (onTextEdited) onTextEdited();
    // The field's text stays the same here, so the reading has to be started by hand. During
    // composition it is left to the textChanged that commits the text.
    if (!field_.isComposing()) analyze();
    field_.focus();
}

// ---- reading ----

void InputSession::analyze() {
    parsedText_ = text();
    // Advanced before anything else can return, so that even a blank line outdates the readings in
    // flight and none of them can restore a preview.
    ++generation_;
    modelStep_.cancel();
    searchRun_.cancel();
    const qint64 generation = generation_;
    // Only the field counts here: a blank line shows nothing even while pasted lines are held.
    if (text().trimmed().isEmpty()) {
        preview_.set(std::nullopt);
        result_.reset();
        searchRun_.clear();
        return;
    }
    const Environment environment = services_.environment();
    ParseScope scope;
    if (choice_.forcedAdd()) {
        scope.value = ParseScope::AddOnly{};
    } else if (choice_.forcedSearch()) {
        scope.value = ParseScope::SearchOnly{};
    }
    const ParseRequest request = parseRequest(environment, std::move(scope));
    const QString whole = wholeText();
    std::optional<ModelOutput> carried;
    // Only a forced add looks for model output to carry over; completeReading then resolves that
    // output instead of running the model step afresh.
    if (choice_.forcedAdd()) carried = modelStep_.carriedFor(whole);
    startReading(whole, request, generation, environment, carried);
}

void InputSession::startReading(const QString& whole, const ParseRequest& request,
                                qint64 generation, const Environment& environment,
                                std::optional<ModelOutput> carried) {
    // Finished only after completeReading has returned, so whoever waits on pendingParse_ finds
    // the reading taken in. An outdated reading finishes its promise too, and its waiter is not
    // left hanging.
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
    if (!isCurrent(generation)) return;  // an older text's reading, dropped without a trace
    if (reading.ok()) {
        result_ = reading.value();
    } else {
        // A failed reading also drops the previous one, so the preview below is not built from an
        // older text's result.
        result_.reset();
        Log::input().error(QStringLiteral("parse failed kind=%1").arg(reading.error().kind()));
    }
    applyParsed(environment, PreviewMotionTracker::Cause::typing);
    routeParsed(environment, false);
    if (!reading.ok()) return;
    // The model step runs only for a line whose reading was left open. A forced add at most
    // resolves carried output, a forced search needs no split, and a line in an unsupported
    // language stops here as well.
    if (std::holds_alternative<ParseScope::AddOnly>(request.scope.value)) {
        if (carried) modelStep_.resolveCarried(whole, *carried, request, generation);
        return;
    }
    if (std::holds_alternative<ParseScope::SearchOnly>(request.scope.value)) return;
    const std::vector<InputAssumption>& assumptions = result_->assumptions;
    if (std::find(assumptions.cbegin(), assumptions.cend(), InputAssumption::unsupportedLanguage) !=
        assumptions.cend())
        return;
    modelStep_.run(whole, result_->modelText, request, generation);
}

// ---- outside changes, saving and the small operations ----

void InputSession::clear() {
    // Called while the text and its reading are still in place, so the handler can look at them.
    if (onClear) onClear();
    ++generation_;
    dismissResultLine();
    saving_.clearFailure();
    choice_.reset();
    searchRun_.clear();
    modelStep_.forgetLastModel();
    modelStep_.cancel();
    preview_.clearHighlight();
    field_.setTabStop(InputKeys::TabStop::input);
    field_.set(QString(), 0, false);
    pastedLines_.drop();
    preview_.set(std::nullopt);
    assignIfChanged(this, completion_, std::nullopt, &InputSession::completionChanged);
    rowEditor_.dismiss();
    choice_.setUserEdited(false);
    result_.reset();
    // Without this, entering the cleared line again would match parsedText_ and never be read.
    parsedText_.reset();
    preview_.setHidden(false);
}

void InputSession::refreshAnalysis() {
    // Unlike reanalyze, this also holds back while a save runs. Both leave a free add alone, since
    // a new reading of the line would replace it.
    if (!text().isEmpty() && !rowEditor_.editing() && !choice_.isFreeAdd() && !saving_.isSaving())
        analyze();
}

void InputSession::reanalyze() {
    if (!text().isEmpty() && !rowEditor_.editing() && !choice_.isFreeAdd()) analyze();
}

void InputSession::refreshSearch() {
    // Routes the reading already held, without parsing again, and passes keepShown as true where a
    // new reading passes false.
    if (searchRun_.state() && !choice_.isFreeAdd()) routeParsed(services_.environment(), true);
}

void InputSession::finishSaving(const InputSave::ResultLine& line) {
    // Only the text that was saved is cleared; what the user typed on meanwhile stays.
    if (saving_.saves(wholeText())) clear();
    // Last, because clear() dismisses the result line and would take this one with it, and because
    // finish forgets the text that saves() compares.
    saving_.finish(line);
}

void InputSession::unhidePreview() { preview_.setHidden(false); }

void InputSession::forceSearch() {
    if (!preview() || !std::holds_alternative<InputPreview::Add>(preview()->body) ||
        choice_.forcedSearch() || choice_.isFreeAdd())
        return;
    // The choice makes analyze narrow the scope to a search. It lasts until the text changes, when
    // textChanged resets it.
    choice_.force(true);
    rowEditor_.setEditing(std::nullopt);
    analyze();
}

void InputSession::forceAdd() {
    // Does nothing unless a search is the current preview, so a second call during an add has no
    // effect.
    if (!preview() || !std::holds_alternative<InputPreview::Search>(preview()->body) ||
        choice_.forcedAdd())
        return;
    choice_.force(false);
    analyze();
}

}  // namespace velmoran

// The model behind one one-line input (the panel's and the floating window's): the text and
// any pasted further lines, its reading by the core off the main thread, the preview of that
// reading, the on-device model's split of a line the rules leave open, and the answer to a
// question with its model summary, its selected row and the add of a free slot. Each of
// these is a part the session owns; the session ties them together.
//
// Every reading carries the generation it started at; a reading that comes back after the
// text moved on is dropped without a trace. Readings in flight are never cancelled, only
// outdated; the model step, the search and the summary are cancelled when the text changes,
// and searches and summaries carry a generation of their own. Main thread only.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/Journal.h"
#include "input/HashtagCompletion.h"
#include "input/InputEnvironment.h"
#include "input/InputField.h"
#include "input/InputKeys.h"
#include "input/InputParser.h"
#include "input/InputSaving.h"
#include "input/InputServices.h"
#include "input/KeyTextFieldKey.h"
#include "input/ModelStep.h"
#include "input/PastedLines.h"
#include "input/PreviewState.h"
#include "input/ReadingChoice.h"
#include "input/RowEditor.h"
#include "input/SearchRun.h"

namespace velmoran {

class InputSession final : public QObject {
    Q_OBJECT

public:
    using Environment = InputEnvironment;
    using SearchState = velmoran::SearchState;
    using TabOutcome = InputKeys::TabOutcome;
    using Services = InputServices;

    InputSession(InputKeys::Surface surface, Services services, QObject* parent = nullptr);
    ~InputSession() override;

    /// The field: its text, caret, placeholder and focus.
    Q_PROPERTY(velmoran::InputField* field READ field CONSTANT)
    /// Further lines kept from a multi-line paste.
    Q_PROPERTY(velmoran::PastedLines* pastedLines READ pastedLines CONSTANT)
    /// The preview of the reading, hidden or not, and its rows' motions.
    Q_PROPERTY(velmoran::PreviewState* previewState READ previewState CONSTANT)
    /// The save and the result line after it.
    Q_PROPERTY(velmoran::InputSaving* saving READ saving CONSTANT)
    /// The on-device model's step and the analysis indicator.
    Q_PROPERTY(velmoran::ModelStep* modelStep READ modelStep CONSTANT)
    /// How the user chose to read the line: forced, a free add, or edited by hand.
    Q_PROPERTY(velmoran::ReadingChoice* choice READ choice CONSTANT)
    /// The editor of the preview's rows.
    Q_PROPERTY(velmoran::RowEditor* rowEditor READ rowEditorObject CONSTANT)
    /// Room, in points, the window below the input leaves for an open row editor.
    Q_PROPERTY(double previewExtraHeight READ previewExtraHeight NOTIFY previewExtraHeightChanged)
    /// A hashtag completion is open.
    Q_PROPERTY(bool hasCompletion READ hasCompletion NOTIFY completionChanged)
    /// Where the completion's "#" starts in the text, in UTF-16 units; 0 without one.
    Q_PROPERTY(int completionLocation READ completionLocation NOTIFY completionChanged)

    [[nodiscard]] InputKeys::Surface surface() const { return surface_; }
    [[nodiscard]] InputField* field() { return &field_; }
    [[nodiscard]] const InputField& field() const { return field_; }
    [[nodiscard]] const QString& text() const { return field_.text(); }
    [[nodiscard]] PastedLines* pastedLines() { return &pastedLines_; }
    [[nodiscard]] const PastedLines& pastedLines() const { return pastedLines_; }
    [[nodiscard]] PreviewState* previewState() { return &preview_; }
    [[nodiscard]] const PreviewState& previewState() const { return preview_; }
    [[nodiscard]] const std::optional<InputPreview>& preview() const { return preview_.preview(); }
    [[nodiscard]] qint64 previewRevision() const { return preview_.revision(); }
    [[nodiscard]] bool isPreviewHidden() const { return preview_.isPreviewHidden(); }
    [[nodiscard]] InputSaving* saving() { return &saving_; }
    [[nodiscard]] const InputSaving& saving() const { return saving_; }
    [[nodiscard]] bool isSaving() const { return saving_.isSaving(); }
    [[nodiscard]] const std::optional<InputSave::ResultLine>& resultLine() const {
        return saving_.resultLine();
    }
    [[nodiscard]] qint64 resultToken() const { return saving_.resultToken(); }
    [[nodiscard]] const std::optional<QString>& saveFailure() const {
        return saving_.saveFailure();
    }
    [[nodiscard]] const std::optional<HashtagCompletion::State>& completion() const {
        return completion_;
    }
    [[nodiscard]] bool hasCompletion() const { return completion_.has_value(); }
    [[nodiscard]] int completionLocation() const;
    [[nodiscard]] InputKeys::TabStop tabStop() const { return field_.tabStop(); }
    [[nodiscard]] qint64 inputFocusToken() const { return field_.inputFocusToken(); }
    [[nodiscard]] ModelStep* modelStep() { return &modelStep_; }
    [[nodiscard]] const ModelStep& modelStep() const { return modelStep_; }
    [[nodiscard]] RowEditor& rowEditor() { return rowEditor_; }
    [[nodiscard]] const RowEditor& rowEditor() const { return rowEditor_; }
    [[nodiscard]] RowEditor* rowEditorObject() { return &rowEditor_; }
    [[nodiscard]] SearchRun& searchRun() { return searchRun_; }
    [[nodiscard]] const SearchRun& searchRun() const { return searchRun_; }
    [[nodiscard]] ReadingChoice* choice() { return &choice_; }
    [[nodiscard]] const ReadingChoice& choice() const { return choice_; }
    [[nodiscard]] qint64 generation() const { return generation_; }
    // The one check that drops stale work: whether `generation` is still the text's.
    [[nodiscard]] bool isCurrent(qint64 generation) const { return generation == generation_; }
    [[nodiscard]] const std::optional<ParsedInput>& result() const { return result_; }

    // ---- the functions the application state sets ----
    std::function<bool()> offerVisible = [] { return false; };
    // Saves a reading's event with its assumptions.
    std::function<void(const ParsedEvent&, const std::vector<InputAssumption>&)> onSave;
    // Closes the window that holds this input.
    std::function<void()> onClose;
    // Offers Escape to the application first; true when it used it.
    std::function<bool()> appEscape;
    // Awaited before a row's text is read again.
    std::function<QFuture<void>()> beforeRowParse;
    std::function<void()> onTextEdited;
    // Shift+Tab brought the keyboard back to the field from the stop after it (the field's
    // own stops included); the stop that stands between them, if any, may take it.
    std::function<void()> onFocusFromBehind;
    std::function<void()> onClear;
    // Shows an event of the search answer, given with its row id.
    std::function<void(const CalendarEvent&, const QString&)> onShowEvent;
    // Opens an event of the search answer in the calendar program.
    std::function<void(const CalendarEvent&)> onOpenEvent;
    Journal journal;

    // ---- called by the input views ----
    void textChanged(const QString& text, qint64 cursor, bool composing);
    void refreshCompletion();
    // The chip's clear button: the line alone is read again, with the focus back in the field.
    void clearPastedLines();
    // The caret moved in the field without an edit.
    void setCursor(qint64 cursor) { field_.setCursor(cursor); }
    // Shows again a preview that Escape hid.
    void unhidePreview();
    // The preview to show, if any.
    [[nodiscard]] std::optional<InputPreview> visiblePreview() const;
    [[nodiscard]] bool previewSuppressed() const;
    [[nodiscard]] double previewExtraHeight() const { return previewExtraHeight_; }

    // ---- called by the application state and the window controllers ----
    void replaceText(const QString& text);
    void clear();
    void refreshAnalysis();
    void reanalyze();
    void refreshSearch();
    // Runs a failed search again.
    void retrySearch();
    void focusInput() { field_.focus(); }
    // The views report that Shift+Tab brought the keyboard into the field.
    void focusReturnedFromBehind() {
        if (onFocusFromBehind) onFocusFromBehind();
    }
    void hidePreview();
    void showResultLine(const InputSave::ResultLine& line) { saving_.showResultLine(line); }
    void dismissResultLine() { saving_.dismissResultLine(); }
    void beginSaving() { saving_.begin(wholeText()); }
    void finishSaving(const InputSave::ResultLine& line);
    // Ends a save that shows no result line; the text stays and `failure`, if any, is shown.
    void stopSaving(const std::optional<QString>& failure) { saving_.stop(failure); }
    void updateModelAvailability() { modelStep_.updateAvailability(); }
    void setGreeting(const QString& greeting) { field_.setGreeting(greeting); }

    // ---- keys and tab stops ----
    // True when the session took the key; false leaves it to the field or the window.
    bool handleKey(KeyTextField::Key key);
    // One step back: the empty string when it cleared a typed panel line, else nothing.
    std::optional<QString> handleEscape();
    // Inserts the candidate at `index` (the selected one when none is given); nothing when no
    // completion is open, during composition, or when `index` lies outside the candidates.
    std::optional<HashtagCompletion::Applied> acceptCompletion(
        std::optional<int> index = std::nullopt);
    // Return: saves, opens the calendar choice, activates a search row or takes a completion.
    QFuture<void> submit();
    // Up (true) or Down; whether the session used it.
    bool handleArrow(bool up);
    // The input's stops, in Tab order.
    [[nodiscard]] std::vector<InputKeys::TabStop> tabStopOrder() const;
    // True when Tab from `stop` leaves the input's stops to the system.
    [[nodiscard]] bool tabLeavesStops(InputKeys::TabStop stop, bool backward) const;
    [[nodiscard]] bool previewTakesTab(bool backward) const;
    QFuture<void> handleTab(KeyTextField::Key key);
    QFuture<TabOutcome> tabIntoPreview(bool backward);
    void moveTabStop(InputKeys::TabStop stop, bool backward);
    // Tab or Shift-Tab on the paste chip's clear button or an offer button.
    QFuture<void> advanceTabStop(InputKeys::TabStop stop, bool backward);
    void clearTabStop(InputKeys::TabStop stop);
    // Reads a shown add again as a search.
    void forceSearch();
    // Reads a shown search again as an add.
    void forceAdd();

    // ---- the search answer ----
    // A search answer is shown under a visible search preview.
    [[nodiscard]] bool isSearchShown() const;
    // The visible preview reads the line as a question.
    [[nodiscard]] bool isSearchIntentShown() const;
    // Selects the row (the selected one when none is given) and uses it: an event row shows
    // its event, a free row starts adding an event in its slot.
    void activateSearchRow(const std::optional<QString>& id = std::nullopt);
    // Hands the selected event row of the shown answer to `onOpenEvent`; whether there was one.
    bool openSelectedSearchResult();
    // Turns the line into an untitled add of the slot, keeping the answer to go back to.
    void startFreeAdd(const SearchAnswer::FreeSlot& slot);
    // Brings back the answer, its selection and summary as they were before the free add.
    void returnFromFreeAdd();

Q_SIGNALS:
    void completionChanged();
    void previewExtraHeightChanged();

private:
    // Reads the field text again.
    void analyze();
    void applyParsed(std::optional<Environment> environment, PreviewMotionTracker::Cause cause);
    void routeParsed(const Environment& environment, bool keepShown);
    void applyModelResult(const ParsedInput& reading);
    void followPreviewExtraHeight();
    QFuture<void> submitAfterReading(qint64 revision, bool shownAtStart);
    void save();
    [[nodiscard]] QString wholeText() const;
    void startReading(const QString& whole, const ParseRequest& request, qint64 generation,
                      const Environment& environment, std::optional<ModelOutput> carried);
    void completeReading(const Result<ParsedInput, CoreError>& reading, const QString& whole,
                         const ParseRequest& request, qint64 generation,
                         const Environment& environment, const std::optional<ModelOutput>& carried);

    InputKeys::Surface surface_;
    Services services_;

    InputField field_;
    PastedLines pastedLines_;
    PreviewState preview_;
    InputSaving saving_;
    std::optional<HashtagCompletion::State> completion_;
    ReadingChoice choice_;
    SearchRun searchRun_;
    RowEditor rowEditor_;
    ModelStep modelStep_;
    qint64 generation_ = 0;
    double previewExtraHeight_ = 0;
    std::optional<QString> parsedText_;
    std::optional<ParsedInput> result_;
    QFuture<void> pendingParse_;  // the latest reading, until it has been taken in
    QThreadPool pool_;            // readings and resolves; several may run at once
};

}  // namespace velmoran

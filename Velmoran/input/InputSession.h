// The model behind one one-line input (the panel's and the floating window's): the text and
// any pasted further lines, its reading by the core off the main thread, the preview of that
// reading, the on-device model's split of a line the rules leave open, and the answer to a
// question with its model summary, its selected row and the add of a free slot.
//
// Every reading carries the generation it started at; a reading that comes back after the
// text moved on is dropped without a trace. Readings in flight are never cancelled, only
// outdated; the model step, the search and the summary are cancelled when the text changes,
// and searches and summaries carry a generation of their own. Main thread only.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/Cancellation.h"
#include "calendar/DateInterval.h"
#include "calendar/EventTimes.h"
#include "calendarstore/StoreError.h"
#include "detail/TimePieceEditor.h"
#include "detail/TimePieceField.h"
#include "foundation/Announcer.h"
#include "foundation/Journal.h"
#include "foundation/Scheduler.h"
#include "input/ClipboardOffer.h"
#include "input/CoreError.h"
#include "input/HashtagCompletion.h"
#include "input/InputEnvironment.h"
#include "input/InputKeys.h"
#include "input/InputParser.h"
#include "input/InputPreview.h"
#include "input/InputSave.h"
#include "input/KeyTextFieldKey.h"
#include "input/ModelCall.h"
#include "input/ParsedInput.h"
#include "input/PastedLines.h"
#include "input/PreviewMotion.h"
#include "input/RowEditor.h"
#include "input/SearchPresentation.h"
#include "input/SearchRun.h"
#include "input/SegmentModel.h"
#include "input/SummaryModel.h"

namespace velmoran {

class InputSession final : public QObject {
    Q_OBJECT

public:
    using Environment = InputEnvironment;
    using SearchState = velmoran::SearchState;
    using EventFetch = SearchRun::EventFetch;
    // The request of one reading of a line against `environment`.
    [[nodiscard]] static ParseRequest parseRequest(const Environment& environment,
                                                   ParseScope scope) {
        return velmoran::parseRequest(environment, std::move(scope));
    }

    // Where Tab into the preview card ended: done, left to the field, or a completion taken.
    struct TabOutcome {
        struct Done {
            bool operator==(const Done&) const = default;
        };
        struct NotHandled {
            bool operator==(const NotHandled&) const = default;
        };
        std::variant<Done, NotHandled, HashtagCompletion::Applied> value{Done{}};
        bool operator==(const TabOutcome&) const = default;
    };

    // The last model split and the whole input text it was made for.
    struct LastModel {
        QString text;
        ModelOutput output;
        bool operator==(const LastModel&) const = default;
    };

    // What the session is handed at creation and keeps.
    struct Services {
        std::shared_ptr<const InputParser> parser;
        std::shared_ptr<const SearchRunner> searchRunner;
        EventFetch fetchEvents;
        std::function<SegmentModel*()> model;
        std::function<SummaryModel*()> summaryModel;
        std::function<bool()> previewDisabled;
        std::function<Environment()> environment;
        Scheduler* scheduler = nullptr;  // timers and the monotonic clock
        Announcer* announcer = nullptr;  // announcements for assistive technology
    };

    static constexpr std::chrono::milliseconds modelTimeLimit{4000};

    InputSession(InputKeys::Surface surface, Services services, QObject* parent = nullptr);
    ~InputSession() override;

    // ---- observed state ----

    /// The line in the input field.
    Q_PROPERTY(QString text READ text NOTIFY inputTextChanged)
    /// Further lines kept from a multi-line paste.
    Q_PROPERTY(velmoran::PastedLines* pastedLines READ pastedLines CONSTANT)
    /// The cursor position in the field, in UTF-16 units.
    Q_PROPERTY(qint64 cursor READ cursor NOTIFY cursorChanged)
    /// The field holds uncommitted input-method text.
    Q_PROPERTY(bool isComposing READ isComposing NOTIFY isComposingChanged)
    /// The user hid the preview.
    Q_PROPERTY(bool isPreviewHidden READ isPreviewHidden NOTIFY isPreviewHiddenChanged)
    /// A save of this input is running.
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    /// Incremented each time a result line is shown.
    Q_PROPERTY(qint64 resultToken READ resultToken NOTIFY resultTokenChanged)
    /// The placeholder of the empty field.
    Q_PROPERTY(QString greeting READ greeting WRITE setGreeting NOTIFY greetingChanged)
    /// Incremented to ask the view to focus the input field.
    Q_PROPERTY(qint64 inputFocusToken READ inputFocusToken NOTIFY inputFocusTokenChanged)
    /// The user changed the reading through the preview since the last text change.
    Q_PROPERTY(bool userEdited READ userEdited WRITE setUserEdited NOTIFY userEditedChanged)
    /// The on-device model was usable at the last check.
    Q_PROPERTY(bool modelAvailable READ modelAvailable NOTIFY modelAvailableChanged)
    /// A model step is running for the current text.
    Q_PROPERTY(bool isWaitingForModel READ isWaitingForModel NOTIFY isWaitingForModelChanged)
    /// The analysis indicator is shown.
    Q_PROPERTY(bool isAnalyzing READ isAnalyzing NOTIFY isAnalyzingChanged)
    /// Incremented each time a model result highlights rows.
    Q_PROPERTY(qint64 highlightToken READ highlightToken NOTIFY highlightTokenChanged)
    /// The input is adding an event in a free slot picked from a search answer.
    Q_PROPERTY(bool isFreeAdd READ isFreeAdd NOTIFY isFreeAddChanged)
    /// The user asked to read the line as a search.
    Q_PROPERTY(bool forcedSearch READ forcedSearch NOTIFY forcedSearchChanged)
    /// The user asked to read the line as an add.
    Q_PROPERTY(bool forcedAdd READ forcedAdd NOTIFY forcedAddChanged)

    [[nodiscard]] InputKeys::Surface surface() const { return surface_; }
    [[nodiscard]] const QString& text() const { return text_; }
    [[nodiscard]] PastedLines* pastedLines() { return &pastedLines_; }
    [[nodiscard]] const PastedLines& pastedLines() const { return pastedLines_; }
    [[nodiscard]] qint64 cursor() const { return cursor_; }
    [[nodiscard]] bool isComposing() const { return isComposing_; }
    [[nodiscard]] const std::optional<InputPreview>& preview() const { return preview_; }
    [[nodiscard]] qint64 previewRevision() const { return previewRevision_; }
    [[nodiscard]] bool isPreviewHidden() const { return isPreviewHidden_; }
    [[nodiscard]] bool isSaving() const { return isSaving_; }
    [[nodiscard]] const std::optional<InputSave::ResultLine>& resultLine() const {
        return resultLine_;
    }
    [[nodiscard]] qint64 resultToken() const { return resultToken_; }
    [[nodiscard]] const std::optional<QString>& saveFailure() const { return saveFailure_; }
    [[nodiscard]] const std::optional<HashtagCompletion::State>& completion() const {
        return completion_;
    }
    [[nodiscard]] InputKeys::TabStop tabStop() const { return tabStop_; }
    [[nodiscard]] const QString& greeting() const { return greeting_; }
    [[nodiscard]] qint64 inputFocusToken() const { return inputFocusToken_; }
    [[nodiscard]] bool userEdited() const { return userEdited_; }
    [[nodiscard]] bool modelAvailable() const { return modelAvailable_; }
    [[nodiscard]] bool isWaitingForModel() const { return isWaitingForModel_; }
    [[nodiscard]] bool isAnalyzing() const { return isAnalyzing_; }
    [[nodiscard]] const AnalysisIndicator& analysis() const { return analysis_; }
    [[nodiscard]] const PreviewMotionTracker::Motions& rowMotions() const { return rowMotions_; }
    [[nodiscard]] const std::vector<PreviewRowKind>& highlightedRows() const {
        return highlightedRows_;
    }
    [[nodiscard]] qint64 highlightToken() const { return highlightToken_; }
    [[nodiscard]] RowEditor& rowEditor() { return rowEditor_; }
    [[nodiscard]] const RowEditor& rowEditor() const { return rowEditor_; }
    [[nodiscard]] SearchRun& searchRun() { return searchRun_; }
    [[nodiscard]] const SearchRun& searchRun() const { return searchRun_; }
    [[nodiscard]] bool isFreeAdd() const { return isFreeAdd_; }
    [[nodiscard]] bool forcedSearch() const { return forcedSearch_; }
    [[nodiscard]] bool forcedAdd() const { return forcedAdd_; }
    [[nodiscard]] const std::optional<LastModel>& lastModel() const { return lastModel_; }
    [[nodiscard]] qint64 generation() const { return generation_; }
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
    std::function<void()> onClear;
    // Shows an event of the search answer, given with its row id.
    std::function<void(const CalendarEvent&, const QString&)> onShowEvent;
    // Opens an event of the search answer in the calendar program.
    std::function<void(const CalendarEvent&)> onOpenEvent;
    Journal journal;
    // The clocks of the analysis indicator and of the preview's motions, in seconds; both
    // follow the scheduler's monotonic clock unless replaced.
    std::function<double()> analysisClock;
    std::function<double()> motionClock;

    // ---- called by the input views ----

    void textChanged(const QString& text, qint64 cursor, bool composing);
    void refreshCompletion();
    // The chip's clear button: the line alone is read again, with the focus back in the field.
    void clearPastedLines();
    // The caret moved in the field without an edit.
    void setCursor(qint64 cursor);
    // Shows again a preview that Escape hid.
    void unhidePreview();
    // The preview to show, if any.
    [[nodiscard]] std::optional<InputPreview> visiblePreview() const;
    [[nodiscard]] bool previewSuppressed() const;
    // The room, in points, the window below the input leaves for an open row editor.
    [[nodiscard]] double previewExtraHeight() const;

    // ---- called by the application state and the window controllers ----

    void replaceText(const QString& text);
    void clear();
    void refreshAnalysis();
    void reanalyze();
    void refreshSearch();
    // Runs a failed search again.
    void retrySearch();
    void focusInput();
    void hidePreview();
    void showResultLine(const InputSave::ResultLine& line);
    void dismissResultLine();
    void beginSaving();
    void finishSaving(const InputSave::ResultLine& line);
    // Ends a save that shows no result line; the text stays and `failure`, if any, is shown.
    void stopSaving(const std::optional<QString>& failure);
    void updateModelAvailability();
    void setGreeting(const QString& greeting);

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

    // ---- the forcing keys ----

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

    // ---- row editing sets this ----

    void setUserEdited(bool edited);

    // ---- inside the session ----

    // Reads the field text again.
    void analyze();
    void applyParsed(std::optional<Environment> environment, PreviewMotionTracker::Cause cause);
    void routeParsed(const Environment& environment, bool keepShown);
    void applyModelResult(const ParsedInput& reading);

Q_SIGNALS:
    void inputTextChanged();
    void cursorChanged();
    void isComposingChanged();
    void previewChanged();
    void isPreviewHiddenChanged();
    void isSavingChanged();
    void resultLineChanged();
    void resultTokenChanged();
    void saveFailureChanged();
    void completionChanged();
    void tabStopChanged();
    void greetingChanged();
    void inputFocusTokenChanged();
    void userEditedChanged();
    void modelAvailableChanged();
    void isWaitingForModelChanged();
    void isAnalyzingChanged();
    void rowMotionsChanged();
    void highlightedRowsChanged();
    void highlightTokenChanged();
    void isFreeAddChanged();
    void forcedSearchChanged();
    void forcedAddChanged();

private:
    // The running model step; the session calls it off when the text moves on.
    struct ModelStep {
        bool cancelled = false;
        ModelCall call;
    };
    void setTabStop(InputKeys::TabStop stop);
    QFuture<void> submitAfterReading(qint64 revision, bool shownAtStart);
    void save();
    void setPreview(std::optional<InputPreview> preview);
    void setWaitingForModel(bool waiting);
    void updateAnalysisIndicator();
    void cancelModelStep();
    [[nodiscard]] QString wholeText() const;

    void startReading(const QString& whole, const ParseRequest& request, qint64 generation,
                      const Environment& environment, std::optional<ModelOutput> carried);
    void completeReading(const Result<ParsedInput, CoreError>& reading, const QString& whole,
                         const ParseRequest& request, qint64 generation,
                         const Environment& environment, const std::optional<ModelOutput>& carried);
    void runModel(const QString& whole, const QString& modelText, const ParseRequest& request,
                  qint64 generation);
    void modelSplitFinished(const std::shared_ptr<ModelStep>& step, ModelResult<ModelOutput> split,
                            const QString& whole, const ParseRequest& request, qint64 generation,
                            std::chrono::milliseconds started);
    void modelResolveFinished(const std::shared_ptr<ModelStep>& step,
                              const Result<ParsedInput, CoreError>& reading,
                              const ModelOutput& output, const QString& whole, qint64 generation,
                              std::chrono::milliseconds started);
    void modelStepEnded(const QString& label, std::chrono::milliseconds started) const;
    void startReuseResolve(const QString& whole, const ModelOutput& output,
                           const ParseRequest& request, qint64 generation);
    void prewarmWhenAvailable();

    [[nodiscard]] double schedulerSeconds() const;

    InputKeys::Surface surface_;
    Services services_;

    QString text_;
    PastedLines pastedLines_;
    qint64 cursor_ = 0;
    bool isComposing_ = false;
    std::optional<InputPreview> preview_;
    qint64 previewRevision_ = 0;
    bool isPreviewHidden_ = false;
    bool isSaving_ = false;
    std::optional<QString> savingText_;
    std::optional<InputSave::ResultLine> resultLine_;
    qint64 resultToken_ = 0;
    std::optional<QString> saveFailure_;
    std::optional<HashtagCompletion::State> completion_;
    InputKeys::TabStop tabStop_ = InputKeys::TabStop::input;
    QString greeting_;
    qint64 inputFocusToken_ = 0;
    bool userEdited_ = false;
    bool modelAvailable_ = false;
    bool isWaitingForModel_ = false;
    bool isAnalyzing_ = false;
    AnalysisIndicator analysis_;
    ScheduledAction analysisTimer_;
    PreviewMotionTracker::Motions rowMotions_;
    PreviewMotionTracker motionTracker_;
    std::vector<PreviewRowKind> highlightedRows_;
    qint64 highlightToken_ = 0;
    bool isFreeAdd_ = false;
    bool forcedSearch_ = false;
    SearchRun searchRun_;
    RowEditor rowEditor_;
    std::optional<std::pair<std::optional<SearchState>, std::optional<ParsedInput>>> freeAddReturn_;
    std::shared_ptr<ModelStep> modelTask_;
    bool forcedAdd_ = false;
    std::optional<LastModel> lastModel_;
    qint64 generation_ = 0;
    std::optional<QString> parsedText_;
    std::optional<ParsedInput> result_;
    QFuture<void> pendingParse_;  // the latest reading, until it has been taken in

    QThreadPool pool_;  // readings and resolves; several may run at once
};

}  // namespace velmoran

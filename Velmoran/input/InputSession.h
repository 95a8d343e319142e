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
#include "input/InputKeys.h"
#include "input/InputParser.h"
#include "input/InputPreview.h"
#include "input/InputSave.h"
#include "input/KeyTextFieldKey.h"
#include "input/ModelCall.h"
#include "input/ParsedInput.h"
#include "input/PreviewMotion.h"
#include "input/SearchPresentation.h"
#include "input/SearchRunner.h"
#include "input/SegmentModel.h"
#include "input/SummaryModel.h"

namespace velmoran {

class InputSession final : public QObject {
    Q_OBJECT

public:
    // What every reading is made against, built afresh at each call.
    struct Environment {
        QDateTime now;
        Calendar calendar;
        std::vector<CalendarInfo> calendars;
        CalendarAuthorization authorization = CalendarAuthorization::notDetermined;
        QSet<QString> hiddenCalendarIDs;  // only searches use them
        std::int64_t defaultDurationMinutes = 0;
        std::int64_t defaultFreeMinutes = 0;
    };
    // The request of one reading of a line against `environment`.
    [[nodiscard]] static ParseRequest parseRequest(const Environment& environment,
                                                   ParseScope scope);

    // The shown search answer.
    struct SearchState {
        struct Loading {
            bool operator==(const Loading&) const = default;
        };
        struct Failed {
            bool operator==(const Failed&) const = default;
        };
        using Phase = std::variant<SearchPresentation, Loading, Failed>;

        struct SummaryNone {
            bool operator==(const SummaryNone&) const = default;
        };
        struct SummaryWaiting {
            bool operator==(const SummaryWaiting&) const = default;
        };
        using Summary = std::variant<QString, SummaryNone, SummaryWaiting>;

        Phase phase{Loading{}};
        std::optional<QString> selection;
        Summary summary{SummaryNone{}};

        bool operator==(const SearchState&) const = default;
    };

    // The times and notes before a time-piece edit began.
    struct TimeSnapshot {
        EventTimes times;
        std::vector<InputAssumption> assumptions;
        bool operator==(const TimeSnapshot&) const = default;
    };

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

    // The events of a search window, in the store's order, or why they could not be read.
    using EventFetch = std::function<QFuture<platform::StoreResult<std::vector<CalendarEvent>>>(
        const DateInterval&)>;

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
    static constexpr std::chrono::milliseconds summaryTimeLimit{4000};

    InputSession(InputKeys::Surface surface, Services services, QObject* parent = nullptr);
    ~InputSession() override;

    // ---- observed state ----

    /// The line in the input field.
    Q_PROPERTY(QString text READ text NOTIFY inputTextChanged)
    /// Further lines kept from a multi-line paste, shown as a chip beside the field.
    Q_PROPERTY(QStringList pastedRest READ pastedRest NOTIFY pastedRestChanged)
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
    /// Incremented to ask the view to focus the open row editor.
    Q_PROPERTY(qint64 editFocusToken READ editFocusToken NOTIFY editFocusTokenChanged)
    /// The text of the open row editor.
    Q_PROPERTY(QString editText READ editText NOTIFY editTextChanged)
    /// The last commit of the row editor failed.
    Q_PROPERTY(bool editFailed READ editFailed NOTIFY editFailedChanged)
    /// Index of the highlighted calendar while the calendar row is edited.
    Q_PROPERTY(qint64 calendarChoice READ calendarChoice NOTIFY calendarChoiceChanged)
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
    [[nodiscard]] const QStringList& pastedRest() const { return pastedRest_; }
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
    [[nodiscard]] std::optional<PreviewRowKind> editing() const { return editing_; }
    [[nodiscard]] const std::optional<TimePieceEditor>& timePieces() const { return timePieces_; }
    [[nodiscard]] InputKeys::TabStop tabStop() const { return tabStop_; }
    [[nodiscard]] const QString& greeting() const { return greeting_; }
    [[nodiscard]] qint64 inputFocusToken() const { return inputFocusToken_; }
    [[nodiscard]] qint64 editFocusToken() const { return editFocusToken_; }
    [[nodiscard]] const QString& editText() const { return editText_; }
    [[nodiscard]] const std::optional<qint64>& editCursor() const { return editCursor_; }
    [[nodiscard]] bool editFailed() const { return editFailed_; }
    [[nodiscard]] const std::vector<CalendarInfo>& calendarChoices() const {
        return calendarChoices_;
    }
    [[nodiscard]] qint64 calendarChoice() const { return calendarChoice_; }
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
    [[nodiscard]] const std::optional<SearchState>& search() const { return search_; }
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
    // Nothing: paste as usual; a text: insert it in place of the pasted text.
    std::optional<QString> handlePaste(const QString& pasted);
    void clearPastedLines();
    // The caret moved in the field without an edit.
    void setCursor(qint64 cursor);
    // Shows again a preview that Escape hid.
    void unhidePreview();
    // The preview to show, if any.
    [[nodiscard]] std::optional<InputPreview> visiblePreview() const;
    [[nodiscard]] bool previewSuppressed() const;
    [[nodiscard]] std::optional<EventTimes> timePieceTimes() const;
    [[nodiscard]] bool isEditingTimeNumber() const;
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
    // Puts back the times and notes a time row had when it was opened.
    void revertTimeEdit();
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
    // Moves the selection by one row up (-1) or down (+1), stopping at either end.
    void moveSearchSelection(int delta);
    void selectSearchRow(const QString& id);
    // Selects the row (the selected one when none is given) and uses it: an event row shows
    // its event, a free row starts adding an event in its slot.
    void activateSearchRow(const std::optional<QString>& id = std::nullopt);
    [[nodiscard]] std::optional<CalendarEvent> selectedSearchEvent() const;
    // Hands the selected event row of the shown answer to `onOpenEvent`; whether there was one.
    bool openSelectedSearchResult();
    // Turns the line into an untitled add of the slot, keeping the answer to go back to.
    void startFreeAdd(const SearchAnswer::FreeSlot& slot);
    // Brings back the answer, its selection and summary as they were before the free add.
    void returnFromFreeAdd();

    // "2025-05-09T14:05".
    [[nodiscard]] static QString wallTimeText(const WallTime& time);
    // "2025-05-09 18:00-24:00": an end at midnight of a later day is 24:00.
    [[nodiscard]] static QString freeSlotText(const SearchAnswer::FreeSlot& slot);
    // The journal line of a shown answer.
    [[nodiscard]] static JournalLine searchJournalRecord(const SearchAnswer& answer,
                                                         const QString& surface);
    // The row to select when `presentation` replaces what `state` shows: the same row, else
    // the row now standing where it stood (or the last), else the first selection of its own.
    [[nodiscard]] static std::optional<QString> carriedSelection(
        const std::optional<SearchState>& state, const SearchPresentation& presentation);

    // ---- row editing ----

    // Opens the editor of the preview row of `kind`, when the preview of an add has one.
    void beginRowEdit(PreviewRowKind kind);
    // A click on a row (or on a piece of the time row): commits the open row, opens this one.
    QFuture<void> openRowEdit(PreviewRowKind kind,
                              std::optional<DetailTimePart> part = std::nullopt,
                              std::optional<TimePiece> piece = std::nullopt);
    // True: taken over (or nothing to take) and closed; false: the editor stays open.
    QFuture<bool> commitRowEdit();
    // Commits the open row, and closes it without taking anything when the commit fails.
    QFuture<void> closeRowEdit();
    void setEditText(const QString& text);
    // The core's reading of a row text; none when it fails.
    QFuture<std::optional<ParsedInput>> parseRowText(const QString& text, const ParseScope& scope);
    // Moves the event one day later (Up) or earlier while a row is open.
    void stepEditedDate(bool later);

    // ---- time pieces of the time row ----

    // Puts edited times into the held reading; unchanged times change nothing.
    void applyEditedTimes(const EventTimes& times);
    // The digits typed into a piece take effect.
    void commitTimePieces();
    // The piece field's text input.
    void insertPieceText(const QString& text);
    // Up (+1) or Down (-1) on the active piece; false when no pieces or times are open.
    bool stepTimePiece(int direction);
    // Return: applies the typed digits and closes the row.
    void finishTimePieces();
    // True when the session took the key.
    bool handlePieceKey(TimePieceField::Key key);
    // The all-day switch beside the pieces; only switching it on acts.
    void setAllDay(bool on);

    // ---- row editing sets these ----

    void setEditing(std::optional<PreviewRowKind> editing);
    void setCalendarChoices(std::vector<CalendarInfo> choices);
    void setTimePieces(std::optional<TimePieceEditor> pieces);
    void setUserEdited(bool edited);

    // ---- inside the session ----

    // Reads the field text again.
    void analyze();
    void applyParsed(std::optional<Environment> environment, PreviewMotionTracker::Cause cause);
    void routeParsed(const Environment& environment, bool keepShown);
    // Answers the question from the calendars: loading first, unless `keepShown` keeps the
    // shown answer on screen until the new one replaces it.
    void startSearch(const SearchQuery& query, const Environment& environment, bool keepShown);
    void applyModelResult(const ParsedInput& reading);
    void cancelSummary();

    // Whether the change from `before` to `after` leaves most characters as they were
    // (counted in user-perceived characters).
    static bool isSmallEdit(const QString& before, const QString& after);

Q_SIGNALS:
    void inputTextChanged();
    void pastedRestChanged();
    void cursorChanged();
    void isComposingChanged();
    void previewChanged();
    void isPreviewHiddenChanged();
    void isSavingChanged();
    void resultLineChanged();
    void resultTokenChanged();
    void saveFailureChanged();
    void completionChanged();
    void editingChanged();
    void timePiecesChanged();
    void tabStopChanged();
    void greetingChanged();
    void inputFocusTokenChanged();
    void editFocusTokenChanged();
    void editTextChanged();
    void editFailedChanged();
    void editCursorChanged();
    void calendarChoicesChanged();
    void calendarChoiceChanged();
    void userEditedChanged();
    void modelAvailableChanged();
    void isWaitingForModelChanged();
    void isAnalyzingChanged();
    void rowMotionsChanged();
    void highlightedRowsChanged();
    void highlightTokenChanged();
    void searchChanged();
    void isFreeAddChanged();
    void forcedSearchChanged();
    void forcedAddChanged();

private:
    // The running model step; the session calls it off when the text moves on.
    struct ModelStep {
        bool cancelled = false;
        ModelCall call;
    };
    // The running summary: its cancellation is looked at when the model's answer comes back.
    struct SummaryTask {
        Cancellation cancellation;
        ModelCall call;
    };
    // What a search run carries from its start to its answer.
    struct SearchRun {
        SearchQuery query;
        DateInterval window;
        ParseRequest request;
        Environment environment;
        QStringList hiddenCalendarIDs;  // sorted
        qint64 generation = 0;
        std::optional<SearchState> previous;  // the answer kept on screen meanwhile
        Cancellation task;
        std::shared_ptr<QPromise<void>> done;  // ends the search task's future
    };

    // The running search: its cancellation, and its end however it ended.
    struct SearchTask {
        Cancellation cancellation;
        QFuture<void> done;
    };

    // A started promise that finishes when its last holder lets go, so that whoever awaits
    // its future goes on however the work ended.
    static std::shared_ptr<QPromise<void>> endingPromise();

    void setPastedLines(const QStringList& lines);
    void setTabStop(InputKeys::TabStop stop);
    void setEditCursor(std::optional<qint64> cursor);
    QFuture<void> submitAfterReading(qint64 revision, bool shownAtStart);
    void save();
    // The held add reading and the rows' edit steps.
    [[nodiscard]] const ParsedEvent* heldEvent() const;
    bool takeRowEdit(PreviewRowKind row, ParsedEvent event,
                     const std::vector<InputAssumption>& held,
                     const std::optional<std::vector<InputAssumption>>& replacements);
    bool failRowEdit();
    bool takeParsedRow(PreviewRowKind row, const QString& text,
                       const std::optional<ParsedInput>& parsed, ParsedEvent event,
                       const std::vector<InputAssumption>& held, qint64 generation);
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
    void setSearch(std::optional<SearchState> search);
    void runSearch(const std::shared_ptr<const SearchRun>& run,
                   const platform::StoreResult<std::vector<CalendarEvent>>& fetched);
    void finishSearch(const SearchRun& run, const Result<SearchAnswer, CoreError>& outcome);
    void showAnswer(const SearchRun& run, const SearchAnswer& answer);
    void requestSummary(const SearchPresentation& presentation, qint64 generation);
    void summaryFinished(const Cancellation& cancellation, const ModelResult<QString>& result,
                         qint64 generation, std::chrono::milliseconds latency);
    static void logSummaryResult(const QString& word, std::chrono::milliseconds latency);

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

    // Runs `work` on the session's worker threads and `then` with its result on the main
    // thread; `then` never runs once the session is gone.
    template <typename Work, typename Then>
    void offMainThread(Work work, Then then);

    [[nodiscard]] double schedulerSeconds() const;

    InputKeys::Surface surface_;
    Services services_;

    QString text_;
    QStringList pastedRest_;
    std::optional<QString> pastePreviousText_;
    bool pastePending_ = false;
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
    std::optional<PreviewRowKind> editing_;
    std::optional<TimePieceEditor> timePieces_;
    std::optional<TimeSnapshot> timeSnapshot_;
    InputKeys::TabStop tabStop_ = InputKeys::TabStop::input;
    QString greeting_;
    qint64 inputFocusToken_ = 0;
    qint64 editFocusToken_ = 0;
    QString editText_;
    std::optional<qint64> editCursor_;
    bool editFailed_ = false;
    std::vector<CalendarInfo> calendarChoices_;
    qint64 calendarChoice_ = 0;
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
    std::optional<SearchState> search_;
    bool isFreeAdd_ = false;
    bool forcedSearch_ = false;
    qint64 searchGeneration_ = 0;
    std::optional<SearchTask> searchTask_;
    std::optional<SummaryTask> summaryTask_;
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

template <typename Work, typename Then>
void InputSession::offMainThread(Work work, Then then) {
    pool_.start([this, work, then] {
        auto result = work();
        // Queued to this object: dropped when the session is gone by then.
        QMetaObject::invokeMethod(
            this, [then, result] { then(result); }, Qt::QueuedConnection);
    });
}

}  // namespace velmoran

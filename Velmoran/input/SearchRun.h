// The answer to a question typed into the input: the events of the asked window fetched, the
// core's search over them off the main thread, the answer's presentation and its model
// summary, the selection among its rows, and the journal line of each shown answer.
//
// Searches and summaries carry a generation of their own: each new search or cancel moves it
// on, and whatever comes back for an older one is dropped. The events converted for the core
// are kept and used again until the fetched events, the calendars or the zone change.
// Main thread only.
//
//     run.start(query, environment, false)   // loading, then the answer
//     run.moveSelection(+1)                  // the next row
#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "calendar/Cancellation.h"
#include "calendar/DateInterval.h"
#include "calendarstore/StoreError.h"
#include "foundation/Announcer.h"
#include "foundation/Journal.h"
#include "foundation/Scheduler.h"
#include "input/InputEnvironment.h"
#include "input/InputKeys.h"
#include "input/ModelCall.h"
#include "input/SearchPresentation.h"
#include "input/SearchRunner.h"
#include "input/SummaryModel.h"

namespace velmoran {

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

class SearchRun final : public QObject {
    Q_OBJECT

public:
    // The events of a search window, in the store's order, or why they could not be read.
    using EventFetch =
        std::function<QFuture<platform::StoreResult<SharedEvents>>(const DateInterval&)>;

    // What the run is handed by its session and keeps.
    struct Context {
        InputKeys::Surface surface = InputKeys::Surface::panel;
        std::shared_ptr<const SearchRunner> runner;
        EventFetch fetchEvents;
        std::function<SummaryModel*()> summaryModel;
        // The question a summary answers: the model's text of the reading, else the line.
        std::function<QString()> question;
        const Journal* journal = nullptr;  // the session's, set after creation
        Scheduler* scheduler = nullptr;
        Announcer* announcer = nullptr;
    };

    static constexpr std::chrono::milliseconds summaryTimeLimit{4000};

    explicit SearchRun(Context context, QObject* parent = nullptr);
    ~SearchRun() override;

    [[nodiscard]] const std::optional<SearchState>& state() const { return state_; }
    [[nodiscard]] bool failed() const;
    // Ends when the running search has ended, however it ended; ready when none runs.
    [[nodiscard]] QFuture<void> done() const;

    // Answers the question from the calendars: loading first, unless `keepShown` keeps the
    // shown answer on screen until the new one replaces it.
    void start(const SearchQuery& query, const InputEnvironment& environment, bool keepShown);
    // Calls off the running search and summary; what they bring back is dropped.
    void cancel();
    // Calls everything off and shows no answer.
    void clear();
    // Shows `state` as it was kept (the way back from a free add).
    void restore(std::optional<SearchState> state);

    // Moves the selection by one row up (-1) or down (+1), stopping at either end.
    void moveSelection(int delta);
    void select(const QString& id);
    // Selects the row (the selected one when none is given) and gives it to be used.
    std::optional<SearchPresentation::Item> activate(const std::optional<QString>& id);
    [[nodiscard]] std::optional<CalendarEvent> selectedEvent() const;

    // "2025-05-09T14:05".
    [[nodiscard]] static QString wallTimeText(const WallTime& time);
    // "2025-05-09 18:00-24:00": an end at midnight of a later day is 24:00.
    [[nodiscard]] static QString freeSlotText(const SearchAnswer::FreeSlot& slot);
    // The journal line of a shown answer.
    [[nodiscard]] static JournalLine journalRecord(const SearchAnswer& answer,
                                                   const QString& surface);
    // The row to select when `presentation` replaces what `state` shows: the same row, else
    // the row now standing where it stood (or the last), else the first selection of its own.
    [[nodiscard]] static std::optional<QString> carriedSelection(
        const std::optional<SearchState>& state, const SearchPresentation& presentation);

Q_SIGNALS:
    void stateChanged();

private:
    // What a search carries from its start to its answer.
    struct Started {
        SearchQuery query;
        ParseRequest request;
        InputEnvironment environment;
        QStringList hiddenCalendarIDs;  // sorted
        qint64 generation = 0;
        std::optional<SearchState> previous;  // the answer kept on screen meanwhile
        Cancellation task;
        std::shared_ptr<QPromise<void>> done;  // ends the search task's future
    };
    // The running search: its cancellation, and its end however it ended.
    struct Task {
        Cancellation cancellation;
        QFuture<void> done;
    };
    // The running summary: its cancellation is looked at when the model's answer comes back.
    struct SummaryTask {
        Cancellation cancellation;
        ModelCall call;
    };
    using Prepared = std::shared_ptr<const CoreBridge::SearchEvents>;

    void setState(std::optional<SearchState> state);
    // The shown answer's selection, while an answer is shown.
    void setSelection(const QString& id);
    void journal(const JournalLine& line) const;
    [[nodiscard]] bool isCurrent(const Started& run) const;
    void run(const std::shared_ptr<const Started>& run,
             const platform::StoreResult<SharedEvents>& fetched);
    void finish(const Started& run, const Result<SearchAnswer, CoreError>& outcome);
    void show(const Started& run, const SearchAnswer& answer);
    void requestSummary(const SearchPresentation& presentation, qint64 generation);
    void summaryFinished(const Cancellation& cancellation, const ModelResult<QString>& result,
                         qint64 generation, std::chrono::milliseconds latency);
    static void logSummaryResult(const QString& word, std::chrono::milliseconds latency);

    Context context_;
    std::optional<SearchState> state_;
    qint64 generation_ = 0;
    std::optional<Task> task_;
    std::optional<SummaryTask> summaryTask_;
    Prepared prepared_;  // the last search's events, as the core reads them
    QThreadPool pool_;
};

}  // namespace velmoran

/*
 * Carries a typed search from the question to the shown answer. start asks for the events, run
 * passes them to a pool thread for conversion and the core's search, and finish drops an outdated
 * outcome or lets show put it on screen, which may then ask the model for a summary. Late results
 * are judged by the generation they were started under and by their cancellation. What is shown
 * lives in state_, and each search also ends a promise that done() lets others wait on.
 */
#include "input/SearchRun.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "input/OffMainThread.h"

namespace velmoran {
namespace {

// Null stands for nothing shown, loading and failed alike, so callers need one test for all three.
// The pointer leads into `state` and holds only until that state is replaced.
const SearchPresentation* readyPresentation(const std::optional<SearchState>& state) {
    return state ? std::get_if<SearchPresentation>(&state->phase) : nullptr;
}

// The summary of the shown answer may stay when the new answer would be summed up from the
// same lines under the same header.
std::optional<QString> keptSummary(const std::optional<SearchState>& previous,
                                   const SearchPresentation& next) {
    const SearchPresentation* old = readyPresentation(previous);
    // Only a finished text can be kept. A summary still waiting gives null here, as start has
    // already called off the model call behind it.
    const auto* text = previous ? std::get_if<QString>(&previous->summary) : nullptr;
    if (!old || !text) return std::nullopt;
    if (old->summaryLines != next.summaryLines || old->headline() != next.headline())
        return std::nullopt;
    return *text;
}

}  // namespace

SearchRun::SearchRun(Context context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

SearchRun::~SearchRun() {
    // A search still running posts its answer to this object; wait for it first.
    pool_.waitForDone();
}

bool SearchRun::failed() const {
    return state_ && std::holds_alternative<SearchState::Failed>(state_->phase);
}

// task_ stays set after its search has ended; its future is finished by then, so a waiter goes on
// at once.
QFuture<void> SearchRun::done() const { return task_ ? task_->done : QtFuture::makeReadyFuture(); }

void SearchRun::setState(std::optional<SearchState> state) {
    assignIfChanged(this, state_, std::move(state), &SearchRun::stateChanged);
}

void SearchRun::journal(const JournalLine& line) const {
    // Two things are checked: the pointer to the session's journal, and the journal behind it. The
    // line is dropped if either is unset.
    if (context_.journal && *context_.journal) (*context_.journal)(line);
}

// ---- running a search ----

void SearchRun::start(const SearchQuery& query, const InputEnvironment& environment,
                      bool keepShown) {
    // This comes first because it moves generation_ on. The run below takes the new number, which
    // no earlier search or summary carries.
    cancel();
    auto run = std::make_shared<Started>();
    run->query = query;
    run->generation = generation_;
    // A refresh keeps the shown answer on screen until the new one replaces it.
    run->previous = keepShown ? state_ : std::nullopt;
    // `previous` is also empty when nothing was shown, so a refresh without an earlier answer goes
    // through loading too.
    if (!run->previous) setState(SearchState{});
    run->request = parseRequest(environment, ParseScope{});
    run->environment = environment;
    // Sorting gives the core the same list for the same hidden calendars, whatever order the
    // environment holds them in.
    run->hiddenCalendarIDs =
        QStringList(environment.hiddenCalendarIDs.cbegin(), environment.hiddenCalendarIDs.cend());
    run->hiddenCalendarIDs.sort();
    run->done = endingPromise();
    task_ = Task{run->task, run->done->future()};
    // With `this` as context both continuations run in this object's thread. They hold the run
    // through a shared pointer, so it outlives the reset of task_ in cancel.
    context_.fetchEvents(context_.runner->fetchInterval(query, environment.calendar))
        .then(this,
              [this, run](const platform::StoreResult<SharedEvents>& fetched) {
                  this->run(run, fetched);
              })
        .onCanceled(this, [this, run] {
            // A cancelled fetch skips the continuation above. Turning it into a store error sends
            // it through run and finish, which end the promise; otherwise a waiter on done() would
            // be left hanging.
            this->run(run, platform::StoreError{QStringLiteral("cancelled"), 0});
        });
}

bool SearchRun::isCurrent(const Started& run) const {
    // cancel moves the generation on and cancels the task, and either sign is enough to outdate a
    // run.
    return run.generation == generation_ && !run.task.isCancelled();
}

void SearchRun::run(const std::shared_ptr<const Started>& run,
                    const platform::StoreResult<SharedEvents>& fetched) {
    if (!fetched.ok()) {
        // No check for an outdated run is needed before this, as finish makes its own: a late
        // fetch error ends the promise without showing a failure.
        finish(*run, CoreError{std::nullopt, fetched.error().text()});
        return;
    }
    // An outdated search needs no core run; its answer would be dropped.
    if (!isCurrent(*run)) {
        run->done->finish();
        return;
    }
    // The work on the pool thread uses only what is captured here and touches no member of this
    // object. `cached` shares ownership of the old conversion, so replacing prepared_ cannot take
    // it away in the middle of a search.
    offMainThread(
        pool_, this,
        [runner = context_.runner, run, events = fetched.value(), cached = prepared_] {
            const InputEnvironment& environment = run->environment;
            // The events are converted again only when the schedule (or its zone) changed, and
            // then only those new or changed since.
            const Prepared prepared =
                cached && cached->madeFrom(events, environment.calendars, environment.calendar)
                    ? cached
                    : CoreBridge::searchEvents(events, environment.calendars, environment.calendar,
                                               cached.get());
            return std::pair(prepared, runner->search(run->query, *prepared, run->hiddenCalendarIDs,
                                                      run->request));
        },
        [this, run](const std::pair<Prepared, Result<SearchAnswer, CoreError>>& outcome) {
            // Stored before finish decides whether the answer still counts, so even a dropped
            // search leaves its converted events for the next one.
            prepared_ = outcome.first;
            finish(*run, outcome.second);
        });
}

void SearchRun::finish(const Started& run, const Result<SearchAnswer, CoreError>& outcome) {
    if (!isCurrent(run)) {
        run.done->finish();
        return;
    }
    if (!outcome.ok()) {
        Log::input().error(QStringLiteral("search failed kind=%1").arg(outcome.error().kind()));
        // A failure also replaces an answer kept on screen by a refresh, along with its selection
        // and summary.
        setState(SearchState{SearchState::Failed{}, std::nullopt, SearchState::SummaryNone{}});
    } else {
        show(run, outcome.value());
    }
    // The promise ends after the state is set, so whoever waits on done() finds the outcome in
    // state().
    run.done->finish();
}

void SearchRun::show(const Started& run, const SearchAnswer& answer) {
    const InputEnvironment& environment = run.environment;
    SearchPresentation presentation =
        SearchPresentation::make(answer, environment.calendars, environment.calendar,
                                 environment.now, environment.hiddenCalendarIDs);
    // The selection and the kept summary are both worked out from `presentation` before it is
    // moved into the new state.
    std::optional<QString> selection = carriedSelection(run.previous, presentation);
    // A kept summary saves a new model call, and the answer goes from old to new without a waiting
    // phase in between. The answer is journalled all the same.
    if (std::optional<QString> kept = keptSummary(run.previous, presentation)) {
        setState(SearchState{std::move(presentation), std::move(selection), std::move(*kept)});
        journal(journalRecord(answer, rawValue(context_.surface)));
        return;
    }
    const SearchQuery::Kind kind = presentation.kind;
    const qsizetype rows = presentation.rowIDs().size();
    // Copied here, not moved, because requestSummary still reads it below.
    setState(SearchState{presentation, std::move(selection), SearchState::SummaryNone{}});
    journal(journalRecord(answer, rawValue(context_.surface)));
    Log::input().log(QStringLiteral("search shown kind=%1 rows=%2").arg(rawValue(kind)).arg(rows));
    requestSummary(presentation, run.generation);
}

void SearchRun::cancel() {
    // The journal line has to come before summaryTask_ is reset. The waiting phase is tested as
    // well because summaryTask_ stays set after its result has come in, and a finished summary is
    // not a cancelled one.
    if (state_ && std::holds_alternative<SearchState::SummaryWaiting>(state_->summary) &&
        summaryTask_) {
        journal({{QStringLiteral("t"), QStringLiteral("model.summary.cancel")},
                 {QStringLiteral("surface"), rawValue(context_.surface)},
                 {QStringLiteral("reason"), QStringLiteral("inputChanged")}});
    }
    // The number moves on even when nothing runs. state_ is left alone; clear and start decide
    // what is shown next.
    ++generation_;
    if (task_) task_->cancellation.cancel();
    task_.reset();
    if (summaryTask_) {
        summaryTask_->cancellation.cancel();
        summaryTask_->call.cancel();
    }
    summaryTask_.reset();
}

void SearchRun::clear() {
    cancel();
    setState(std::nullopt);
}

void SearchRun::restore(std::optional<SearchState> state) { setState(std::move(state)); }

// ---- the summary ----

void SearchRun::requestSummary(const SearchPresentation& presentation, qint64 generation) {
    if (!presentation.callsSummary) return;
    SummaryModel* model = context_.summaryModel ? context_.summaryModel() : nullptr;
    // Without an available model the summary stays at the SummaryNone that show has set, and no
    // call is journalled.
    if (!model || !model->modelAvailability().isAvailable()) return;
    const QString prompt = SearchPresentation::summaryPrompt(
        context_.question(), presentation.headline(), presentation.summaryLines);
    if (state_) {
        SearchState waiting = *state_;
        waiting.summary = SearchState::SummaryWaiting{};
        setState(std::move(waiting));
    }
    journal({{QStringLiteral("t"), QStringLiteral("model.summary.call")},
             {QStringLiteral("surface"), rawValue(context_.surface)},
             {QStringLiteral("lines"), QString::number(presentation.summaryLines.size())}});
    SummaryTask task;
    Scheduler* scheduler = context_.scheduler;
    const std::chrono::milliseconds started = scheduler->now();
    // The callback may come after this object is gone, hence the QPointer. The result is queued on
    // the application object, not on this one, so that it is still logged in that case.
    task.call = summarizeSearch(
        *model, prompt, summaryTimeLimit, *scheduler,
        [self = QPointer<SearchRun>(this), cancellation = task.cancellation, generation, started,
         scheduler](ModelResult<QString> result) {
            // Measured before the hop to the main loop, so time spent in its queue is not counted
            // as the model's.
            const auto latency = scheduler->now() - started;
            // Taken up on a later turn of the main loop, as a resumed task is: the line may
            // have changed in between.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, cancellation, generation, latency, result = std::move(result)] {
                    if (self) {
                        self->summaryFinished(cancellation, result, generation, latency);
                    } else {
                        logSummaryResult(
                            result.ok() ? QStringLiteral("discardedStale") : result.error().kind,
                            latency);
                    }
                },
                Qt::QueuedConnection);
        });
    // The queued hop above also means that summaryFinished cannot run before this line, even if
    // the model answers during the call itself.
    summaryTask_ = std::move(task);
}

void SearchRun::summaryFinished(const Cancellation& cancellation,
                                const ModelResult<QString>& result, qint64 generation,
                                std::chrono::milliseconds latency) {
    const bool current = generation_ == generation;
    // Changes the summary within a copy of the present state, so a selection moved while the model
    // was working is kept.
    const auto setSummary = [this](SearchState::Summary summary) {
        if (!state_) return;
        SearchState next = *state_;
        next.summary = std::move(summary);
        setState(std::move(next));
    };
    QString word = QStringLiteral("ok");
    if (!result.ok()) {
        // A failure is applied by generation alone; cancellation plays no part.
        word = result.error().kind;
        // An outdated failure changes nothing on screen, yet is logged under its own kind and not
        // as discardedStale.
        if (current) {
            setSummary(SearchState::SummaryNone{});
            if (word == QLatin1String("timeout")) {
                journal({{QStringLiteral("t"), QStringLiteral("model.summary.cancel")},
                         {QStringLiteral("surface"), rawValue(context_.surface)},
                         {QStringLiteral("reason"), QStringLiteral("timeout")}});
            }
        }
    } else if (cancellation.isCancelled() || !current) {
        word = QStringLiteral("discardedStale");
    } else if (result.value().isEmpty()) {
        // An empty text counts as no summary: the waiting mark goes, and nothing is announced.
        word = QStringLiteral("empty");
        setSummary(SearchState::SummaryNone{});
    } else {
        setSummary(result.value());
        context_.announcer->announce(result.value(), AnnouncementPriority::medium);
    }
    logSummaryResult(word, latency);
}

void SearchRun::logSummaryResult(const QString& word, std::chrono::milliseconds latency) {
    Log::input().log(
        QStringLiteral("summary result=%1 latencyMs=%2").arg(word).arg(latency.count()));
}

// ---- the selection ----

void SearchRun::moveSelection(int delta) {
    const SearchPresentation* presentation = readyPresentation(state_);
    if (!presentation) return;
    const QStringList ids = presentation->rowIDs();
    if (ids.isEmpty()) return;
    const qsizetype at = state_->selection ? ids.indexOf(*state_->selection) : -1;
    // With five rows and index 3 selected, +1 gives 4 and a further +1 stays at 4. Without a
    // selection, or when its row is gone, either direction goes to the first row.
    const qsizetype next = at < 0 ? 0 : std::clamp(at + delta, qsizetype{0}, ids.size() - 1);
    setSelection(ids[next]);
}

void SearchRun::select(const QString& id) {
    const SearchPresentation* presentation = readyPresentation(state_);
    if (!presentation || !presentation->hasRow(id)) return;
    setSelection(id);
}

// A move of the selection leaves the answer as it is: neither copied nor compared.
void SearchRun::setSelection(const QString& id) {
    // state_ is used unchecked: moveSelection and select come here only once readyPresentation has
    // found an answer.
    if (state_->selection == id) return;
    state_->selection = id;
    Q_EMIT stateChanged();
}

std::optional<CalendarEvent> SearchRun::selectedEvent() const {
    const SearchPresentation* presentation = readyPresentation(state_);
    if (!presentation || !state_->selection) return std::nullopt;
    for (const SearchPresentation::Item& item : presentation->items) {
        // Only event rows are looked at, so a selected free-time row gives no event.
        const auto* row = std::get_if<SearchPresentation::EventRow>(&item);
        if (row && row->id == *state_->selection) return row->event;
    }
    return std::nullopt;
}

std::optional<SearchPresentation::Item> SearchRun::activate(const std::optional<QString>& id) {
    if (!readyPresentation(state_)) return std::nullopt;
    const std::optional<QString> rowID = id ? id : state_->selection;
    if (!rowID) return std::nullopt;
    SearchState selected = *state_;
    selected.selection = rowID;
    setState(std::move(selected));
    // The presentation is fetched anew, as setState may have replaced the one an earlier pointer
    // led to.
    for (const SearchPresentation::Item& item : readyPresentation(state_)->items) {
        const auto* free = std::get_if<SearchPresentation::FreeRow>(&item);
        const auto* row = std::get_if<SearchPresentation::EventRow>(&item);
        if ((free && free->id == *rowID) || (row && row->id == *rowID)) return item;
    }
    return std::nullopt;
}

std::optional<QString> SearchRun::carriedSelection(const std::optional<SearchState>& state,
                                                   const SearchPresentation& presentation) {
    if (!state || !state->selection) return presentation.initialSelection;
    const QStringList ids = presentation.rowIDs();
    if (ids.contains(*state->selection)) return state->selection;
    // Without this, the last index below would be -1.
    if (ids.isEmpty()) return std::nullopt;
    qsizetype position = 0;
    if (const SearchPresentation* shown = readyPresentation(state)) {
        // A selection not found among the old rows gives -1, which is raised to 0, the first row.
        position = std::max(qsizetype{0}, shown->rowIDs().indexOf(*state->selection));
    }
    // If index 2 of five rows was selected and the new answer has two rows, min(2, 1) selects
    // index 1, the last.
    return ids[std::min(position, ids.size() - 1)];
}

}  // namespace velmoran

// The session's search road: fetching the asked window, the core's search off the main
// thread, the answer's presentation and its model summary, the selection among its rows, the
// add of a free slot and the way back, and the journal line of each shown answer.
#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using SearchState = InputSession::SearchState;

const SearchPresentation* readyPresentation(const std::optional<SearchState>& state) {
    return state ? std::get_if<SearchPresentation>(&state->phase) : nullptr;
}

// The summary of the shown answer may stay when the new answer would be summed up from the
// same lines under the same header.
std::optional<QString> keptSummary(const std::optional<SearchState>& previous,
                                   const SearchPresentation& next) {
    const SearchPresentation* old = readyPresentation(previous);
    const auto* text = previous ? std::get_if<QString>(&previous->summary) : nullptr;
    if (!old || !text) return std::nullopt;
    if (old->summaryLines != next.summaryLines || old->headline() != next.headline())
        return std::nullopt;
    return *text;
}

}  // namespace

// ---- running a search ----

void InputSession::setSearch(std::optional<SearchState> search) {
    assignIfChanged(this, search_, std::move(search), &InputSession::searchChanged);
}

void InputSession::startSearch(const SearchQuery& query, const Environment& environment,
                               bool keepShown) {
    cancelSummary();
    auto run = std::make_shared<SearchRun>();
    run->query = query;
    run->generation = searchGeneration_;
    // A refresh keeps the shown answer on screen until the new one replaces it.
    run->previous = keepShown ? search_ : std::nullopt;
    if (!run->previous) setSearch(SearchState{});
    run->request = parseRequest(environment, ParseScope{});
    run->environment = environment;
    run->hiddenCalendarIDs =
        QStringList(environment.hiddenCalendarIDs.cbegin(), environment.hiddenCalendarIDs.cend());
    run->hiddenCalendarIDs.sort();
    run->window = services_.searchRunner->fetchInterval(query, environment.calendar);
    run->done = endingPromise();
    searchTask_ = SearchTask{run->task, run->done->future()};
    services_.fetchEvents(run->window)
        .then(this,
              [this, run](const platform::StoreResult<std::vector<CalendarEvent>>& fetched) {
                  runSearch(run, fetched);
              })
        .onCanceled(this, [this, run] {
            runSearch(run, platform::StoreError{QStringLiteral("cancelled"), 0});
        });
}

void InputSession::runSearch(const std::shared_ptr<const SearchRun>& run,
                             const platform::StoreResult<std::vector<CalendarEvent>>& fetched) {
    if (!fetched.ok()) {
        finishSearch(*run, CoreError{std::nullopt, fetched.error().text()});
        return;
    }
    // An outdated search needs no core run; its answer would be dropped.
    if (run->generation != searchGeneration_ || run->task.isCancelled()) {
        run->done->finish();
        return;
    }
    offMainThread(
        [runner = services_.searchRunner, run, events = fetched.value()] {
            return runner->search(run->query, events, run->environment.calendars,
                                  run->hiddenCalendarIDs, run->request);
        },
        [this, run](const Result<SearchAnswer, CoreError>& outcome) {
            finishSearch(*run, outcome);
        });
}

void InputSession::finishSearch(const SearchRun& run,
                                const Result<SearchAnswer, CoreError>& outcome) {
    if (run.generation != searchGeneration_ || run.task.isCancelled()) {
        run.done->finish();
        return;
    }
    if (!outcome.ok()) {
        Log::input().error(QStringLiteral("search failed kind=%1").arg(outcome.error().kind()));
        setSearch(SearchState{SearchState::Failed{}, std::nullopt, SearchState::SummaryNone{}});
    } else {
        showAnswer(run, outcome.value());
    }
    run.done->finish();
}

void InputSession::showAnswer(const SearchRun& run, const SearchAnswer& answer) {
    const Environment& environment = run.environment;
    SearchPresentation presentation =
        SearchPresentation::make(answer, environment.calendars, environment.calendar,
                                 environment.now, environment.hiddenCalendarIDs);
    std::optional<QString> selection = carriedSelection(run.previous, presentation);
    if (std::optional<QString> kept = keptSummary(run.previous, presentation)) {
        setSearch(SearchState{std::move(presentation), std::move(selection), std::move(*kept)});
        if (journal) journal(searchJournalRecord(answer, rawValue(surface_)));
        return;
    }
    const SearchQuery::Kind kind = presentation.kind;
    const qsizetype rows = presentation.rowIDs().size();
    setSearch(SearchState{presentation, std::move(selection), SearchState::SummaryNone{}});
    if (journal) journal(searchJournalRecord(answer, rawValue(surface_)));
    Log::input().log(QStringLiteral("search shown kind=%1 rows=%2").arg(rawValue(kind)).arg(rows));
    requestSummary(presentation, run.generation);
}

void InputSession::retrySearch() {
    if (search_ && std::holds_alternative<SearchState::Failed>(search_->phase))
        routeParsed(services_.environment(), false);
}

// ---- the summary ----

void InputSession::requestSummary(const SearchPresentation& presentation, qint64 generation) {
    if (!presentation.callsSummary) return;
    SummaryModel* model = services_.summaryModel ? services_.summaryModel() : nullptr;
    if (!model || !model->modelAvailability().isAvailable()) return;
    const QString question = result_ && !result_->modelText.isEmpty() ? result_->modelText : text_;
    const QString prompt = SearchPresentation::summaryPrompt(question, presentation.headline(),
                                                             presentation.summaryLines);
    if (search_) {
        SearchState waiting = *search_;
        waiting.summary = SearchState::SummaryWaiting{};
        setSearch(std::move(waiting));
    }
    if (journal) {
        journal({{QStringLiteral("t"), QStringLiteral("model.summary.call")},
                 {QStringLiteral("surface"), rawValue(surface_)},
                 {QStringLiteral("lines"), QString::number(presentation.summaryLines.size())}});
    }
    SummaryTask task;
    Scheduler* scheduler = services_.scheduler;
    const std::chrono::milliseconds started = scheduler->now();
    task.call = summarizeSearch(
        *model, prompt, summaryTimeLimit, *scheduler,
        [self = QPointer<InputSession>(this), cancellation = task.cancellation, generation, started,
         scheduler](ModelResult<QString> result) {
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
    summaryTask_ = std::move(task);
}

void InputSession::summaryFinished(const Cancellation& cancellation,
                                   const ModelResult<QString>& result, qint64 generation,
                                   std::chrono::milliseconds latency) {
    const bool current = searchGeneration_ == generation;
    const auto setSummary = [this](SearchState::Summary summary) {
        if (!search_) return;
        SearchState next = *search_;
        next.summary = std::move(summary);
        setSearch(std::move(next));
    };
    QString word = QStringLiteral("ok");
    if (!result.ok()) {
        // A failure is applied by generation alone; cancellation plays no part.
        word = result.error().kind;
        if (current) {
            setSummary(SearchState::SummaryNone{});
            if (word == QLatin1String("timeout") && journal) {
                journal({{QStringLiteral("t"), QStringLiteral("model.summary.cancel")},
                         {QStringLiteral("surface"), rawValue(surface_)},
                         {QStringLiteral("reason"), QStringLiteral("timeout")}});
            }
        }
    } else if (cancellation.isCancelled() || !current) {
        word = QStringLiteral("discardedStale");
    } else if (result.value().isEmpty()) {
        word = QStringLiteral("empty");
        setSummary(SearchState::SummaryNone{});
    } else {
        setSummary(result.value());
        services_.announcer->announce(result.value(), AnnouncementPriority::medium);
    }
    logSummaryResult(word, latency);
}

void InputSession::logSummaryResult(const QString& word, std::chrono::milliseconds latency) {
    Log::input().log(
        QStringLiteral("summary result=%1 latencyMs=%2").arg(word).arg(latency.count()));
}

// ---- the selection ----

bool InputSession::isSearchShown() const {
    return !isPreviewHidden_ && preview_ &&
           std::holds_alternative<InputPreview::Search>(preview_->body) && search_;
}

bool InputSession::isSearchIntentShown() const {
    return !isPreviewHidden_ && visiblePreview() && result_ && result_->intent.query();
}

void InputSession::moveSearchSelection(int delta) {
    const SearchPresentation* presentation = readyPresentation(search_);
    if (!presentation) return;
    const QStringList ids = presentation->rowIDs();
    if (ids.isEmpty()) return;
    const qsizetype at = search_->selection ? ids.indexOf(*search_->selection) : -1;
    const qsizetype next = at < 0 ? 0 : std::clamp(at + delta, qsizetype{0}, ids.size() - 1);
    SearchState moved = *search_;
    moved.selection = ids[next];
    setSearch(std::move(moved));
}

void InputSession::selectSearchRow(const QString& id) {
    const SearchPresentation* presentation = readyPresentation(search_);
    if (!presentation || !presentation->rowIDs().contains(id)) return;
    SearchState selected = *search_;
    selected.selection = id;
    setSearch(std::move(selected));
}

std::optional<CalendarEvent> InputSession::selectedSearchEvent() const {
    const SearchPresentation* presentation = readyPresentation(search_);
    if (!presentation || !search_->selection) return std::nullopt;
    for (const SearchPresentation::Item& item : presentation->items) {
        const auto* row = std::get_if<SearchPresentation::EventRow>(&item);
        if (row && row->id == *search_->selection) return row->event;
    }
    return std::nullopt;
}

bool InputSession::openSelectedSearchResult() {
    const std::optional<CalendarEvent> event =
        isSearchShown() ? selectedSearchEvent() : std::nullopt;
    if (!event) return false;
    if (onOpenEvent) onOpenEvent(*event);
    return true;
}

void InputSession::activateSearchRow(const std::optional<QString>& id) {
    if (!readyPresentation(search_)) return;
    const std::optional<QString> rowID = id ? id : search_->selection;
    if (!rowID) return;
    SearchState selected = *search_;
    selected.selection = rowID;
    setSearch(std::move(selected));
    // The presentation is copied: showing an event or starting a free add may replace it.
    const SearchPresentation presentation = *readyPresentation(search_);
    for (const SearchPresentation::Item& item : presentation.items) {
        if (const auto* free = std::get_if<SearchPresentation::FreeRow>(&item);
            free && free->id == *rowID) {
            startFreeAdd(free->slot);
            return;
        }
        if (const auto* row = std::get_if<SearchPresentation::EventRow>(&item);
            row && row->id == *rowID) {
            if (onShowEvent) onShowEvent(row->event, *rowID);
            return;
        }
    }
}

std::optional<QString> InputSession::carriedSelection(const std::optional<SearchState>& state,
                                                      const SearchPresentation& presentation) {
    if (!state || !state->selection) return presentation.initialSelection;
    const QStringList ids = presentation.rowIDs();
    if (ids.contains(*state->selection)) return state->selection;
    if (ids.isEmpty()) return std::nullopt;
    qsizetype position = 0;
    if (const SearchPresentation* shown = readyPresentation(state)) {
        position = std::max(qsizetype{0}, shown->rowIDs().indexOf(*state->selection));
    }
    return ids[std::min(position, ids.size() - 1)];
}

// ---- adding an event in a free slot ----

void InputSession::startFreeAdd(const SearchAnswer::FreeSlot& slot) {
    if (!search_) return;
    cancelSummary();
    freeAddReturn_ = std::pair(search_, result_);
    assignIfChanged(this, isFreeAdd_, true, &InputSession::isFreeAddChanged);
    ParsedEvent event;
    event.times = EventTimes::timed(slot.start, slot.end);
    event.timeSpecified = true;
    event.durationSpecified = true;
    result_ = ParsedInput{ParsedIntent::add(std::move(event)), {}, QString()};
    setSearch(std::nullopt);
    applyParsed(std::nullopt, PreviewMotionTracker::Cause::edit);
    beginRowEdit(PreviewRowKind::title);
    setUserEdited(true);
}

void InputSession::returnFromFreeAdd() {
    if (!freeAddReturn_) return;
    auto [state, reading] = *std::exchange(freeAddReturn_, std::nullopt);
    assignIfChanged(this, isFreeAdd_, false, &InputSession::isFreeAddChanged);
    setEditing(std::nullopt);
    assignIfChanged(this, editFailed_, false, &InputSession::editFailedChanged);
    result_ = std::move(reading);
    applyParsed(std::nullopt, PreviewMotionTracker::Cause::edit);
    setSearch(std::move(state));
}

// ---- the journal line ----

QString InputSession::wallTimeText(const WallTime& time) {
    return QString::asprintf("%04lld-%02lld-%02lldT%02lld:%02lld",
                             static_cast<long long>(time.year), static_cast<long long>(time.month),
                             static_cast<long long>(time.day), static_cast<long long>(time.hour),
                             static_cast<long long>(time.minute));
}

QString InputSession::freeSlotText(const SearchAnswer::FreeSlot& slot) {
    const WallTime& start = slot.startWall;
    const WallTime& end = slot.endWall;
    const QString endText =
        isLaterMidnight(start, end)
            ? QStringLiteral("24:00")
            : QString::asprintf("%02lld:%02lld", static_cast<long long>(end.hour),
                                static_cast<long long>(end.minute));
    return QString::asprintf(
               "%04lld-%02lld-%02lld %02lld:%02lld-", static_cast<long long>(start.year),
               static_cast<long long>(start.month), static_cast<long long>(start.day),
               static_cast<long long>(start.hour), static_cast<long long>(start.minute)) +
           endText;
}

JournalLine InputSession::searchJournalRecord(const SearchAnswer& answer, const QString& surface) {
    const SearchQuery& query = answer.query;
    JournalLine line{{QStringLiteral("t"), QStringLiteral("search.result")},
                     {QStringLiteral("surface"), surface},
                     {QStringLiteral("rangeStart"), wallTimeText(query.rangeStart)},
                     {QStringLiteral("rangeEnd"), wallTimeText(query.rangeEnd)},
                     {QStringLiteral("keywords"), query.keywords.join(u',')},
                     {QStringLiteral("calendar"), query.calendar ? query.calendar->id : QString()}};
    if (const auto* free = std::get_if<SearchAnswer::FreeTime>(&answer.body)) {
        QStringList ids;
        QStringList slotTexts;
        for (const SearchAnswer::FreeDay& day : free->days) {
            for (const CalendarEvent& event : day.shown) ids.append(event.id);
            for (const CalendarEvent& event : day.overlapping) ids.append(event.id);
            for (const SearchAnswer::FreeSlot& slot : day.freeSlots)
                slotTexts.append(freeSlotText(slot));
        }
        line.insert(QStringLiteral("kind"), QStringLiteral("freeTime"));
        line.insert(QStringLiteral("ids"), ids.join(u','));
        line.insert(QStringLiteral("count"), QString::number(slotTexts.size()));
        line.insert(QStringLiteral("free"), slotTexts.join(u';'));
        line.insert(QStringLiteral("truncated"),
                    free->truncated ? QStringLiteral("true") : QStringLiteral("false"));
        return line;
    }
    const auto* counted = std::get_if<SearchAnswer::Count>(&answer.body);
    const std::vector<SearchAnswer::Hit>& hits =
        counted ? counted->hits : std::get<SearchAnswer::Events>(answer.body).hits;
    QStringList ids;
    for (const SearchAnswer::Hit& hit : hits) ids.append(hit.event.id);
    line.insert(QStringLiteral("kind"),
                counted ? QStringLiteral("count") : QStringLiteral("events"));
    line.insert(QStringLiteral("ids"), ids.join(u','));
    line.insert(QStringLiteral("count"), QString::number(hits.size()));
    return line;
}

}  // namespace velmoran

/*
 * Turns an input session's search state into values and a list model that QML can bind to. A new
 * session or a stateChanged signal leads to readAnswer, which reads the state afresh and compares
 * each part with what is held, so that only the parts that differ are signalled. The items pass on
 * to SearchItemsModel, which resets for a new list but touches at most two rows when the selection
 * moves. The detail flags arrive separately through followDetail, and the calls from rows and
 * buttons go straight to the session.
 */
#include "views/input/SearchViewState.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "foundation/AssignIfChanged.h"
#include "foundation/ThemeFonts.h"
#include "input/InputSession.h"
#include "views/input/SearchViewRules.h"

namespace velmoran {

namespace {

using Presentation = SearchPresentation;

// A further alternative in the variant would come out as Ready here, while readAnswer would find
// no Presentation in it and clear the answer.
SearchViewState::Phase phaseOf(const SearchState::Phase& phase) {
    using Phase = SearchViewState::Phase;
    if (std::holds_alternative<SearchState::Loading>(phase)) return Phase::Loading;
    if (std::holds_alternative<SearchState::Failed>(phase)) return Phase::Failed;
    return Phase::Ready;
}

// kindOf casts the variant's index to a Kind, so both lists must keep the same order. NoFree is 4,
// so the variant must have 5 alternatives. The check sees only the number: two alternatives
// swapped would still compile and give rows the wrong kind.
static_assert(std::variant_size_v<Presentation::Item> ==
              static_cast<std::size_t>(SearchItemsModel::Kind::NoFree) + 1);

int kindOf(const Presentation::Item& item) { return static_cast<int>(item.index()); }

// The time an event or free row shows; empty for the other items.
QString itemTime(const Presentation::Item& item) {
    if (const auto* row = std::get_if<Presentation::EventRow>(&item)) return row->time;
    if (const auto* row = std::get_if<Presentation::FreeRow>(&item)) return row->time;
    return {};
}

// A heading's or a no-free line's text; empty for the rows.
QString itemText(const Presentation::Item& item) {
    if (const auto* header = std::get_if<Presentation::DateHeader>(&item)) return header->text;
    if (const auto* sub = std::get_if<Presentation::Subheader>(&item)) return sub->text;
    if (const auto* none = std::get_if<Presentation::NoFree>(&item)) return none->text;
    return {};
}

// A role that belongs only to free rows, such as LengthRole, falls to the default and gives an
// empty string, so a delegate shared by all kinds reads text and not undefined.
QVariant eventRowData(const Presentation::EventRow& row, int role) {
    switch (role) {
        case SearchItemsModel::RowIDRole:
            return row.id;
        case SearchItemsModel::TimeRole:
            return row.time;
        case SearchItemsModel::TitleRole:
            return row.title;
        case SearchItemsModel::PeriodRole:
            return row.period.value_or(QString());
        case SearchItemsModel::CalendarNameRole:
            return row.calendarName;
        case SearchItemsModel::CalendarIDRole:
            return row.event.calendarID;
        case SearchItemsModel::LabelRole:
            return searchEventRowLabel(row.time, row.title, row.period, row.calendarName);
        default:
            return QString();
    }
}

// The title, period and calendar roles have no value for a free row and give an empty string.
QVariant freeRowData(const Presentation::FreeRow& row, int role) {
    switch (role) {
        case SearchItemsModel::RowIDRole:
            return row.id;
        case SearchItemsModel::TimeRole:
            return row.time;
        case SearchItemsModel::LengthRole:
            return row.length;
        case SearchItemsModel::LabelRole:
            return searchFreeRowLabel(row.time, row.length);
        default:
            return QString();
    }
}

// One line of text in `font`, as a heading is laid out.
double lineHeight(const ThemeFont& font) { return std::ceil(QFontMetricsF(font.font()).height()); }

}  // namespace

// ---- the items ----

int SearchItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant SearchItemsModel::data(const QModelIndex& index, int role) const {
    // A valid index has no negative row, so only the upper end needs a check.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Presentation::Item& item = items_[static_cast<std::size_t>(index.row())];
    // The roles that headings and no-free lines answer too are settled before the item is tried as
    // an event or free row.
    if (role == KindRole) return kindOf(item);
    if (role == TextRole) return itemText(item);
    if (role == FirstRole) return index.row() == 0;
    // places_ is read with the item's own row, which holds because setItems rebuilds it together
    // with items_.
    const SearchItemPlace& place = places_[static_cast<std::size_t>(index.row())];
    if (role == HeightRole) return place.height;
    if (role == SelectedRole) {
        // Items without a row id give null here and are never selected. An empty selection means
        // none, so it matches no row even if an id were empty.
        const QString* id = Presentation::rowID(item);
        return id && !selection_.isEmpty() && *id == selection_;
    }
    if (const auto* row = std::get_if<Presentation::EventRow>(&item))
        return eventRowData(*row, role);
    if (const auto* row = std::get_if<Presentation::FreeRow>(&item)) return freeRowData(*row, role);
    return QString();
}

QHash<int, QByteArray> SearchItemsModel::roleNames() const {
    return {{KindRole, "kind"},
            {TextRole, "text"},
            {RowIDRole, "rowID"},
            {TimeRole, "time"},
            {TitleRole, "title"},
            {PeriodRole, "period"},
            {CalendarNameRole, "calendarName"},
            {CalendarIDRole, "calendarID"},
            {LengthRole, "length"},
            {LabelRole, "label"},
            {FirstRole, "first"},
            {HeightRole, "itemHeight"},
            {SelectedRole, "selected"}};
}

void SearchItemsModel::setItems(std::vector<Presentation::Item> items) {
    // A reset makes the views rebuild their delegates, so an equal list returns before one starts.
    if (items == items_) return;
    beginResetModel();
    items_ = std::move(items);
    // Everything derived from the items is rebuilt before endResetModel, because views read the
    // rows again at that point and need places, width and indices that match them.
    places_ = searchItemPlaces(items_, lineHeight(ThemeFonts::captionSemibold),
                               lineHeight(ThemeFonts::caption));
    const QFontMetricsF times(ThemeFonts::labelDigits.font());
    widestTime_ = 0;
    // Each width is rounded up before the comparison: times 31.2 and 38.6 wide count as 32 and 39,
    // and widestTime_ becomes 39. Items without a time measure an empty string and add nothing.
    for (const Presentation::Item& item : items_)
        widestTime_ = std::max(widestTime_, std::ceil(times.horizontalAdvance(itemTime(item))));
    rowIndices_.clear();
    // The first row with an id wins: if rows 2 and 5 carried the same one, the index would keep 2.
    for (std::size_t index = 0; index < items_.size(); ++index)
        if (const QString* id = Presentation::rowID(items_[index]);
            id && !rowIndices_.contains(*id))
            rowIndices_.insert(*id, static_cast<int>(index));
    endResetModel();
    Q_EMIT placesChanged();
}

double SearchItemsModel::contentHeight() const {
    // The places follow the list's order, so the last bottom edge is the whole height. An empty
    // list has no last place to ask.
    return places_.empty() ? 0 : places_.back().bottom();
}

QList<qreal> SearchItemsModel::bottoms() const {
    QList<qreal> edges;
    edges.reserve(static_cast<qsizetype>(places_.size()));
    for (const SearchItemPlace& place : places_) edges << place.bottom();
    return edges;
}

int SearchItemsModel::indexOf(const QString& id) const { return rowIndices_.value(id, -1); }

void SearchItemsModel::setSelection(const QString& id) {
    if (id == selection_) return;
    // The old row has to be looked up before selection_ is overwritten. A move from row 2 to row 5
    // signals both; from no selection, before is -1 and only row 5 is signalled.
    const int before = indexOf(selection_);
    selection_ = id;
    for (const int index : {before, indexOf(id)}) {
        if (index < 0) continue;
        const QModelIndex changed = this->index(index);
        Q_EMIT dataChanged(changed, changed, {SelectedRole});
    }
}

// ---- the answer ----

SearchViewState::SearchViewState(QObject* parent) : AppViewState(parent) {}

SearchViewState::~SearchViewState() = default;

// The old connection is cut first, so a session no longer shown can't trigger a read. The answer
// and the detail are then read at once, since the new session may already hold an answer and
// signal nothing until its next change.
void SearchViewState::setSession(InputSession* session) {
    if (session_ == session) return;
    disconnect(connection_);
    session_ = session;
    if (session)
        connection_ = connect(&session->searchRun(), &SearchRun::stateChanged, this,
                              &SearchViewState::readAnswer);
    Q_EMIT sessionChanged();
    readAnswer();
    followDetail();
}

// The hooks belong to the application state and are only borrowed here. They are null without one,
// which follow and followDetail check.
void SearchViewState::attach(AppStateObject* app) {
    detailHooks_ = app ? app->viewHooks().searchDetail : nullptr;
}

void SearchViewState::follow() {
    if (detailHooks_) detailHooks_->onSearchDetailChange(this, [this] { followDetail(); });
}

void SearchViewState::followDetail() {
    // Each flag depends on the one before it, so the hooks and the session are used only when
    // present, and editing is never true without shown. Both members are set before the one
    // signal, so its handlers see a matching pair.
    const bool usable = app() && detailHooks_ && session_;
    const bool shown = usable && detailHooks_->showsSearchDetail(session_->surface());
    const bool editing = shown && detailHooks_->searchDetailEditing();
    if (shown == detailShown_ && editing == detailEditing_) return;
    detailShown_ = shown;
    detailEditing_ = editing;
    Q_EMIT detailChanged();
}

void SearchViewState::readAnswer() {
    // Read in place: a copy would copy the whole answer at every move of the selection.
    static const std::optional<SearchState> none;
    // Both branches have to be lvalues of the same type for the reference to bind in place; a bare
    // std::nullopt would turn the result into a temporary copy.
    const std::optional<SearchState>& state = session_ ? session_->searchRun().state() : none;
    assignIfChanged(this, phase_, state ? phaseOf(state->phase) : Phase::None,
                    &SearchViewState::phaseChanged);
    // While the phase is Loading or Failed there is no Presentation, so the pointer is null and
    // the previous answer is cleared.
    setAnswer(state ? std::get_if<Presentation>(&state->phase) : nullptr);
    const QString selection = state ? state->selection.value_or(QString()) : QString();
    // This has to follow setAnswer: the model finds the row to mark through the indices that
    // setItems builds.
    items_.setSelection(selection);
    assignIfChanged(this, selection_, selection, &SearchViewState::selectionChanged);

    Summary summary = Summary::None;
    QString text;
    if (state && std::holds_alternative<SearchState::SummaryWaiting>(state->summary))
        summary = Summary::Waiting;
    if (const auto* ready = state ? std::get_if<QString>(&state->summary) : nullptr) {
        summary = Summary::Ready;
        text = *ready;
    }
    // The summary and its text share one signal, so both are stored before it goes out. A new text
    // is signalled even when the summary stays Ready.
    if (summary != summary_ || text != summaryText_) {
        summary_ = summary;
        summaryText_ = text;
        Q_EMIT summaryChanged();
    }

    QVariantList hints;
    if (state)
        for (const SearchHint& hint : searchKeyHints(searchHintPhase(*state)))
            hints << QVariant::fromValue(hint);
    assignIfChanged(this, keyHints_, hints, &SearchViewState::keyHintsChanged);
}

// Compared in place and copied only when it changed: a move of the selection keeps the answer.
void SearchViewState::setAnswer(const Presentation* answer) {
    // With an answer, this returns if the held one is equal; without, it returns if none is held.
    // A null pointer while an answer is held therefore goes on and empties the list.
    if (answer ? answer_ && *answer_ == *answer : !answer_) return;
    items_.setItems(answer ? answer->items : std::vector<Presentation::Item>());
    answer_ = answer ? std::optional<Presentation>(*answer) : std::nullopt;
    Q_EMIT answerChanged();
    Q_EMIT headlineChanged();
}

bool SearchViewState::count() const { return answer_ && answer_->kind == SearchQuery::Kind::count; }

QStringList SearchViewState::notices() const { return answer_ ? answer_->notices : QStringList(); }

QString SearchViewState::emptyMessage() const {
    return answer_ ? answer_->emptyMessage.value_or(QString()) : QString();
}

// Without a session the text is the one for the panel surface.
QString SearchViewState::escapeText() const {
    return searchEscapeText(session_ ? session_->surface() : InputKeys::Surface::panel);
}

// Both colours are written into the headline's markup, so a change of either has to signal the
// headline for QML to read it again.
void SearchViewState::setHeadlineInk(const QColor& color) {
    assignIfChanged(this, headlineInk_, color, &SearchViewState::headlineChanged);
}

void SearchViewState::setHeadlineMutedInk(const QColor& color) {
    assignIfChanged(this, headlineMutedInk_, color, &SearchViewState::headlineChanged);
}

QString SearchViewState::headlineText() const {
    if (!answer_) return {};
    return summaryHeadlineMarkup(answer_->fixed, count(), headlineInk_, headlineMutedInk_);
}

// The selection isn't stored here: it is set on the run and comes back through readAnswer, which
// marks the row.
void SearchViewState::hoverRow(const QString& id) {
    if (session_) session_->searchRun().select(id);
}

// session_ is a QPointer and turns null when the session is destroyed, after which a click does
// nothing.
void SearchViewState::chooseRow(const QString& id) {
    if (session_) session_->activateSearchRow(id);
}

void SearchViewState::retry() {
    if (session_) session_->retrySearch();
}

void SearchViewState::addInstead() {
    if (session_) session_->forceAdd();
}

}  // namespace velmoran

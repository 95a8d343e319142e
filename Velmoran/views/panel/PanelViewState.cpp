/*
 * Turns the application's readings into the properties the panel's QML binds to, and passes the
 * views' frames and clicks back. Source signals schedule a reading for the next turn, while most
 * actions take one at once; both end in apply(), which swaps the stored facts and fires only the
 * signals whose facts differ. Getters answer from those stored facts, so a source's change shows
 * only after a reading. Frames go straight to the drag model or the actions and take no part in
 * the facts, and sizes and motion come from the panel root's rules.
 */
#include "views/panel/PanelViewState.h"

#include <array>
#include <utility>

#include "foundation/NextTurn.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "views/panel/PanelRootRules.h"

namespace velmoran {

namespace {

using Facts = PanelViewFacts;
using Notice = void (PanelViewState::*)();
using Differs = bool (*)(const Facts&, const Facts&);

// Tells whether the completion list would show differently. The location itself is not compared
// beyond being there or not, because completion() builds no row from it; a moved hashtag is told
// through completionPrefixChanged instead.
bool completionDiffers(const Facts& a, const Facts& b) {
    if (a.completionLocation.has_value() != b.completionLocation.has_value()) return true;
    // Both readings agree on whether a completion is open by now, so testing `b` is enough; with
    // none open, leftover differences fire nothing. The hidden calendars count because
    // completion() hands them to its rows.
    return b.completionLocation && (a.completionCandidates != b.completionCandidates ||
                                    a.completionSelected != b.completionSelected ||
                                    a.completionTyped != b.completionTyped ||
                                    a.calendars.hiddenCalendarIDs != b.calendars.hiddenCalendarIDs);
}

// Each signal with the change of the facts that fires it; sized by its rows, so that a row
// taken out leaves no empty one behind.
const auto notices = std::to_array<std::pair<Notice, Differs>>({
    {&PanelViewState::modeChanged, [](const Facts& a, const Facts& b) { return a.heading.mode != b.heading.mode; }},
    {&PanelViewState::titleChanged,
     [](const Facts& a, const Facts& b) { return !(a.heading.title == b.heading.title); }},
    {&PanelViewState::titleAnimatedChanged,
     [](const Facts& a, const Facts& b) { return a.heading.titleAnimated != b.heading.titleAnimated; }},
    {&PanelViewState::titleFocusTokenChanged,
     [](const Facts& a, const Facts& b) { return a.heading.titleFocusToken != b.heading.titleFocusToken; }},
    {&PanelViewState::slideTokenChanged,
     [](const Facts& a, const Facts& b) { return !(a.heading.lastMonthSlide == b.heading.lastMonthSlide); }},
    {&PanelViewState::uses24HourChanged,
     [](const Facts& a, const Facts& b) { return a.heading.uses24Hour != b.heading.uses24Hour; }},
    {&PanelViewState::isPinnedChanged,
     [](const Facts& a, const Facts& b) { return a.layers.isPinned != b.layers.isPinned; }},
    {&PanelViewState::legendOpenChanged,
     [](const Facts& a, const Facts& b) { return a.layers.legendOpen != b.layers.legendOpen; }},
    {&PanelViewState::bannerChanged,
     [](const Facts& a, const Facts& b) {
         // Any of the three flags fires the signal, even when banner() gives the same answer, such
         // as a notice raised beneath the writer's banner.
         return a.layers.writerBanner != b.layers.writerBanner ||
                a.layers.automationNotice != b.layers.automationNotice ||
                a.layers.calendarAppNotice != b.layers.calendarAppNotice;
     }},
    {&PanelViewState::monthQuickAddOpenChanged,
     [](const Facts& a, const Facts& b) { return a.layers.monthQuickAddOpen != b.layers.monthQuickAddOpen; }},
    {&PanelViewState::detailCardShownChanged,
     [](const Facts& a, const Facts& b) { return a.layers.detailCardShown != b.layers.detailCardShown; }},
    {&PanelViewState::dayListShownChanged,
     [](const Facts& a, const Facts& b) { return a.layers.dayListShown != b.layers.dayListShown; }},
    {&PanelViewState::dragEdgeChanged,
     [](const Facts& a, const Facts& b) { return a.dragEdge != b.dragEdge; }},
    {&PanelViewState::calendarsChanged,
     [](const Facts& a, const Facts& b) {
         // Compares the whole list reading, so a hidden calendar or a new legend colour fires this
         // too, not just a changed set of calendars.
         return a.calendars != b.calendars;
     }},
    {&PanelViewState::showsFirstRunLineChanged,
     [](const Facts& a, const Facts& b) { return a.layers.showsFirstRunLine != b.layers.showsFirstRunLine; }},
    {&PanelViewState::completionChanged, &completionDiffers},
});

}  // namespace

// begin() runs in the body, after `reads_` and `actions_` are initialised, because follow() and
// read() reach the application through `reads_`.
PanelViewState::PanelViewState(const PanelSources& reads, PanelActions& actions, QObject* parent)
    : AppViewState(parent), reads_(reads), actions_(actions) {
    begin();
}

void PanelViewState::follow() {
    // Makes a slot that only asks for a reading. Several sources signalling in one turn then cost
    // one reading, taken after they have all changed.
    const auto soon = [this](Reading what) { return [this, what] { refreshSoon(what); }; };
    keep(connect(&reads_.header, &PanelHeader::headingChanged, this, soon(Reading::whole)));
    keep(connect(&reads_.open, &PanelSurroundings::openChanged, this, soon(Reading::whole)));
    keep(connect(&reads_.calendars, &PanelCalendars::calendarsChanged, this, soon(Reading::whole)));
    // Typing can change both the text and the completion; these two ask for the input part alone,
    // which spares reading the header, layers and calendars again.
    keep(connect(&reads_.input, &InputSession::completionChanged, this, soon(Reading::input)));
    keep(connect(reads_.input.field(), &InputField::textChanged, this, soon(Reading::input)));
    keep(connect(&reads_.drag, &MonthDragModel::edgeChanged, this, soon(Reading::whole)));
}

namespace {

// What the input reads into `facts`: its text and the completion under way.
void readInput(const InputSession& input, PanelViewFacts& facts) {
    const std::optional<HashtagCompletion::State>& completion = input.completion();
    facts.inputText = input.text();
    // Without a completion each of its fields goes back to a fixed value, so two readings with no
    // completion compare equal whatever was open before.
    facts.completionLocation =
        completion ? std::optional<qsizetype>(completion->range.location) : std::nullopt;
    facts.completionCandidates = completion ? completion->candidates : std::vector<CalendarInfo>();
    facts.completionSelected = completion ? completion->selected : 0;
    facts.completionTyped = completion ? completion->typed : QString();
}

}  // namespace

PanelViewFacts PanelViewState::read() const {
    PanelViewFacts facts;
    facts.heading = reads_.header.heading();
    facts.layers = reads_.open.layers();
    facts.calendars = reads_.calendars.calendarList();
    facts.dragEdge = reads_.drag.edge();
    readInput(reads_.input, facts);
    return facts;
}

// Reads everything now instead of on the next turn. Clearing the pending reading first turns an
// already queued turn into a no-op, since this reading covers it.
void PanelViewState::refresh() {
    pendingReading_.reset();
    apply(read());
}

void PanelViewState::apply(PanelViewFacts facts) {
    // Equal facts end here, so a source that signals without a visible change causes no signal and
    // no new binding work.
    if (facts == facts_) return;
    // The prefix and the legend's height are worked out from `facts_` and `legend_`, so the old
    // values must be taken before either is replaced.
    const QString prefixBefore = completionPrefix();
    const double legendHeightBefore = legend_.naturalHeight();
    const PanelViewFacts before = std::exchange(facts_, std::move(facts));
    // Grouping depends on the calendars alone; hidden state and colours are looked up in row() at
    // each call, so a change of those needs no regrouping.
    if (facts_.calendars.calendars != before.calendars.calendars)
        legend_ = LegendGroups(facts_.calendars.calendars);
    // Signals come last, so that a slot reading any property finds the new facts and the new
    // legend together.
    notifyChanges(before, legendHeightBefore, prefixBefore);
}

void PanelViewState::notifyChanges(const PanelViewFacts& before, double legendHeightBefore,
                                   const QString& prefixBefore) {
    for (const auto& [notice, differs] : notices) {
        if (differs(before, facts_)) Q_EMIT(this->*notice)();
    }
    if (legend_.naturalHeight() != legendHeightBefore) Q_EMIT legendHeightChanged();
    // Compared as a result because it comes from both text and location. With "Lunch #wo" and the
    // hashtag at 6 the prefix is "Lunch "; typing on to "#wor" changes the text but not the
    // prefix, and nothing fires.
    if (completionPrefix() != prefixBefore) Q_EMIT completionPrefixChanged();
}

void PanelViewState::refreshSoon(Reading what) {
    const bool asked = pendingReading_.has_value();
    // A whole reading replaces a pending input one, never the reverse: input, whole, input in one
    // turn leaves whole.
    if (!asked || what == Reading::whole) pendingReading_ = what;
    // A turn is already queued and will pick up the widened request.
    if (asked) return;
    onNextTurn(this, [this] {
        // Gone when refresh() ran in between.
        const std::optional<Reading> reading = std::exchange(pendingReading_, std::nullopt);
        // An ask made after such a refresh() queues a second turn. Whichever turn runs first takes
        // the reading, and the other stops here.
        if (!reading) return;
        if (*reading == Reading::whole) {
            refresh();
            return;
        }
        // Starts from a copy of the current facts and overwrites only the input's fields, so the
        // comparison in apply() sees no difference elsewhere.
        PanelViewFacts facts = facts_;
        readInput(reads_.input, facts);
        apply(std::move(facts));
    });
}

PanelViewState::Mode PanelViewState::mode() const {
    return facts_.heading.mode == DisplayMode::week ? Mode::Week : Mode::Month;
}

QString PanelViewState::titleLabel() const {
    return facts_.heading.title.main + u' ' + facts_.heading.title.year +
           QStringLiteral(", 달 고르기");
}

bool PanelViewState::slideNext() const {
    return facts_.heading.lastMonthSlide.direction == MonthTransition::Direction::next;
}

PanelViewState::Banner PanelViewState::banner() const {
    // The order is the priority when several flags are set: with the writer's banner and the
    // automation notice both up, the writer's shows, and the notice takes its place once that
    // closes.
    if (facts_.layers.writerBanner) return Banner::Writer;
    if (facts_.layers.automationNotice) return Banner::Automation;
    if (facts_.layers.calendarAppNotice) return Banner::CalendarApp;
    return Banner::None;
}

PanelViewState::DragEdge PanelViewState::dragEdge() const {
    if (!facts_.dragEdge) return DragEdge::None;
    return *facts_.dragEdge == MonthEdge::previous ? DragEdge::Previous : DragEdge::Next;
}

CalendarRow PanelViewState::row(const CalendarInfo& calendar) const {
    const PanelCalendarList& list = facts_.calendars;
    CalendarRow row = calendarRow(calendar, list.hiddenCalendarIDs);
    const auto colors = list.legendColors.constFind(calendar.id);
    // A calendar without an entry, as when there is no palette, keeps the colours calendarRow()
    // gave its row.
    if (colors != list.legendColors.cend()) {
        row.legendLight = colors->light;
        row.legendDark = colors->dark;
    }
    return row;
}

QVariantList PanelViewState::calendars() const {
    QVariantList list;
    for (const CalendarInfo& calendar : facts_.calendars.calendars)
        list << QVariant::fromValue(row(calendar));
    return list;
}

QVariantList PanelViewState::legendGroups() const {
    QVariantList list;
    for (const LegendGroups::Group& group : legend_.groups) {
        QVariantList calendars;
        for (const CalendarInfo& calendar : group.calendars) {
            calendars << QVariant::fromValue(row(calendar));
        }
        // This local hides the row() method from here on, so the group's calendars have to be
        // built above it.
        LegendGroupRow row;
        if (group.header) row.header = *group.header;
        row.calendars = std::move(calendars);
        list << QVariant::fromValue(row);
    }
    return list;
}

QString PanelViewState::completionPrefix() const {
    if (!facts_.completionLocation) return {};
    // The qualified name picks the free function, which the member of the same name hides. It also
    // clamps the location to the text's length.
    return velmoran::completionPrefix(facts_.inputText,
                                      static_cast<int>(*facts_.completionLocation));
}

CompletionRows PanelViewState::completion() const {
    if (!facts_.completionLocation) return {};
    return completionRows(facts_.completionCandidates, facts_.completionSelected,
                          facts_.calendars.hiddenCalendarIDs, facts_.completionTyped);
}

// ---- sizes and motion ----

double PanelViewState::contentHeight(double panelHeight, int banner, bool firstRunLine) const {
    // The view passes one banner, so at most one flag below is true. A 600 point panel with the
    // writer's banner gives 600 - 186 - 42 = 372, and 342 with the first-run line.
    const auto shown = static_cast<Banner>(banner);
    return panelContentHeight(panelHeight, shown == Banner::Writer,
                              shown == Banner::Automation || shown == Banner::CalendarApp,
                              firstRunLine);
}

double PanelViewState::weekHeight(double panelHeight, int banner, bool firstRunLine) const {
    return weekContentHeight(contentHeight(panelHeight, banner, firstRunLine));
}

double PanelViewState::firstRunRoom() const { return panelFirstRunRoom; }

double PanelViewState::completionX(double rowWidth, double prefixWidth) const {
    return completionListX(rowWidth, prefixWidth);
}

double PanelViewState::slideOffset(double seconds) const {
    // The direction only sets the sign: halfway, at 0.075 seconds, a slide to the previous month
    // stands at -4 and one to the next at 4.
    return monthSlide(slideNext() ? MonthSlideDirection::next : MonthSlideDirection::previous,
                      seconds)
        .offset;
}

double PanelViewState::slideOpacity(double seconds) const {
    // The direction does not touch the opacity, so a fixed one serves both: 0 at the start, 0.75
    // halfway, 1 from the end on.
    return monthSlide(MonthSlideDirection::next, seconds).opacity;
}

double PanelViewState::monthSlideSeconds() const { return velmoran::monthSlideSeconds; }

// ---- frames ----
// The drag model's frames are observed: its setters write only a changed value.

void PanelViewState::reportPanelSize(const QSizeF& size) { reads_.drag.setPanelSize(size); }

void PanelViewState::reportInputFrame(const QRectF& frame) {
    reads_.drag.setInputBottom(frame.bottom());
}

void PanelViewState::reportGridFrame(const QRectF& frame) { reads_.drag.setGridFrame(frame); }

void PanelViewState::reportMonthScrollArea(const QRectF& frame) {
    actions_.setViewFrame(PanelActions::ViewFrame::monthScrollArea, frame);
}

void PanelViewState::reportTitleButtonFrame(const QRectF& frame) {
    actions_.setViewFrame(PanelActions::ViewFrame::titleButton, frame);
}

void PanelViewState::reportLegendButtonFrame(const QRectF& frame) {
    actions_.setViewFrame(PanelActions::ViewFrame::legendButton, frame);
    // The frame is passed on every time, but kept and signalled only when it differs, so repeated
    // layout reports do not wake the bindings.
    if (frame == legendButtonFrame_) return;
    legendButtonFrame_ = frame;
    Q_EMIT legendButtonFrameChanged();
}

void PanelViewState::reportPreviousButton(const QRectF& frame) {
    // Written straight to the model's field, without a setter.
    reads_.drag.previousButton = frame;
}

void PanelViewState::reportNextButton(const QRectF& frame) { reads_.drag.nextButton = frame; }

void PanelViewState::layoutPassed() { actions_.monthChangeRendered(); }

// ---- actions ----

void PanelViewState::dismissOnBackgroundTap() {
    actions_.dismissOnBackgroundTap();
    // Read at once rather than on the next turn, so the views' properties already show the
    // action's result when the call returns. The other actions that refresh do it for the same
    // reason.
    refresh();
}

void PanelViewState::toggleMonthPicker(bool viaKeyboard) {
    actions_.toggleMonthPicker(viaKeyboard);
    refresh();
}

void PanelViewState::navigate(int step) {
    // Step 0 stands for today, and only that call passes `force`; any other step is a shift
    // relative to the shown month or week, negative for earlier.
    if (step == 0) {
        actions_.handleNavigationKey(NavigationTarget::today(), QStringLiteral("today"), false,
                                     true);
    } else {
        actions_.handleNavigationKey(NavigationTarget::shift(step), QStringLiteral("button"), false,
                                     false);
    }
    refresh();
}

void PanelViewState::selectMode(int mode) {
    // Any value other than Week selects the month.
    actions_.setViewMode(static_cast<Mode>(mode) == Mode::Week ? DisplayMode::week
                                                               : DisplayMode::month);
    refresh();
}

void PanelViewState::togglePinned() {
    // Asks the source for the pin instead of `facts_`, which can be a turn behind; the toggle then
    // reverses the real state.
    actions_.setPinned(!reads_.open.layers().isPinned, QStringLiteral("button"));
    refresh();
}

void PanelViewState::openCalendarApp() {
    actions_.openCalendarAppFromFooter();
    refresh();
}

void PanelViewState::openSettings() {
    actions_.openSettings(QStringLiteral("button"));
    refresh();
}

void PanelViewState::toggleLegend() {
    actions_.toggleLegend();
    refresh();
}

void PanelViewState::closeLegend(const QString& why) {
    actions_.closeLegend(why);
    refresh();
}

// No refresh() follows, as the facts hold no panel size.
void PanelViewState::requestDefaultPanelSize() { actions_.requestDefaultPanelSize(); }

void PanelViewState::acceptCompletion(int index) {
    actions_.acceptCompletion(index);
    refresh();
}

void PanelViewState::titleFocusChanged(bool focused) {
    actions_.journal(
        {{QStringLiteral("t"), QStringLiteral("title.focus")},
         {QStringLiteral("on"), focused ? QStringLiteral("yes") : QStringLiteral("no")}});
}

}  // namespace velmoran

#include "views/panel/PanelViewState.h"

#include <array>
#include <utility>

#include "foundation/NextTurn.h"
#include "layout/MonthDragModel.h"
#include "views/panel/PanelRootRules.h"

namespace velmoran {

namespace {

using Facts = PanelViewFacts;
using Notice = void (PanelViewState::*)();
using Differs = bool (*)(const Facts&, const Facts&);

bool completionDiffers(const Facts& a, const Facts& b) {
    if (a.completionLocation.has_value() != b.completionLocation.has_value()) return true;
    return b.completionLocation &&
           (a.completionCandidates != b.completionCandidates ||
            a.completionSelected != b.completionSelected ||
            a.completionTyped != b.completionTyped || a.hiddenCalendarIDs != b.hiddenCalendarIDs);
}

// Each signal with the change of the facts that fires it; sized by its rows, so that a row
// taken out leaves no empty one behind.
const auto notices = std::to_array<std::pair<Notice, Differs>>({
    {&PanelViewState::modeChanged, [](const Facts& a, const Facts& b) { return a.mode != b.mode; }},
    {&PanelViewState::titleChanged,
     [](const Facts& a, const Facts& b) { return !(a.title == b.title); }},
    {&PanelViewState::titleAnimatedChanged,
     [](const Facts& a, const Facts& b) { return a.titleAnimated != b.titleAnimated; }},
    {&PanelViewState::titleFocusTokenChanged,
     [](const Facts& a, const Facts& b) { return a.titleFocusToken != b.titleFocusToken; }},
    {&PanelViewState::slideTokenChanged,
     [](const Facts& a, const Facts& b) { return !(a.lastMonthSlide == b.lastMonthSlide); }},
    {&PanelViewState::uses24HourChanged,
     [](const Facts& a, const Facts& b) { return a.uses24Hour != b.uses24Hour; }},
    {&PanelViewState::isPinnedChanged,
     [](const Facts& a, const Facts& b) { return a.isPinned != b.isPinned; }},
    {&PanelViewState::legendOpenChanged,
     [](const Facts& a, const Facts& b) { return a.legendOpen != b.legendOpen; }},
    {&PanelViewState::bannerChanged,
     [](const Facts& a, const Facts& b) {
         return a.writerBanner != b.writerBanner || a.automationNotice != b.automationNotice ||
                a.calendarAppNotice != b.calendarAppNotice;
     }},
    {&PanelViewState::monthQuickAddOpenChanged,
     [](const Facts& a, const Facts& b) { return a.monthQuickAddOpen != b.monthQuickAddOpen; }},
    {&PanelViewState::detailCardShownChanged,
     [](const Facts& a, const Facts& b) { return a.detailCardShown != b.detailCardShown; }},
    {&PanelViewState::dayListShownChanged,
     [](const Facts& a, const Facts& b) { return a.dayListShown != b.dayListShown; }},
    {&PanelViewState::dragEdgeChanged,
     [](const Facts& a, const Facts& b) { return a.dragEdge != b.dragEdge; }},
    {&PanelViewState::calendarsChanged,
     [](const Facts& a, const Facts& b) {
         return a.calendars != b.calendars || a.hiddenCalendarIDs != b.hiddenCalendarIDs ||
                a.legendColors != b.legendColors;
     }},
    {&PanelViewState::showsFirstRunLineChanged,
     [](const Facts& a, const Facts& b) { return a.showsFirstRunLine != b.showsFirstRunLine; }},
    {&PanelViewState::completionChanged, &completionDiffers},
});

}  // namespace

PanelViewState::PanelViewState(PanelViewHooks& app, QObject* parent) : QObject(parent), app_(app) {
    refresh();
}

void PanelViewState::refresh() {
    refreshPending_ = false;
    PanelViewFacts facts = app_.panelViewFacts();
    if (facts == facts_) return;
    const QString prefixBefore = completionPrefix();
    const double legendHeightBefore = legend_.naturalHeight();
    const PanelViewFacts before = std::exchange(facts_, std::move(facts));
    if (facts_.calendars != before.calendars) legend_ = LegendGroups(facts_.calendars);
    notifyChanges(before, legendHeightBefore, prefixBefore);
}

void PanelViewState::notifyChanges(const PanelViewFacts& before, double legendHeightBefore,
                                   const QString& prefixBefore) {
    for (const auto& [notice, differs] : notices) {
        if (differs(before, facts_)) Q_EMIT(this->*notice)();
    }
    if (legend_.naturalHeight() != legendHeightBefore) Q_EMIT legendHeightChanged();
    if (completionPrefix() != prefixBefore) Q_EMIT completionPrefixChanged();
}

void PanelViewState::refreshSoon() {
    if (refreshPending_) return;
    refreshPending_ = true;
    onNextTurn(this, [this] {
        if (refreshPending_) refresh();
    });
}

PanelViewState::Mode PanelViewState::mode() const {
    return facts_.mode == DisplayMode::week ? Mode::Week : Mode::Month;
}

QString PanelViewState::titleLabel() const {
    return facts_.title.main + u' ' + facts_.title.year + QStringLiteral(", 달 고르기");
}

bool PanelViewState::slideNext() const {
    return facts_.lastMonthSlide.direction == MonthTransition::Direction::next;
}

PanelViewState::Banner PanelViewState::banner() const {
    if (facts_.writerBanner) return Banner::Writer;
    if (facts_.automationNotice) return Banner::Automation;
    if (facts_.calendarAppNotice) return Banner::CalendarApp;
    return Banner::None;
}

PanelViewState::DragEdge PanelViewState::dragEdge() const {
    if (!facts_.dragEdge) return DragEdge::None;
    return *facts_.dragEdge == MonthEdge::previous ? DragEdge::Previous : DragEdge::Next;
}

CalendarRow PanelViewState::row(const CalendarInfo& calendar) const {
    CalendarRow row = calendarRow(calendar, facts_.hiddenCalendarIDs);
    const auto colors = facts_.legendColors.constFind(calendar.id);
    if (colors != facts_.legendColors.cend()) {
        row.legendLight = colors->light;
        row.legendDark = colors->dark;
    }
    return row;
}

QVariantList PanelViewState::calendars() const {
    QVariantList list;
    for (const CalendarInfo& calendar : facts_.calendars)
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
        LegendGroupRow row;
        if (group.header) row.header = *group.header;
        row.calendars = std::move(calendars);
        list << QVariant::fromValue(row);
    }
    return list;
}

QString PanelViewState::completionPrefix() const {
    if (!facts_.completionLocation) return {};
    return velmoran::completionPrefix(facts_.inputText,
                                      static_cast<int>(*facts_.completionLocation));
}

CompletionRows PanelViewState::completion() const {
    if (!facts_.completionLocation) return {};
    return completionRows(facts_.completionCandidates, facts_.completionSelected,
                          facts_.hiddenCalendarIDs, facts_.completionTyped);
}

// ---- sizes and motion ----

double PanelViewState::contentHeight(double panelHeight, int banner, bool firstRunLine) const {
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
    return monthSlide(slideNext() ? MonthSlideDirection::next : MonthSlideDirection::previous,
                      seconds)
        .offset;
}

double PanelViewState::slideOpacity(double seconds) const {
    return monthSlide(MonthSlideDirection::next, seconds).opacity;
}

double PanelViewState::monthSlideSeconds() const { return velmoran::monthSlideSeconds; }

// ---- frames ----
// The drag model's frames are observed: its setters write only a changed value.

void PanelViewState::reportPanelSize(const QSizeF& size) { app_.monthDrag().setPanelSize(size); }

void PanelViewState::reportInputFrame(const QRectF& frame) {
    app_.monthDrag().setInputBottom(frame.bottom());
}

void PanelViewState::reportGridFrame(const QRectF& frame) { app_.monthDrag().setGridFrame(frame); }

void PanelViewState::reportMonthScrollArea(const QRectF& frame) {
    app_.setViewFrame(PanelViewHooks::ViewFrame::monthScrollArea, frame);
}

void PanelViewState::reportTitleButtonFrame(const QRectF& frame) {
    app_.setViewFrame(PanelViewHooks::ViewFrame::titleButton, frame);
}

void PanelViewState::reportLegendButtonFrame(const QRectF& frame) {
    app_.setViewFrame(PanelViewHooks::ViewFrame::legendButton, frame);
    if (frame == legendButtonFrame_) return;
    legendButtonFrame_ = frame;
    Q_EMIT legendButtonFrameChanged();
}

void PanelViewState::reportPreviousButton(const QRectF& frame) {
    app_.monthDrag().previousButton = frame;
}

void PanelViewState::reportNextButton(const QRectF& frame) { app_.monthDrag().nextButton = frame; }

void PanelViewState::layoutPassed() { app_.monthChangeRendered(); }

// ---- actions ----

void PanelViewState::dismissOnBackgroundTap() {
    app_.dismissOnBackgroundTap();
    refresh();
}

void PanelViewState::toggleMonthPicker(bool viaKeyboard) {
    app_.toggleMonthPicker(viaKeyboard);
    refresh();
}

void PanelViewState::navigate(int step) {
    if (step == 0) {
        app_.handleNavigationKey(NavigationTarget::today(), QStringLiteral("today"), false, true);
    } else {
        app_.handleNavigationKey(NavigationTarget::shift(step), QStringLiteral("button"), false,
                                 false);
    }
    refresh();
}

void PanelViewState::selectMode(int mode) {
    app_.setViewMode(static_cast<Mode>(mode) == Mode::Week ? DisplayMode::week
                                                           : DisplayMode::month);
    refresh();
}

void PanelViewState::togglePinned() {
    app_.setPinned(!app_.panelViewFacts().isPinned, QStringLiteral("button"));
    refresh();
}

void PanelViewState::openCalendarApp() {
    app_.openCalendarAppFromFooter();
    refresh();
}

void PanelViewState::openSettings() {
    app_.openSettings(QStringLiteral("button"));
    refresh();
}

void PanelViewState::toggleLegend() {
    app_.toggleLegend();
    refresh();
}

void PanelViewState::closeLegend(const QString& why) {
    app_.closeLegend(why);
    refresh();
}

void PanelViewState::requestDefaultPanelSize() { app_.requestDefaultPanelSize(); }

void PanelViewState::acceptCompletion(int index) {
    app_.acceptCompletion(index);
    refresh();
}

void PanelViewState::titleFocusChanged(bool focused) {
    app_.journal({{QStringLiteral("t"), QStringLiteral("title.focus")},
                  {QStringLiteral("on"), focused ? QStringLiteral("yes") : QStringLiteral("no")}});
}

}  // namespace velmoran

#include "views/panel/PanelViewState.h"

#include <QTimer>

#include "layout/MonthDragModel.h"
#include "views/input/InputViewState.h"
#include "views/panel/PanelRootRules.h"

namespace velmoran {

PanelViewState::PanelViewState(PanelViewHooks& app, QObject* parent) : QObject(parent), app_(app) {
    refresh();
}

void PanelViewState::refresh() {
    refreshPending_ = false;
    PanelViewFacts facts = app_.panelViewFacts();
    if (facts == facts_) return;
    const bool focusToken = facts.titleFocusToken != facts_.titleFocusToken;
    const bool slide = !(facts.lastMonthSlide == facts_.lastMonthSlide);
    if (facts.calendars != facts_.calendars) legend_ = LegendGroups(facts.calendars);
    facts_ = std::move(facts);
    ++revision_;
    Q_EMIT changed();
    if (focusToken) Q_EMIT titleFocusTokenChanged();
    if (slide) Q_EMIT slideTokenChanged();
}

void PanelViewState::refreshSoon() {
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (refreshPending_) refresh();
    });
}

QString PanelViewState::mode() const { return rawValue(facts_.mode); }

QString PanelViewState::titleLabel() const {
    return facts_.title.main + u' ' + facts_.title.year + QStringLiteral(", 달 고르기");
}

bool PanelViewState::slideNext() const {
    return facts_.lastMonthSlide.direction == MonthTransition::Direction::next;
}

QString PanelViewState::banner() const {
    if (facts_.writerBanner) return QStringLiteral("writer");
    if (facts_.automationNotice) return QStringLiteral("automation");
    return {};
}

QString PanelViewState::dragEdge() const {
    if (!facts_.dragEdge) return {};
    return *facts_.dragEdge == MonthEdge::previous ? QStringLiteral("previous")
                                                   : QStringLiteral("next");
}

QVariantList PanelViewState::calendars() const {
    QVariantList list;
    for (const CalendarInfo& calendar : facts_.calendars) {
        list << calendarValue(calendar, facts_.hiddenCalendarIDs);
    }
    return list;
}

QStringList PanelViewState::calendarOrder() const { return calendarIDs(facts_.calendars); }

QVariantList PanelViewState::legendGroups() const {
    QVariantList list;
    for (const LegendGroups::Group& group : legend_.groups) {
        QVariantList calendars;
        for (const CalendarInfo& calendar : group.calendars) {
            calendars << calendarValue(calendar, facts_.hiddenCalendarIDs);
        }
        list << QVariantMap{
            {QStringLiteral("header"), group.header ? QVariant(*group.header) : QVariant()},
            {QStringLiteral("calendars"), calendars}};
    }
    return list;
}

QString PanelViewState::completionPrefix() const {
    if (!facts_.completionLocation) return {};
    return velmoran::completionPrefix(facts_.inputText,
                                      static_cast<int>(*facts_.completionLocation));
}

QVariantMap PanelViewState::completion() const {
    if (!facts_.completionLocation) return {};
    return completionValue(facts_.completionCandidates, facts_.completionSelected,
                           facts_.hiddenCalendarIDs);
}

// ---- sizes and motion ----

double PanelViewState::contentHeight(double panelHeight, const QString& banner) const {
    return panelContentHeight(panelHeight, banner == u"writer", banner == u"automation");
}

double PanelViewState::weekHeight(double panelHeight, const QString& banner) const {
    return weekContentHeight(contentHeight(panelHeight, banner));
}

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

void PanelViewState::selectMode(const QString& mode) {
    app_.setViewMode(fromRawValue<DisplayMode>(mode).value_or(DisplayMode::month));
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

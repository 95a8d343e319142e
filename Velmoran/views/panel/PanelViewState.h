// The panel views' window on the application: the header's title, the banner, the layers that
// are open, the legend's groups and the frames the views report. It reads PanelSources and follows
// each part's change signal itself, and calls PanelActions. Each property has its own signal,
// which fires only when its value changed, so a refresh costs the views nothing and a key in the
// input reaches only what it changed. Made by the application over its sources, the one
// exception AppViewState.h names.
//
//     PanelViewState panel(link.sources(), link);  // what the panel reads, what it asks
//     panel.contentHeight(600)                     // 414 without a banner
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QRectF>
#include <QSizeF>
#include <QVariantList>
#include <optional>

#include "views/AppViewState.h"
#include "views/input/InputRecords.h"
#include "views/panel/LegendGroups.h"
#include "views/panel/PanelActions.h"
#include "views/panel/PanelSources.h"

namespace velmoran {

// One reading of everything the panel views show; equal readings show the same.
struct PanelViewFacts {
    PanelHeading heading;
    PanelLayers layers;
    PanelCalendarList calendars;
    std::optional<MonthEdge> dragEdge;
    QString inputText;
    std::optional<qsizetype> completionLocation;  // start of the hashtag being completed
    std::vector<CalendarInfo> completionCandidates;
    int completionSelected = 0;
    QString completionTyped;  // what follows the "#"

    bool operator==(const PanelViewFacts&) const = default;
};

// One group of the legend: an account's header over its calendars.
struct LegendGroupRow {
    Q_GADGET
    QML_VALUE_TYPE(legendGroupRow)
    /// The account's name; undefined for the calendars of no account.
    Q_PROPERTY(QVariant header MEMBER header)
    /// The group's calendars, each a calendarRow.
    Q_PROPERTY(QVariantList calendars MEMBER calendars)

public:
    QVariant header;
    QVariantList calendars;
};

class PanelViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the panel views' state")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    /// The view shown.
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    /// The title's large part, "3월" or "3월 2일 – 8일".
    Q_PROPERTY(QString titleMain READ titleMain NOTIFY titleChanged)
    /// The year beside it, "2026" or "2025–2026".
    Q_PROPERTY(QString titleYear READ titleYear NOTIFY titleChanged)
    /// The title button's accessibility label.
    Q_PROPERTY(QString titleLabel READ titleLabel NOTIFY titleChanged)
    /// The title cross-fades: a month slide is under way.
    Q_PROPERTY(bool titleAnimated READ titleAnimated NOTIFY titleAnimatedChanged)
    /// Each change asks the title button to take the keyboard focus.
    Q_PROPERTY(qint64 titleFocusToken READ titleFocusToken NOTIFY titleFocusTokenChanged)
    /// Each change starts the month slide; 0 before the first.
    Q_PROPERTY(qint64 slideToken READ slideToken NOTIFY slideTokenChanged)
    /// The last slide brings the next month (else the previous one).
    Q_PROPERTY(bool slideNext READ slideNext NOTIFY slideTokenChanged)
    /// Clock times on the 24-hour clock; the week view is rebuilt when it changes.
    Q_PROPERTY(bool uses24Hour READ uses24Hour NOTIFY uses24HourChanged)
    /// The panel stays open when it loses the focus.
    Q_PROPERTY(bool isPinned READ isPinned NOTIFY isPinnedChanged)
    /// The calendar legend is open.
    Q_PROPERTY(bool legendOpen READ legendOpen NOTIFY legendOpenChanged)
    /// The one notice banner shown.
    Q_PROPERTY(Banner banner READ banner NOTIFY bannerChanged)
    /// The month's quick add box is open.
    Q_PROPERTY(bool monthQuickAddOpen READ monthQuickAddOpen NOTIFY monthQuickAddOpenChanged)
    /// The panel shows a detail card.
    Q_PROPERTY(bool detailCardShown READ detailCardShown NOTIFY detailCardShownChanged)
    /// The panel shows the day list.
    Q_PROPERTY(bool dayListShown READ dayListShown NOTIFY dayListShownChanged)
    /// The navigation button a drag lights.
    Q_PROPERTY(DragEdge dragEdge READ dragEdge NOTIFY dragEdgeChanged)
    /// The schedule's calendars in order, each a calendarRow with its legend colour.
    Q_PROPERTY(QVariantList calendars READ calendars NOTIFY calendarsChanged)
    /// The legend's groups, each a legendGroupRow.
    Q_PROPERTY(QVariantList legendGroups READ legendGroups NOTIFY calendarsChanged)
    /// The legend card's height were nothing to limit it.
    Q_PROPERTY(double legendNaturalHeight READ legendNaturalHeight NOTIFY legendHeightChanged)
    /// The legend card's height: the natural height, at most 280.
    Q_PROPERTY(double legendHeight READ legendHeight NOTIFY legendHeightChanged)
    /// The first-run line shows under the input.
    Q_PROPERTY(bool showsFirstRunLine READ showsFirstRunLine NOTIFY showsFirstRunLineChanged)
    /// A hashtag completion is open under the input.
    Q_PROPERTY(bool hasCompletion READ hasCompletion NOTIFY completionChanged)
    /// The completion list's rows; empty while none is open.
    Q_PROPERTY(velmoran::CompletionRows completion READ completion NOTIFY completionChanged)
    /// The input text before the hashtag being completed.
    Q_PROPERTY(QString completionPrefix READ completionPrefix NOTIFY completionPrefixChanged)
    /// The legend button's last frame in "panel-content".
    Q_PROPERTY(QRectF legendButtonFrame READ legendButtonFrame NOTIFY legendButtonFrameChanged)

public:
    // Capitalised: QML reads only such names.
    enum class Mode { Month, Week };
    Q_ENUM(Mode)
    // None while no banner shows.
    enum class Banner { None, Writer, Automation, CalendarApp };
    Q_ENUM(Banner)
    // None while no drag lights either button.
    enum class DragEdge { None, Previous, Next };
    Q_ENUM(DragEdge)

    // `reads` and `actions` outlive the object.
    PanelViewState(const PanelSources& reads, PanelActions& actions, QObject* parent = nullptr);

    [[nodiscard]] Mode mode() const;
    [[nodiscard]] QString titleMain() const { return facts_.heading.title.main; }
    [[nodiscard]] QString titleYear() const { return facts_.heading.title.year; }
    [[nodiscard]] QString titleLabel() const;
    [[nodiscard]] bool titleAnimated() const { return facts_.heading.titleAnimated; }
    [[nodiscard]] qint64 titleFocusToken() const { return facts_.heading.titleFocusToken; }
    [[nodiscard]] qint64 slideToken() const { return facts_.heading.lastMonthSlide.token; }
    [[nodiscard]] bool slideNext() const;
    [[nodiscard]] bool uses24Hour() const { return facts_.heading.uses24Hour; }
    [[nodiscard]] bool isPinned() const { return facts_.layers.isPinned; }
    [[nodiscard]] bool legendOpen() const { return facts_.layers.legendOpen; }
    [[nodiscard]] Banner banner() const;
    [[nodiscard]] bool monthQuickAddOpen() const { return facts_.layers.monthQuickAddOpen; }
    [[nodiscard]] bool detailCardShown() const { return facts_.layers.detailCardShown; }
    [[nodiscard]] bool dayListShown() const { return facts_.layers.dayListShown; }
    [[nodiscard]] DragEdge dragEdge() const;
    [[nodiscard]] QVariantList calendars() const;
    [[nodiscard]] QVariantList legendGroups() const;
    [[nodiscard]] double legendNaturalHeight() const { return legend_.naturalHeight(); }
    [[nodiscard]] double legendHeight() const { return legend_.cardHeight(); }
    [[nodiscard]] bool showsFirstRunLine() const { return facts_.layers.showsFirstRunLine; }
    [[nodiscard]] bool hasCompletion() const { return facts_.completionLocation.has_value(); }
    [[nodiscard]] QString completionPrefix() const;
    [[nodiscard]] CompletionRows completion() const;
    [[nodiscard]] QRectF legendButtonFrame() const { return legendButtonFrame_; }

    // Re-reads the sources; each signal fires only when its value changed.
    Q_INVOKABLE void refresh() override;

    // ---- sizes and motion ----
    // The month content's and the week view's heights in a panel with `banner` (a Banner)
    // shown. `firstRunLine`: the first-run line may show, and the content starts under it.
    Q_INVOKABLE double contentHeight(double panelHeight, int banner,
                                     bool firstRunLine = false) const;
    Q_INVOKABLE double weekHeight(double panelHeight, int banner, bool firstRunLine = false) const;
    // How much lower the content starts while the first-run line may show.
    [[nodiscard]] Q_INVOKABLE double firstRunRoom() const;
    Q_INVOKABLE double completionX(double rowWidth, double prefixWidth) const;
    Q_INVOKABLE double slideOffset(double seconds) const;
    Q_INVOKABLE double slideOpacity(double seconds) const;
    Q_INVOKABLE double monthSlideSeconds() const;

    // ---- frames the views report ----
    Q_INVOKABLE void reportPanelSize(const QSizeF& size);
    Q_INVOKABLE void reportInputFrame(const QRectF& frame);
    Q_INVOKABLE void reportGridFrame(const QRectF& frame);
    Q_INVOKABLE void reportMonthScrollArea(const QRectF& frame);
    Q_INVOKABLE void reportTitleButtonFrame(const QRectF& frame);
    Q_INVOKABLE void reportLegendButtonFrame(const QRectF& frame);
    Q_INVOKABLE void reportPreviousButton(const QRectF& frame);
    Q_INVOKABLE void reportNextButton(const QRectF& frame);
    // Every finished layout pass.
    Q_INVOKABLE void layoutPassed();

    // ---- what the views do ----
    Q_INVOKABLE void dismissOnBackgroundTap();
    Q_INVOKABLE void toggleMonthPicker(bool viaKeyboard);
    // −1 the previous period, +1 the next, 0 today.
    Q_INVOKABLE void navigate(int step);
    // `mode` a Mode.
    Q_INVOKABLE void selectMode(int mode);
    Q_INVOKABLE void togglePinned();
    Q_INVOKABLE void openCalendarApp();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void toggleLegend();
    Q_INVOKABLE void closeLegend(const QString& why);
    Q_INVOKABLE void requestDefaultPanelSize();
    Q_INVOKABLE void acceptCompletion(int index);
    // The title button gained (true) or lost the keyboard focus.
    Q_INVOKABLE void titleFocusChanged(bool focused);

Q_SIGNALS:
    void modeChanged();
    void titleChanged();
    void titleAnimatedChanged();
    void titleFocusTokenChanged();
    void slideTokenChanged();
    void uses24HourChanged();
    void isPinnedChanged();
    void legendOpenChanged();
    void bannerChanged();
    void monthQuickAddOpenChanged();
    void detailCardShownChanged();
    void dayListShownChanged();
    void dragEdgeChanged();
    void calendarsChanged();
    void legendHeightChanged();
    void showsFirstRunLineChanged();
    void completionChanged();
    void completionPrefixChanged();
    void legendButtonFrameChanged();

private:
    // Refreshes on each change signal of what it reads.
    // Its sources come with its constructor.
    void attach(AppStateObject* /*app*/) override {}
    void follow() override;
    // What a deferred refresh reads again: the input alone, which is all a key changes (the
    // heading, the layers and the calendars are read again only when they tell of a change),
    // or everything, which takes in the input.
    enum class Reading { input, whole };
    // The same as refresh() once control returns to the event loop, however often it is asked,
    // for what the askings since the last refresh name.
    void refreshSoon(Reading what);
    [[nodiscard]] PanelViewFacts read() const;
    // Takes `facts` as the new ones and tells what changed.
    void apply(PanelViewFacts facts);
    [[nodiscard]] CalendarRow row(const CalendarInfo& calendar) const;
    void notifyChanges(const PanelViewFacts& before, double legendHeightBefore,
                       const QString& prefixBefore);

    PanelSources reads_;
    PanelActions& actions_;
    PanelViewFacts facts_;
    LegendGroups legend_;
    QRectF legendButtonFrame_;
    // What the deferred refresh asked for reads; none while none is asked for.
    std::optional<Reading> pendingReading_;
};

}  // namespace velmoran

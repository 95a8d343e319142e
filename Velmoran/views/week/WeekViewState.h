// The week views' window on the application state: the card's measures, the header's days,
// the hour labels and the now line, read through WeekSources, whose parts' change signals it
// follows; what the views do goes to WeekActions. A refresh reads the state again and tells
// the views only of what changed; while the week is shown the now line is read again at every
// minute's turn, on the application's scheduler. Made by the application over its sources, the
// one exception AppViewState.h names.
//
//     WeekViewState week(reads, actions);  // the application's week parts
//     week.setCardWidth(602);              // card().columnWidth ≈ 78.43
//     week.takeScrollReset(&scroll)        // where a new card scrolls to, once its viewport
//                                          // is known
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <array>

#include "foundation/Scheduler.h"
#include "layout/WeekAllDayLayout.h"
#include "layout/WeekColumnLayout.h"
#include "views/AppViewState.h"
#include "views/month/MonthRecords.h"
#include "views/week/WeekActions.h"
#include "views/week/WeekDaysModel.h"
#include "views/week/WeekRecords.h"
#include "views/week/WeekRowsModel.h"
#include "views/week/WeekScrollState.h"
#include "views/week/WeekSources.h"

namespace velmoran {

class WeekViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application state makes the week views' state")
    /// The shown week's days, in its order.
    Q_PROPERTY(WeekDaysModel* days READ days CONSTANT)
    /// The timed events' blocks of the seven columns, as WeekBlockRecord rows.
    Q_PROPERTY(WeekRowsModel* blocks READ blocks CONSTANT)
    /// The "+N" blocks of the columns' overlaps, as WeekMoreRecord rows.
    Q_PROPERTY(WeekRowsModel* mores READ mores CONSTANT)
    /// The all-day bands, as WeekBandRecord rows.
    Q_PROPERTY(WeekRowsModel* bands READ bands CONSTANT)
    /// The days' counts of bands with no room, as WeekAllDayMoreRecord rows.
    Q_PROPERTY(WeekRowsModel* allDayMores READ allDayMores CONSTANT)
    /// The event being moved, lifted where it would land on the timeline, as
    /// WeekMovePreviewRecord rows.
    Q_PROPERTY(WeekRowsModel* movePreviews READ movePreviews CONSTANT)
    /// The same in the all-day row.
    Q_PROPERTY(WeekRowsModel* allDayMovePreviews READ allDayMovePreviews CONSTANT)
    /// The moved event is going back to where it was: its block slides there.
    Q_PROPERTY(bool moveReturning READ moveReturning NOTIFY moveReturningChanged)
    /// The calendars' colours.
    Q_PROPERTY(MonthCalendarColors palettes READ palettes NOTIFY palettesChanged)
    /// The block of the event being created.
    Q_PROPERTY(WeekPlaceholderRecord placeholder READ placeholder NOTIFY placeholderChanged)
    /// The draft whose quick-add card is open.
    Q_PROPERTY(WeekQuickAddRecord quickAdd READ quickAdd NOTIFY quickAddChanged)
    /// The writer's confirmation of a move on the shown week.
    Q_PROPERTY(MonthConfirmRecord confirm READ confirm NOTIFY confirmChanged)
    /// The card's measures.
    Q_PROPERTY(WeekCardRecord card READ card NOTIFY cardChanged)
    /// The current time on the timeline.
    Q_PROPERTY(WeekNowRecord now READ now NOTIFY nowChanged)
    /// The column of the display's today; −1 when the week does not hold it.
    Q_PROPERTY(int todayIndex READ todayIndex NOTIFY todayIndexChanged)
    /// The labels of hours 0 to 23.
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY hourLabelsChanged)
    /// The user may not scroll the timeline: a quick add or a move confirmation is open.
    Q_PROPERTY(bool scrollLocked READ scrollLocked NOTIFY scrollLockedChanged)
    /// Grows each time the timeline should scroll back.
    Q_PROPERTY(qint64 scrollResetToken READ scrollResetToken NOTIFY scrollResetTokenChanged)

public:
    // `reads` and `actions` outlive the object.
    WeekViewState(const WeekSources& reads, WeekActions& actions, QObject* parent = nullptr);

    [[nodiscard]] WeekDaysModel* days() { return &days_; }
    [[nodiscard]] WeekRowsModel* blocks() { return &blocks_; }
    [[nodiscard]] WeekRowsModel* mores() { return &mores_; }
    [[nodiscard]] WeekRowsModel* bands() { return &bands_; }
    [[nodiscard]] WeekRowsModel* allDayMores() { return &allDayMores_; }
    [[nodiscard]] WeekRowsModel* movePreviews() { return &movePreviews_; }
    [[nodiscard]] WeekRowsModel* allDayMovePreviews() { return &allDayMovePreviews_; }
    [[nodiscard]] bool moveReturning() const { return moveReturning_; }
    [[nodiscard]] MonthCalendarColors palettes() const { return palettes_; }
    [[nodiscard]] WeekCardRecord card() const { return card_; }
    [[nodiscard]] MonthConfirmRecord confirm() const { return confirm_; }
    [[nodiscard]] WeekPlaceholderRecord placeholder() const { return placeholder_; }
    [[nodiscard]] WeekQuickAddRecord quickAdd() const { return quickAdd_; }
    [[nodiscard]] WeekNowRecord now() const { return now_; }
    [[nodiscard]] int todayIndex() const { return todayIndex_; }
    [[nodiscard]] QStringList hourLabels() const { return hourLabels_; }
    [[nodiscard]] bool scrollLocked() const { return facts_.scrollLocked; }
    [[nodiscard]] qint64 scrollResetToken() const { return facts_.scrollResetToken; }

    // The card's width, as laid out.
    Q_INVOKABLE void setCardWidth(double width);
    // Where day column `dayIndex` begins, after its separator.
    Q_INVOKABLE double dayX(int dayIndex) const;
    // The content y the card of `scroll` scrolls back to, once per new token and only once
    // its viewport is measured; undefined when it stays where it is.
    Q_INVOKABLE QVariant takeScrollReset(velmoran::WeekScrollState* scroll) const;

    // What the label of a block from `top` to `bottom` shows with the viewport at `visibleTop`.
    Q_INVOKABLE velmoran::WeekLabelRecord labelPlacement(double top, double bottom,
                                                         double visibleTop) const;
    // The hidden events of the viewport from `visibleTop`, `viewportHeight` high, and where
    // their badges stand; read again on columnsChanged and nowChanged.
    Q_INVOKABLE velmoran::WeekBadgesRecord badges(double visibleTop, double viewportHeight) const;
    // Where a badge's click scrolls to: the nearest hidden block above (`above`) or below;
    // −1 when there is none any more.
    Q_INVOKABLE double badgeTarget(bool above, double visibleTop, double viewportHeight) const;
    // The confirmation card's top-left in the week card `card`, beside the moved block;
    // `height` is the card's measured height, or ≤ 0 for the estimate.
    Q_INVOKABLE QPointF confirmOrigin(const QRectF& card, double height, double visibleTop,
                                      double viewportHeight) const;
    // The quick-add card's top-left in the week card `card` beside the block of `draft`'s
    // range on the columns of `layout`; `size` is the card's last measured size. The layout
    // comes in as an argument so that a binding on the result follows the card's width.
    Q_INVOKABLE QPointF quickAddOrigin(const velmoran::WeekQuickAddRecord& draft,
                                       const velmoran::WeekCardRecord& layout, const QRectF& card,
                                       const QSizeF& size, double visibleTop,
                                       double viewportHeight) const;
    Q_INVOKABLE void answerConfirm(int choice);
    // Opens the desktop's calendar at the day the moved event started on.
    Q_INVOKABLE void openConfirmCalendarApp();
    // A click on a block: the event's detail card.
    Q_INVOKABLE void openEvent(const QString& eventID);
    // A click on a "+N" block: the day list of its overlap, beside `anchor` unless it has no
    // area.
    Q_INVOKABLE void openMore(const QString& identifier, const QRectF& anchor);
    // A click on a day's all-day count: the day's all-day events, as the bands count them.
    Q_INVOKABLE void openAllDayMore(int dayIndex, const QRectF& anchor);
    // The calendars' colours changed.
    void readPalettes();

    // ---- for the drags ----
    [[nodiscard]] const WeekSources& sources() const { return reads_; }
    [[nodiscard]] WeekActions& actions() const { return actions_; }
    // What lies under `point` of the card with the timeline as `scroll` shows it.
    [[nodiscard]] WeekDropZone dropZone(const QPointF& point, const WeekScrollState& scroll) const;
    // The day column under x of the card; none over the gutter or past the last column.
    [[nodiscard]] std::optional<int> dayIndexAt(double x) const;
    // The shown event with the id; none when it is gone.
    [[nodiscard]] std::optional<CalendarEvent> event(const QString& eventID) const;

    // Re-reads the state; the views hear only of what changed.
    Q_INVOKABLE void refresh() override;
    // The same once control returns to the event loop, however often it is asked for.
    void refreshSoon();

Q_SIGNALS:
    // The columns' blocks were laid out anew: what lies out of view may have changed.
    void columnsChanged();
    void palettesChanged();
    void moveReturningChanged();
    void confirmChanged();
    void placeholderChanged();
    void quickAddChanged();
    void cardChanged();
    void nowChanged();
    void todayIndexChanged();
    void hourLabelsChanged();
    void scrollLockedChanged();
    void scrollResetTokenChanged();

private:
    // Its sources come with its constructor.
    void attach(AppStateObject* /*app*/) override {}
    void follow() override;
    void readCard();
    void readDays();
    void readNow();
    // The confirmation of a move on the shown week.
    [[nodiscard]] std::optional<WeekMoveConfirm> shownConfirm() const;
    void readConfirm();
    void readPlaceholder();
    void readQuickAdd();
    // Places the lifted block or band of the event being moved again.
    void readMovePreviews();
    // Lays the all-day events out in bands again.
    void readBands(const WeekAllDayLayout& layout);
    // Lays the timed events out in the columns again.
    void readBlocks();
    [[nodiscard]] WeekBlockRecord blockRecord(const WeekColumnLayout::Block& block, int dayIndex,
                                              const std::optional<QString>& moving) const;
    // The segments of all seven columns, in column order.
    [[nodiscard]] std::vector<WeekSegment> allSegments() const;
    [[nodiscard]] WeekMoreRecord moreRecord(const WeekColumnLayout::More& more, int dayIndex) const;
    // Reads the now line again at the next minute's turn while the week is shown.
    void followMinutes();

    WeekSources reads_;
    WeekActions& actions_;
    WeekViewFacts facts_;
    double cardWidth_ = 0;
    SharedEvents events_;
    std::array<WeekColumnLayout, WeekRange::dayCount> columns_;
    WeekDaysModel days_;
    WeekRowsModel blocks_;
    WeekRowsModel mores_;
    WeekAllDayLayout allDay_;
    WeekRowsModel bands_;
    WeekRowsModel allDayMores_;
    WeekRowsModel movePreviews_;
    WeekRowsModel allDayMovePreviews_;
    bool moveReturning_ = false;
    MonthCalendarColors palettes_;
    WeekCardRecord card_;
    MonthConfirmRecord confirm_;
    WeekPlaceholderRecord placeholder_;
    WeekQuickAddRecord quickAdd_;
    WeekNowRecord now_;
    int todayIndex_ = -1;
    QStringList hourLabels_;
    bool refreshPending_ = false;
    ScheduledAction minuteTick_;
};

}  // namespace velmoran

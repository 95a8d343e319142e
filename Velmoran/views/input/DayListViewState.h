// The day-list views' window on the open day list: its heading, rows and selection as the card
// shows them, where the layer places the card, and the card's calls on the application state.
//
//     DayListViewState { id: list; appState: root.appState }   // in QML
//     list.label                                              // "3월 5일 수요일 일정 3개"
//     list.hover(2)                                           // the pointer over the third row
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <vector>

#include "views/AppViewState.h"
#include "views/components/RowListModel.h"
#include "views/input/DayListViewHooks.h"

namespace velmoran {

// The event rows of the open day list, in list order.
class DayListRowsModel : public RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows come with a day list")

public:
    enum Role {
        EventIDRole = Qt::UserRole + 1,
        TimeRole,
        TitleRole,  // "제목 없음" for an empty title
        CalendarIDRole,
        LabelRole,  // what the row says to assistive technology
    };
    struct Row {
        QString eventID;
        QString time;
        QString title;
        QString calendarID;
        QString label;
        bool operator==(const Row&) const = default;
    };

    using RowListModel::RowListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override {
        return countOf(parent, rows_);
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    // Shows `rows`; nothing happens when they are the ones shown.
    void setRows(std::vector<Row> rows);

private:
    std::vector<Row> rows_;
};

class DayListViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    /// A day list is open.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    /// A month day's list, which ends in the add row.
    Q_PROPERTY(bool month READ month NOTIFY listChanged)
    /// The heading: the listed day, for a crowded stretch also its span.
    Q_PROPERTY(QString header READ header NOTIFY listChanged)
    /// The card's accessibility label: the heading and the number of events.
    Q_PROPERTY(QString label READ label NOTIFY listChanged)
    /// The selected index; the number of rows stands for the add row.
    Q_PROPERTY(qint64 selection READ selection NOTIFY selectionChanged)
    /// The element the card opens beside, in "panel-content"; undefined for none.
    Q_PROPERTY(QVariant anchor READ anchor NOTIFY listChanged)
    /// The width of the rows' time column.
    Q_PROPERTY(double timeWidth READ timeWidth NOTIFY listChanged)
    /// The number of event rows, which is the add row's index.
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    /// The event rows.
    Q_PROPERTY(velmoran::DayListRowsModel* rows READ rows CONSTANT)

public:
    explicit DayListViewState(QObject* parent = nullptr);
    ~DayListViewState() override;

    [[nodiscard]] bool shown() const { return facts_.has_value(); }
    [[nodiscard]] bool month() const { return facts_ && facts_->month; }
    [[nodiscard]] QString header() const { return facts_ ? facts_->header : QString(); }
    [[nodiscard]] QString label() const;
    [[nodiscard]] qint64 selection() const { return facts_ ? facts_->selection : -1; }
    [[nodiscard]] QVariant anchor() const;
    [[nodiscard]] double timeWidth() const;
    [[nodiscard]] int count() const { return facts_ ? static_cast<int>(facts_->rows.size()) : 0; }
    [[nodiscard]] DayListRowsModel* rows() { return &rows_; }

    // The card's top-left corner in a container, for a card of `size` beside `anchor`.
    Q_INVOKABLE QPointF cardOrigin(const QVariant& anchor, const QSizeF& size,
                                   const QRectF& container) const;
    Q_INVOKABLE double maxHeight(double containerHeight) const;
    Q_INVOKABLE double rowsAreaHeight(double maxHeight, double rowsHeight) const;
    // The rows area's offset that shows the selected row whole.
    Q_INVOKABLE double scrollOffset(double offset, double viewHeight) const;
    // The calendar's dot colour in the appearance; undefined without a palette for it.
    Q_INVOKABLE QVariant dotColor(const QString& calendarID, bool dark) const;

    // The pointer moves over the row `index` (the add row at the number of rows).
    Q_INVOKABLE void hover(qint64 index);
    // A click or the default action on the row `index`.
    Q_INVOKABLE void choose(qint64 index);

Q_SIGNALS:
    void shownChanged();
    void listChanged();
    void selectionChanged();

private:
    void attach(AppStateObject* app) override;
    void follow() override;
    void refresh() override;

    DayListViewHooks* hooks_ = nullptr;
    std::optional<DayListFacts> facts_;
    bool uses24Hour_ = false;
    double widestTime_ = 0;  // of the rows' times, in their font
    DayListRowsModel rows_;
};

}  // namespace velmoran

// The search views' window on one input session's answer: its phase, headline, summary,
// notices and empty message, the list's items as a model, the selection, the key hints, and
// the calls the answer's views make on the session.
//
//     search.phase            // SearchViewState.Phase.None, .Loading, .Failed or .Ready
//     search.items            // one row per presentation item: kind, rowID, time, title, …
//     search.hoverRow(id)     // the pointer over a row selects it
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "input/InputSession.h"
#include "input/SearchPresentation.h"
#include "views/AppViewState.h"
#include "views/input/SearchDetailHooks.h"
#include "views/input/SearchViewRules.h"

namespace velmoran {

// The items of a search answer's list, one row per item.
class SearchItemsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The items come with a search answer")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    /// The height of all items stacked.
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY placesChanged)
    /// The bottom edge of each item, in order.
    Q_PROPERTY(QList<qreal> bottoms READ bottoms NOTIFY placesChanged)
    /// The width of the widest row time, in the rows' time font.
    Q_PROPERTY(double widestTime READ widestTime NOTIFY placesChanged)

public:
    // What an item is, in the order of SearchPresentation::Item's alternatives. QML reads only
    // capitalised names.
    enum class Kind { DateHeader, Subheader, Event, Free, NoFree };
    Q_ENUM(Kind)

    enum Role {
        KindRole = Qt::UserRole + 1,  // a Kind
        TextRole,                     // a heading's or a no-free line's text
        RowIDRole,                    // an event or free row's id
        TimeRole,
        TitleRole,
        PeriodRole,  // empty without one
        CalendarNameRole,
        CalendarIDRole,
        LengthRole,
        LabelRole,  // what a row says to assistive technology
        FirstRole,  // the list's first item
        HeightRole,
        SelectedRole,  // the row is the selection
    };

    explicit SearchItemsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Shows `items`; nothing happens when they are the ones shown.
    void setItems(std::vector<SearchPresentation::Item> items);
    [[nodiscard]] double contentHeight() const;
    [[nodiscard]] QList<qreal> bottoms() const;
    [[nodiscard]] double widestTime() const { return widestTime_; }

    // The index of the event or free row `id`; -1 when no row carries it.
    Q_INVOKABLE int indexOf(const QString& id) const;
    // Marks the row `id` as the selection; only the rows that gain or lose the mark change.
    void setSelection(const QString& id);

Q_SIGNALS:
    void placesChanged();

private:
    std::vector<SearchPresentation::Item> items_;
    std::vector<SearchItemPlace> places_;
    double widestTime_ = 0;
    // Each row id's first index, so that a selection finds its row at once.
    QHash<QString, int> rowIndices_;
    QString selection_;
};

class SearchViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    /// The input session whose answer is shown; none shows nothing.
    Q_PROPERTY(velmoran::InputSession* session READ session WRITE setSession NOTIFY sessionChanged)
    /// None without an answer, else Loading, Failed or Ready.
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    /// The answer is a count, whose headline sets emphasised fragments apart.
    Q_PROPERTY(bool count READ count NOTIFY answerChanged)
    /// The answer's notices, in order.
    Q_PROPERTY(QStringList notices READ notices NOTIFY answerChanged)
    /// The message shown for an empty answer; empty without one.
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY answerChanged)
    /// The list's items.
    Q_PROPERTY(velmoran::SearchItemsModel* items READ items CONSTANT)
    /// The id of the selected event or free row; empty without a selection.
    Q_PROPERTY(QString selection READ selection NOTIFY selectionChanged)
    /// Whether the model's summary is asked for and there.
    Q_PROPERTY(Summary summary READ summary NOTIFY summaryChanged)
    /// The model's summary, while `summary` is Ready.
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY summaryChanged)
    /// The key row's hints before its flexible space, as SearchHint values.
    Q_PROPERTY(QVariantList keyHints READ keyHints NOTIFY keyHintsChanged)
    /// The escape hint's text.
    Q_PROPERTY(QString escapeText READ escapeText NOTIFY sessionChanged)
    /// The headline's colour, and that of its fragments set apart.
    Q_PROPERTY(QColor headlineInk READ headlineInk WRITE setHeadlineInk NOTIFY headlineChanged)
    Q_PROPERTY(QColor headlineMutedInk READ headlineMutedInk WRITE setHeadlineMutedInk NOTIFY
                   headlineChanged)
    /// The answer's headline as styled text in those colours; empty without an answer.
    Q_PROPERTY(QString headlineText READ headlineText NOTIFY headlineChanged)
    /// A card opened from this answer is shown inside it.
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    /// That card's draft has changes.
    Q_PROPERTY(bool detailEditing READ detailEditing NOTIFY detailChanged)

public:
    // Capitalised: QML reads only such names.
    enum class Phase { None, Loading, Failed, Ready };
    Q_ENUM(Phase)
    enum class Summary { None, Waiting, Ready };
    Q_ENUM(Summary)

    explicit SearchViewState(QObject* parent = nullptr);
    ~SearchViewState() override;

    [[nodiscard]] InputSession* session() const { return session_; }
    // Follows `session`'s search answer.
    void setSession(InputSession* session);

    [[nodiscard]] Phase phase() const { return phase_; }
    [[nodiscard]] bool count() const;
    [[nodiscard]] QStringList notices() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] SearchItemsModel* items() { return &items_; }
    [[nodiscard]] QString selection() const { return selection_; }
    [[nodiscard]] Summary summary() const { return summary_; }
    [[nodiscard]] QString summaryText() const { return summaryText_; }
    [[nodiscard]] QVariantList keyHints() const { return keyHints_; }
    [[nodiscard]] QString escapeText() const;
    [[nodiscard]] bool detailShown() const { return detailShown_; }
    [[nodiscard]] bool detailEditing() const { return detailEditing_; }

    [[nodiscard]] QColor headlineInk() const { return headlineInk_; }
    void setHeadlineInk(const QColor& color);
    [[nodiscard]] QColor headlineMutedInk() const { return headlineMutedInk_; }
    void setHeadlineMutedInk(const QColor& color);
    [[nodiscard]] QString headlineText() const;
    // The pointer moves over an event or free row.
    Q_INVOKABLE void hoverRow(const QString& id);
    // A click on an event or free row.
    Q_INVOKABLE void chooseRow(const QString& id);
    // The failure box's retry button.
    Q_INVOKABLE void retry();
    // The "일정으로 추가" hint: the line is read as an add.
    Q_INVOKABLE void addInstead();

Q_SIGNALS:
    void phaseChanged();
    void answerChanged();
    void headlineChanged();
    void selectionChanged();
    void summaryChanged();
    void keyHintsChanged();
    void sessionChanged();
    void detailChanged();

private:
    // Without an application state no card is ever shown inside the answer.
    void attach(AppStateObject* app) override;
    void follow() override;
    void refresh() override { followDetail(); }
    void readAnswer();
    void setAnswer(const SearchPresentation* answer);
    void followDetail();

    QPointer<InputSession> session_;
    QMetaObject::Connection connection_;
    Phase phase_ = Phase::None;
    std::optional<SearchPresentation> answer_;
    QColor headlineInk_;
    QColor headlineMutedInk_;
    SearchItemsModel items_;
    QString selection_;
    Summary summary_ = Summary::None;
    QString summaryText_;
    QVariantList keyHints_;
    SearchDetailHooks* detailHooks_ = nullptr;
    bool detailShown_ = false;
    bool detailEditing_ = false;
};

}  // namespace velmoran

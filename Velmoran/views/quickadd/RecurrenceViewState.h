// The recurrence views' window on the detail model: the open draft as the rule editor panel
// reads it, the two rule sentences the rule-change confirmation quotes, and every call the
// two views make. Each property has its own signal, fired only when its value changed.
//
//     RecurrenceViewState { id: recurrence; appState: root.state }   // in QML
//     recurrence.edit.summary                                        // "매주 월·수"
//     recurrence.pickChoice("monthly")
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>

#include "views/AppViewState.h"
#include "views/detail/DetailViewHooks.h"
#include "views/quickadd/RecurrenceRecords.h"

namespace velmoran {

class RecurrenceViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    /// The open draft as the panel reads it; not shown without a draft or its editor.
    Q_PROPERTY(velmoran::RecurrencePanelEdit edit READ edit NOTIFY editChanged)
    /// The rule-change confirmation the card asks; its kind "" when none.
    Q_PROPERTY(
        velmoran::RecurrenceConfirmAsk ruleConfirm READ ruleConfirm NOTIFY ruleConfirmChanged)
    /// The event's rule as a sentence, "안 함" for none.
    Q_PROPERTY(QString ruleBefore READ ruleBefore NOTIFY ruleBeforeChanged)
    /// The draft's rule as a sentence, "안 함" for none.
    Q_PROPERTY(QString ruleAfter READ ruleAfter NOTIFY ruleAfterChanged)

public:
    explicit RecurrenceViewState(QObject* parent = nullptr);
    ~RecurrenceViewState() override;

    [[nodiscard]] RecurrencePanelEdit edit() const { return edit_; }
    [[nodiscard]] RecurrenceConfirmAsk ruleConfirm() const { return ruleConfirm_; }
    [[nodiscard]] QString ruleBefore() const { return ruleBefore_; }
    [[nodiscard]] QString ruleAfter() const { return ruleAfter_; }

    // ---- the panel's calls, with raw values ----
    Q_INVOKABLE void pickChoice(const QString& choice);
    Q_INVOKABLE void pickUnit(const QString& unit);
    Q_INVOKABLE void toggleWeekday(int weekday);
    Q_INVOKABLE void pickMonthlyMode(const QString& mode);
    Q_INVOKABLE void pickEndKind(const QString& kind);
    // A click on a field's button: a typed end date is committed first.
    Q_INVOKABLE void openField(const QString& field);
    // The whole text of a typed field after a change.
    Q_INVOKABLE void typeText(const QString& field, const QString& text);
    // A key of a typed field; whether it was used.
    Q_INVOKABLE bool fieldKey(const QString& name, bool command);

    // ---- the confirmation's call ----
    Q_INVOKABLE void answerConfirm(int kind, const QString& answer);

Q_SIGNALS:
    void editChanged();
    void ruleConfirmChanged();
    void ruleBeforeChanged();
    void ruleAfterChanged();

private Q_SLOTS:
    void refresh() override;

private:
    void attach(AppStateObject* app) override;
    void follow() override;
    [[nodiscard]] DetailModel* model() const;
    [[nodiscard]] RecurrencePanelEdit readEdit(const DetailDraft& draft) const;
    [[nodiscard]] RecurrenceConfirmAsk readConfirm(const DetailModel::Card& card) const;

    DetailViewHooks* hooks_ = nullptr;
    RecurrencePanelEdit edit_;
    RecurrenceConfirmAsk ruleConfirm_;
    QString ruleBefore_;
    QString ruleAfter_;
};

}  // namespace velmoran

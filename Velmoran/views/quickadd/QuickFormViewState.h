// The quick-add form's views' window on the form model: one surface's form as its box, rows,
// calendar list and time pieces read it, the rules that place its pop-ups, and every call the
// views make, with raw values. Each property has its own signal, fired only on a change.
//
//     QuickFormViewState { appState: root.appState; surface: QuickFormKinds.Surface.Week }
//     quick.form.statusText                     // "저장하지 못했어요. 다시 눌러 주세요."
//     quick.focusField(QuickFormKinds.Focus.Calendar)   // opens the calendar list
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>

#include "views/AppViewState.h"
#include "views/input/PreviewCardRules.h"
#include "views/quickadd/QuickFormRecords.h"
#include "views/quickadd/QuickFormViewHooks.h"

namespace velmoran {

class QuickFormViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    /// Which form it reads, a QuickFormKinds.Surface.
    Q_PROPERTY(int surface READ surfaceKind WRITE setSurface NOTIFY surfaceChanged)
    /// The surface's form; `shown` false without one.
    Q_PROPERTY(velmoran::QuickFormShown form READ form NOTIFY formChanged)
    /// The four rows, in their order.
    Q_PROPERTY(velmoran::QuickFormRowShown titleRow READ titleRow NOTIFY rowsChanged)
    Q_PROPERTY(velmoran::QuickFormRowShown dateRow READ dateRow NOTIFY rowsChanged)
    Q_PROPERTY(velmoran::QuickFormRowShown timeRow READ timeRow NOTIFY rowsChanged)
    Q_PROPERTY(velmoran::QuickFormRowShown calendarRow READ calendarRow NOTIFY rowsChanged)
    /// The writable calendars, each a calendarRow.
    Q_PROPERTY(QVariantList calendarChoices READ calendarChoices NOTIFY calendarChoicesChanged)

public:
    explicit QuickFormViewState(QObject* parent = nullptr);
    ~QuickFormViewState() override;

    // A QuickFormKinds.Surface.
    [[nodiscard]] int surfaceKind() const;
    void setSurface(int surface);
    [[nodiscard]] QuickFormShown form() const { return form_; }
    [[nodiscard]] QuickFormRowShown titleRow() const { return rows_[0]; }
    [[nodiscard]] QuickFormRowShown dateRow() const { return rows_[1]; }
    [[nodiscard]] QuickFormRowShown timeRow() const { return rows_[2]; }
    [[nodiscard]] QuickFormRowShown calendarRow() const { return rows_[3]; }
    [[nodiscard]] QVariantList calendarChoices() const { return calendarChoices_; }

    // ---- the box ----
    Q_INVOKABLE void typeLine(const QString& text);
    // A key of the typed line, a field or a key catcher; whether the form took it.
    Q_INVOKABLE bool key(const QString& name, bool command);
    Q_INVOKABLE void tapped();
    Q_INVOKABLE void cancel();
    // A click on an option of the calendar list.
    Q_INVOKABLE void pickCalendar(const QString& calendarID);
    // The calendar's dot colour in the appearance; undefined without a palette.
    Q_INVOKABLE QVariant dotColor(const QString& calendarID, bool dark) const;
    Q_INVOKABLE double rowsBoxHeight(double maxHeight, double rowsHeight) const;
    // The calendar list by the calendar row `row` in a card of `layer`, the card standing at
    // `origin` in a window of `windowSize` (invalid while unknown).
    Q_INVOKABLE velmoran::CalendarPopupPlacement calendarListPlacement(const QRectF& row,
                                                                       const QRectF& layer,
                                                                       QSizeF windowSize,
                                                                       QPointF origin) const;
    // The time picker by the piece `piece` in a card of `layer`.
    Q_INVOKABLE velmoran::TimePopupPlacement timePickerPlacement(const QRectF& piece,
                                                                 QSizeF layer) const;

    // ---- the rows ----
    // `focus` a QuickFormKinds.Focus.
    Q_INVOKABLE void focusField(int focus);
    Q_INVOKABLE void editText(const QString& text);
    Q_INVOKABLE void unlockRow(const QString& row);
    // A click on the calendar's name: opens the list, or closes it when open.
    Q_INVOKABLE void clickCalendarName();
    // Text typed into a row's key catcher: a space on the time row flips all day.
    Q_INVOKABLE void catcherEdited(const QString& row, const QString& text);

    // ---- the time row ----
    Q_INVOKABLE void setAllDay(bool allDay);
    // A click `x` points into the start or end time text `text`.
    Q_INVOKABLE void timeTap(const QString& part, double x, const QString& text);
    Q_INVOKABLE void selectTimePiece(const QString& part, const QString& piece);
    Q_INVOKABLE void insertTimeDigits(const QString& text);
    Q_INVOKABLE void stepTimePiece(int steps);
    Q_INVOKABLE bool piecesKey(const QString& name);

Q_SIGNALS:
    void surfaceChanged();
    void formChanged();
    void rowsChanged();
    void calendarChoicesChanged();

private Q_SLOTS:
    void refresh() override;

private:
    void attach(AppStateObject* app) override;
    void follow() override;
    [[nodiscard]] QuickFormModel* model() const;
    [[nodiscard]] QuickFormShown readForm(const QuickSnapshot& snapshot) const;
    void readTime(const QuickSnapshot& snapshot, QuickFormShown& shown) const;
    [[nodiscard]] QuickFormRowShown readRow(const QuickSnapshot& snapshot, QuickRow row) const;

    QuickFormViewHooks* hooks_ = nullptr;
    QuickSurface surface_ = QuickSurface::month;
    std::optional<QuickSnapshot> snapshot_;
    QuickFormShown form_;
    std::array<QuickFormRowShown, 4> rows_;
    QVariantList calendarChoices_;
};

}  // namespace velmoran

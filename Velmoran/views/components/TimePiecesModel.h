// What the time pieces row and its picker show, for QML: the times and options the owner
// passes, the pieces' texts, the picker's rows and the row's pending scroll. Parts and
// pieces travel by their raw names ("start", "end"; "period", "hour", "minute").
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include "calendar/CalendarSource.h"
#include "calendar/EventTimes.h"
#include "detail/TimePieces.h"
#include "views/components/TimePiecesRow.h"

namespace velmoran {

// One row of the picker list; an absent row (before the first or after the last value) is
// an undefined entry of the list instead.
struct TimePickerRow {
    Q_GADGET
    QML_VALUE_TYPE(timePickerRow)
    /// The value as the piece shows it.
    Q_PROPERTY(QString text MEMBER text)
    /// For an end time, the event's length if the end took this value; "" otherwise.
    Q_PROPERTY(QString hint MEMBER hint)

public:
    QString text;
    QString hint;
};

class TimePiecesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The event's start.
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY changed)
    /// The event's end.
    Q_PROPERTY(QDateTime end READ end WRITE setEnd NOTIFY changed)
    /// All-day times: the pieces read 0:00 and no picker opens.
    Q_PROPERTY(bool allDay READ allDay WRITE setAllDay NOTIFY changed)
    /// The IANA time zone hours and minutes are read in.
    Q_PROPERTY(QByteArray timeZone READ timeZone WRITE setTimeZone NOTIFY changed)
    /// The 24-hour clock: no period pieces.
    Q_PROPERTY(bool uses24Hour READ uses24Hour WRITE setUses24Hour NOTIFY changed)
    /// The active part, or "" for none.
    Q_PROPERTY(QString activePart READ activePart WRITE setActivePart NOTIFY changed)
    /// The active piece.
    Q_PROPERTY(QString activePiece READ activePiece WRITE setActivePiece NOTIFY changed)
    /// The digits typed into the active piece so far.
    Q_PROPERTY(QString pendingDigits READ pendingDigits WRITE setPendingDigits NOTIFY changed)
    /// The end may leave out a period that repeats the start's.
    Q_PROPERTY(
        bool hidesSameEndPeriod READ hidesSameEndPeriod WRITE setHidesSameEndPeriod NOTIFY changed)
    /// Rows of the picker list.
    Q_PROPERTY(int visibleRows READ visibleRows WRITE setVisibleRows NOTIFY changed)
    /// The end's period piece is left out.
    Q_PROPERTY(bool endPeriodHidden READ endPeriodHidden NOTIFY changed)
    /// The picker rows of the active piece, each a timePickerRow, undefined for an absent row.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    /// The six pieces' texts: the start's period, hour and minute, then the end's.
    Q_PROPERTY(QStringList texts READ texts NOTIFY textsChanged)
    /// The six pieces' accessibility values, in the same order.
    Q_PROPERTY(QStringList accessibilityValues READ accessibilityValues NOTIFY textsChanged)
    /// Precise scrolling not yet turned into steps, in points.
    Q_PROPERTY(double accumulated READ accumulated NOTIFY scrollChanged)

public:
    explicit TimePiecesModel(QObject* parent = nullptr);

    [[nodiscard]] QDateTime start() const { return times_.start; }
    void setStart(const QDateTime& start);
    [[nodiscard]] QDateTime end() const { return times_.end; }
    void setEnd(const QDateTime& end);
    [[nodiscard]] bool allDay() const { return times_.isAllDay(); }
    void setAllDay(bool allDay);
    [[nodiscard]] QByteArray timeZone() const { return calendar_.timeZone.id(); }
    void setTimeZone(const QByteArray& zone);
    [[nodiscard]] bool uses24Hour() const { return uses24Hour_; }
    void setUses24Hour(bool value);
    [[nodiscard]] QString activePart() const;
    void setActivePart(const QString& part);
    [[nodiscard]] QString activePiece() const;
    void setActivePiece(const QString& piece);
    [[nodiscard]] QString pendingDigits() const { return pending_; }
    void setPendingDigits(const QString& digits);
    [[nodiscard]] bool hidesSameEndPeriod() const { return hidesSameEndPeriod_; }
    void setHidesSameEndPeriod(bool value);
    [[nodiscard]] int visibleRows() const { return visibleRows_; }
    void setVisibleRows(int rows);
    [[nodiscard]] bool endPeriodHidden() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] double accumulated() const { return scroll_.accumulated; }
    [[nodiscard]] QStringList texts() const { return texts_; }
    [[nodiscard]] QStringList accessibilityValues() const { return values_; }

    // The text, accessibility label, value and identifier of one piece.
    [[nodiscard]] QString text(const QString& part, const QString& piece) const;
    Q_INVOKABLE QString accessibilityLabel(const QString& part, const QString& piece) const;
    [[nodiscard]] QString accessibilityValue(const QString& part, const QString& piece) const;
    Q_INVOKABLE QString accessibilityID(const QString& prefix, const QString& part,
                                        const QString& piece) const;
    Q_INVOKABLE bool isActive(const QString& part, const QString& piece) const;
    // Steps for one scroll event, updating the pending scroll.
    Q_INVOKABLE int scrollSteps(double deltaY, bool precise, bool momentum, bool ended);

Q_SIGNALS:
    void changed();
    void textsChanged();
    void scrollChanged();

private:
    [[nodiscard]] ClockTime clockOf(DetailTimePart part) const;
    // Reads the pieces' texts again after a change; signals only a changed one.
    void updateTexts();

    EventTimes times_;
    Calendar calendar_;
    bool uses24Hour_ = true;
    std::optional<DetailTimePart> activePart_;
    TimePiece activePiece_ = TimePiece::hour;
    QString pending_;
    bool hidesSameEndPeriod_ = false;
    int visibleRows_ = 7;
    TimePieceScroll scroll_;
    QStringList texts_;
    QStringList values_;
};

}  // namespace velmoran

/*
 * Holds the inputs of a time row and derives from them what QML shows. The setters share one
 * signal, changed, which also makes updateTexts rebuild the cached texts and accessibility values;
 * textsChanged follows only if a string differs. The picker rows and the hidden state of the end
 * period are not cached but computed at each read. Pending scroll is kept apart, with its own
 * signal, so scrolling does not rebuild the texts.
 */
#include "views/components/TimePiecesModel.h"

#include <array>
#include <utility>

#include "foundation/AssignIfChanged.h"
#include "views/components/TimePicker.h"

namespace velmoran {
namespace {

// Any name but "end" means the start, so a misspelt name is not reported.
DetailTimePart partNamed(const QString& name) {
    return name == QStringLiteral("end") ? DetailTimePart::end : DetailTimePart::start;
}

// An unknown name falls back to the hour.
TimePiece pieceNamed(const QString& name) {
    return fromRawValue<TimePiece>(name).value_or(TimePiece::hour);
}

// The pieces in the order of `texts`.
constexpr std::array<std::pair<const char*, const char*>, 6> pieceOrder{{
    {"start", "period"},
    {"start", "hour"},
    {"start", "minute"},
    {"end", "period"},
    {"end", "hour"},
    {"end", "minute"},
}};

}  // namespace

TimePiecesModel::TimePiecesModel(QObject* parent) : QObject(parent) {
    // Connected in the constructor, ahead of any outside receiver, so the cached lists are already
    // up to date when later connections to changed run.
    connect(this, &TimePiecesModel::changed, this, &TimePiecesModel::updateTexts);
    // Fills both lists at once, so they hold six entries before any property is set.
    updateTexts();
}

void TimePiecesModel::updateTexts() {
    QStringList texts;
    QStringList values;
    for (const auto& [part, piece] : pieceOrder) {
        texts << text(QLatin1String(part), QLatin1String(piece));
        values << accessibilityValue(QLatin1String(part), QLatin1String(piece));
    }
    // A change such as a new row count leaves the strings alike; returning here spares the
    // bindings on texts a needless update.
    if (texts == texts_ && values == values_) return;
    texts_ = std::move(texts);
    values_ = std::move(values);
    Q_EMIT textsChanged();
}

void TimePiecesModel::setStart(const QDateTime& start) {
    assignIfChanged(this, times_.start, start, &TimePiecesModel::changed);
}

void TimePiecesModel::setEnd(const QDateTime& end) {
    assignIfChanged(this, times_.end, end, &TimePiecesModel::changed);
}

void TimePiecesModel::setAllDay(bool allDay) {
    const auto kind = allDay ? EventTimes::Kind::allDay : EventTimes::Kind::timed;
    assignIfChanged(this, times_.kind, kind, &TimePiecesModel::changed);
}

void TimePiecesModel::setTimeZone(const QByteArray& zone) {
    assignIfChanged(this, calendar_.timeZone, QTimeZone(zone), &TimePiecesModel::changed);
}

void TimePiecesModel::setUses24Hour(bool value) {
    assignIfChanged(this, uses24Hour_, value, &TimePiecesModel::changed);
}

QString TimePiecesModel::activePart() const {
    if (!activePart_) return {};
    return *activePart_ == DetailTimePart::start ? QStringLiteral("start") : QStringLiteral("end");
}

void TimePiecesModel::setActivePart(const QString& part) {
    std::optional<DetailTimePart> value;
    // An empty name leaves the optional unset, which means that no part is active; partNamed alone
    // would turn it into the start.
    if (!part.isEmpty()) value = partNamed(part);
    assignIfChanged(this, activePart_, value, &TimePiecesModel::changed);
}

QString TimePiecesModel::activePiece() const { return rawValue(activePiece_); }

void TimePiecesModel::setActivePiece(const QString& piece) {
    assignIfChanged(this, activePiece_, pieceNamed(piece), &TimePiecesModel::changed);
}

void TimePiecesModel::setPendingDigits(const QString& digits) {
    assignIfChanged(this, pending_, digits, &TimePiecesModel::changed);
}

void TimePiecesModel::setHidesSameEndPeriod(bool value) {
    assignIfChanged(this, hidesSameEndPeriod_, value, &TimePiecesModel::changed);
}

void TimePiecesModel::setVisibleRows(int rows) {
    assignIfChanged(this, visibleRows_, rows, &TimePiecesModel::changed);
}

bool TimePiecesModel::endPeriodHidden() const {
    std::optional<ActiveTimePiece> active;
    // activePiece_ keeps its value while no part is active, so it counts only together with a
    // part.
    if (activePart_) active = ActiveTimePiece{*activePart_, activePiece_};
    return hidesEndPeriod(hidesSameEndPeriod_, uses24Hour_, times_, calendar_, active);
}

QVariantList TimePiecesModel::rows() const {
    QVariantList list;
    if (!activePart_) return list;
    const auto made = TimePieceMath::rows(activePiece_, *activePart_, times_, calendar_,
                                          uses24Hour_, visibleRows_);
    for (const std::optional<TimePieceMath::Row>& row : made) {
        if (!row) {
            // An invalid QVariant keeps the absent row's place, so the rows after it stay at their
            // positions in the list.
            list.append(QVariant());
            continue;
        }
        list.append(QVariant::fromValue(TimePickerRow{row->text, row->hint.value_or(QString())}));
    }
    return list;
}

ClockTime TimePiecesModel::clockOf(DetailTimePart part) const {
    // When the part has no clock time to read, a default ClockTime stands in, so the callers need
    // no empty case.
    return partHourMinute(times_, calendar_, part).value_or(ClockTime{});
}

bool TimePiecesModel::isActive(const QString& part, const QString& piece) const {
    // An unset activePart_ equals no part, so the result is false for all six pieces even though
    // activePiece_ still names one.
    return activePart_ == partNamed(part) && activePiece_ == pieceNamed(piece);
}

QString TimePiecesModel::text(const QString& part, const QString& piece) const {
    const ClockTime at = clockOf(partNamed(part));
    // The pending digits are passed for every piece; the isActive result limits them to the one
    // being edited.
    return timePieceText(pieceNamed(piece), at.hour, at.minute, uses24Hour_, isActive(part, piece),
                         pending_);
}

QString TimePiecesModel::accessibilityLabel(const QString& part, const QString& piece) const {
    return timePieceAccessibilityLabel(partNamed(part), pieceNamed(piece));
}

QString TimePiecesModel::accessibilityValue(const QString& part, const QString& piece) const {
    const ClockTime at = clockOf(partNamed(part));
    return timePieceAccessibilityValue(pieceNamed(piece), at.hour, at.minute, uses24Hour_);
}

QString TimePiecesModel::accessibilityID(const QString& prefix, const QString& part,
                                         const QString& piece) const {
    return timePieceAccessibilityID(prefix, partNamed(part), pieceNamed(piece));
}

int TimePiecesModel::scrollSteps(double deltaY, bool precise, bool momentum, bool ended) {
    const double before = scroll_.accumulated;
    // The braces follow the field order of PickerScrollEvent, which differs from this method's
    // parameter order; two of the three bools could be swapped without a compile error.
    const int steps = pickerScrollSteps(scroll_, {momentum, ended, precise, deltaY});
    // A wheel event may give steps and leave the remainder as it was, in which case nothing is
    // signalled.
    if (scroll_.accumulated != before) Q_EMIT scrollChanged();
    return steps;
}

}  // namespace velmoran

#include "calendarstore/IcsZone.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace velmoran::platform {
namespace {

// Julian day number of 1970-01-01.
constexpr qint64 epochJulianDay = 2440588;

// Whether the system's zone database holds the id. Qt would also take an id it does not
// know as a POSIX rule ("Busy" as a zone named Busy at UTC), which a TZID never is.
bool isDatabaseZone(const QByteArray& id) {
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$"));
    if (!shape.match(QString::fromLatin1(id)).hasMatch()) return false;
    if (QTimeZone::isTimeZoneIdAvailable(id)) return true;
    const QString folder = qEnvironmentVariableIsEmpty("TZDIR")
                               ? QStringLiteral("/usr/share/zoneinfo")
                               : qEnvironmentVariable("TZDIR");
    return QFileInfo(folder + u'/' + QString::fromLatin1(id)).isFile();
}

std::shared_ptr<const IcsZone> systemZone(const QByteArray& id) {
    if (!isDatabaseZone(id)) return nullptr;
    QTimeZone zone(id);
    if (!zone.isValid()) return nullptr;
    return std::make_shared<SystemZone>(std::move(zone));
}

}  // namespace

qint64 wallSeconds(const QDate& date, int hour, int minute, int second) {
    return (date.toJulianDay() - epochJulianDay) * secondsPerDay + hour * 3600 + minute * 60 +
           second;
}

QDate wallDate(qint64 wall) {
    return QDate::fromJulianDay(floorDiv(wall, secondsPerDay) + epochJulianDay);
}

WallParts wallParts(qint64 wall) {
    const QDate date = wallDate(wall);
    const qint64 inDay = secondsIntoDay(wall);
    const int seconds = static_cast<int>(inDay);
    return {date.year(), date.month(), date.day(), seconds / 3600, seconds / 60 % 60, seconds % 60};
}

qint64 IcsZone::utcOf(qint64 wall) const {
    // Transitions lie more than a day apart, so the offsets a day either side are the only
    // candidates. A candidate holds when the instant it gives has that very offset.
    const int before = offsetAt(wall - secondsPerDay);
    const int after = offsetAt(wall + secondsPerDay);
    // No change of offset near: the one offset is the answer either way (the common case).
    if (before == after) return wall - before;
    const bool beforeHolds = offsetAt(wall - before) == before;
    const bool afterHolds = offsetAt(wall - after) == after;
    if (beforeHolds && afterHolds) return std::min(wall - before, wall - after);  // fold: first
    if (beforeHolds) return wall - before;
    if (afterHolds) return wall - after;
    // In a gap: read with the offset before it, which lands as far past the gap's start as
    // the wall time was.
    return wall - before;
}

namespace {
// 1900-01-01 and 2200-01-01, UTC.
constexpr qint64 tableStart = -2208988800;
constexpr qint64 tableEnd = 7258118400;
}  // namespace

SystemZone::SystemZone(QTimeZone zone) : zone_(std::move(zone)) {
    if (!zone_.isValid() || !zone_.hasTransitions()) return;
    const QDateTime from = QDateTime::fromSecsSinceEpoch(tableStart, Qt::UTC);
    initialOffset_ = zone_.offsetFromUtc(from);
    const QTimeZone::OffsetDataList list =
        zone_.transitions(from, QDateTime::fromSecsSinceEpoch(tableEnd, Qt::UTC));
    transitions_.reserve(static_cast<std::size_t>(list.size()));
    for (const QTimeZone::OffsetData& t : list) {
        transitions_.push_back({t.atUtc.toSecsSinceEpoch(), t.offsetFromUtc});
    }
    // Some backends list transitions only up to a year of their own; the rules go on.
    QDateTime last = transitions_.empty() ? from : list.back().atUtc;
    for (int guard = 0; guard < 2000; ++guard) {
        const QTimeZone::OffsetData next = zone_.nextTransition(last.addSecs(1));
        if (!next.atUtc.isValid() || next.atUtc.toSecsSinceEpoch() >= tableEnd ||
            next.atUtc <= last) {
            break;
        }
        transitions_.push_back({next.atUtc.toSecsSinceEpoch(), next.offsetFromUtc});
        last = next.atUtc;
    }
    tabled_ = true;
}

int SystemZone::offsetAt(qint64 utc) const {
    if (!tabled_ || utc < tableStart || utc >= tableEnd) {
        // A zone is read on several threads at once, and QTimeZone is only reentrant.
        static std::mutex lock;
        const std::lock_guard guard(lock);
        return zone_.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC));
    }
    const auto after =
        std::upper_bound(transitions_.begin(), transitions_.end(), utc,
                         [](qint64 value, const Transition& t) { return value < t.at; });
    return after == transitions_.begin() ? initialOffset_ : std::prev(after)->offset;
}

bool isPlausibleTzid(const QString& tzid) {
    return tzid.size() <= maxTzidLength && tzid.count(u'/') < maxTzidParts;
}

qsizetype SystemZones::cached() const {
    const std::lock_guard lock(mutex_);
    return zones_.size();
}

std::shared_ptr<const IcsZone> SystemZones::find(const QString& tzid) {
    if (!isPlausibleTzid(tzid)) return nullptr;
    const std::lock_guard lock(mutex_);
    const auto known = zones_.constFind(tzid);
    if (known != zones_.constEnd()) return known.value();
    // The zones handed out stay valid on their own; the cache starts afresh.
    if (zones_.size() >= maxCachedZones) zones_.clear();

    std::shared_ptr<const IcsZone> zone;
    const QByteArray id = tzid.trimmed().toUtf8();
    if (!id.isEmpty() && !id.startsWith('/')) zone = systemZone(id);
    if (!zone && id.startsWith('/')) {
        // Older programs write their own prefix before the IANA name; try each tail.
        const QList<QByteArray> parts = id.split('/');
        for (qsizetype i = 1; !zone && i < parts.size(); ++i) {
            zone = systemZone(parts.mid(i).join('/'));
        }
    }
    if (!zone && !id.isEmpty()) {
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id);
        if (!iana.isEmpty()) zone = systemZone(iana);
    }
    zones_.insert(tzid, zone);
    return zone;
}

}  // namespace velmoran::platform

// Time zones of iCalendar values, and the conversion of wall-clock times to instants with the
// zone's own transitions: a wall time inside a gap (clocks set forward) moves forward by the
// length of the gap, and one that occurs twice (clocks set back) takes its first occurrence.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QTimeZone>
#include <QtGlobal>
#include <memory>
#include <mutex>
#include <vector>

namespace velmoran::platform {

inline constexpr qint64 secondsPerDay = 86400;

// Division rounded towards minus and plus infinity, for instants before 1970 too.
constexpr qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
constexpr qint64 ceilDiv(qint64 a, qint64 b) { return -floorDiv(-a, b); }
// The seconds since the wall-clock day's start.
constexpr qint64 secondsIntoDay(qint64 wall) {
    return wall - floorDiv(wall, secondsPerDay) * secondsPerDay;
}

// Wall-clock seconds: a civil date and time counted like seconds since 1970-01-01 00:00,
// with no zone. Instants ("utc" below) are seconds since 1970-01-01 00:00 UTC.
qint64 wallSeconds(const QDate& date, int hour = 0, int minute = 0, int second = 0);
QDate wallDate(qint64 wall);

struct WallParts {
    int year, month, day, hour, minute, second;
};
WallParts wallParts(qint64 wall);

class IcsZone {
public:
    virtual ~IcsZone() = default;
    // Seconds east of UTC in force at the instant.
    virtual int offsetAt(qint64 utc) const = 0;
    // The instant of a wall-clock time in this zone (gap and fold rules above).
    qint64 utcOf(qint64 wall) const;
    // The wall-clock time of an instant.
    qint64 wallOf(qint64 utc) const { return utc + offsetAt(utc); }
};

// A zone of the system's zone database. Its transitions from 1900 to 2200 are read once, so
// that an offset is a binary search; outside those years the database is asked each time.
class SystemZone final : public IcsZone {
public:
    explicit SystemZone(QTimeZone zone);
    int offsetAt(qint64 utc) const override;
    const QTimeZone& zone() const { return zone_; }

private:
    struct Transition {
        qint64 at;   // the instant it takes effect
        int offset;  // the offset from then on
    };

    QTimeZone zone_;
    bool tabled_ = false;
    int initialOffset_ = 0;
    std::vector<Transition> transitions_;
};

// The longest TZID and the most "/" parts one may have: the longest names in use (a path-like
// prefix before an IANA name, a Windows name) are well within both.
inline constexpr qsizetype maxTzidLength = 256;
inline constexpr qsizetype maxTzidParts = 16;

// Whether a TZID is within those bounds; files name no zone with any other.
bool isPlausibleTzid(const QString& tzid);

// System zones by TZID, made once each. A TZID names a system zone when it is an IANA name,
// an IANA name behind a path-like prefix ("/example.org/…/Europe/Berlin"), or a Windows zone
// name. At most `maxCachedZones` TZIDs are kept: TZIDs come from files, any number of them.
// Safe from any thread: files are read on several at once.
class SystemZones {
public:
    static constexpr qsizetype maxCachedZones = 512;

    // Null when the system knows no such zone or the TZID is not plausible.
    std::shared_ptr<const IcsZone> find(const QString& tzid);
    // The TZIDs kept.
    qsizetype cached() const;

private:
    mutable std::mutex mutex_;
    QHash<QString, std::shared_ptr<const IcsZone>> zones_;
};

}  // namespace velmoran::platform

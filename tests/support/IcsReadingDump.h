// What the store layer reads from one item file, written out as the text of a fixture's
// expected file (IcsFixtures.h):
//
//     # A note for the reader; lines starting with "#" are not compared.
//     occurrences 2025-03-01T00:00:00Z 2025-04-01T00:00:00Z in Asia/Seoul
//       2025-03-03T00:00:00Z/2025-03-03T00:30:00Z repeats
//         title "스탠드업"
//         availability busy
//       2025-03-04T00:00:00Z/2025-03-04T00:30:00Z repeats
//       2025-03-06T05:00:00Z/2025-03-06T05:30:00Z detached repeats original 2025-03-06T00:00:00Z
//         title "옮긴 스탠드업"
//         availability busy
//     first in Asia/Seoul
//       2025-03-03T00:00:00Z/2025-03-03T00:30:00Z repeats
//         …
//     rules in Asia/Seoul
//       weekly interval 2 wkst 1 byday 0/2,-1/6 count 10
//
// Each line at the margin is a query on the one reading of the file: the occurrences that
// overlap a window (those of a file's other UIDs after its own, each UID's under a line
// "uid <UID>"), the first occurrence (the item as a whole), or the series' recurrence rules,
// with dates and floating times read in the zone named. The lines indented under a
// query are its answer. An occurrence is its start/end with its flags (all-day, detached,
// repeats) and its original start when that differs; its fields follow when they differ from
// the previous occurrence's: texts quoted, participants as address, answer, name and "me"
// for the user, alarms as "alarm <seconds from the start>s" or "alarm at <instant>". Absent
// fields and rule parts left at their defaults are not written. A file the layer refuses
// reads as the one line "refused <problem>[: <detail>]".
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <memory>
#include <optional>
#include <vector>

#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsRuleReading.h"

namespace velmoran::testsupport {
namespace icsdump {

inline QString iso(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

inline QString quoted(QString text) {
    text.replace(u'\\', QLatin1String("\\\\"));
    text.replace(u'"', QLatin1String("\\\""));
    text.replace(u'\n', QLatin1String("\\n"));
    return u'"' + text + u'"';
}

inline const char* nameOf(platform::ItemProblem problem) {
    switch (problem) {
        case platform::ItemProblem::none:
            return "none";
        case platform::ItemProblem::notAnEvent:
            return "notAnEvent";
        case platform::ItemProblem::tooLarge:
            return "tooLarge";
        case platform::ItemProblem::malformed:
            return "malformed";
    }
    return "?";
}

inline const char* nameOf(platform::StoreAvailability availability) {
    switch (availability) {
        case platform::StoreAvailability::notSupported:
            return "notSupported";
        case platform::StoreAvailability::busy:
            return "busy";
        case platform::StoreAvailability::free:
            return "free";
        case platform::StoreAvailability::tentative:
            return "tentative";
        case platform::StoreAvailability::unavailable:
            return "unavailable";
    }
    return "?";
}

inline const char* nameOf(platform::StoreParticipantStatus status) {
    using S = platform::StoreParticipantStatus;
    switch (status) {
        case S::unknown:
            return "unknown";
        case S::pending:
            return "pending";
        case S::accepted:
            return "accepted";
        case S::declined:
            return "declined";
        case S::tentative:
            return "tentative";
        case S::delegated:
            return "delegated";
        case S::completed:
            return "completed";
        case S::inProcess:
            return "inProcess";
    }
    return "?";
}

inline const char* nameOf(platform::StoreFrequency frequency) {
    using F = platform::StoreFrequency;
    switch (frequency) {
        case F::daily:
            return "daily";
        case F::weekly:
            return "weekly";
        case F::monthly:
            return "monthly";
        case F::yearly:
            return "yearly";
        case F::hourly:
            return "hourly";
        case F::minutely:
            return "minutely";
        case F::secondly:
            return "secondly";
    }
    return "?";
}

// "<address>", then the answer for an attendee, the name and "me".
inline QString participantLine(const char* role, const platform::StoreParticipant& p,
                               bool withStatus) {
    QString line = QLatin1String(role) + u' ' + p.address;
    if (withStatus) line += u' ' + QLatin1String(nameOf(p.status));
    if (!p.name.isEmpty()) line += u' ' + quoted(p.name);
    if (p.isCurrentUser) line += QLatin1String(" me");
    return line;
}

inline QStringList fieldLines(const platform::StoreEventFields& f) {
    QStringList lines;
    if (f.title) lines << QStringLiteral("title ") + quoted(*f.title);
    if (f.location) lines << QStringLiteral("location ") + quoted(*f.location);
    if (f.hasGeoLocation) lines << QStringLiteral("geo");
    if (f.url) lines << QStringLiteral("url ") + quoted(*f.url);
    if (f.notes) lines << QStringLiteral("notes ") + quoted(*f.notes);
    lines << QStringLiteral("availability ") + QLatin1String(nameOf(f.availability));
    if (f.organizer) lines << participantLine("organizer", *f.organizer, false);
    for (const platform::StoreParticipant& a : f.attendees) {
        lines << participantLine("attendee", a, true);
    }
    for (const platform::StoreAlarm& alarm : f.alarms) {
        lines << (alarm.absolute
                      ? QStringLiteral("alarm at ") + iso(alarm.absolute->toSecsSinceEpoch())
                      : QStringLiteral("alarm %1s").arg(alarm.relativeSeconds));
    }
    return lines;
}

inline QString occurrenceLine(const platform::IcsOccurrence& o) {
    QString line = iso(o.start) + u'/' + iso(o.end);
    if (o.isAllDay) line += QLatin1String(" all-day");
    if (o.isDetached) line += QLatin1String(" detached");
    if (o.repeats) line += QLatin1String(" repeats");
    if (o.occurrenceDate != o.start) line += QLatin1String(" original ") + iso(o.occurrenceDate);
    return line;
}

// Occurrences in order, each one's fields when they differ from the one before.
inline void appendOccurrences(QStringList& out, const std::vector<platform::IcsOccurrence>& list) {
    QStringList previous;
    for (const platform::IcsOccurrence& o : list) {
        out << QStringLiteral("  ") + occurrenceLine(o);
        const QStringList fields = fieldLines(*o.fields);
        if (fields != previous) {
            for (const QString& f : fields) out << QStringLiteral("    ") + f;
        }
        previous = fields;
    }
}

inline QString ruleLine(const platform::StoreRecurrenceRule& r) {
    QString line = QLatin1String(nameOf(r.frequency)) + QStringLiteral(" interval ") +
                   QString::number(r.interval);
    const auto list = [&line](const char* name, const std::vector<int>& values) {
        if (values.empty()) return;
        QStringList parts;
        for (const int v : values) parts << QString::number(v);
        line += u' ' + QLatin1String(name) + u' ' + parts.join(u',');
    };
    if (r.firstDayOfWeek != 0) line += QStringLiteral(" wkst %1").arg(r.firstDayOfWeek);
    if (!r.daysOfWeek.empty()) {
        QStringList days;
        for (const platform::StoreRuleDay& d : r.daysOfWeek) {
            days << QStringLiteral("%1/%2").arg(d.weekNumber).arg(d.weekday);
        }
        line += QStringLiteral(" byday ") + days.join(u',');
    }
    list("bymonthday", r.daysOfMonth);
    list("bymonth", r.monthsOfYear);
    list("byweekno", r.weeksOfYear);
    list("byyearday", r.daysOfYear);
    list("bysetpos", r.setPositions);
    list("byhour", r.hours);
    list("byminute", r.minutes);
    list("bysecond", r.seconds);
    if (r.otherCalendarScale) line += QLatin1String(" otherscale");
    if (r.endDate) line += QStringLiteral(" until ") + iso(r.endDate->toSecsSinceEpoch());
    if (r.occurrenceCount > 0) line += QStringLiteral(" count %1").arg(r.occurrenceCount);
    return line;
}

inline qint64 msOf(const QString& isoUtc) {
    return QDateTime::fromString(isoUtc, Qt::ISODate).toMSecsSinceEpoch();
}

// One query and its answer.
inline void appendAnswer(QStringList& out, const std::shared_ptr<const platform::IcsItem>& item,
                         const QString& query) {
    out << query;
    const QStringList words = query.split(u' ');
    const QTimeZone zone(words.last().toLatin1());
    const platform::SystemZone floating(zone);
    std::vector<platform::IcsOccurrence> found;
    if (words.size() == 5 && words[0] == QLatin1String("occurrences")) {
        platform::forEachOccurrence(
            *item, msOf(words[1]), msOf(words[2]), floating,
            [&found](const platform::IcsOccurrence& o) { found.push_back(o); });
        appendOccurrences(out, found);
        for (const std::shared_ptr<const platform::IcsItem>& other : item->others) {
            found.clear();
            platform::forEachOccurrence(
                *other, msOf(words[1]), msOf(words[2]), floating,
                [&found](const platform::IcsOccurrence& o) { found.push_back(o); });
            out << QStringLiteral("  uid ") + other->uid;
            appendOccurrences(out, found);
        }
    } else if (words.size() == 3 && words[0] == QLatin1String("first")) {
        if (const std::optional<platform::IcsOccurrence> first =
                platform::firstOccurrence(*item, floating)) {
            found.push_back(*first);
        }
        appendOccurrences(out, found);
    } else if (words.size() == 3 && words[0] == QLatin1String("rules")) {
        platform::StoreEvent event;
        event.item = item;
        for (const platform::StoreRecurrenceRule& rule : platform::recurrenceRules(event, zone)) {
            out << QStringLiteral("  ") + ruleLine(rule);
        }
    } else {
        out << QStringLiteral("  (not a query)");
    }
}

}  // namespace icsdump

// The queries of an expected file: its lines at the margin that are not notes.
inline QStringList queriesOf(const QString& expected) {
    QStringList queries;
    for (const QString& line : expected.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(u' ') && !line.startsWith(u'#')) queries << line;
    }
    return queries;
}

// The expected file as the dump writes it: without its notes.
inline QString withoutNotes(const QString& expected) {
    QStringList lines;
    for (const QString& line : expected.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(u'#')) lines << line;
    }
    return lines.join(u'\n') + u'\n';
}

// The reading of a parsed file: its refusal, or each query with its answer.
inline QString readingDump(const platform::ParsedItem& parsed, const QStringList& queries) {
    QStringList out;
    if (parsed.problem != platform::ItemProblem::none || !parsed.item) {
        QString line = QStringLiteral("refused ") + QLatin1String(icsdump::nameOf(parsed.problem));
        if (!parsed.detail.isEmpty()) line += QStringLiteral(": ") + parsed.detail;
        out << line;
    } else {
        for (const QString& query : queries) icsdump::appendAnswer(out, parsed.item, query);
    }
    return out.join(u'\n') + u'\n';
}

}  // namespace velmoran::testsupport

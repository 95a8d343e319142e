// The app's write requests as the folders' records: rules and the fields of an update.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "TestInstants.h"
#include "calendar/IcsRecordWriter.h"

namespace velmoran {
namespace {

using testsupport::utc;

// Seoul keeps UTC+9 the whole year, so local midnight is 15:00 UTC of the day before; the instants
// below rely on that.
Calendar seoul() { return CalendarSource::system(1, QTimeZone("Asia/Seoul")).calendar(); }

TEST(MakeRecurrenceRule, ShapesTheRuleAsTheFoldersWriteIt) {
    InputRecurrence r;
    r.frequency = InputRecurrence::Frequency::weekly;
    // An interval of 0 would never move forward, so the rule is expected to carry 1 instead.
    r.interval = 0;
    // Weekdays run from 1 for Sunday to 7 for Saturday. 0 and 8 fall outside and are dropped,
    // while 2 and 6 keep their given order.
    r.weekdays = {0, 2, 8, 6};
    platform::StoreRecurrenceRule rule = IcsRecordWriter::makeRecurrenceRule(r, seoul());
    EXPECT_EQ(rule.frequency, platform::StoreFrequency::weekly);
    EXPECT_EQ(rule.interval, 1);
    // The first number of a pair is the week position, with 0 for a plain weekday; the second is
    // the weekday.
    EXPECT_EQ(rule.daysOfWeek, (std::vector<platform::StoreRuleDay>{{0, 2}, {0, 6}}));
    EXPECT_EQ(rule.firstDayOfWeek, 0);  // the week start is not written

    r.frequency = InputRecurrence::Frequency::monthly;
    r.monthDays = {15};
    r.nthWeekday = InputRecurrence::NthWeekday{9, 2};  // no such weekday: plain days stay
    rule = IcsRecordWriter::makeRecurrenceRule(r, seoul());
    EXPECT_EQ(rule.daysOfWeek, (std::vector<platform::StoreRuleDay>{{0, 2}, {0, 6}}));
    // The weekdays left over from the weekly step take precedence here, so day 15 is not written.
    EXPECT_TRUE(rule.daysOfMonth.empty());
    // The last Friday. A valid position replaces the plain weekdays, and the pair turns round:
    // weekday 6 and week -1 become {-1, 6}.
    r.nthWeekday = InputRecurrence::NthWeekday{6, -1};
    rule = IcsRecordWriter::makeRecurrenceRule(r, seoul());
    EXPECT_EQ(rule.daysOfWeek, (std::vector<platform::StoreRuleDay>{{-1, 6}}));

    // An end date wins over a count and ends at 23:59:59 of that day in the calendar.
    r.endDate = utc("2025-06-29T15:00:00Z");  // 30 June, Seoul
    r.count = 4;
    rule = IcsRecordWriter::makeRecurrenceRule(r, seoul());
    // 15:00 UTC on 29 June is midnight on 30 June in Seoul, and 23:59:59 of that day is 14:59:59
    // UTC on the 30th.
    EXPECT_EQ(rule.endDate, utc("2025-06-30T14:59:59Z"));
    // 0 stands for no count, so the 4 has been left out.
    EXPECT_EQ(rule.occurrenceCount, 0);
    r.endDate.reset();
    EXPECT_EQ(IcsRecordWriter::makeRecurrenceRule(r, seoul()).occurrenceCount, 4);
    // A count below 1 is never a rule without an end.
    r.count = 0;
    // A count of 0 passed on as it is would read as no count, hence a negative number.
    EXPECT_LT(IcsRecordWriter::makeRecurrenceRule(r, seoul()).occurrenceCount, 0);
    // An end date that is no time at all stays invalid, to be refused, never 1970.
    r.endDate = QDateTime();
    // The optional holds an invalid time, which differs from the reset above: an end date is still
    // present in the rule.
    EXPECT_FALSE(IcsRecordWriter::makeRecurrenceRule(r, seoul()).endDate->isValid());

    // The request still has the invalid end date and a count of 0. Setting 7 replaces both and
    // leaves the weekday position alone.
    const platform::StoreRecurrenceRule counted = IcsRecordWriter::ruleWithOccurrenceCount(
        IcsRecordWriter::makeRecurrenceRule(r, seoul()), 7);
    EXPECT_FALSE(counted.endDate);
    EXPECT_EQ(counted.occurrenceCount, 7);
    EXPECT_EQ(counted.daysOfWeek, (std::vector<platform::StoreRuleDay>{{-1, 6}}));
}

// Turns each call into one line of text, so comparing a single list checks the order of the calls
// together with their arguments.
class RecordingWriter final : public IcsRecordWriter::EventFieldWriting {
public:
    void title(const QString& t) override { calls.append(QStringLiteral("title ") + t); }
    void times(const QDateTime& s, const QDateTime& e, bool allDay) override {
        // The three values go into one arg call, which fills the places in a single pass.
        calls.append(QStringLiteral("times %1 %2 %3")
                         .arg(s.toString(Qt::ISODate), e.toString(Qt::ISODate),
                              allDay ? QStringLiteral("allDay") : QStringLiteral("timed")));
    }
    // An absent value is recorded as "-", while a present but empty one would leave nothing after
    // the name; the two can be told apart.
    void location(const std::optional<QString>& l, bool clears) override {
        calls.append(QStringLiteral("location ") + l.value_or(QStringLiteral("-")) +
                     (clears ? QStringLiteral(" clears") : QString()));
    }
    void url(const std::optional<QUrl>& u) override {
        calls.append(QStringLiteral("url ") + (u ? u->toString() : QStringLiteral("-")));
    }
    void notes(const std::optional<QString>& n) override {
        calls.append(QStringLiteral("notes ") + n.value_or(QStringLiteral("-")));
    }
    QStringList calls;
};

TEST(WriteFields, WritesWhatTheRequestSetsInOrder) {
    UpdateEventRequest request;
    RecordingWriter untouched;
    request.clearsStructuredLocation = true;  // without a location: nothing
    IcsRecordWriter::writeFields(request, untouched);
    EXPECT_TRUE(untouched.calls.isEmpty());

    // The optional is set but holds a null string: the field is to be written, and the writer
    // receives no value, recorded as "notes -".
    request.notes = QString();
    request.url = QUrl(QStringLiteral("https://example.com"));
    // Clearing wins over the address set just before, so the expected line is "url -".
    request.clearsURL = true;
    request.location = QString();
    request.times = EventTimes::allDay(utc("2025-05-01T15:00:00Z"), utc("2025-05-02T15:00:00Z"));
    // The fields are set in the reverse of the expected order, which shows that the order comes
    // from writeFields and not from the request.
    request.title = QStringLiteral("t");
    RecordingWriter writer;
    IcsRecordWriter::writeFields(request, writer);
    EXPECT_EQ(writer.calls,
              (QStringList{"title t", "times 2025-05-01T15:00:00Z 2025-05-02T15:00:00Z allDay",
                           "location - clears", "url -", "notes -"}));
}

}  // namespace
}  // namespace velmoran

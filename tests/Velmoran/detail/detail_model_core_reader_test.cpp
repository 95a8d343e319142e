// The detail card's typed dates read by the core, through the input layer's adapter, and day
// steps across a change of offset.
#include <gtest/gtest.h>

#include "CapturingLogSink.h"
#include "DetailModelFixture.h"
#include "input/CoreDateFieldReader.h"

namespace velmoran {
namespace {

using namespace testsupport;
using F = DetailRow;

class DetailModelCoreReaderTest : public DetailModelFixture {
public:
    // These are set before a card is opened. The clock stands at 27 March 2026, two days ahead of
    // the offset change, and the core reader takes the place of the scripted readings used by the
    // editing tests.
    DetailModelCoreReaderTest() {
        calendar = zoneCalendar("Europe/Berlin");
        now = wallAt(calendar, 2026, 3, 27, 9);
        reader = CoreDateFieldReader::asReader();
    }
    QDateTime berlin(int day, int hour, int minute = 0) const {
        return wallAt(calendar, 2026, 3, day, hour, minute);
    }
    [[nodiscard]] EventTimes times() const { return draft().values.times; }
};

// Berlin moves its clocks from 02:00 to 03:00 on Sunday 29 March 2026.
TEST_F(DetailModelCoreReaderTest, UpAcrossTheOffsetChangeKeepsTheWallClockTimes) {
    openCard(detailOf(ownEvent("a", berlin(28, 10), berlin(28, 11))));
    model.focusEditField(F::date, DetailTimePart::start, TimePiece::hour);
    EXPECT_TRUE(model.stepFocusedField(1));
    // From 10:00 on the 28th to 10:00 on the 29th is 23 hours; a step of a fixed 24 hours would
    // give 11:00.
    EXPECT_EQ(times(), EventTimes::timed(berlin(29, 10), berlin(29, 11)));
    EXPECT_TRUE(draft().dateNotes.empty());
    EXPECT_EQ(times().start.secsTo(times().end), 3600);
    EXPECT_TRUE(readTexts.empty());  // an unchanged text is not read
}

TEST_F(DetailModelCoreReaderTest, AStartInTheGapIsShiftedAndNoted) {
    openCard(detailOf(ownEvent("a", berlin(28, 2, 30), berlin(28, 3, 30))));
    model.focusEditField(F::date, DetailTimePart::start, TimePiece::hour);
    EXPECT_TRUE(model.stepFocusedField(1));
    // 02:30 is skipped on the 29th, so the start moves on to 03:30.
    EXPECT_EQ(times().start, berlin(29, 3, 30));
    EXPECT_EQ(draft().dateNotes,
              std::vector<InputAssumption>{InputAssumption::nonexistentTimeShifted});
}

TEST_F(DetailModelCoreReaderTest, ATypedDateMovesTheEventAndKeepsItsTimes) {
    openCard(detailOf(ownEvent("a", berlin(28, 10), berlin(28, 11))));
    model.focusEditField(F::date, DetailTimePart::start, TimePiece::hour);
    model.setDateText(QStringLiteral("3월 29일"));
    // The typed text is read when the focus leaves the date field. It names no time, so the event
    // keeps 10:00–11:00.
    model.moveEditFocus(true);
    EXPECT_EQ(times(), EventTimes::timed(berlin(29, 10), berlin(29, 11)));
    EXPECT_NE(draft().dateText, QStringLiteral("3월 29일"));  // the card's own format
    EXPECT_TRUE(draft().unreadable.empty());
}

TEST_F(DetailModelCoreReaderTest, ReturnKeepsATypedDate) {
    openCard(detailOf(ownEvent("a", berlin(28, 10), berlin(28, 11))));
    model.focusEditField(F::date, DetailTimePart::start, TimePiece::hour);
    model.setDateText(QStringLiteral("3월 30일"));
    // The focus is still in the date field, so commitEdit has to read the text before it sends the
    // update; otherwise the old day would be saved.
    model.commitEdit();
    drain();
    ASSERT_EQ(store.updates().size(), 1u);
    EXPECT_EQ(store.updates()[0].times, EventTimes::timed(berlin(30, 10), berlin(30, 11)));
    store.answerUpdate(WriteResult::Kind::readOnly);
    drain();
}

TEST_F(DetailModelCoreReaderTest, ATextWithoutADateIsUnreadableWithoutALogLine) {
    ScopedLogCapture log;
    openCard(detailOf(ownEvent("a", berlin(28, 10), berlin(28, 11))));
    model.focusEditField(F::date, DetailTimePart::start, TimePiece::hour);
    model.setDateText(QStringLiteral("바나나"));
    model.moveEditFocus(true);
    EXPECT_TRUE(draft().unreadable.contains(DetailDraft::dateKey));
    EXPECT_EQ(draft().dateText, QStringLiteral("바나나"));
    // A text with no date in it is an ordinary result that marks the field in silence. The failure
    // line belongs to reader errors, which the editing tests cover.
    for (const QString& message : log.messages()) {
        EXPECT_FALSE(message.startsWith(QStringLiteral("date field read failed")));
    }
}

}  // namespace
}  // namespace velmoran

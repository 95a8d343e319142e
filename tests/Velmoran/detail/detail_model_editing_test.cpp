// Editing the detail card: the one draft rule, focus and Tab order, time pieces and typed
// dates through a scripted reader.
#include <gtest/gtest.h>

#include "CapturingLogSink.h"
#include "DetailModelFixture.h"

namespace velmoran {
namespace {

using namespace testsupport;
using F = DetailRow;
using P = DetailTimePart;

class DetailModelEditingTest : public DetailModelFixture {
public:
    void openTimed(const QDateTime& start, const QDateTime& end) {
        openCard(detailOf(ownEvent("a", start, end)));
    }
    [[nodiscard]] EventTimes times() const { return draft().values.times; }
};

// mutateDraft keeps the draft while something is focused, open, unreadable or changed, and
// rests the keyboard stop on the field that just lost the focus.
TEST_F(DetailModelEditingTest, TheDraftRuleKeepsOrDropsTheDraftAndPlacesTheStop) {
    struct Case {
        const char* name;
        std::function<void(DetailDraft&)> change;
        bool stays;
        std::optional<Stop> stop;  // after the change, from a focused location field
    };
    // One reason is enough to keep the draft: a focus, a changed value or an unreadable field.
    // While a field has the focus there is no resting stop, so viewStop is empty.
    const std::vector<Case> cases{
        {"focus kept", [](DetailDraft&) {}, true, std::nullopt},
        {"focus dropped, nothing changed", [](DetailDraft& d) { d.focus.reset(); }, false,
         Stop(F::location)},
        {"focus dropped, title changed",
         [](DetailDraft& d) {
             d.focus.reset();
             d.values.title = QStringLiteral("새 제목");
         },
         true, Stop(F::location)},
        {"focus dropped, date unreadable",
         [](DetailDraft& d) {
             d.focus.reset();
             d.unreadable.insert(DetailDraft::dateKey);
         },
         true, Stop(F::location)},
        {"all-day focus dropped", [](DetailDraft& d) { d.focus = F::allDay; }, true, std::nullopt},
    };
    // The all-day case has to stay last: the check after the loop needs its open draft with the
    // focus on that row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.closeDetail(DetailModel::CloseReason::other);
        openTimed(at(5, 10), at(5, 11));
        model.beginEdit(F::location);
        model.mutateDraft([&](DetailDraft& d, const Calendar&) { c.change(d); });
        EXPECT_EQ(model.card()->edit.has_value(), c.stays);
        EXPECT_EQ(model.viewStop(), c.stop);
    }
    // The all-day row's stop is the time row's.
    model.mutateDraft([](DetailDraft& d, const Calendar&) { d.focus.reset(); });
    EXPECT_EQ(model.viewStop(), Stop(F::time));
}

TEST_F(DetailModelEditingTest, ATitleTypedBackEndsEditModeWhenTheFocusLeaves) {
    openTimed(at(5, 10), at(5, 11));
    model.beginEdit(F::title);
    model.setTitle(QStringLiteral("다른"));
    model.setTitle(QStringLiteral("회의"));
    // The title equals the opened one again, but the focus alone still holds the draft.
    EXPECT_TRUE(model.card()->edit);
    model.commitEdit();  // Return with nothing changed ends edit mode
    EXPECT_FALSE(model.card()->edit);
    EXPECT_EQ(model.viewStop(), Stop(F::title));
}

TEST_F(DetailModelEditingTest, AFailedBannerGoesWithTheNextEdit) {
    openTimed(at(5, 10), at(5, 11));
    model.beginEdit(F::title);
    model.setTitle(QStringLiteral("다른"));
    // The banner is put in by hand, without a failed save. The next setTitle has to take it away,
    // or it would report on a text that has since changed.
    model.changeCard([](Card& card) { card.banner = Banner{Banner::Kind::failed, {}}; });
    model.setTitle(QStringLiteral("다른 것"));
    EXPECT_FALSE(model.card()->banner);
}

TEST_F(DetailModelEditingTest, TheEditStopsOfATimedDraftWithARuleAndTwoCalendars) {
    calendars = {calendarInfo("home"), calendarInfo("work")};
    openTimed(at(5, 10), at(5, 11));
    model.beginEdit(std::nullopt);
    model.setRecurrenceChoice(RecurrenceEditor::Choice::weekly);
    using Pairs = std::vector<std::pair<F, P>>;
    // The time row takes two stops, start and end. The other rows have one and carry P::start as a
    // filler.
    EXPECT_EQ(model.editStops(draft()), (Pairs{{F::title, P::start},
                                               {F::date, P::start},
                                               {F::time, P::start},
                                               {F::time, P::end},
                                               {F::allDay, P::start},
                                               {F::recurrence, P::start},
                                               {F::calendar, P::start},
                                               {F::location, P::start},
                                               {F::url, P::start},
                                               {F::note, P::start}}));
    model.setAllDay(true);
    const Pairs allDay = model.editStops(draft());
    // An all-day event has no clock times to edit, so both time stops must go, or Tab would lead
    // to pieces that have no value.
    EXPECT_EQ(std::count_if(allDay.begin(), allDay.end(),
                            [](const auto& stop) { return stop.first == F::time; }),
              0);
}

// Tab runs through the pieces of the start, then the end, then on through the form; Shift-Tab
// comes back. The 12-hour clock enters the end at its hour, not its period.
TEST_F(DetailModelEditingTest, TabWalksThePiecesInBothClockStyles) {
    using T = TimePiece;
    struct Case {
        bool clock24;
        std::vector<std::tuple<F, P, T>> forward;
    };
    // Both lists begin after the start's hour, and they are the same: the 12-hour clock has a
    // period piece too, but Tab passes over it when it enters the end. The piece given for the
    // all-day row is a filler, since the loop compares pieces on the time row only.
    const std::vector<Case> cases{
        {true,
         {{F::time, P::start, T::minute},
          {F::time, P::end, T::hour},
          {F::time, P::end, T::minute},
          {F::allDay, P::start, T::hour}}},
        {false,
         {{F::time, P::start, T::minute},
          {F::time, P::end, T::hour},
          {F::time, P::end, T::minute},
          {F::allDay, P::start, T::hour}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock24 ? "24-hour" : "12-hour");
        clock24 = c.clock24;
        model.closeDetail(DetailModel::CloseReason::other);
        openTimed(at(5, 10), at(5, 11));
        model.focusEditField(F::time, P::start, T::hour);
        for (const auto& [field, part, piece] : c.forward) {
            model.moveEditFocus(true);
            EXPECT_EQ(draft().focus, field);
            if (field == F::time) {
                EXPECT_EQ(draft().timePart, part);
                EXPECT_EQ(draft().timePiece, piece);
            }
        }
        // Shift-Tab from the end's hour, or from its period on the 12-hour clock, goes to the
        // start's minute and not to the hour where Tab began.
        model.focusEditField(F::time, P::end, c.clock24 ? T::hour : T::period);
        model.moveEditFocus(false);
        EXPECT_EQ(draft().timePart, P::start);
        EXPECT_EQ(draft().timePiece, T::minute);
    }
}

TEST_F(DetailModelEditingTest, ShiftTabWithoutFocusGoesToTheLastStopAndTabWraps) {
    openTimed(at(5, 10), at(5, 11));
    // Edit mode opens with no focus here, so there is no stop to step from: going back enters at
    // the last one, and going on from there wraps to the first.
    model.beginEdit(std::nullopt);
    model.moveEditFocus(false);
    EXPECT_EQ(draft().focus, F::note);
    model.moveEditFocus(true);
    EXPECT_EQ(draft().focus, F::title);
}

TEST_F(DetailModelEditingTest, EscapeOnTheTimeRowRestoresTheSnapshot) {
    openTimed(at(5, 22), at(5, 23));
    // Entering the time row takes the snapshot, 22:00–23:00. Moving between start and end must not
    // take it anew: after the typing it would hold an end at 09:00 on the next day, and Escape
    // would bring that back.
    model.focusEditField(F::time, P::start, TimePiece::hour);
    model.focusEditField(F::time, P::end, TimePiece::hour);
    model.insertTimeDigits(QStringLiteral("09"));
    EXPECT_TRUE(draft().endNextDay);
    model.focusEditField(F::time, P::start, TimePiece::minute);
    EXPECT_TRUE(model.handleEscape());
    EXPECT_FALSE(model.card()->edit);  // back to the opened times: nothing left to save
}

TEST_F(DetailModelEditingTest, AllDayOnDropsTheTimeFocusAndKeepsEditing) {
    openTimed(at(5, 10), at(5, 11));
    model.focusEditField(F::time, P::start, TimePiece::minute);
    model.setAllDay(true);
    // The focused piece goes with the clock times, and so does the snapshot, which no longer fits
    // an all-day draft. The draft stays open without a focus because its times have changed.
    EXPECT_FALSE(draft().focus);
    EXPECT_FALSE(draft().timeSnapshot);
    EXPECT_TRUE(times().isAllDay());
    EXPECT_EQ(model.viewStop(), Stop(F::time));
}

// ---- time pieces ----

TEST_F(DetailModelEditingTest, TwelveHourSevenOnTheStartHourGivesSevenInTheEvening) {
    clock24 = false;
    openTimed(at(5, 14, 30), at(5, 15, 30));
    model.focusEditField(F::time, P::start, TimePiece::minute);
    model.focusEditField(F::time, P::start, TimePiece::hour);
    model.insertTimeDigits(QStringLiteral("7"));
    // 14:30 is in the afternoon, and the typed hour keeps that half of the day, so 7 becomes 19.
    // The end moves along to keep the length of one hour.
    EXPECT_EQ(times(), EventTimes::timed(at(5, 19, 30), at(5, 20, 30)));
    // No hour on a 12-hour clock has 7 as the first of two digits, so the entry is complete and
    // the focus goes on.
    EXPECT_EQ(draft().timePiece, TimePiece::minute);
}

TEST_F(DetailModelEditingTest, TwentyFiveOnTheHourWarnsAndChangesNothing) {
    openTimed(at(5, 10), at(5, 11));
    model.focusEditField(F::time, P::start, TimePiece::minute);
    model.focusEditField(F::time, P::start, TimePiece::hour);
    model.insertTimeDigits(QStringLiteral("2"));
    // 2 may still become 20 to 23, so it waits for a second digit.
    EXPECT_EQ(draft().pieceEntry.digits, QStringLiteral("2"));
    model.insertTimeDigits(QStringLiteral("5"));
    // 25 is past the last hour. The entry is emptied, not cut back to the 2, and the times stay as
    // they were.
    EXPECT_TRUE(draft().pieceWarning);
    EXPECT_TRUE(draft().pieceEntry.digits.isEmpty());
    EXPECT_EQ(times(), EventTimes::timed(at(5, 10), at(5, 11)));
}

TEST_F(DetailModelEditingTest, APendingDigitIsAppliedByTheNextMove) {
    openTimed(at(5, 10), at(5, 11));
    model.focusEditField(F::time, P::start, TimePiece::minute);
    model.focusEditField(F::time, P::start, TimePiece::hour);
    model.insertTimeDigits(QStringLiteral("1"));
    // 1 could begin 10 to 19, so it is still waiting. The move must apply it as 01:00 before going
    // on to the minute, or the digit would be lost.
    EXPECT_TRUE(model.moveTimePiece(true));
    EXPECT_EQ(times().start, at(5, 1));
    EXPECT_TRUE(model.moveTimePiece(true));  // no piece after the minute: used, unchanged
    EXPECT_EQ(draft().timePiece, TimePiece::minute);
}

TEST_F(DetailModelEditingTest, StepsThatWouldLeaveTheirRangeChangeNothing) {
    struct Case {
        const char* name;
        QDateTime start, end;
        P part;
        TimePiece piece;
        int steps;
    };
    // A start step may not leave its day: 23:00 plus an hour would be 00:00 on the 6th. An end
    // step must stay after the start, and 10:05 has no room for a step down towards 10:00.
    const std::vector<Case> cases{
        {"start 23:55 up a minute step", at(5, 23, 55), at(6, 0, 55), P::start, TimePiece::minute,
         1},
        {"start 23:00 up an hour", at(5, 23), at(6, 0), P::start, TimePiece::hour, 1},
        {"end 5 minutes after the start down", at(5, 10), at(5, 10, 5), P::end, TimePiece::minute,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.closeDetail(DetailModel::CloseReason::other);
        openTimed(c.start, c.end);
        model.focusEditField(F::time, c.part, c.piece);
        // Raised by hand, so that a step which cleared the warnings before checking the range
        // would be caught.
        model.changeCard([](Card& card) { card.edit->pieceWarning = true; });
        EXPECT_TRUE(model.stepFocusedField(c.steps));
        EXPECT_EQ(times(), EventTimes::timed(c.start, c.end));
        EXPECT_TRUE(draft().pieceWarning);  // an early stop changes not even the warnings
    }
}

TEST_F(DetailModelEditingTest, AnEndStepAcrossMidnightMarksTheNextDay) {
    openTimed(at(5, 23), at(5, 23, 30));
    model.focusEditField(F::time, P::end, TimePiece::hour);
    EXPECT_TRUE(model.stepTimePiece(1));
    // The end may cross midnight where the start may not: 23:30 plus an hour is 00:30 on the 6th.
    EXPECT_EQ(times().end, at(6, 0, 30));
    EXPECT_TRUE(draft().endNextDay);
    // A step of zero moves nothing and is reported as not taken.
    EXPECT_FALSE(model.stepTimePiece(0));
}

TEST_F(DetailModelEditingTest, AnEarlierEndGoesToTheNextDayAndAnEqualOneIsRefused) {
    openTimed(at(5, 22), at(5, 23));
    model.focusEditField(F::time, P::end, TimePiece::hour);
    model.insertTimeDigits(QStringLiteral("09"));
    EXPECT_EQ(times(), EventTimes::timed(at(5, 22), at(6, 9)));
    EXPECT_TRUE(draft().endNextDay);

    model.focusEditField(F::time, P::end, TimePiece::hour);
    // 22:00 equals the start. The time pieces refuse it and keep the end they had, whereas
    // DetailDraft::readEnd puts an equal time on the next day.
    model.insertTimeDigits(QStringLiteral("22:"));
    EXPECT_TRUE(draft().pieceEqualWarning);
    EXPECT_EQ(times().end, at(6, 9));
}

// ---- typed dates ----

TEST_F(DetailModelEditingTest, AnUnchangedDateTextIsNotRead) {
    openTimed(at(5, 10), at(5, 11));
    model.focusEditField(F::date, P::start, TimePiece::hour);
    // Leaving the date field is what triggers a read. With the text untouched there is none, so
    // passing through the field cannot alter the event.
    model.focusEditField(F::title, P::start, TimePiece::hour);
    EXPECT_TRUE(readTexts.empty());
}

TEST_F(DetailModelEditingTest, AReaderFailureKeepsTheTextMarksItAndLogs) {
    ScopedLogCapture log;
    openTimed(at(5, 10), at(5, 11));
    model.focusEditField(F::date, P::start, TimePiece::hour);
    model.setDateText(QStringLiteral("언젠가"));
    // Queued before the focus leaves, because that move makes the model ask the reader.
    readings.push_back(DateFieldReadError{QStringLiteral("invalidDateTime")});
    model.moveEditFocus(true);
    EXPECT_EQ(readTexts, std::vector<QString>{QStringLiteral("언젠가")});
    EXPECT_EQ(draft().dateText, QStringLiteral("언젠가"));
    EXPECT_TRUE(draft().unreadable.contains(DetailDraft::dateKey));
    EXPECT_EQ(times(), EventTimes::timed(at(5, 10), at(5, 11)));
    const auto records = log.records();
    const auto line = std::find_if(records.begin(), records.end(), [](const auto& r) {
        return r.message == u"date field read failed kind=invalidDateTime";
    });
    ASSERT_NE(line, records.end());
    EXPECT_EQ(line->category, QStringLiteral("input"));
    EXPECT_EQ(line->level, platform::LogLevel::error);
}

TEST_F(DetailModelEditingTest, AReadableDateMovesTheEventAndAnUnreadableOneBlocksTheSave) {
    openTimed(at(5, 10), at(5, 11));
    model.focusEditField(F::date, P::start, TimePiece::hour);
    model.setDateText(QStringLiteral("토요일"));
    // This reading names a day and no time, so the event's own 10:00–11:00 is carried to the 7th.
    DateFieldReading saturday;
    saturday.times = EventTimes::allDay(at(7, 0), at(8, 0));
    saturday.dateSpecified = true;
    readings.push_back(std::optional(saturday));
    model.moveEditFocus(true);
    EXPECT_EQ(times(), EventTimes::timed(at(7, 10), at(7, 11)));

    model.focusEditField(F::date, P::start, TimePiece::hour);
    model.setDateText(QStringLiteral("음"));
    model.commitEdit();  // nothing read: unreadable, and Return still saves
    drain();
    // The moved date is a change to save, yet the unread text holds the update back. attemptedSave
    // records the try, and the focus stays on the field that blocks it.
    EXPECT_EQ(draft().focus, F::date);
    EXPECT_TRUE(draft().attemptedSave);
    EXPECT_TRUE(store.updates().empty());
}

TEST_F(DetailModelEditingTest, UpInTheTitleIsNotTaken) {
    openTimed(at(5, 10), at(5, 11));
    model.beginEdit(F::title);
    // False tells the caller that the key was not used.
    EXPECT_FALSE(model.stepFocusedField(1));
}

TEST_F(DetailModelEditingTest, AnUnreadableUntilTextReverts) {
    openTimed(at(5, 10), at(5, 11));
    model.beginEdit(std::nullopt);
    model.setRecurrenceChoice(RecurrenceEditor::Choice::daily);
    model.setRecurrenceEndKind(RecurrenceEditor::EndKind::date);
    // Both values are noted before the typing, since a failed read must put back the text and
    // leave the end date alone.
    const QString shown = draft().untilText;
    const QDateTime end = draft().recurrence->end.date;
    model.openPanelField(RecurrencePanelField::until);
    model.typeRecurrenceText(QStringLiteral("모름"), RecurrencePanelField::until);
    EXPECT_EQ(draft().untilText, QStringLiteral("모름"));
    readings.push_back(DateFieldReadError{QStringLiteral("other")});
    model.commitUntilText();  // the panel reads the field before it opens another
    model.openPanelField(RecurrencePanelField::count);
    // The event's date field keeps an unreadable text and marks it; this field goes back to the
    // text it showed before.
    EXPECT_EQ(draft().untilText, shown);
    EXPECT_EQ(draft().recurrence->end.date, end);

    // A reading without a day cannot give an end date, so this one reverts just as the failed read
    // did.
    DateFieldReading timeOnly;
    timeOnly.times = EventTimes::timed(at(5, 15), at(5, 16));
    timeOnly.timeSpecified = true;
    model.openPanelField(RecurrencePanelField::until);
    model.typeRecurrenceText(QStringLiteral("3시"), RecurrencePanelField::until);
    readings.push_back(std::optional(timeOnly));
    model.handleEscape();
    // The rule chosen above is an unsaved change, so Escape from the panel field leaves edit mode
    // on.
    ASSERT_TRUE(model.card()->edit);
    EXPECT_EQ(draft().untilText, shown);
    EXPECT_EQ(draft().recurrence->end.date, end);
}

}  // namespace
}  // namespace velmoran

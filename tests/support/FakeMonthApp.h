// The application state as the month models see it, over a real event writer, schedule,
// access state and input session: the display shows one month, navigation pages it (and
// journals and announces as the application state does), and every other action is recorded.
// What the month reads comes from the public fields through `sources()`, which tell of no
// change: a test refreshes the month itself. The drag model is attached as the application
// state attaches it.
#pragma once

#include <QStringList>
#include <utility>
#include <vector>

#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/DragCursor.h"
#include "layout/MonthActions.h"
#include "layout/MonthDragModel.h"
#include "layout/MonthSources.h"
#include "layout/SpokenTitle.h"
#include "writing/EventWriter.h"
#include "writing/MonthWriterMoves.h"

namespace velmoran::testsupport {

// Keeps every cursor made current; `current` is the last.
class RecordingDragCursor final : public DragCursorSink {
public:
    void set(DragCursor cursor) override { cursors.push_back(cursor); }
    [[nodiscard]] std::optional<DragCursor> current() const {
        // Nothing has been set yet, and back() on an empty vector would be undefined.
        if (cursors.empty()) return std::nullopt;
        return cursors.back();
    }
    std::vector<DragCursor> cursors;
};

// The month models read through four small views and act through the overrides. The views keep a
// reference to this object and look at its fields on every call, so a field set by a test or by an
// action shows in the next read. The object must stay where it was built, since the views and the
// attached drag model refer to it. The writer, schedule, access state, input session and drag
// model are borrowed and have to outlive it.
class FakeMonthApp final : public MonthActions {
public:
    struct QuickAdd {
        QDateTime day;
        std::optional<QDateTime> endDay;
        QRectF cell;
    };
    struct Navigation {
        NavigationTarget target;
        QString reason;
        bool quiet = false;
        bool force = false;
    };

    FakeMonthApp(EventWriter& writer, ScheduleModel& schedule, AccessState& access,
                 InputSession& input, MonthDragModel& drag, Calendar calendar, MonthLayout shown)
        : layoutCalendar(std::move(calendar)),
          month(std::move(shown)),
          writer_(writer),
          schedule_(schedule),
          drag_(drag),
          display_(*this),
          writing_(*this),
          open_(*this),
          focus_(*this),
          reads_{display_, writing_, open_, focus_, schedule, access, input, drag} {
        // Done in the body, when the views and reads_ are already built, because the drag model
        // receives both the sources and this object as its actions.
        drag_.attach(reads_, *this);
        // Closes the loop of a move: the drag model acts on the writer through the overrides
        // below, and the writer's outcome is translated into the month's own types and handed back
        // to the drag model.
        writer_.onMoveOutcome = [this](const EventWriter::MoveDraft& draft,
                                       EventWriter::MoveOutcome outcome) {
            drag_.handleMoveOutcome(monthWriterMove(draft, false), monthMoveOutcome(outcome));
        };
    }
    // The body runs before the members are destroyed, so the drag model lets go while the sources
    // it was given still exist.
    ~FakeMonthApp() override { drag_.detach(); }

    [[nodiscard]] const MonthSources& sources() const { return reads_; }
    [[nodiscard]] MonthKey visibleMonthKey() const { return display_.visibleMonthKey(); }

    // ---- the event writer ----
    bool grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                       const Calendar& calendar) override {
        return writer_.beginMonthMove(event, day, 0, calendar);
    }
    void retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) override {
        writer_.updateMonthMove(day, calendar);
    }
    void cancelMove(const QString& eventID) override { writer_.cancelMove(eventID); }
    // Counted on each call, whether or not the writer had anything to cancel.
    void cancelWriterFlow() override {
        ++writerCancels;
        writer_.cancel();
    }
    // The count goes up before the writer is asked, so it tells of drops requested, not of drops
    // that saved something. The return value is dropped deliberately.
    void finishMoveDrag() override {
        ++finishedDrops;
        static_cast<void>(writer_.drop(schedule_));
    }
    // The raw number is recorded first, then cast without a range check, so callers must pass a
    // value of MoveConfirm::Choice.
    void answerMoveConfirm(int choice) override {
        answers.push_back(choice);
        static_cast<void>(
            writer_.answerConfirm(static_cast<MoveConfirm::Choice>(choice), schedule_));
    }

    // ---- cards, quick add and navigation ----
    bool dismissDayListAndDetail() override {
        ++dismissals;
        if (detailAsksFirst) return false;
        detailCard = false;
        dayList = false;
        return true;
    }
    void closeMonthQuickAdd() override {
        ++quickAddCloses;
        quickAddOpen = false;
    }
    // Only records the request. quickAddOpen and quickAddCell stay as they are, so a test that
    // wants the quick add to appear open sets them itself.
    void beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                            const QRectF& cell) override {
        quickAdds.push_back({day, endDay, cell});
    }
    // Records the call before deciding anything, so refused navigation is listed too. Only a Shift
    // target moves the month, and only while `pages` is true; otherwise it returns false with the
    // state unchanged. `quiet` and `force` are recorded but have no effect here.
    bool handleNavigationKey(const NavigationTarget& target, const QString& reason, bool quiet,
                             bool force) override {
        navigations.push_back({target, reason, quiet, force});
        const auto* shift = std::get_if<NavigationTarget::Shift>(&target.value);
        if (!pages || shift == nullptr) return false;
        month = month.offset(shift->count, layoutCalendar);
        // Paging by keyboard keeps the focus in the grid so that the next key still lands there;
        // any other reason drops it, and the selected list row with it.
        if (reason != QLatin1String("key")) setMonthKeyFocus(false);
        // Written after the month has changed, so the line and the announcement below name the
        // month arrived at: year 2026 and month 3 give "2026-03". A positive count is journaled as
        // "next", anything else as "prev".
        journal(
            {{QStringLiteral("t"), QStringLiteral("month.navigate")},
             {QStringLiteral("via"), reason},
             {QStringLiteral("direction"),
              shift->count > 0 ? QStringLiteral("next") : QStringLiteral("prev")},
             {QStringLiteral("month"), QString::asprintf("%04d-%02d", month.year, month.month)}});
        announceNavigation(spokenTitle(month));
        return true;
    }
    void selectDate(const QDateTime& day) override {
        // Reduced to the start of the day so that times on one day compare equal. Selecting 09:00
        // and then 15:00 of 5 March keeps the list row; selecting 6 March after that clears it.
        const QDateTime start = layoutCalendar.startOfDay(day);
        if (selected != start) listRow.reset();
        selected = start;
        // Taking the focus does not clear the list row, so the row kept above survives this call.
        // Outside month mode the focus is left alone.
        if (mode == DisplayMode::month) setMonthKeyFocus(true);
        journal({{QStringLiteral("t"), QStringLiteral("select")},
                 {QStringLiteral("date"), dayKeyString(start, layoutCalendar)}});
    }
    void openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) override {
        dayLists.emplace_back(day, anchor);
    }
    void openEventDetail(const CalendarEvent& event) override { openedDetails.push_back(event); }
    void openCalendarApp(const QDateTime& date, const QString& via) override {
        calendarAppOpens.emplace_back(date, via);
    }
    void openCalendarPrivacySettings() override { ++privacySettingsOpened; }
    void reloadSchedule(const QString& reason) override { reloads.append(reason); }

    // ---- the month picker ----
    void setPicker(const MonthPickerState& state) override {
        if (pickerState) pickerState = state;
    }
    void stepMonthPicker(int by) override {
        if (pickerState) pickerState->step(by);
    }
    // Without an open picker the month stays put. Otherwise the picker closes with the reason
    // "pick" and the month changes, with no journal line or announcement, unlike paging.
    void pickMonth(int year, int monthNumber) override {
        if (!pickerState) return;
        pickerState.reset();
        pickerCloses.append(QStringLiteral("pick"));
        month = MonthLayout::make(year, monthNumber, layoutCalendar);
    }
    // A second close finds no state and adds no reason, so pickerCloses holds one entry for each
    // picker that was open.
    void closeMonthPicker(const QString& why) override {
        if (!pickerState) return;
        pickerState.reset();
        pickerCloses.append(why);
    }

    // ---- keyboard focus of the grid ----
    void setMonthKeyFocus(bool focused) override {
        keyFocus = focused;
        if (!focused) listRow.reset();
    }
    void setMonthListRow(std::optional<int> row) override { listRow = row; }

    void journal(const JournalLine& line) override { journalLines.push_back(line); }
    void announceNavigation(const QString& text) override { announcements.append(text); }

    // The journal's kinds in order, with the "key" of "month.key" lines: "month.key:move".
    [[nodiscard]] QStringList journalKinds() const {
        QStringList kinds;
        for (const JournalLine& line : journalLines) {
            const QString kind = line.value(QStringLiteral("t"));
            // Decided by the presence of a "key" field, not by the kind, so the "select" and
            // "month.navigate" lines written above come out bare.
            kinds.append(line.contains(QStringLiteral("key"))
                             ? kind + QLatin1Char(':') + line.value(QStringLiteral("key"))
                             : kind);
        }
        return kinds;
    }

    Calendar layoutCalendar;
    MonthLayout month;
    DisplayMode mode = DisplayMode::month;
    std::optional<QDateTime> selected;
    // Invalid until the test sets it; selectDay and displayToday depend on it.
    QDateTime today;
    MonthStyle style = MonthStyle::grid;
    MonthKeyMode keyMode = MonthKeyMode::arrows;
    // Marks the picker open without giving it a state; pickerOpen is true when either this or
    // pickerState is set. The picker actions look at pickerState alone.
    bool picker = false;
    bool detailCard = false;
    bool dayList = false;
    bool searchDetail = false;
    bool quickAddOpen = false;
    std::optional<QRectF> quickAddCell;  // of the open quick add
    bool legend = false;
    bool quickInput = false;
    bool detailAsksFirst = false;  // the detail card stays open to ask about its edits
    bool pages = true;             // navigation pages the month
    bool keyFocus = false;
    std::optional<int> listRow;
    std::optional<MonthRange> quickAddSpan;       // the days of an open quick add over several days
    std::optional<MonthPickerState> pickerState;  // the open month picker

    std::vector<JournalLine> journalLines;
    QStringList announcements;
    std::vector<QuickAdd> quickAdds;
    std::vector<Navigation> navigations;
    std::vector<std::pair<QDateTime, std::optional<QRectF>>> dayLists;
    std::vector<CalendarEvent> openedDetails;
    int dismissals = 0;
    int quickAddCloses = 0;
    int writerCancels = 0;
    std::vector<int> answers;  // MoveConfirm::Choice values
    std::vector<std::pair<QDateTime, QString>> calendarAppOpens;
    int finishedDrops = 0;
    int privacySettingsOpened = 0;
    QStringList reloads;
    QStringList pickerCloses;  // the reasons the picker closed with

private:
    // What the month reads, from the fake's fields.
    class Display final : public MonthDisplay {
    public:
        explicit Display(const FakeMonthApp& app) : app_(app) {}
        DisplayMode displayMode() const override { return app_.mode; }
        const MonthLayout& shownMonth() const override { return app_.month; }
        Calendar calendar() const override { return app_.layoutCalendar; }
        std::optional<QDateTime> selectedDate() const override { return app_.selected; }
        // The selected day wins, then today if it lies in the shown month, then the first day of
        // that month. With nothing selected and 5 March as today, March gives 5 March and April
        // gives 1 April.
        QDateTime selectDay() const override {
            if (app_.selected) return *app_.selected;
            const QDateTime* first = nullptr;
            for (const auto& week : app_.month.weeks) {
                for (const auto& day : week) {
                    // The weeks can also hold days of the neighbouring months. Skipping them keeps
                    // today from being chosen when it is only a filler day of the shown month.
                    if (!day.isInMonth) continue;
                    if (day.date == app_.layoutCalendar.startOfDay(app_.today)) return day.date;
                    if (first == nullptr) first = &day.date;
                }
            }
            // A layout without any day in the month falls back to today.
            return first != nullptr ? *first : app_.today;
        }
        MonthKey visibleMonthKey() const override { return {app_.month.year, app_.month.month}; }
        QDateTime displayToday() const override { return app_.today; }
        MonthStyle monthStyle() const override { return app_.style; }
        MonthKeyMode monthKeyMode() const override { return app_.keyMode; }

    private:
        const FakeMonthApp& app_;
    };

    // Answers from the real writer and schedule rather than from the fake's fields, asking them
    // anew on each call, so a change of the writer's phase shows at once.
    class Writing final : public MonthWriting {
    public:
        explicit Writing(const FakeMonthApp& app) : app_(app) {}
        int moveBlockReason(const CalendarEvent& event) const override {
            // Needs the namespace: inside this class the plain name finds the member function,
            // which hides the free one.
            return velmoran::moveBlockReason(event, app_.schedule_.calendars(),
                                             app_.writer_.savingIDs());
        }
        std::optional<MonthWriterMove> writerMove() const override {
            return monthWriterMove(app_.writer_.phase());
        }
        std::optional<MonthMoveAsk> moveAsk() const override {
            return monthMoveAsk(app_.writer_.phase());
        }
        bool writerEditing() const override {
            return app_.writer_.phase().editingDraft() != nullptr;
        }
        bool savingMonthQuickAdd() const override {
            // Looks for the month's own quick add only; a save started from another source does
            // not count.
            return app_.writer_.adds().writing().contains(AddWriter::Source::monthQuick);
        }
        SharedEvents shownEvents() const override {
            // Lays the writer's settled moves over the schedule's events, so the month sees those
            // moves as well as what the schedule holds.
            return app_.writer_.applySettledMoves(app_.schedule_.sharedEvents());
        }

    private:
        const FakeMonthApp& app_;
    };

    class Surroundings final : public MonthSurroundings {
    public:
        explicit Surroundings(const FakeMonthApp& app) : app_(app) {}
        bool detailCardOpen() const override { return app_.detailCard; }
        bool dayListOpen() const override { return app_.dayList; }
        bool searchDetailShown() const override { return app_.searchDetail; }
        bool legendOpen() const override { return app_.legend; }
        bool pickerOpen() const override { return app_.picker || app_.pickerState.has_value(); }
        std::optional<MonthPickerState> monthPicker() const override { return app_.pickerState; }
        bool monthQuickAddOpen() const override { return app_.quickAddOpen; }
        std::optional<QRectF> monthQuickAddCell() const override {
            // Hidden while the quick add is closed, because closeMonthQuickAdd clears only the
            // flag and leaves the old cell in its field.
            return app_.quickAddOpen ? app_.quickAddCell : std::nullopt;
        }
        std::optional<MonthRange> monthQuickAddSpan() const override { return app_.quickAddSpan; }
        bool quickAddHasInput() const override { return app_.quickInput; }

    private:
        const FakeMonthApp& app_;
    };

    // Reads back what setMonthKeyFocus and setMonthListRow stored, so focus changes made through
    // the actions are visible to the month.
    class Focus final : public MonthFocus {
    public:
        explicit Focus(const FakeMonthApp& app) : app_(app) {}
        bool monthKeyFocus() const override { return app_.keyFocus; }
        std::optional<int> monthListRow() const override { return app_.listRow; }

    private:
        const FakeMonthApp& app_;
    };

    EventWriter& writer_;
    ScheduleModel& schedule_;
    MonthDragModel& drag_;
    Display display_;
    Writing writing_;
    Surroundings open_;
    Focus focus_;
    // Declared after the four views because its initializer is given them.
    MonthSources reads_;
};

}  // namespace velmoran::testsupport

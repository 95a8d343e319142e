// The application state as the month models see it, over a real event writer, schedule,
// access state and input session: the display shows one month, navigation pages it (and
// journals and announces as the application state does), and every other operation is
// recorded. The drag model is wired as the application state wires it.
#pragma once

#include <QStringList>
#include <utility>
#include <vector>

#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/DragCursor.h"
#include "layout/MonthAppHooks.h"
#include "layout/MonthDragModel.h"
#include "layout/SpokenTitle.h"
#include "writing/EventWriter.h"
#include "writing/MonthWriterMoves.h"

namespace velmoran::testsupport {

// Keeps every cursor made current; `current` is the last.
class RecordingDragCursor final : public DragCursorSink {
public:
    void set(DragCursor cursor) override { cursors.push_back(cursor); }
    [[nodiscard]] std::optional<DragCursor> current() const {
        if (cursors.empty()) return std::nullopt;
        return cursors.back();
    }
    std::vector<DragCursor> cursors;
};

class FakeMonthApp final : public MonthAppHooks {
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
          access_(access),
          input_(input),
          drag_(drag) {
        drag_.setApp(this);
        writer_.onMoveOutcome = [this](const EventWriter::MoveDraft& draft,
                                       EventWriter::MoveOutcome outcome) {
            drag_.handleMoveOutcome(monthWriterMove(draft, false), monthMoveOutcome(outcome));
        };
    }
    ~FakeMonthApp() override { drag_.setApp(nullptr); }

    // ---- the display state ----
    DisplayMode displayMode() const override { return mode; }
    const MonthLayout& shownMonth() const override { return month; }
    Calendar calendar() const override { return layoutCalendar; }
    std::optional<QDateTime> selectedDate() const override { return selected; }
    QDateTime selectDay() const override {
        if (selected) return *selected;
        const QDateTime* first = nullptr;
        for (const auto& week : month.weeks) {
            for (const auto& day : week) {
                if (!day.isInMonth) continue;
                if (day.date == layoutCalendar.startOfDay(today)) return day.date;
                if (first == nullptr) first = &day.date;
            }
        }
        return first != nullptr ? *first : today;
    }
    MonthKey visibleMonthKey() const override { return {month.year, month.month}; }
    QDateTime displayToday() const override { return today; }
    bool isInMonthRange(const QDateTime& day) const override {
        if (MonthAppHooks::isInMonthRange(day)) return true;
        return quickAddSpan && quickAddSpan->first <= day && day <= quickAddSpan->last;
    }

    // ---- models and settings ----
    ScheduleModel& schedule() const override { return schedule_; }
    AccessState& access() const override { return access_; }
    InputSession& panelInput() const override { return input_; }
    MonthDragModel& monthDrag() const override { return drag_; }
    MonthStyle monthStyle() const override { return style; }
    MonthKeyMode monthKeyMode() const override { return keyMode; }

    // ---- the event writer ----
    int moveBlockReason(const CalendarEvent& event) const override {
        return velmoran::moveBlockReason(event, schedule_.calendars(), writer_.savingIDs());
    }
    bool grabMonthMove(const CalendarEvent& event, const QDateTime& day,
                       const Calendar& calendar) override {
        return writer_.beginMonthMove(event, day, 0, calendar);
    }
    void retargetMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar) override {
        writer_.updateMonthMove(day, calendar);
    }
    void cancelMove(const QString& eventID) override { writer_.cancelMove(eventID); }
    void cancelWriterFlow() override {
        ++writerCancels;
        writer_.cancel();
    }
    std::optional<MonthWriterMove> writerMove() const override {
        return monthWriterMove(writer_.phase());
    }
    bool writerEditing() const override { return writer_.phase().editingDraft() != nullptr; }
    bool savingMonthQuickAdd() const override {
        return writer_.adds().writing().contains(AddWriter::Source::monthQuick);
    }
    SharedEvents shownEvents() const override {
        return writer_.applySettledMoves(schedule_.sharedEvents());
    }

    // ---- what else is open ----
    bool pickerOpen() const override { return picker || pickerState.has_value(); }
    bool detailCardOpen() const override { return detailCard; }
    bool dayListOpen() const override { return dayList; }
    bool searchDetailShown() const override { return searchDetail; }
    bool monthQuickAddOpen() const override { return quickAddOpen; }
    std::optional<QRectF> monthQuickAddCell() const override {
        return quickAddOpen ? quickAddCell : std::nullopt;
    }
    bool legendOpen() const override { return legend; }
    bool quickAddHasInput() const override { return quickInput; }

    // ---- operations ----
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
    void beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                            const QRectF& cell) override {
        quickAdds.push_back({day, endDay, cell});
    }
    bool handleNavigationKey(const NavigationTarget& target, const QString& reason, bool quiet,
                             bool force) override {
        navigations.push_back({target, reason, quiet, force});
        const auto* shift = std::get_if<NavigationTarget::Shift>(&target.value);
        if (!pages || shift == nullptr) return false;
        month = month.offset(shift->count, layoutCalendar);
        if (reason != QLatin1String("key")) setMonthKeyFocus(false);
        journal(
            {{QStringLiteral("t"), QStringLiteral("month.navigate")},
             {QStringLiteral("via"), reason},
             {QStringLiteral("direction"),
              shift->count > 0 ? QStringLiteral("next") : QStringLiteral("prev")},
             {QStringLiteral("month"), QString::asprintf("%04d-%02d", month.year, month.month)}});
        announceNavigation(spokenTitle(month));
        return true;
    }
    void finishMoveDrag() override {
        ++finishedDrops;
        static_cast<void>(writer_.drop(schedule_));
    }
    std::optional<MonthMoveAsk> moveAsk() const override { return monthMoveAsk(writer_.phase()); }
    void answerMoveConfirm(int choice) override {
        answers.push_back(choice);
        static_cast<void>(
            writer_.answerConfirm(static_cast<MoveConfirm::Choice>(choice), schedule_));
    }
    void openCalendarApp(const QDateTime& date, const QString& via) override {
        calendarAppOpens.emplace_back(date, via);
    }
    void selectDate(const QDateTime& day) override {
        const QDateTime start = layoutCalendar.startOfDay(day);
        if (selected != start) listRow.reset();
        selected = start;
        if (mode == DisplayMode::month) setMonthKeyFocus(true);
        journal({{QStringLiteral("t"), QStringLiteral("select")},
                 {QStringLiteral("date"), dayKeyString(start, layoutCalendar)}});
    }
    void openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) override {
        dayLists.emplace_back(day, anchor);
    }
    void openEventDetail(const CalendarEvent& event) override { openedDetails.push_back(event); }
    std::optional<MonthPickerState> monthPicker() const override { return pickerState; }
    void setPicker(const MonthPickerState& state) override {
        if (pickerState) pickerState = state;
    }
    void stepMonthPicker(int by) override {
        if (pickerState) pickerState->step(by);
    }
    void pickMonth(int year, int monthNumber) override {
        if (!pickerState) return;
        pickerState.reset();
        pickerCloses.append(QStringLiteral("pick"));
        month = MonthLayout::make(year, monthNumber, layoutCalendar);
    }
    void closeMonthPicker(const QString& why) override {
        if (!pickerState) return;
        pickerState.reset();
        pickerCloses.append(why);
    }
    void openCalendarPrivacySettings() override { ++privacySettingsOpened; }
    void reloadSchedule(const QString& reason) override { reloads.append(reason); }

    bool monthKeyFocus() const override { return keyFocus; }
    void setMonthKeyFocus(bool focused) override {
        keyFocus = focused;
        if (!focused) listRow.reset();
    }
    std::optional<int> monthListRow() const override { return listRow; }
    void setMonthListRow(std::optional<int> row) override { listRow = row; }

    void journal(const JournalLine& line) override { journalLines.push_back(line); }
    void announceNavigation(const QString& text) override { announcements.append(text); }

    // The journal's kinds in order, with the "key" of "month.key" lines: "month.key:move".
    [[nodiscard]] QStringList journalKinds() const {
        QStringList kinds;
        for (const JournalLine& line : journalLines) {
            const QString kind = line.value(QStringLiteral("t"));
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
    QDateTime today;
    MonthStyle style = MonthStyle::grid;
    MonthKeyMode keyMode = MonthKeyMode::arrows;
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
    std::optional<MonthRange> quickAddSpan;
    std::optional<MonthPickerState>
        pickerState;  // the open month picker  // the days of an open quick add over several days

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
    EventWriter& writer_;
    ScheduleModel& schedule_;
    AccessState& access_;
    InputSession& input_;
    MonthDragModel& drag_;
};

}  // namespace velmoran::testsupport

// The quick adds of the month grid and the week grid between the views, the quick-add form
// model and the event writer. It owns the month form (its day or span, the typed line, its
// reading and its save), the week grid's create flow (the draft a click or a drag opens, its
// line and its save, through the week home over the writer), the form model both forms share,
// and the reading of a typed line: the parser, the worker pool it runs on (waited for when the
// flow goes) and the generation that drops stale readings. It implements QuickAddHost for the
// form model; what it needs of the rest of the state comes in its Context.
//
// Only the parser runs off the main thread; every wait is followed by a fresh look at the
// form, which the user may have closed, replaced or typed on meanwhile.
#pragma once

#include <QFuture>
#include <QObject>
#include <QRectF>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

#include "calendar/AppClock.h"
#include "detail/DetailModel.h"
#include "foundation/Journal.h"
#include "input/InputParser.h"
#include "input/InputSession.h"
#include "quickadd/QuickAddHost.h"

namespace velmoran {

class AccessState;
class ClipboardLine;
class DisplayState;
class EventWriter;
class MonthDragModel;
class QuickFormModel;
class ScheduleModel;
class SettingsModel;
class WeekDraftHome;

class QuickAddFlow final : public QObject, public QuickAddHost {
    Q_OBJECT

public:
    // The models the flow reads and drives, and what it asks of the state around it. Every
    // model outlives the flow.
    struct Context {
        DisplayState& display;
        ScheduleModel& schedule;
        AccessState& access;
        SettingsModel& settings;
        EventWriter& writer;
        MonthDragModel& monthDrag;
        InputSession& panelInput;
        ClipboardLine& clipboardLine;
        AppClock clock;
        // Closes the day list and the detail card for `reason`; false when the card asks
        // first, and `then` runs after the answer.
        std::function<bool(DetailModel::CloseReason reason, std::function<void()> then)>
            dismissDayListAndDetail;
        // The access card stands where the week grid would take a click.
        std::function<bool()> showsAccessCard;
        // What every reading of a line is made against, read afresh.
        std::function<InputSession::Environment()> environment;
        Journal journal;
    };

    explicit QuickAddFlow(Context context, QObject* parent = nullptr);
    ~QuickAddFlow() override;

    // The month and week quick-add forms.
    [[nodiscard]] QuickFormModel& form() const { return *form_; }
    // A form holds typed text or a changed field.
    [[nodiscard]] bool quickAddHasInput() const;

    // ---- the reading of a line ----
    // Replaces the parser (the core's reading until then); it runs on the flow's own worker
    // threads, several at once.
    void setQuickParser(std::shared_ptr<const InputParser> parser);
    // Raised by every text-change parse and by whatever makes one stale; never lowered.
    [[nodiscard]] qint64 quickGeneration() const { return quickGeneration_; }
    // The form's display of `text` (as typed), on the main thread. The line is read off it
    // against the state when asked; the display is made from the state when the reading ends.
    // A line of spaces and tabs is never read; a failed reading gives a display without one.
    QFuture<QuickDisplay> quickDisplay(const QString& text, const QuickDisplay::Kind& kind,
                                       const ParseScope& scope);
    // Reads `text` and runs `apply` with its display, unless another parse began or a form
    // opened meanwhile.
    void startQuickParse(const QString& text, const QuickDisplay::Kind& kind,
                         const ParseScope& scope, std::function<void(const QuickDisplay&)> apply);

    // ---- the month form ----
    // Opens the form on `day`, or on the span to `endDay`, anchored at `cell`; only with full
    // or write-only access, and not over typed text or a card that asks first.
    void beginMonthQuickAdd(const QDateTime& day, const std::optional<QDateTime>& endDay,
                            const QRectF& cell);
    void closeMonthQuickAdd() { setMonthQuickAdd(std::nullopt); }
    [[nodiscard]] std::optional<QRectF> monthQuickAddCell() const;
    // A grid cell's date lies in the range being dragged, or in the open form's span of days.
    [[nodiscard]] bool quickRangeContains(const QDateTime& date) const;
    // The month form's line changed; ignored while it saves.
    void setMonthQuickText(const QString& text);
    // A single click on the panel's empty background.
    void dismissOnBackgroundTap();

    // ---- the week grid ----
    // A click on empty week grid space at `y` of the timeline in column `dayIndex`.
    void weekGridClicked(int dayIndex, double y);
    void weekCreateDragEnded();
    // The week draft's line changed.
    void setWeekQuickText(const QString& text);

    // ---- QuickAddHost ----
    [[nodiscard]] const std::optional<MonthQuickAdd>& monthQuickAdd() const override {
        return monthQuickAdd_;
    }
    void setMonthQuickAdd(std::optional<MonthQuickAdd> quickAdd) override;
    [[nodiscard]] bool savingMonthQuickAdd() const override;
    [[nodiscard]] QuickWeekHome& weekHome() const override;
    [[nodiscard]] Calendar calendar() const override;
    [[nodiscard]] DateInterval shownInterval() const override;
    [[nodiscard]] QDateTime now() const override { return context_.clock.now(); }
    [[nodiscard]] const std::vector<CalendarInfo>& calendars() const override;
    [[nodiscard]] CalendarAuthorization authorization() const override;
    [[nodiscard]] int defaultDurationMinutes() const override;
    void journal(const JournalLine& line) override;
    void commitMonthQuickAdd() override;
    void commitWeekQuick() override;

Q_SIGNALS:
    void monthQuickAddChanged();

private:
    void applyMonthQuickDisplay(const QDateTime& day, const QString& text,
                                const QuickDisplay& display);
    void saveMonthQuickParsed(const MonthQuickAdd& saved, const QuickDisplay& display);
    void finishMonthQuickSave(const MonthQuickAdd& saved, const std::optional<WriteResult>& result);
    // Parses the week draft's title until its preview belongs to it, at most `attempts` times.
    void settleWeekDisplay(int attempts);
    void saveWeekDraft();
    void journalPrompt();

    Context context_;
    std::unique_ptr<WeekDraftHome> weekHome_;
    std::unique_ptr<QuickFormModel> form_;
    std::optional<MonthQuickAdd> monthQuickAdd_;
    std::shared_ptr<const InputParser> quickParser_ = std::make_shared<CoreInputParser>();
    qint64 quickGeneration_ = 0;
    QThreadPool quickPool_;  // the readings; waited for when the flow goes
};

}  // namespace velmoran

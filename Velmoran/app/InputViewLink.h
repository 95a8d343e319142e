// The one-line inputs' views' way into the application: the panel's input, the floating input,
// the day list and the search answers' inline cards, through their hook interfaces (which share
// the input views' common hooks). What it hands on comes in its Context; the application state
// owns it and hands it to the views through `AppStateObject`. Main thread only.
#pragma once

#include <functional>

#include "app/ClockStyleSource.h"
#include "views/input/DayListViewHooks.h"
#include "views/input/SearchDetailHooks.h"
#include "views/panel/MenuBarInputHooks.h"
#include "views/windows/SpotlightViewHooks.h"

namespace velmoran {

class CardFlow;
class ClipboardLine;
class DetailModel;
class PanelNavigation;
class PanelVisits;

class InputViewLink final : public MenuBarInputHooks,
                            public SpotlightViewHooks,
                            public DayListViewHooks,
                            public SearchDetailHooks {
public:
    // Every model and part outlives the object; what only the state does comes as closures.
    struct Context {
        SettingsModel& settings;
        ScheduleModel& schedule;
        DetailModel& detail;
        Announcer& announcer;
        Scheduler& viewScheduler;
        InputSession& panelInput;
        InputSession& spotlightInput;
        ClipboardLine& clipboardLine;
        CardFlow& cards;
        PanelNavigation& navigation;
        PanelVisits& visits;
        ClockStyleSource clockStyle;
        const bool& shortcutShownForTesting;
        std::function<void(const QDateTime& day, const QString& source)> openCalendarAppOnDay;
        std::function<void()> openCalendarPrivacySettings;
        std::function<void(const QString& reason)> closeSpotlight;
    };

    explicit InputViewLink(Context context) : context_(std::move(context)) {}

    // ---- every input's views ----
    [[nodiscard]] SettingsModel& settings() override;
    [[nodiscard]] ScheduleModel& schedule() const override;
    void openCalendarAppOnDay(const QDateTime& day, const QString& source) override;
    void openSettings(const QString& via) override;
    void openCalendarPrivacySettings() override;
    [[nodiscard]] Announcer& announcer() const override;
    [[nodiscard]] Scheduler& viewScheduler() const override;

    // ---- the panel's input ----
    [[nodiscard]] InputSession& panelInput() const override;
    bool dismissDayListAndDetail() override;
    [[nodiscard]] bool showsFirstRunLine() const override;
    [[nodiscard]] ClipboardLineHooks& clipboardLine() const override;
    [[nodiscard]] bool showsShortcutHintForTesting() const override;
    void setResultLineFrame(const QRectF& frame) override;

    // ---- the floating input ----
    [[nodiscard]] InputSession& spotlightInput() const override;
    void closeSpotlight(const QString& reason) override;

    // ---- the day list ----
    [[nodiscard]] std::optional<DayListFacts> dayListFacts() const override;
    [[nodiscard]] bool uses24Hour() const override;
    void onDayListChange(QObject* context, std::function<void()> changed) override;
    void selectDayListRow(qint64 index) override;
    void chooseDayListRow(qint64 index) override;

    // ---- the search answers' inline cards ----
    [[nodiscard]] bool showsSearchDetail(InputKeys::Surface surface) const override;
    [[nodiscard]] bool searchDetailEditing() const override;
    void onSearchDetailChange(QObject* context, std::function<void()> changed) override;

private:
    Context context_;
};

}  // namespace velmoran

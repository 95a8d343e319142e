// The one-line inputs' views' way into the application: the panel's input, the floating input,
// the day list and the search answers' inline cards, through their hook interfaces (which share
// the input views' common hooks). The application state owns it and hands it to the views
// through `AppStateObject`. Main thread only.
#pragma once

#include "views/input/DayListViewHooks.h"
#include "views/input/SearchDetailHooks.h"
#include "views/panel/MenuBarInputHooks.h"
#include "views/windows/SpotlightViewHooks.h"

namespace velmoran {

class AppState;

class InputViewLink final : public MenuBarInputHooks,
                            public SpotlightViewHooks,
                            public DayListViewHooks,
                            public SearchDetailHooks {
public:
    // `app` owns the object and outlives it.
    explicit InputViewLink(AppState& app) : app_(app) {}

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
    AppState& app_;
};

}  // namespace velmoran

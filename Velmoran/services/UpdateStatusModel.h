// The update card of the settings page and the menu's check entry: the current state as a
// short Korean line, the last completed check and the automatic-check switch. It turns the
// driver's events into state changes, journal lines and spoken announcements.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "calendar/CalendarSource.h"
#include "foundation/Announcer.h"
#include "foundation/Journal.h"
#include "foundation/PreferenceEnums.h"
#include "services/UpdateDriver.h"

namespace velmoran {

// Who started a check; the raw texts go to the journal and the log.
enum class UpdateCheckVia { autoCheck, manual, menu };

template <>
struct EnumCases<UpdateCheckVia> {
    static constexpr std::array<std::pair<UpdateCheckVia, const char*>, 3> cases{{
        {UpdateCheckVia::autoCheck, "auto"},
        {UpdateCheckVia::manual, "manual"},
        {UpdateCheckVia::menu, "menu"},
    }};
};

class UpdateStatusModel : public QObject {
    Q_OBJECT
    /// The status line of the current state.
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    /// The last completed check; invalid when there was none.
    Q_PROPERTY(QDateTime lastCheck READ lastCheckOrInvalid NOTIFY lastCheckChanged)
    /// Mirror of the driver's automatic-check setting.
    Q_PROPERTY(bool automaticChecks READ automaticChecks NOTIFY automaticChecksChanged)
    /// Whether the last-check line is shown.
    Q_PROPERTY(bool showsLastCheck READ showsLastCheck NOTIFY showsLastCheckChanged)

public:
    struct State {
        enum class Kind { never, upToDate, checking, failed, available };
        Kind kind = Kind::never;
        QString version;  // with available only

        static State available(QString v) { return {Kind::available, std::move(v)}; }
        friend bool operator==(const State&, const State&) = default;
    };

    UpdateStatusModel(std::unique_ptr<UpdateDriver> driver, std::function<QDateTime()> now,
                      Announcer& announcer, QObject* parent = nullptr);

    [[nodiscard]] const State& state() const { return state_; }
    [[nodiscard]] const std::optional<QDateTime>& lastCheck() const { return lastCheck_; }
    [[nodiscard]] QDateTime lastCheckOrInvalid() const { return lastCheck_.value_or(QDateTime()); }
    [[nodiscard]] bool automaticChecks() const { return automaticChecks_; }
    [[nodiscard]] QString statusText() const { return statusText(state_); }
    // Neither never nor checking, and a last check is known.
    [[nodiscard]] bool showsLastCheck() const;
    [[nodiscard]] UpdateDriver& driver() { return *driver_; }

    void setJournal(Journal journal) { journal_ = std::move(journal); }

    // Does nothing while checking; else journals and logs the via, and asks the driver.
    void check(UpdateCheckVia via);
    // Sets the driver's switch, reads it back and journals the requested value.
    void setAutomaticChecks(bool on);
    void handle(const UpdateEvent& event);

    static QString statusText(const State& state);
    // "마지막 확인: 3월 9일 오후 2:05", with the year when it is not the year of now.
    static QString lastCheckText(const QDateTime& date, const QDateTime& now,
                                 const Calendar& calendar, bool uses24Hour);

Q_SIGNALS:
    void stateChanged();
    void lastCheckChanged();
    void automaticChecksChanged();
    void showsLastCheckChanged();

private:
    void handleStarted(bool userInitiated);
    void handleResult(const UpdateResult& result);
    void handleFinished(UpdateCycleOutcome outcome);
    void setState(State state);
    void setLastCheck(std::optional<QDateTime> date);
    void refreshLastCheck();
    void journalResult(const QString& state, const QString& version = {});
    void writeJournal(const JournalLine& line) const;

    State state_;
    std::optional<QDateTime> lastCheck_;
    bool automaticChecks_ = false;
    std::unique_ptr<UpdateDriver> driver_;
    Journal journal_;
    std::function<QDateTime()> now_;
    Announcer& announcer_;
    State beforeChecking_;
    std::optional<UpdateResult> resultThisCycle_;
    bool announcesChanges_ = true;
};

}  // namespace velmoran

// The clipboard line under the panel's input: a paste offer when copied text seems to hold an
// event (at most once per clipboard change), the one-time offer to turn suggestions on, shown
// on at most three openings, and the short notice after that offer is taken. It owns the
// clipboard reader, the line, the notice and the notice's timer; it reads the settings and the
// panel's input, and asks the state only whether the panel is hidden and the first-run line
// shows. A detection counts only while no newer check or panel close has raised the generation
// it started with. Main thread only.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/Journal.h"
#include "foundation/Scheduler.h"
#include "input/ClipboardOffer.h"
#include "views/panel/MenuBarInputHooks.h"

namespace velmoran {

class InputSession;
class SettingsModel;

class ClipboardLine final : public QObject, public ClipboardLineHooks {
    Q_OBJECT
    /// The line the panel shows under its input, before the input's own lines hide it.
    Q_PROPERTY(velmoran::ClipboardOffer::Kind line READ line NOTIFY lineChanged)
    /// The short notice that clipboard suggestions were just turned on.
    Q_PROPERTY(bool enabledNotice READ enabledNotice NOTIFY enabledNoticeChanged)

public:
    // What the line reads; everything named outlives it.
    struct Context {
        SettingsModel& settings;
        InputSession& panelInput;
        Scheduler& scheduler;
        std::function<bool()> panelHidden;
        std::function<bool()> showsFirstRunLine;
        Journal journal;
    };

    ClipboardLine(std::unique_ptr<ClipboardReading> reader, Context context,
                  QObject* parent = nullptr);
    ~ClipboardLine() override;

    [[nodiscard]] ClipboardReading& reader() const { return *reader_; }
    [[nodiscard]] ClipboardOffer::Kind line() const { return line_; }
    [[nodiscard]] ClipboardOffer::Kind visibleLine() const override;
    [[nodiscard]] bool enabledNotice() const override { return enabledNotice_; }

    // Decides the line afresh, at each opening of the panel.
    void check();
    // True when a line was shown.
    bool dismiss();
    // Escape takes the line down only while it is on screen; true when it did.
    bool handleEscape();
    // The line goes with the panel, and a detection still running counts for nothing.
    void panelClosed();
    void paste(const QString& via) override;
    void accept() override;
    void decline() override;

    // How long the notice after accepting the offer stays.
    static constexpr std::chrono::milliseconds noticeDuration{2000};

Q_SIGNALS:
    void lineChanged();
    void enabledNoticeChanged();

private:
    void setLine(ClipboardOffer::Kind line);
    void setEnabledNotice(bool shown);
    void detect();

    std::unique_ptr<ClipboardReading> reader_;
    Context context_;
    ClipboardOffer::Kind line_ = ClipboardOffer::Kind::none;
    bool enabledNotice_ = false;
    std::optional<qint64> lastChangeCount_;
    qint64 checkGeneration_ = 0;
    QFuture<void> checkTask_;
    ScheduledAction noticeTask_;
};

}  // namespace velmoran

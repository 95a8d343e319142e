// What belongs to one visit of the panel and to each opening of the floating input: the
// greeting for the hour, the return to today, the reset at every close, the one-time first-run
// line and the pin. It reaches the models and the other parts through the application state,
// which owns it and hands its two values to QML. Main thread only.
#pragma once

#include <QObject>
#include <QString>

class QDateTime;

namespace velmoran {

class AppState;
struct Calendar;

class PanelVisits final : public QObject {
    Q_OBJECT

public:
    // `app` owns the object and outlives it.
    explicit PanelVisits(AppState& app, QObject* parent = nullptr);

    // The panel opened: today, the greeting, the one-time lines, the focus and the permissions.
    void panelDidOpen();
    void panelDidClose(const QString& reason);
    // Every opening of the floating input: its greeting, model and calendar access.
    void spotlightDidOpen();

    // The panel is pinned open; never stored.
    [[nodiscard]] bool isPinned() const { return isPinned_; }
    // Journals "pin.toggle" when the value changes.
    void setPinned(bool on, const QString& via);
    // The one-time line of the first visit after calendar access was decided.
    [[nodiscard]] bool showsFirstRunLine() const { return showsFirstRunLine_; }
    // Decided at each panel opening.
    void decideFirstRunLine();

    // The placeholder sentence for the hour of `date` in `calendar`.
    [[nodiscard]] static QString greetingText(const QDateTime& date, const Calendar& calendar);

Q_SIGNALS:
    void isPinnedChanged();
    void showsFirstRunLineChanged();

private:
    void setShowsFirstRunLine(bool shown);

    AppState& app_;
    bool isPinned_ = false;
    bool showsFirstRunLine_ = false;
};

}  // namespace velmoran

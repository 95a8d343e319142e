// The panel as the app makes it: the real window, its root view and the views' models over a
// real application state whose store reads a calendar folder of many events, spread over the
// 42 days of the month the panel shows (Monday-first March 2026, in Seoul, at a pinned clock).
// Offscreen with the software renderer, as the benchmark's main sets it up.
//
//     WholePanel panel(10000);
//     if (!panel.error.empty()) ...;       // the folder never loaded
//     panel.open();                        // shown, its input holding the keys
//     panel.type(Qt::Key_A, "a");          // through the window, as a user's key arrives
//     panel.frame();                       // until the next frame
//
//     WholePanel live(10000, true);        // its delays on the clock: debounces run as they do
#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <string>

#include "TestAppState.h"
#include "calendar/IcsCalendarStore.h"

namespace velmoran {

class PanelController;
class PanelViewModels;
class VelmoranPanel;

class WholePanel {
public:
    // Writes the folder and loads it; `error` says when that failed. With `realTime` the
    // state's and the panel's delays run on the system's clock instead of fake time.
    explicit WholePanel(int events, bool realTime = false);
    ~WholePanel();

    // A new window, engine and controller in place of the last ones, its view compiled and
    // made on the first show, as the app's first open does.
    void remake();
    // Shows the panel, as a click on the status item does.
    void show();
    // Shows the panel and waits until its input holds the keys; false (and `error`) when it
    // never did.
    bool open();
    // A press and release of `key` sent to the panel's window.
    void type(int key, const QString& text);
    // Types `line` a character at a time and waits until the input shows its reading; false
    // (and `error`) when it never did.
    bool typeLine(const QString& line);
    // Puts `line` in the input as a paste does, its first line in the field and the others
    // held as notes, and waits as typeLine does.
    bool pasteLine(const QString& line);
    // Control returns to the event loop, then the window draws its next frame as the screen
    // shows it, only what changed drawn anew; false (and `error`) when none came.
    bool frame();
    // Control returns to the event loop until the window has drawn a frame in which `shown`
    // held when it was made, the frame the screen shows it by; no frame is asked for beyond
    // it. False (and `error`) when none came.
    bool frameShowing(const std::function<bool()>& shown);
    // Draws frames as the screen does for a third of a second, time enough for the panel's
    // fades and springs to end, then until it draws none of its own: the next key meets the
    // panel as a user's next key does. False (and `error`) when a frame never came or frames
    // still came after a minute.
    bool settle();
    // Rewrites one event's file with another title, as a sync does (a new file renamed over
    // the old one).
    void retitle(int generation);
    // The title the event that retitle(generation) changed has after it.
    [[nodiscard]] static QString retitled(int generation);
    // Reloads the schedule and sleeps until the state has applied it; false (and `error`)
    // when it never did.
    bool reload();
    // The same in two steps. The first starts the reload and blocks until the store's worker
    // has read the folder, its answer not yet taken by the main thread; the second sleeps
    // until the state has applied it.
    void startReload();
    bool reloadApplied();

    [[nodiscard]] bool isShown() const;
    // The items the renderer walks each frame: those shown, with every item above them shown.
    [[nodiscard]] int itemsInScene();
    // The window as it is drawn now.
    [[nodiscard]] QImage picture();
    [[nodiscard]] AppState& state() { return *state_; }
    // The panel's window, as the last remake made it.
    [[nodiscard]] VelmoranPanel& window();

    std::string error;

private:
    // Waits until the input holds `line` and shows its reading; false (and `error`) when not.
    bool readingShown(const QString& line);
    void writeEvent(int index, int generation) const;

    qint64 reloadFrom_ = 0;  // the schedule's started loads before the last reload
    const QTimeZone seoul_{"Asia/Seoul"};
    const AppClock clock_{QDateTime(QDate(2026, 3, 11), QTime(9, 0), seoul_), false, {}};
    const CalendarSource source_ = CalendarSource::system(2, seoul_);
    QTemporaryDir dir_;
    QString root_;
    testsupport::TestAppStateServices services_;
    SystemScheduler clockDelays_;
    std::unique_ptr<IcsCalendarStore> store_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<PanelViewModels> models_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<PanelController> controller_;
};

// The process's resident memory in megabytes; 0 when it cannot be read.
double residentMegabytes();

}  // namespace velmoran

/*
 * Writes a folder of calendar files, loads it into a real application state and drives the panel's
 * window over it, key by key and frame by frame. The constructor stops at the loaded schedule: the
 * controller and the QML engine come from remake(), which must run before the panel is shown,
 * typed into or drawn. The waiting methods run an event loop under a time limit and report a
 * failure through their result and `error`. A reload has two halves that share `reloadFrom_`, so
 * startReload() must come before reloadApplied().
 */
#include "WholePanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QQuickItem>
#include <QSaveFile>
#include <QThread>

#include "RunLoopUntil.h"
#include "app/AppDelegate.h"
#include "app/AppWindows.h"
#include "app/PanelViewModels.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "input/InputSession.h"
#include "views/components/SymbolImageProvider.h"
#include "windows/PanelController.h"
#include "windows/VelmoranPanel.h"

namespace velmoran {
namespace {

// The limit of one wait, two minutes: long enough for a loaded machine, while a wait whose
// condition never comes still ends.
constexpr int waitMilliseconds = 120000;
// The Monday that opens the six-week grid of March 2026; day 41 after it is 5 April.
const QDate firstDay(2026, 2, 23);

// The stamp carries no zone of its own, so the property it is written to has to name one with
// TZID.
QByteArray stamp(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyyMMdd'T'HHmmss")).toLatin1();
}

bool waitFor(const std::function<bool()>& done) {
    return testsupport::runLoopUntil(done, waitMilliseconds);
}

}  // namespace

WholePanel::WholePanel(int events, bool realTime)
    : root_(dir_.path() + QStringLiteral("/calendars")) {
    // Set before services_.make() builds the state; remake() reads the same pointer to pick the
    // panel's scheduler.
    if (realTime) services_.delays = &clockDelays_;
    QDir().mkpath(root_ + QStringLiteral("/personal/home"));
    QFile addresses(root_ + QStringLiteral("/personal/addresses"));
    if (addresses.open(QIODevice::WriteOnly)) addresses.write("me@example.com\n");
    for (int i = 0; i < events; ++i) writeEvent(i, 0);
    store_ = std::make_unique<IcsCalendarStore>(
        source_, IcsCalendarStore::Options{root_, std::nullopt}, clock_);
    state_ = services_.make(clock_, *store_, source_);
    models_ = std::make_unique<PanelViewModels>(*state_);
    state_->checkCalendarAccess(false, QStringLiteral("bench"));
    if (state_->access().authorization() != CalendarAuthorization::fullAccess) {
        error = "the calendar folder is not readable";
        return;
    }
    if (!reload()) return;
    // writeEvent passes silently over a file it cannot open or commit, so a missing event shows
    // only in this count.
    if (state_->schedule().events().size() != std::size_t(events)) {
        error = "the month holds " + std::to_string(state_->schedule().events().size()) +
                " events, not " + std::to_string(events);
    }
}

// The controller's content is made with the engine, so the controller goes first. The body stands
// here because the header only declares PanelController and PanelViewModels, and deleting them
// needs their full types.
WholePanel::~WholePanel() {
    controller_.reset();
    engine_.reset();
}

// Event `index` on day index % 42 of the grid, one in ten all day, the others an hour from
// 08:00 to 17:00; its title changes with `generation`.
void WholePanel::writeEvent(int index, int generation) const {
    const QDate day = firstDay.addDays(index % 42);
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\n";
    text += "UID:panel-" + QByteArray::number(index) + "\r\nDTSTAMP:20260101T000000Z\r\n";
    if (index % 10 == 0) {
        // DTEND is exclusive in iCalendar: the following day as the end makes an event of exactly
        // one day.
        text += "DTSTART;VALUE=DATE:" + day.toString(QStringLiteral("yyyyMMdd")).toLatin1() +
                "\r\nDTEND;VALUE=DATE:" +
                day.addDays(1).toString(QStringLiteral("yyyyMMdd")).toLatin1() + "\r\n";
    } else {
        // Here index % 10 is 1 to 9, so starts run from 09:00 to 17:00. Event 43 falls on day 1,
        // 24 February, from 11:00 to 12:00.
        const QDateTime start(day, QTime(8 + index % 10, 0));
        text += "DTSTART;TZID=Asia/Seoul:" + stamp(start) +
                "\r\nDTEND;TZID=Asia/Seoul:" + stamp(start.addSecs(3600)) + "\r\n";
    }
    text += "SUMMARY:회의 " + QByteArray::number((index + generation) % 37) +
            "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a reader finds
    // either the old event or the new one, never half of one.
    QSaveFile file(root_ + QStringLiteral("/personal/home/event-%1.ics").arg(index));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text);
        file.commit();
    }
}

// Repeats the arithmetic of retitle() and writeEvent() and must change with them. Generation 50
// rewrites event 8, whose title number becomes (8 + 50) % 37 = 21.
QString WholePanel::retitled(int generation) {
    return QStringLiteral("회의 %1").arg((generation % 42 + generation) % 37);
}

void WholePanel::remake() {
    // The old window has to be gone before the assignment below destroys the engine its items live
    // in.
    controller_.reset();
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/"));
    installSymbolProvider(*engine_);
    controller_ = std::make_unique<PanelController>(
        services_.preferences, state_->panelLink(),
        services_.delays ? *services_.delays : services_.scheduler);
    // Has to be set before the first show, which is when the content is made. The callback holds
    // `this` and reads engine_ when it runs, so it uses the engine made above.
    controller_->makeContent = [this](VelmoranPanel& panel) {
        makePanelRootView(*engine_, panel, *state_, *models_);
    };
}

bool WholePanel::isShown() const { return controller_ && controller_->isVisible(); }

namespace {
// Counts the item itself and its shown descendants. A hidden item ends the walk for its whole
// subtree, so a shown parent with one shown and one hidden child counts 2.
int shownItems(const QQuickItem* item) {
    if (!item->isVisible()) return 0;
    int count = 1;
    for (const QQuickItem* child : item->childItems()) count += shownItems(child);
    return count;
}
}  // namespace

int WholePanel::itemsInScene() { return shownItems(controller_->panel().contentItem()); }

QImage WholePanel::picture() { return controller_->panel().grabWindow(); }

void WholePanel::show() { controller_->openPanel(); }

bool WholePanel::open() {
    show();
    VelmoranPanel& panel = controller_->panel();
    // The field's text input, inside "nl-input", takes the keys.
    const bool focused = waitFor([&panel] {
        const QQuickItem* item = panel.activeFocusItem();
        return panel.isExposed() && item != nullptr && item->parentItem() != nullptr &&
               item->parentItem()->objectName() == QStringLiteral("nl-input");
    });
    if (!focused) error = "the panel's input never took the keys";
    return focused;
}

// sendEvent delivers at once and does not take ownership, so the events can live on the stack and
// the window has handled both when this returns. Work the handlers defer still needs the event
// loop.
void WholePanel::type(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&controller_->panel(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&controller_->panel(), &release);
}

bool WholePanel::typeLine(const QString& line) {
    // The text of the event carries the character; the key code is the same for every one.
    for (const QChar character : line) type(Qt::Key_unknown, QString(character));
    return readingShown(line);
}

bool WholePanel::pasteLine(const QString& line) {
    state_->panelInput().replaceText(line);
    // The field keeps only the first line, so the wait compares against that: for "a\nb" it
    // expects "a".
    return readingShown(line.section(u'\n', 0, 0));
}

bool WholePanel::readingShown(const QString& line) {
    const InputSession& input = state_->panelInput();
    const bool read = waitFor(
        [&input, &line] { return input.text() == line && input.visiblePreview().has_value(); });
    if (!read) error = "the typed line never showed its reading";
    return read;
}

VelmoranPanel& WholePanel::window() { return controller_->panel(); }

bool WholePanel::frame() {
    QCoreApplication::processEvents();
    VelmoranPanel& panel = controller_->panel();
    bool drawn = false;
    QEventLoop loop;
    // Connected before update() so that the swap cannot be missed. With `loop` as its context the
    // connection ends on return, before the locals it refers to are gone.
    QObject::connect(&panel, &QQuickWindow::frameSwapped, &loop, [&] {
        drawn = true;
        loop.quit();
    });
    const testsupport::Deadline deadline(loop, waitMilliseconds);
    panel.update();
    loop.exec();
    if (!drawn) error = "the panel drew no frame";
    return drawn;
}

// Works in two stages for each frame: `made` records whether `shown` held when the frame was
// synchronised, and the swap counts only if it did. Otherwise the swap handler asks for another
// frame.
bool WholePanel::frameShowing(const std::function<bool()>& shown) {
    VelmoranPanel& panel = controller_->panel();
    bool made = false;
    bool drawn = false;
    QEventLoop loop;
    // The basic render loop makes a frame on this thread: what the frame holds is the state
    // at its synchronizing.
    const QMetaObject::Connection making = QObject::connect(
        &panel, &QQuickWindow::beforeSynchronizing, &loop, [&] { made = shown(); },
        Qt::DirectConnection);
    const QMetaObject::Connection showing =
        QObject::connect(&panel, &QQuickWindow::frameSwapped, &loop, [&] {
            if (made) {
                drawn = true;
                loop.quit();
            } else {
                panel.update();
            }
        });
    // A frame the window asked for after the key may come with the key's own events.
    QCoreApplication::processEvents();
    // The awaited frame may already have come during processEvents(). Its quit() would be lost on
    // a loop not yet running, and update() would ask for a frame too many.
    if (!drawn) {
        const testsupport::Deadline deadline(loop, waitMilliseconds);
        panel.update();
        loop.exec();
    }
    QObject::disconnect(making);
    QObject::disconnect(showing);
    if (!drawn) error = "the panel never drew the awaited frame";
    return drawn;
}

bool WholePanel::settle() {
    QElapsedTimer waited;
    waited.start();
    // Each pass draws a frame and sleeps 16 ms, so there are at most 21 passes, fewer when frames
    // are slow.
    while (waited.elapsed() < 330) {
        if (!frame()) return false;
        QThread::msleep(16);
    }
    // On a loaded machine, or under a profiler, a fade may still run after that third of a
    // second: the next key would then be timed with its frames. At rest once the window drew
    // no frame of its own for 100 ms.
    const bool rested = testsupport::runLoopUntilAtRest(controller_->panel(), 100, 60000);
    if (!rested) error = "the panel never came to rest";
    return rested;
}

// Cycles through events 0 to 41. The panel needs at least 42 events, or this adds a new file
// instead of changing a title.
void WholePanel::retitle(int generation) { writeEvent(generation % 42, generation); }

bool WholePanel::reload() {
    startReload();
    return reloadApplied();
}

void WholePanel::startReload() {
    // Read before the reload starts: with three loads started so far, reloadApplied() waits for an
    // applied load numbered above 3.
    reloadFrom_ = state_->schedule().startedLoads();
    state_->reloadSchedule(QStringLiteral("bench"));
    // The store's worker runs its operations one at a time, in order: once a call made after
    // the load's read has answered, the read's answer waits for the main thread.
    store_->calendars().waitForFinished();
}

bool WholePanel::reloadApplied() {
    ScheduleModel& schedule = state_->schedule();
    const auto applied = [&schedule, started = reloadFrom_] {
        return schedule.appliedLoad() > started && !schedule.isLoading();
    };
    // Asleep until the result is applied, so that the main thread's time is its own work.
    QEventLoop loop;
    QObject::connect(&schedule, &ScheduleModel::isLoadingChanged, &loop, [&] {
        if (applied()) loop.quit();
    });
    const testsupport::Deadline deadline(loop, waitMilliseconds);
    // The load may have been applied before the connection was made, and then no signal would end
    // the loop. The check after it tells a finished load from an expired deadline.
    if (!applied()) loop.exec();
    if (!applied()) error = "the schedule never loaded";
    return applied();
}

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // Linux gives the figure in kB: "VmRSS: 204800 kB" loses its label and unit and
            // becomes 200.
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
        }
    }
    return 0;
}

}  // namespace velmoran

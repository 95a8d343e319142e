/*
 * Bridges SIGTERM and SIGINT into Qt's event loop through a socket pair: writeSignal puts one byte
 * in the first end, and a notifier on the second end reads it and ends the loop. The pair is
 * global because a handler is given nothing but the signal number.
 */
#include "systemevents/QuitSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace velmoran::platform {

namespace {

// A first slot other than -1 doubles as the installed mark, so a second quitOnTerminationSignals()
// returns false.
int signalSockets[2] = {-1, -1};

void writeSignal(int number) {
    const char byte = static_cast<char>(number);
    // Nothing else is safe in a signal handler; a full socket means a quit is already due.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

}  // namespace

void terminateApplication() { QCoreApplication::exit(0); }

bool quitOnTerminationSignals() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || signalSockets[0] != -1) return false;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return false;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
        notifier->setEnabled(false);
        terminateApplication();
    });
    // Installed last, so writeSignal cannot run before its socket exists.
    struct sigaction action {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGINT, &action, nullptr) == 0;
}

}  // namespace velmoran::platform

// Programs a test starts, ended for sure. Started through placeInOwnGroup, a program runs in a
// process group of its own and takes none of the test's descriptors but the standard ones
// QProcess gives it, so that nothing it leaves behind holds the test's output open; ended
// through endGroup, the whole group gets SIGTERM, a short wait, then SIGKILL, which ends even
// a program that ignores SIGTERM (a panel whose display is gone) and the children it made.
//
//     QProcess server;
//     testsupport::placeInOwnGroup(server);
//     server.start("Xvfb", {...});
//     ...
//     testsupport::endGroup(server);   // also safe when it has ended or never started
//
// A process object placed so that goes without endGroup still takes its group with it.
#pragma once

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QProcess>
#include <csignal>

namespace velmoran::testsupport {

// Makes the process, once started, the leader of a group of its own, with every descriptor
// above the standard three closed when it runs its program.
// The group's number is kept on the process, as its id is gone once it has ended; whatever is
// left of the group when the process object goes (which kills only the program) is killed.
inline void placeInOwnGroup(QProcess& process) {
    QObject::connect(&process, &QProcess::started, &process, [&process] {
        const qint64 group = process.processId();
        process.setProperty("processGroup", group);
        QObject::connect(&process, &QObject::destroyed,
                         [group] { ::kill(static_cast<pid_t>(-group), SIGKILL); });
    });
    process.setChildProcessModifier([] {
        // Only async-signal-safe calls here: the child of a threaded test.
        ::setpgid(0, 0);
#ifdef SYS_close_range
        if (::syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC */) == 0) return;
#endif
        for (int descriptor = 3; descriptor < 4096; ++descriptor)
            ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    });
}

// Ends the process's group: SIGTERM, up to `graceMilliseconds` for the process to end, then
// SIGKILL to whatever of the group is left, its leader ended or not.
inline void endGroup(QProcess& process, int graceMilliseconds = 3000) {
    qint64 leader = process.property("processGroup").toLongLong();
    if (leader <= 0) leader = process.processId();  // its start not yet told
    if (leader <= 0) return;
    ::kill(static_cast<pid_t>(-leader), SIGTERM);
    if (process.state() != QProcess::NotRunning) process.waitForFinished(graceMilliseconds);
    ::kill(static_cast<pid_t>(-leader), SIGKILL);
    if (process.state() != QProcess::NotRunning) process.waitForFinished(3000);
}

}  // namespace velmoran::testsupport

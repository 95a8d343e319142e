// libdbusmenu-glib's own client (the one GTK status areas use) run against a menu on a
// private bus: dbusmenu_client.py beside this file, through the system's Python with gi.
//
//     const DBusMenuClientRun run = runDBusMenuClient(bus, service, {"layout", "click", "1"});
//     run.lines[0].value("layout").toArray()
//
// The main loop runs while the client works, so an item on this thread answers it.
#pragma once

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "PrivateSessionBus.h"
#include "ProcessGroup.h"
#include "RunLoopUntil.h"

namespace velmoran::testsupport {

struct DBusMenuClientRun {
    bool finished = false;
    int exitCode = -1;
    QList<QJsonObject> lines;  // one JSON object per line of its output
    QString errors;
};

// Starts the client on `steps` and returns at once; `finish` collects what it printed.
inline void startDBusMenuClient(QProcess& process, const PrivateSessionBus& bus,
                                const QString& service, const QStringList& steps) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    process.setProcessEnvironment(environment);
    placeInOwnGroup(process);
    process.start(
        QStringLiteral("/usr/bin/python3"),
        QStringList{QStringLiteral(VELMORAN_DBUSMENU_CLIENT), service, QStringLiteral("/MenuBar")} +
            steps);
}

inline DBusMenuClientRun finishDBusMenuClient(QProcess& process) {
    DBusMenuClientRun run;
    run.finished = runLoopUntil([&] { return process.state() == QProcess::NotRunning; }, 20000);
    if (!run.finished) endGroup(process);
    run.exitCode = process.exitCode();
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty()) run.lines.append(QJsonDocument::fromJson(line).object());
    }
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline DBusMenuClientRun runDBusMenuClient(const PrivateSessionBus& bus, const QString& service,
                                           const QStringList& steps) {
    QProcess process;
    startDBusMenuClient(process, bus, service, steps);
    return finishDBusMenuClient(process);
}

}  // namespace velmoran::testsupport

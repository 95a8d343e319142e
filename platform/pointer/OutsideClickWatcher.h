// Mouse button presses anywhere on an X11 display, seen through XInput2 raw events selected
// on the root window: no grab, so every program still gets its clicks. Used to close a
// transient window when the user clicks elsewhere; the caller decides what is elsewhere.
//
//     auto watcher = OutsideClickWatcher::open({});   // $DISPLAY; none without XInput2
//     watcher->hold();                                 // listening from here
//     QObject::connect(watcher.get(), &OutsideClickWatcher::pressed, act);
//     watcher->release();                              // the last release stops listening
//
// Main thread only: presses arrive through the event loop of the thread that opened it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>

#include "x11/RootConnection.h"

namespace velmoran::platform {

class OutsideClickWatcher final : public QObject {
    Q_OBJECT

public:
    // Opens `display` (empty: $DISPLAY); none when there is no X server or it lacks XInput2.
    static std::unique_ptr<OutsideClickWatcher> open(const QByteArray& display);
    ~OutsideClickWatcher() override;

    // Starts listening for the first holder; release() undoes one hold, and with none left
    // the server stops sending presses, so an idle app is not woken by every click.
    void hold();
    void release();
    [[nodiscard]] bool isListening() const { return holders_ > 0; }

Q_SIGNALS:
    // A button went down somewhere on the display (the wheel's steps are not presses).
    void pressed();

private:
    OutsideClickWatcher(std::unique_ptr<RootConnection> x, quint8 opcode);
    void select(bool on);
    void readEvents();

    std::unique_ptr<RootConnection> x_;
    quint8 opcode_;
    int holders_ = 0;
};

}  // namespace velmoran::platform

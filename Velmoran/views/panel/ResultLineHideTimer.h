// The result line's hide timer: 4 s after the line shows, or after the pointer leaves it, the
// line goes, unless a newer save owns it by then. The wait is keyed by the result token and
// the hover: a new key restarts it, the same key leaves it running, and while the pointer
// rests on the line nothing waits.
//
//     ResultLineHideTimer timer(scheduler, [&] { return session.resultToken(); },
//                               [&] { session.dismissResultLine(); });
//     timer.show({token, false});   // shown: gone in 4 s
//     timer.show({token, true});    // hovered: stays
//     timer.stop();                 // the line went away
#pragma once

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <optional>

#include "foundation/Scheduler.h"

namespace velmoran {

class ResultLineHideTimer {
public:
    static constexpr std::chrono::milliseconds wait{4000};

    struct Key {
        qint64 token = 0;
        bool hovering = false;
        bool operator==(const Key&) const = default;
    };

    // `currentToken` reads the session's token now; `hide` takes the line away.
    ResultLineHideTimer(Scheduler& scheduler, std::function<qint64()> currentToken,
                        std::function<void()> hide);

    // The line shows under `key`.
    void show(Key key);
    // The line is gone: nothing waits and the next showing starts afresh.
    void stop();
    [[nodiscard]] bool isWaiting() const { return wait_.isPending(); }

private:
    void start();

    Scheduler& scheduler_;
    std::function<qint64()> currentToken_;
    std::function<void()> hide_;
    std::optional<Key> key_;
    ScheduledAction wait_;
};

}  // namespace velmoran

#include "calendar/EventReader.h"

#include <QPromise>

#include "calendar/CalendarStore.h"

namespace velmoran {

struct EventReader::Load {
    qint64 number = 0;
    DateInterval interval;
    Cancellation cancellation;
    Scope scope = Scope::everyFile;
    QPromise<std::optional<Result>> promise;

    void deliver(std::optional<Result> result) {
        promise.addResult(std::move(result));
        promise.finish();
    }
};

EventReader::EventReader(CalendarStore& store, QObject* parent) : QObject(parent), store_(store) {}

QFuture<std::optional<EventReader::Result>> EventReader::load(const DateInterval& interval,
                                                              Cancellation cancellation,
                                                              Scope scope) {
    auto load = std::make_shared<Load>();
    load->number = ++generation_;
    load->interval = interval;
    load->cancellation = std::move(cancellation);
    load->scope = scope;
    load->promise.start();
    QFuture<std::optional<Result>> future = load->promise.future();
    readAuthorization(load);
    return future;
}

bool EventReader::isCurrent(const Load& load) const {
    return load.number == generation_ && !load.cancellation.isCancelled();
}

void EventReader::readAuthorization(const std::shared_ptr<Load>& load) {
    const CalendarAuthorization previous =
        lastAuthorization_.value_or(store_.initialAuthorization());
    const CalendarAuthorization authorization = store_.currentAuthorization();
    const auto proceed = [this, load, authorization] {
        lastAuthorization_ = authorization;
        if (!isCurrent(*load)) return load->deliver(std::nullopt);
        if (authorization != CalendarAuthorization::fullAccess)
            return load->deliver(Unauthorized{authorization});
        fetch(load);
    };
    // The store's view of the calendars predates the access it now has: read it afresh.
    if (authorization == CalendarAuthorization::fullAccess &&
        previous != CalendarAuthorization::fullAccess) {
        store_.resetAfterAuthorizationChange().then(this, proceed);
    } else {
        proceed();
    }
}

void EventReader::fetch(const std::shared_ptr<Load>& load) {
    using Calendars = platform::StoreResult<std::vector<CalendarInfo>>;
    using Events = platform::StoreResult<SharedEvents>;
    // A reload looks at every event, also those no change notice named; one for a change
    // notice needs only what the notices named, which the store has from the kernel.
    if (load->scope == Scope::everyFile) store_.checkAllOnNextRead();
    // Both start now; the calendars are waited for first, and their failure wins. The events
    // come as the store's one shared vector, passed on without a copy.
    QFuture<Calendars> calendars = store_.calendars();
    QFuture<Events> events = store_.events(load->interval.start, load->interval.end);
    calendars.then(this, [this, load, events](const Calendars& listed) mutable {
        events.then(this, [this, load, listed](const Events& read) {
            if (!isCurrent(*load)) return load->deliver(std::nullopt);
            if (!listed.ok()) return load->deliver(Failed{listed.error().text()});
            if (!read.ok()) return load->deliver(Failed{read.error().text()});
            load->deliver(Loaded::sharing(listed.value(), read.value()));
        });
    });
}

}  // namespace velmoran

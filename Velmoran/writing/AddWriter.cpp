/*
 * Hands add requests to the store and keeps a set of the sources whose add has not ended, which
 * decides whether the next request goes through. A source enters the set before the store is
 * called and leaves it in the continuation that logs the result. Adds from different sources may
 * overlap, since the set is checked for the given source alone.
 */
#include "writing/AddWriter.h"

#include "calendar/CalendarStore.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"

namespace velmoran {
namespace {

QLatin1String flag(bool value) { return value ? QLatin1String("true") : QLatin1String("false"); }

}  // namespace

AddWriter::AddWriter(CalendarStore& store, QObject* parent) : QObject(parent), store_(store) {}

void AddWriter::setWriting(const QSet<Source>& writing) {
    assignIfChanged(this, writing_, writing, &AddWriter::writingChanged);
}

QFuture<std::optional<WriteResult>> AddWriter::write(const NewEventRequest& request,
                                                     Source source) {
    if (writing_.contains(source)) {
        Log::calendar().log(
            QStringLiteral("write add (%1) skipped: already writing").arg(rawValue(source)));
        return QtFuture::makeReadyFuture(std::optional<WriteResult>());
    }
    writing_.insert(source);
    Q_EMIT writingChanged();
    // The continuation captures these two values by copy because the caller's request, taken by
    // reference, may be gone when the store answers.
    const bool allDay = request.isAllDay;
    const bool recurring = request.recurrence.has_value();
    return store_.add(request).then(this, [this, source, allDay, recurring](WriteResult result) {
        // Logged before the source leaves `writing`, so whoever reacts to that sees it.
        Log::calendar().log(
            QStringLiteral("write add (%1) result=%2 allDay=%3 recurring=%4")
                .arg(rawValue(source), result.logDescription(), flag(allDay), flag(recurring)));
        writing_.remove(source);
        Q_EMIT writingChanged();
        return std::optional<WriteResult>(std::move(result));
    });
}

}  // namespace velmoran

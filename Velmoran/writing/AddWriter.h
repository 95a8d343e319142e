// The one door through which new events reach the calendar store. It knows where each add
// comes from and lets one add per source be in flight: a second add from a source that is
// still writing is refused at once and logged, never queued. Main thread only.
//
//     adds.write(request, AddWriter::Source::monthQuick).then(this, [](auto result) {
//         if (!result) return;  // refused: that source is already writing
//         …
//     });
#pragma once

#include <QFuture>
#include <QObject>
#include <QSet>
#include <array>
#include <optional>
#include <utility>

#include "calendar/NewEventRequest.h"
#include "calendar/WriteResult.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

class CalendarStore;

class AddWriter : public QObject {
    Q_OBJECT

public:
    // Where an add comes from; the raw value is what the log lines show.
    enum class Source { panelInput, spotlightInput, monthQuick, weekQuick };

private:
    /// The sources whose add is in flight.
    Q_PROPERTY(QSet<Source> writing READ writing WRITE setWriting NOTIFY writingChanged)

public:
    // `store` outlives the writer.
    explicit AddWriter(CalendarStore& store, QObject* parent = nullptr);

    [[nodiscard]] CalendarStore& store() const { return store_; }
    [[nodiscard]] const QSet<Source>& writing() const { return writing_; }
    void setWriting(const QSet<Source>& writing);

    // The store's result for the add, on the main thread; none, at once, when `source` was
    // already writing. Call it on the main thread.
    QFuture<std::optional<WriteResult>> write(const NewEventRequest& request, Source source);

Q_SIGNALS:
    void writingChanged();

private:
    CalendarStore& store_;
    QSet<Source> writing_;
};

template <>
struct EnumCases<AddWriter::Source> {
    static constexpr std::array<std::pair<AddWriter::Source, const char*>, 4> cases{{
        {AddWriter::Source::panelInput, "input panel"},
        {AddWriter::Source::spotlightInput, "input spotlight"},
        {AddWriter::Source::monthQuick, "month quick"},
        {AddWriter::Source::weekQuick, "week quick"},
    }};
};

}  // namespace velmoran

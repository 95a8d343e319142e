// The adder: one add per source in flight, refusals logged and never queued, every result
// logged before its source leaves `writing`.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "CapturingLogSink.h"
#include "FakeCalendarStore.h"
#include "SpinUntil.h"
#include "writing/AddWriter.h"

namespace velmoran {
namespace {

using Source = AddWriter::Source;
using testsupport::FakeCalendarStore;
using testsupport::ScopedLogCapture;
using testsupport::spinUntil;

// The result a write delivered on the main thread, once it has.
struct Delivered {
    bool arrived = false;
    // Empty both before arrival and after a refusal, so a test waits for arrived before it reads
    // this.
    std::optional<WriteResult> result;
};

class AddWriterFlow : public ::testing::Test {
protected:
    // The continuation runs in the thread of context, and tests spin until arrived turns true
    // rather than assume it has already run. The lambda shares ownership of the struct, so a
    // caller may drop the returned pointer.
    std::shared_ptr<Delivered> write(const NewEventRequest& request, Source source) {
        auto delivered = std::make_shared<Delivered>();
        adds.write(request, source).then(&context, [delivered](std::optional<WriteResult> r) {
            delivered->arrived = true;
            delivered->result = std::move(r);
        });
        return delivered;
    }

    static NewEventRequest request(bool allDay = false, bool recurring = false) {
        NewEventRequest r;
        r.title = QStringLiteral("점심");
        r.start = QDateTime(QDate(2025, 5, 1), QTime(3, 0), Qt::UTC);
        r.end = r.start.addSecs(3600);
        r.isAllDay = allDay;
        // A default-built recurrence is enough: the optional then holds a value, and the adder
        // logs recurring=true.
        if (recurring) r.recurrence = InputRecurrence{};
        return r;
    }

    // Members are destroyed from the bottom up: context goes before the adder, and the adder
    // before the store it was built on.
    ScopedLogCapture log;
    FakeCalendarStore store;
    AddWriter adds{store};
    QObject context;
};

// The refusal must come back while the first add is still unanswered, so the test waits for the
// second result before it calls answerAdd.
TEST_F(AddWriterFlow, SecondWriteOfASourceIsRefusedAtOnce) {
    const auto first = write(request(), Source::monthQuick);
    const auto second = write(request(), Source::monthQuick);
    spinUntil([&] { return second->arrived; });
    EXPECT_EQ(second->result, std::nullopt);
    EXPECT_TRUE(log.messages().contains(
        QStringLiteral("write add (month quick) skipped: already writing")));
    // Refusing the second write leaves the source marked, since the first add still holds it.
    EXPECT_EQ(adds.writing(), QSet<Source>{Source::monthQuick});

    store.answerAdd(WriteResult::Kind::saved);
    spinUntil([&] { return first->arrived; });
    EXPECT_EQ(first->result, WriteResult(WriteResult::Kind::saved));
    // Still one add after the first has ended: the refused request was not kept for later.
    EXPECT_EQ(store.adds().size(), 1u);
    EXPECT_TRUE(adds.writing().isEmpty());
}

TEST_F(AddWriterFlow, FailureEndsWritingAndIsHandedBackUnchanged) {
    const WriteResult failure = WriteResult::failed(QStringLiteral("VelmoranStore"), 7);
    const auto first = write(request(), Source::weekQuick);
    store.answerAdd(failure);
    spinUntil([&] { return first->arrived; });
    EXPECT_EQ(first->result, failure);
    EXPECT_TRUE(log.messages().contains(QStringLiteral(
        "write add (week quick) result=failed(VelmoranStore:7) allDay=false recurring=false")));
    EXPECT_TRUE(adds.writing().isEmpty());
    // Admitted again.
    write(request(), Source::weekQuick);
    EXPECT_EQ(store.adds().size(), 2u);
}

TEST_F(AddWriterFlow, SourcesWriteSideBySide) {
    QSignalSpy changes(&adds, &AddWriter::writingChanged);
    const auto panel = write(request(), Source::panelInput);
    const auto spotlight = write(request(), Source::spotlightInput);
    EXPECT_EQ(adds.writing(), (QSet<Source>{Source::panelInput, Source::spotlightInput}));
    // The fake answers the add that was made first, so this ends the panel's write and leaves the
    // other running.
    store.answerAdd(WriteResult::Kind::saved);
    spinUntil([&] { return panel->arrived; });
    EXPECT_EQ(adds.writing(), QSet<Source>{Source::spotlightInput});
    store.answerAdd(WriteResult::Kind::readOnly);
    spinUntil([&] { return spotlight->arrived; });
    EXPECT_EQ(spotlight->result, WriteResult(WriteResult::Kind::readOnly));
    // Two sources entering and two leaving give four notifications, one for each change of the
    // set.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(AddWriterFlow, LogsSourceResultAndFlagsBeforeLeavingWriting) {
    bool loggedFirst = false;
    QObject::connect(&adds, &AddWriter::writingChanged, &context, [&] {
        // The source entering the set notifies too; only the notification that empties it tells
        // whether the log line was already there. A look at the log after the spin could not show
        // the order.
        if (adds.writing().isEmpty()) {
            loggedFirst = log.messages().contains(
                QStringLiteral("write add (input panel) result=saved allDay=true recurring=true"));
        }
    });
    const auto saved = write(request(true, true), Source::panelInput);
    store.answerAdd(WriteResult::Kind::saved);
    spinUntil([&] { return saved->arrived; });
    EXPECT_TRUE(loggedFirst);
    // The category is "calendar".
    ASSERT_FALSE(log.records().empty());
    EXPECT_EQ(log.records().back().category, QStringLiteral("calendar"));
}

TEST_F(AddWriterFlow, EqualSetWrittenFromOutsideIsSilent) {
    QSignalSpy changes(&adds, &AddWriter::writingChanged);
    // The set is empty from the start, so this assigns an equal value.
    adds.setWriting({});
    EXPECT_EQ(changes.count(), 0);
    adds.setWriting({Source::monthQuick});
    EXPECT_EQ(changes.count(), 1);
}

TEST(AddWriterSource, RawValuesAreExact) {
    EXPECT_EQ(rawValue(Source::spotlightInput), QStringLiteral("input spotlight"));
    EXPECT_EQ(fromRawValue<Source>(u"week quick"), Source::weekQuick);
    // Matching is case-sensitive: one capital letter gives no source at all.
    EXPECT_EQ(fromRawValue<Source>(u"Week quick"), std::nullopt);
}

}  // namespace
}  // namespace velmoran

// A test over a fresh standard calendar folder (CalendarFolderFixture::writeStandard): the
// shared start of the store's reading and writing tests.
//
//     class CalendarRoot : public testsupport::StandardFolderTest {};
//     TEST_F(CalendarRoot, Reads) {
//         platform::IcsEventStore store(folder.root());
//         for (const platform::StoreEvent& e : eventsIn(store, utc("2025-03-01T00:00:00Z"), ...))
#pragma once

#include <gtest/gtest.h>

#include <QTimeZone>
#include <vector>

#include "CalendarFolderFixture.h"
#include "TestInstants.h"
#include "calendarstore/IcsEventStore.h"

namespace velmoran::testsupport {

class StandardFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        folder.writeStandard();
    }

    // The events a store reads from `from` up to `to`, placed in Seoul; none (and a failure)
    // when the read fails.
    static std::vector<platform::StoreEvent> eventsIn(platform::IcsEventStore& store,
                                                      const QDateTime& from, const QDateTime& to) {
        static const QTimeZone seoul("Asia/Seoul");
        const auto read = store.events(from, to, seoul);
        EXPECT_TRUE(read.ok());
        return read.ok() ? *read.value() : std::vector<platform::StoreEvent>{};
    }

    CalendarFolderFixture folder;
};

}  // namespace velmoran::testsupport

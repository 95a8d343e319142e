// The clipboard reader over the offscreen platform's in-process clipboard, with the real core
// deciding whether copied text holds an event; and the inert reader.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTimeZone>

#include "AwaitOnMainThread.h"
#include "ZoneCalendars.h"
#include "input/ClipboardOffer.h"

namespace velmoran {
namespace {

using testsupport::awaitOnMainThread;

// Pins the present to Wednesday 4 March 2026, 10:00 in Seoul, so that words like "내일" and "금요일"
// are read from a known day whenever the test runs.
AppClock fixedClock() {
    AppClock clock;
    clock.fixedNow = QDateTime(QDate(2026, 3, 4), QTime(1, 0), QTimeZone::utc());
    return clock;
}

CalendarSource seoul() {
    return {[] { return testsupport::seoulPlain(2); }};
}

class SystemClipboardReaderTest : public ::testing::Test {
protected:
    // Declared before the reader because members are initialised in declaration order and the
    // reader is built from this pointer.
    QClipboard* clipboard = QGuiApplication::clipboard();
    SystemClipboardReader reader{clipboard, fixedClock(), seoul()};

    void copy(const QString& text) {
        clipboard->setText(text);
        // Runs pending events, so that a change notice still in the queue is delivered before the
        // test asks the reader.
        QCoreApplication::processEvents();
    }
};

TEST_F(SystemClipboardReaderTest, CountsEveryCopy) {
    // The clipboard is shared by the tests in this process, so the count is compared with its
    // value beforehand and not with a fixed number.
    const qint64 before = reader.changeCount();
    copy(QStringLiteral("하나"));
    copy(QStringLiteral("둘"));
    EXPECT_EQ(reader.changeCount(), before + 2);
    EXPECT_EQ(reader.string(), std::optional<QString>(QStringLiteral("둘")));
}

TEST_F(SystemClipboardReaderTest, AnEventWithADateIsDetected) {
    copy(QStringLiteral("금요일 3시 스프린트 리뷰"));
    EXPECT_TRUE(awaitOnMainThread(reader.detectCalendarEvents()));
    // The first non-blank line is the one read.
    copy(QStringLiteral("\r\n  \n내일 오후 2시 치과\n아무 말"));
    EXPECT_TRUE(awaitOnMainThread(reader.detectCalendarEvents()));
}

TEST_F(SystemClipboardReaderTest, TextWithoutADatedEventIsNot) {
    // The last sample asks what is on this week: it contains a time expression but is a question,
    // so it must not be offered as an event.
    for (const QString& text : {QStringLiteral("장보기 목록"), QStringLiteral("   "), QString(),
                                QStringLiteral("이번 주 일정 뭐 있어?")}) {
        copy(text);
        EXPECT_FALSE(awaitOnMainThread(reader.detectCalendarEvents())) << text.toStdString();
    }
}

TEST(InertClipboardReader, NeverOffersAPaste) {
    InertClipboardReader reader;
    EXPECT_EQ(reader.changeCount(), 0);
    EXPECT_FALSE(reader.string().has_value());
    EXPECT_FALSE(awaitOnMainThread(reader.detectCalendarEvents()));
}

TEST(AnalysisIndicator, ComparesItsTime) {
    EXPECT_EQ(AnalysisIndicator{}, AnalysisIndicator{std::nullopt});
    EXPECT_NE(AnalysisIndicator{1.5}, AnalysisIndicator{});
    EXPECT_EQ(AnalysisIndicator{1.5}, AnalysisIndicator{1.5});
}

}  // namespace
}  // namespace velmoran

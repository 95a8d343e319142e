// The segment and summary models over a model server stub on 127.0.0.1: decoding, the race
// against the time limit, cancelling, prepared sessions, instructions and the one-line
// summary.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "LoopbackHttpServer.h"
#include "SpinUntil.h"
#include "input/SegmentModel.h"
#include "input/SummaryModel.h"
#include "languagemodel/LocalModelServer.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackHttpServer;

// Runs the local models against an HTTP stub: a test sets the reply for the chat route, asks for a
// split or a summary, and checks both the decoded result and the request the stub recorded. The
// fixture probes the server first, so the models are available when a test begins and the probe is
// already the stub's first request. Time limits run on the real clock here. The tests at the end
// need no server and check the instruction texts and two string helpers alone.
QByteArray chatAnswer(const QString& content) {
    const QJsonObject message{{"role", "assistant"}, {"content", content}};
    return QJsonDocument(QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", message}}}}})
        .toJson(QJsonDocument::Compact);
}

// Keeps one stub, one server client and both models for a test. Replies are set per route, so a
// test can change the chat reply between two calls.
class ModelAdapterTest : public ::testing::Test {
protected:
    // The stub lists one model, and the constructor returns after the probe has reported back.
    // Tests that count requests therefore see 1 before they send anything.
    ModelAdapterTest() {
        stub.serve("/v1/models", R"({"data":[{"id":"m"}]})");
        bool probed = false;
        server.probe([&] { probed = true; });
        testsupport::spinUntil([&] { return probed; });
    }

    // The model's answer to one split, once it is back on the main thread.
    ModelResult<ModelOutput> segments(std::chrono::milliseconds limit = 4000ms) {
        std::optional<ModelResult<ModelOutput>> result;
        // The returned call handle is dropped here. That does not cancel the request, whose
        // callback still delivers the result the wait below needs.
        segmentInput(segmentModel, QStringLiteral("금욜 뭐 있지"), limit, scheduler,
                     [&](ModelResult<ModelOutput> r) { result = std::move(r); });
        testsupport::spinUntil([&] { return result.has_value(); });
        // If the wait ends without an answer, the caller gets an error of kind "none", so the test
        // fails on a readable kind and not on an empty optional.
        return result.value_or(SegmentModelError{QStringLiteral("none")});
    }

    // The content is JSON inside JSON: the model's answer is a string in the chat reply, and
    // chatAnswer takes care of escaping its quotes.
    void answer(const char* content) {
        stub.serve("/v1/chat/completions", chatAnswer(QString::fromUtf8(content)));
    }

    // The order of these members matters: the server's address comes from the running stub, and
    // both models are built from the server.
    LoopbackHttpServer stub;
    platform::LocalModelServer server{{stub.url(QString(), QStringLiteral("http")), QString()}};
    LocalSegmentModel segmentModel{server};
    LocalSummaryModel summaryModel{server};
    SystemScheduler scheduler;
};

// The intent is compared as it stands, without trimming or folding case, so "Add" and " add" are
// refused just like a foreign word.
TEST_F(ModelAdapterTest, TheIntentMustBeOneOfTheThreeWordsExactly) {
    for (const char* intent : {"Add", " add", "remind"}) {
        SCOPED_TRACE(intent);
        // The rest of the reply is well formed, so the intent is the one thing that can fail. The
        // pointer into the temporary bytes is good until the call ends, by which time answer() has
        // made its own string from it.
        answer(QStringLiteral(R"({"intent":"%1","title":"회의","dateText":"내일","location":""})")
                   .arg(QString::fromUtf8(intent))
                   .toUtf8()
                   .constData());
        const auto result = segments();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, QStringLiteral("badIntent"));
    }
}

TEST_F(ModelAdapterTest, TheSplitIsReturnedAsTheModelWroteIt) {
    // One reply of the model and the split expected from it.
    struct Case {
        const char* name;
        const char* content;
        ModelOutput output;
    };
    // The location keeps "empty" and "absent" apart. An empty string stays an empty location,
    // while a missing field or a number becomes none and does not spoil the other fields. The null
    // QString in the first case equals the empty text, as Qt compares the two as equal.
    const Case cases[] = {
        {"a search with an empty title",
         R"({"intent":"search","title":"","dateText":"금욜","location":""})",
         {"search", "", "금욜", QString()}},
        {"no location is none",
         R"({"intent":"add","title":"회의","dateText":"내일"})",
         {"add", "회의", "내일", std::nullopt}},
        {"a location that is not text is none",
         R"({"intent":"add","title":"회의","dateText":"내일","location":3})",
         {"add", "회의", "내일", std::nullopt}},
        {"untrimmed values stay",
         R"({"intent":"unknown","title":" 고마워 ","dateText":"","location":"역 "})",
         {"unknown", " 고마워 ", "", QStringLiteral("역 ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.content);
        const auto result = segments();
        ASSERT_TRUE(result.ok()) << result.error().kind.toStdString();
        EXPECT_EQ(result.value(), c.output);
    }
}

TEST_F(ModelAdapterTest, TheRequestCarriesTheInstructionsAndTheSchema) {
    answer(R"({"intent":"search","title":"","dateText":"금욜","location":""})");
    ASSERT_TRUE(segments().ok());
    // The raw bytes are kept next to the parsed object because QJsonObject sorts its keys. The
    // order in which the properties were sent can be seen in the bytes alone.
    const QByteArray body = stub.requests.last().body;
    const QJsonObject request = QJsonDocument::fromJson(body).object();
    EXPECT_EQ(request.value("messages").toArray()[0].toObject().value("content").toString(),
              segmentInstructions());
    EXPECT_EQ(request.value("messages").toArray().last().toObject().value("content").toString(),
              QStringLiteral("금욜 뭐 있지"));
    // The default of -1 makes a missing temperature fail, which a default of 0 would hide.
    EXPECT_EQ(request.value("temperature").toInt(-1), 0);
    EXPECT_EQ(request.value("response_format")
                  .toObject()
                  .value("json_schema")
                  .toObject()
                  .value("name")
                  .toString(),
              QStringLiteral("VelmoranSegments"));
    // The properties in their order: intent, title, date text, location.
    const qsizetype intent = body.indexOf("\"intent\":{");
    // The colon and brace after the name pick out the property's definition in the schema and pass
    // over other places where the name occurs.
    const qsizetype title = body.indexOf("\"title\":{");
    const qsizetype dateText = body.indexOf("\"dateText\":{");
    const qsizetype location = body.indexOf("\"location\":{");
    // indexOf gives -1 for a missing name. The first position must be above 0 and each next one
    // larger, so a missing property breaks the chain as surely as a wrong order.
    EXPECT_TRUE(intent > 0 && intent < title && title < dateText && dateText < location);
    EXPECT_TRUE(body.contains(R"("enum":["add","search","unknown"])"));
}

TEST_F(ModelAdapterTest, AReplyLaterThanTheLimitTimesOutAndIsAborted) {
    // The reply is held back for 2000 ms against a limit of 300 ms, so the limit is certain to
    // come first and the wait stays short.
    stub.reply("/v1/chat/completions",
               {200, chatAnswer(QStringLiteral("{}")), std::chrono::milliseconds(2000), false});
    const auto result = segments(300ms);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, QStringLiteral("timeout"));
    // The time limit must also close the connection. Telling the caller alone would leave the
    // server working on an answer nobody reads.
    testsupport::spinUntil([&] { return stub.closedBeforeAnswer == 1; });
}

TEST_F(ModelAdapterTest, CancellingTheCallerAbortsTheRequest) {
    stub.hold("/v1/chat/completions");
    std::optional<ModelResult<ModelOutput>> result;
    ModelCall call = segmentInput(segmentModel, QStringLiteral("x"), 4000ms, scheduler,
                                  [&](ModelResult<ModelOutput> r) { result = std::move(r); });
    // Cancelling waits until the request has reached the stub. Before that there might be no
    // connection whose closing could be seen.
    testsupport::spinUntil([&] { return stub.requestCount() == 2; });  // the probe, then this
    call.cancel();
    // There is no wait between cancel() and this check: the callback has to run inside cancel(),
    // with an error of its own kind.
    ASSERT_TRUE(result);
    ASSERT_FALSE(result->ok());
    EXPECT_EQ(result->error().kind, QStringLiteral("cancelled"));
    testsupport::spinUntil([&] { return stub.closedBeforeAnswer == 1; });
}

TEST_F(ModelAdapterTest, ServerFailuresBecomeShortKinds) {
    // The kind names the sort of failure without its number, so 503 does not appear in it.
    stub.reply("/v1/chat/completions", {503, "busy"});
    const auto result = segments();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, QStringLiteral("httpStatus"));
    // The chat reply around it is valid JSON. It is the model's text inside that cannot be
    // decoded, and this gives a different kind from an HTTP failure.
    answer("not json");
    EXPECT_EQ(segments().error().kind, QStringLiteral("malformedReply"));
}

TEST_F(ModelAdapterTest, TwoPrewarmsLeaveOnePreparedSession) {
    answer(R"({"intent":"add","title":"회의","dateText":"내일","location":""})");
    segmentModel.prewarm();
    segmentModel.prewarm();
    ASSERT_TRUE(segmentModel.preparedSession());
    // The second prewarm makes a session of its own and replaces the first, so number 2 is the one
    // that is kept, while the counter includes both.
    EXPECT_EQ(segmentModel.preparedSession()->number, 2);
    EXPECT_EQ(segmentModel.sessionsMade(), 2);
    // The first prewarming's request is given up for the second, whether or not it was sent.
    testsupport::spinUntil([&] {
        // With the probe there are two or three requests, depending on whether the first warm-up
        // got out, hence a lower bound. The max_tokens field tells a warm-up from the probe.
        return stub.requestCount() >= 2 &&
               QJsonDocument::fromJson(stub.requests.last().body).object().contains("max_tokens");
    });
    const QJsonObject prewarm = QJsonDocument::fromJson(stub.requests.last().body).object();
    // A warm-up sends the instructions but asks for a single token, as its answer is not used.
    EXPECT_EQ(prewarm.value("max_tokens").toInt(), 1);
    EXPECT_EQ(prewarm.value("messages").toArray()[0].toObject().value("content").toString(),
              segmentInstructions());

    // The first request takes the prepared session; the next one makes its own.
    ASSERT_TRUE(segments().ok());
    // The counter stays at 2 because the split used the prepared session, which is then gone. The
    // split after it finds none and raises the counter to 3.
    EXPECT_FALSE(segmentModel.preparedSession());
    EXPECT_EQ(segmentModel.sessionsMade(), 2);
    ASSERT_TRUE(segments().ok());
    EXPECT_EQ(segmentModel.sessionsMade(), 3);
}

// A server that never answers a prewarming keeps no connection open for good: the next
// prewarming gives the last one up, and so does the model when it goes.
TEST_F(ModelAdapterTest, AWarmUpThatGetsNoAnswerIsGivenUp) {
    stub.hold("/v1/chat/completions");
    {
        // A model of its own in an inner scope, so that its destruction can be watched while the
        // stub and the server live on.
        LocalSegmentModel model(server);
        model.prewarm();
        testsupport::spinUntil([&] { return stub.requestCount() == 2; });
        model.prewarm();
        testsupport::spinUntil([&] { return stub.closedBeforeAnswer == 1; });
        // The second warm-up must have arrived before the scope ends. Then the model's destruction
        // shows at the stub as a second closed connection.
        testsupport::spinUntil([&] { return stub.requestCount() == 3; });
    }
    testsupport::spinUntil([&] { return stub.closedBeforeAnswer == 2; });
    EXPECT_EQ(stub.closedBeforeAnswer, 2);
}

TEST_F(ModelAdapterTest, NoSessionIsPreparedForAnUnavailableModel) {
    // Settings without an address count as not configured. prewarm() must then do nothing, and
    // both kinds of model must give the same reason.
    platform::LocalModelServer none{platform::ModelServerSettings{}};
    LocalSegmentModel model(none);
    model.prewarm();
    EXPECT_FALSE(model.preparedSession());
    EXPECT_EQ(model.sessionsMade(), 0);
    EXPECT_EQ(model.modelAvailability().text(), QStringLiteral("unavailable(\"notConfigured\")"));
    EXPECT_EQ(LocalSummaryModel(none).modelAvailability(), model.modelAvailability());
    EXPECT_EQ(segmentModel.modelAvailability().text(), QStringLiteral("available"));
    EXPECT_EQ(summaryModel.modelAvailability(), segmentModel.modelAvailability());
}

TEST_F(ModelAdapterTest, ASummaryIsOneLineOfTheReply) {
    stub.serve("/v1/chat/completions",
               chatAnswer(QStringLiteral(" 휴가인 날이에요.\n저녁에 모임이 있어요.\n")));
    std::optional<ModelResult<QString>> result;
    // The reply has a space in front, a line break in the middle and another at the end. The
    // middle one becomes a space and the ends are trimmed, which leaves both sentences on one
    // line.
    summarizeSearch(summaryModel, QStringLiteral("질문: 내일 뭐 있어?"), 4000ms, scheduler,
                    [&](ModelResult<QString> r) { result = std::move(r); });
    testsupport::spinUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result && result->ok());
    EXPECT_EQ(result->value(), QStringLiteral("휴가인 날이에요. 저녁에 모임이 있어요."));
    const QJsonObject request = QJsonDocument::fromJson(stub.requests.last().body).object();
    EXPECT_EQ(request.value("messages").toArray()[0].toObject().value("content").toString(),
              summaryInstructions());
    // A summary is free text, so unlike a split it is requested without a schema.
    EXPECT_FALSE(request.contains("response_format"));
}

TEST(ModelInstructions, HaveTheirBytesAndLines) {
    // The sizes fix the exact texts, counted in UTF-8 bytes, so a change of wording has to change
    // these figures as well. The third line is checked for its two leading spaces, which a trimmed
    // or reflowed text would lose.
    EXPECT_EQ(segmentInstructions().toUtf8().size(), 1588);
    EXPECT_EQ(segmentInstructions().split('\n').size(), 23);
    EXPECT_TRUE(segmentInstructions().split('\n')[2].startsWith(QStringLiteral("  (")));
    EXPECT_EQ(summaryInstructions().toUtf8().size(), 846);
    EXPECT_EQ(summaryInstructions().split('\n').size(), 14);
    EXPECT_FALSE(summaryInstructions().endsWith('\n'));
}

TEST(SingleLineSummary, FlattensTrimsAndCuts) {
    const QString hundredTwenty = QString(120, QChar(u'가'));
    // 가 written as two conjoining letters: one character each.
    QString conjoined;
    // 121 pairs are 242 code units but 121 visible characters. The cut at 120 characters must
    // therefore keep 240 units, where counting units would keep just 60 pairs.
    for (int i = 0; i < 121; ++i) conjoined += QStringLiteral("\u1100\u1161");
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    // Each line break character turns into one space, so a blank line or a CR LF leaves two.
    // Trimming also takes the line separator and the wide space at the ends. The limit of 120
    // applies to visible characters.
    const Case cases[] = {
        {"line breaks become spaces", QStringLiteral("하나.\n둘."), QStringLiteral("하나. 둘.")},
        {"a blank line gives two spaces", QStringLiteral("하나\n\n둘"), QStringLiteral("하나  둘")},
        {"CR LF gives two spaces", QStringLiteral("하나\r\n둘"), QStringLiteral("하나  둘")},
        {"the ends are trimmed", QStringLiteral(" \n\t하나\u2028 \u3000"), QStringLiteral("하나")},
        {"only white space is empty", QStringLiteral(" \n "), QString()},
        {"120 characters stay", hundredTwenty, hundredTwenty},
        {"121 lose the last", hundredTwenty + QStringLiteral("나"), hundredTwenty},
        {"clusters are not split", conjoined, conjoined.left(240)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(singleLineSummary(c.text), c.expected) << c.name;
    }
}

TEST(ShortErrorName, IsTheFirstWord) {
    // The name ends at the first bracket, colon or space. Text that starts with a bracket has
    // nothing in front of it and gives an empty name, as does empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"httpStatus(503)", "httpStatus"},
        {"unreachable: Connection refused", "unreachable"},
        {"malformedReply no text", "malformedReply"},
        {"whole", "whole"},
        {"(starts", ""},
        {"", ""},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(shortErrorName(QString::fromLatin1(text)), QLatin1String(name)) << text;
    }
}

}  // namespace
}  // namespace velmoran

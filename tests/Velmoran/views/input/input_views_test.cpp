// The small input views offscreen: the key row, notes and boxes, the calendar option rows
// and lists, and the all-day switch.
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QTest>

#include "QmlTestView.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/input/InputRecords.h"

namespace velmoran {
namespace {

// Each test loads a small piece of QML as the root item, shows the window and then inspects items
// by object name. Signals are counted in properties declared on the root, so a click sent through
// the window can be checked by reading a property back. The window has to be shown before
// visibility, layout or clicks mean anything.
class InputViews : public testing::Test {
protected:
    QQuickItem* find(const QString& name) { return qml.find(name); }
    QString text(const QString& name) { return find(name)->property("text").toString(); }
    // The texts of the visible Text items under `item`, in tree order.
    static QStringList texts(QQuickItem* item) {
        QStringList found;
        // isVisible() also takes the ancestors into account, so a hidden item ends the walk and
        // none of the texts below it are collected.
        if (!item->isVisible()) return found;
        // The class is matched by name because QQuickText is a private Qt type; inherits() also
        // accepts the types QML derives from Text.
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            found << item->property("text").toString();
        // Each item comes before its children, and siblings keep their order, so a test can
        // compare the whole list to check the order on screen.
        for (QQuickItem* child : item->childItems()) found << texts(child);
        return found;
    }
    // Clicks the middle of the item in scene coordinates. The event goes through the window, so
    // anything lying on top of the item would receive it instead.
    void click(QQuickItem* item) {
        const QPoint at = item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, at);
    }

    testsupport::QmlTestView qml;
};

TEST_F(InputViews, TheKeyRowDrawsTheMarkerTheHintsInOrderAndTheSaveKey) {
    QQuickItem* row = qml.load(R"qml(
KeyRow {
    width: 380
    property int saves: 0
    hints: InputViewRules.keyHints(InputKinds.Preview.Add, false)
    saveLabel: "저장"
    showsSave: true
    analyzing: true
    onSave: saves += 1
})qml");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(qml.show());
    // The marker comes first, then three hints as pairs of key and text, then the save label with
    // its key: nine texts.
    EXPECT_EQ(texts(row), QStringList({"분석 중…", "⇥", "눌러서 고치기", "Ctrl+↩",
                                       "검색으로 바꾸기", "esc", "취소", "저장", "↩"}));
    QQuickItem* save = find("input-save");
    EXPECT_EQ(save->height(), 32);
    EXPECT_EQ(save->property("Accessible.name"), QVariant());
    click(save);
    EXPECT_EQ(row->property("saves").toInt(), 1);

    row->setProperty("showsSave", false);
    row->setProperty("analyzing", false);
    EXPECT_FALSE(save->isVisible()) << "nothing to save: no save key, the hints stay";
    // Without the save key's two texts and the marker, the three pairs of hints remain: 9 - 2 - 1
    // = 6.
    EXPECT_EQ(texts(row).size(), 6);
}

TEST_F(InputViews, NotesShowTheirLevelsIconAndCutTheirText) {
    QQuickItem* column = qml.load(R"qml(
Column {
    NoteView { objectName: "info"; level: 0; text: "오전·오후를 말하지 않아 짐작함" }
    NoteView { objectName: "warning"; level: 2; text: "시작과 끝이 같아요." }
    NoteView { objectName: "long"; level: 1; maximumWidth: 60; text: "아주 긴 메모 글이 여기에 들어가요" }
    NoticeLine { objectName: "notice"; width: 60; text: "아주 긴 안내 글이 여기에 들어가요" }
})qml");
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(qml.show());
    // The symbol is the first child of a note and the text the second; these checks depend on that
    // order.
    const auto symbolShown = [&](const char* name) {
        return find(QLatin1String(name))->childItems().front()->isVisible();
    };
    EXPECT_FALSE(symbolShown("info")) << "an info note has no icon, and no gap";
    EXPECT_EQ(find("info")->childItems().at(1)->x(), 0);
    EXPECT_TRUE(symbolShown("warning"));
    QQuickItem* longText = find("long")->childItems().at(1);
    // Of the 60 allowed, the icon and its gap take 15, which leaves 45 for the text; the hundredth
    // absorbs rounding in the layout.
    EXPECT_LE(longText->width(), 45.01);
    EXPECT_TRUE(longText->property("truncated").toBool());
    QQuickItem* notice = find("notice")->childItems().at(1);
    EXPECT_GT(notice->property("lineCount").toInt(), 1) << "a notice wraps instead";
}

TEST_F(InputViews, BoxesOfferTheirButtonOnlyWhereTheUserCanAct) {
    QQuickItem* column = qml.load(R"qml(
Column {
    width: 380
    property int opened: 0
    PermissionBoxView { objectName: "denied"; width: 380; box: "denied"; onOpenSettings: parent.opened += 1 }
    PermissionBoxView { objectName: "pending"; width: 380; box: "searchPending" }
    JudgementBox { objectName: "judgement"; width: 380; title: "무슨 일정인지 알아듣지 못했어요"; message: InputViewRules.judgementMessage(false) }
})qml");
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(qml.show());
    EXPECT_TRUE(texts(find("denied")).contains("시스템 설정 열기"));
    EXPECT_FALSE(texts(find("pending")).contains("시스템 설정 열기"));
    EXPECT_TRUE(texts(find("pending")).contains("캘린더 접근을 기다리고 있어요"));
    EXPECT_FALSE(texts(find("judgement")).contains("일정으로 추가"));
    // The pending box has no such button, so the name leads to the one in the denied box, whose
    // signal adds to the column's counter.
    click(find("input-open-settings"));
    EXPECT_EQ(column->property("opened").toInt(), 1);
}

TEST_F(InputViews, TheOnDeviceBadgeReadsAsOneLabel) {
    QQuickItem* badge = qml.load("OnDeviceBadge {}");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->height(), 20);
    EXPECT_EQ(badge->objectName(), "input-model-badge");
    EXPECT_EQ(texts(badge), QStringList({"온디바이스"}));
}

TEST_F(InputViews, TheCompletionListShowsFiveRowsTheHintOnTheHighlightedOneAndTakesAClick) {
    // The completion is a plain JavaScript object. Candidate 1 is the highlighted one and
    // candidate 2 is marked hidden, so the hint and the "꺼 둠" mark can be checked on different
    // rows.
    QQuickItem* list = qml.load(R"qml(
CompletionList {
    property int picked: -1
    completion: ({
        candidates: [0, 1, 2, 3, 4, 5].map(i => ({ id: "c" + i, title: "회의" + i, hidden: i === 2 })),
        selected: 1,
        typed: "회"
    })
    onPick: index => picked = index
})qml");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(qml.show());
    EXPECT_EQ(find("input-completion-rows")->height(), 168) << "five rows show, the sixth scrolls";
    EXPECT_EQ(texts(find("completion-row-c1")).last(), "⇥ 선택");
    EXPECT_FALSE(texts(find("completion-row-c0")).contains("⇥ 선택"));
    EXPECT_TRUE(texts(find("completion-row-c2")).contains("꺼 둠"));
    // Every row has a title item of this name, so the search starts from the row. One typed
    // character makes the hash and "회" bold and leaves "의0" plain.
    EXPECT_EQ(find("completion-row-c0")
                  ->findChild<QQuickItem*>("calendar-option-title")
                  ->property("text")
                  .toString(),
              "<b>#회</b>의0");
    click(find("completion-row-c3"));
    EXPECT_EQ(list->property("picked").toInt(), 3);
}

TEST_F(InputViews, OnlyTheHighlightedOptionHasTheContrastOutline) {
    auto* environment = qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment");
    ASSERT_NE(environment, nullptr);
    QQuickItem* list = qml.load(R"qml(
CalendarChoiceList {
    choices: [{ id: "a", title: "회사" }, { id: "b", title: "집" }]
    selected: 1
})qml");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(qml.show());
    // The outline is the first child of the option's first child. It is judged by its opacity, so
    // it can be present and still not be seen.
    const auto outline = [&](const char* name) {
        return find(QLatin1String(name))->childItems().front()->childItems().front()->opacity();
    };
    EXPECT_EQ(outline("calendar-choice-a"), 0);
    EXPECT_EQ(outline("calendar-choice-b"), 0) << "no outline without increased contrast";
    // The setting changes after the list is loaded, so the outline has to follow it through a
    // binding.
    environment->setSystemIncreasedContrast(true);
    EXPECT_EQ(outline("calendar-choice-a"), 0);
    EXPECT_GT(outline("calendar-choice-b"), 0);
}

TEST_F(InputViews, RowsPaintTheWarningFillAndSpeakTheirLabel) {
    // The three rows separate the causes of the warning fill: the time row has a note of level 2
    // and no edit; the date row has only a level 1 note, but is itself the row whose edit failed;
    // the location row is told of a failed edit without being the edited row.
    QQuickItem* column = qml.load(R"qml(
Column {
    width: 380
    PreviewRowView {
        width: 380
        row: ({ kind: "time", rowKind: InputKinds.PreviewRow.Time, value: "오후 3:00 – 4:30", placeholder: false, noteLevel: 2,
                noteText: "시작과 끝이 같아요.", calendarID: "", notes: [] })
    }
    PreviewRowView {
        width: 380
        editing: "date"
        editFailed: true
        row: ({ kind: "date", rowKind: InputKinds.PreviewRow.Date, value: "3월 6일 (금)", placeholder: false, noteLevel: 1,
                noteText: "짐작함", calendarID: "", notes: [] })
    }
    PreviewRowView {
        width: 380
        editFailed: true
        row: ({ kind: "location", rowKind: InputKinds.PreviewRow.Location, value: "강남역", placeholder: false, noteLevel: 1,
                noteText: "짐작함", calendarID: "", notes: [] })
    }
})qml");
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(qml.show());
    const auto warned = [&](const char* row) {
        // The fill has the same object name in each row, so it is looked up below the row in
        // question.
        return find(QLatin1String(row))->findChild<QQuickItem*>("input-row-warning")->isVisible();
    };
    EXPECT_TRUE(warned("input-preview-row-time")) << "a warning note";
    EXPECT_TRUE(warned("input-preview-row-date")) << "a failed edit of the edited row";
    EXPECT_FALSE(warned("input-preview-row-location")) << "a failed edit of another row";
    EXPECT_EQ(find("input-preview-row-time")->property("spokenLabel").toString(),
              u"시간, 오후 3:00 – 4:30, 고치기");
    EXPECT_EQ(find("input-preview-row-date")->property("spokenLabel").toString(), QString())
        << "nothing while edited";
}

TEST_F(InputViews, LongNotesShowTwoLinesThenScrollAtMost136Points) {
    QQuickItem* row = qml.load(R"qml(
PreviewRowView {
    width: 492
    row: ({ kind: "notes", rowKind: InputKinds.PreviewRow.Notes, value: "첫 줄\n둘째 줄\n셋째 줄\n넷째 줄\n다섯째 줄\n여섯째 줄\n일곱째 줄\n여덟째 줄\n아홉째 줄",
            placeholder: false, noteLevel: -1, noteText: "", calendarID: "", notes: [] })
})qml");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(qml.show());
    // The value has nine lines, of which two show until the button is clicked.
    EXPECT_EQ(find("input-row-notes")->property("lineCount").toInt(), 2);
    QQuickItem* more = find("preview-note-more");
    ASSERT_TRUE(more->isVisible());
    click(more);
    EXPECT_TRUE(row->property("notesExpanded").toBool());
    EXPECT_FALSE(more->isVisible());
    // Once expanded, the nine lines do not fit in the greatest height, so the scrolling area stops
    // at 136.
    EXPECT_EQ(find("input-row-notes-scroll")->height(), 136);

    // The row property takes one whole object, so a change means a new map with all its keys. The
    // kind is passed as an int, the form an enum value has in QML.
    row->setProperty("row",
                     QVariantMap{{"kind", "notes"},
                                 {"rowKind", static_cast<int>(InputKinds::PreviewRow::Notes)},
                                 {"value", "짧은 메모"},
                                 {"placeholder", false},
                                 {"noteLevel", -1},
                                 {"noteText", ""},
                                 {"calendarID", ""},
                                 {"notes", QStringList()}});
    // Expanded notes hide the button anyway, so they are collapsed again before the check; only
    // then does its absence come from the short text.
    row->setProperty("notesExpanded", false);
    EXPECT_FALSE(find("preview-note-more")->isVisible()) << "short notes have no button";
}

}  // namespace
}  // namespace velmoran

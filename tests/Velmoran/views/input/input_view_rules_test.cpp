// The rules of the input views in tables: what the preview area shows, the key row's hints
// and save key, the permission box's texts, a calendar option's typed title and the
// completion list's height.
#include <gtest/gtest.h>

#include <set>

#include "views/input/InputViewRules.h"

namespace velmoran {
namespace {

using Box = InputPreview::PermissionBox;
using Content = InputKinds::Content;
using Preview = InputKinds::Preview;

// The rows' views compare a row's kind by enum: every raw name has its own, and a name no
// row has (the empty one while no editor is open) is none.
TEST(InputViewRules, EveryPreviewRowHasItsOwnKindInTheViews) {
    // Collects the kinds met so far; insert() reports false when a second raw name maps to a kind
    // already taken.
    std::set<InputKinds::PreviewRow> seen;
    // The loop takes its names from the enum's own table, so a row kind added there is checked
    // here without a change to the test.
    for (const auto& [value, raw] : EnumCases<PreviewRowKind>::cases) {
        const InputKinds::PreviewRow kind = previewRowKind(QString::fromLatin1(raw));
        EXPECT_NE(kind, InputKinds::PreviewRow::None) << raw;
        EXPECT_TRUE(seen.insert(kind).second) << raw << " shares its kind";
    }
    // The loop would still pass if two kinds were swapped, so a few pairs are pinned by name.
    EXPECT_EQ(previewRowKind(QStringLiteral("title")), InputKinds::PreviewRow::Title);
    EXPECT_EQ(previewRowKind(QStringLiteral("calendar")), InputKinds::PreviewRow::Calendar);
    EXPECT_EQ(previewRowKind(QStringLiteral("notes")), InputKinds::PreviewRow::Notes);
    EXPECT_EQ(previewRowKind({}), InputKinds::PreviewRow::None);
    // The match is case-sensitive: "Title" is not "title".
    EXPECT_EQ(previewRowKind(QStringLiteral("Title")), InputKinds::PreviewRow::None);
}

TEST(InputViewRules, TheContentKeyNamesTheBodyAndASearchBeforeItsAnswer) {
    struct Case {
        InputKinds::Preview body;
        bool searchReady;
        InputKinds::Content key;
    } cases[] = {
        {Preview::Add, false, Content::Add},
        {Preview::Permission, false, Content::Permission},
        {Preview::Unknown, true, Content::Unknown},
        {Preview::UnsupportedLanguage, false, Content::UnsupportedLanguage},
        {Preview::Search, true, Content::Search},
        {Preview::Search, false, Content::SearchWaiting},
        {Preview::None, false, Content::None},
    };
    // The second argument matters for a search alone, where false turns the key into
    // SearchWaiting. Unknown with true and Add with false keep the key of their body.
    for (const Case& c : cases) {
        EXPECT_EQ(previewContentKey(c.body, c.searchReady), c.key)
            << static_cast<int>(c.body) << " " << c.searchReady;
    }
}

TEST(InputViewRules, KeyHintsFollowTheBodyAndTheOpenEditor) {
    const KeyHint tab{"⇥", "눌러서 고치기"}, next{"⇥", "다음 항목"};
    const KeyHint toSearch{"Ctrl+↩", "검색으로 바꾸기"}, toAdd{"Ctrl+↩", "일정으로 추가"};
    const KeyHint cancel{"esc", "취소"};
    struct Case {
        // The open editor changes the hints of the Add body: Tab then moves to the next item, and
        // the switch to a search is dropped. UnsupportedLanguage offers only the cancel key even
        // with an editor open. Ctrl+↩ names the opposite body, so its text differs between Add and
        // Search.
        InputKinds::Preview body;
        bool editorOpen;
        std::vector<KeyHint> hints;
    } cases[] = {
        {Preview::Add, false, {tab, toSearch, cancel}},
        {Preview::Add, true, {next, cancel}},
        {Preview::Search, false, {toAdd, cancel}},
        {Preview::Permission, false, {cancel}},
        {Preview::Unknown, false, {cancel}},
        {Preview::UnsupportedLanguage, true, {cancel}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(previewKeyHints(c.body, c.editorOpen), c.hints) << static_cast<int>(c.body);
}

// When the first argument is true, the key asks for a calendar with no editor open or with another
// row's editor open, and turns into the plain save key once the calendar row itself is edited.
// When it is false the key saves.
TEST(InputViewRules, TheSaveKeyChoosesACalendarUntilItsEditorIsOpen) {
    EXPECT_EQ(previewSaveLabel(true, std::nullopt), u"캘린더 고르기");
    EXPECT_EQ(previewSaveLabel(true, PreviewRowKind::title), u"캘린더 고르기");
    EXPECT_EQ(previewSaveLabel(true, PreviewRowKind::calendar), u"저장");
    EXPECT_EQ(previewSaveLabel(false, std::nullopt), u"저장");
    // The object used from QML takes the row as its raw name instead of an optional enum; an empty
    // name has to behave like std::nullopt.
    InputViewRules rules;
    EXPECT_EQ(rules.saveLabel(true, QStringLiteral("calendar")), u"저장");
    EXPECT_EQ(rules.saveLabel(true, QString()), u"캘린더 고르기");
}

TEST(InputViewRules, PermissionBoxesTitleTheCaseAndOfferTheSettingsWhereTheUserCanAct) {
    struct Case {
        Box box;
        const char* name;
        const char16_t* title;
        bool offersSettings;
    } cases[] = {
        {Box::denied, "denied", u"캘린더 접근 권한이 필요해요", true},
        {Box::restricted, "restricted", u"캘린더에 접근할 수 없어요", false},
        {Box::searchDenied, "searchDenied", u"캘린더 접근 권한이 필요해요", true},
        {Box::searchWriteOnly, "searchWriteOnly", u"일정을 보려면 전체 접근이 필요해요", true},
        {Box::searchPending, "searchPending", u"캘린더 접근을 기다리고 있어요", false},
    };
    InputViewRules rules;
    for (const Case& c : cases) {
        EXPECT_EQ(permissionTitle(c.box), QString::fromUtf16(c.title)) << c.name;
        EXPECT_EQ(permissionOffersSettings(c.box), c.offersSettings) << c.name;
        // The QML side passes the box by name, so each name must lead to the same texts as the
        // enum value. A name misspelt on either side would show up here.
        EXPECT_EQ(rules.permissionTitle(QLatin1String(c.name)), permissionTitle(c.box));
        EXPECT_EQ(rules.permissionMessage(QLatin1String(c.name)),
                  InputPreview::permissionText(c.box));
    }
    EXPECT_TRUE(rules.permissionMessage(QStringLiteral("denied")).contains(u"Velmoran의 캘린더"))
        << "without a display name the program's own name";
    // An unknown name gives an empty title and not the text of some other box.
    EXPECT_EQ(rules.permissionTitle(QStringLiteral("other")), QString());
}

TEST(InputViewRules, TheTypedPrefixIsCountedByGraphemeAndEscaped) {
    // One visible character built from several code points. Counting UTF-16 units or code points
    // for the single typed "가" would cut it in the middle.
    const QString family = QStringLiteral("👨‍👩‍👧");
    struct Case {
        QString title;
        QString typed;
        bool hash;
        TypedTitle parts;
    } cases[] = {
        {"회의실", "회", true, {"#회", "의실"}},
        {"회의", "", true, {"#", "회의"}},
        {"회의", "", false, {"", "회의"}},
        {"abcd", "xy", true, {"#ab", "cd"}},
        {"회의", "회의실입니다", false, {"회의", ""}},
        {family + "집", "가", true, {"#" + family, "집"}},
        {"e\u0301xyz", "a", false, {"e\u0301", "xyz"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(titleWithTypedPrefix(c.title, c.typed, c.hash), c.parts)
            << c.title.toStdString() << "/" << c.typed.toStdString();
    }
    InputViewRules rules;
    // One typed character puts the title's first character, "<", into the bold part. Both parts
    // are escaped separately, so the only markup left is the pair of tags added around the prefix,
    // and a title cannot bring in its own.
    EXPECT_EQ(rules.typedTitle("<b>회의</b>", "<", false), "<b>&lt;</b>b&gt;회의&lt;/b&gt;");
    // With nothing typed and no hash there is no empty pair of bold tags.
    EXPECT_EQ(rules.typedTitle("회의", "", false), "회의");
}

TEST(InputViewRules, TheCompletionListShowsFiveRowsAtMost) {
    EXPECT_EQ(completionListHeight(1), 32);
    // Four rows more than the first add 136, or 34 each: 32 + 4 * 34 = 168. The sixth row adds
    // nothing.
    EXPECT_EQ(completionListHeight(5), 168);
    EXPECT_EQ(completionListHeight(6), 168);
}

TEST(InputViewRules, RowsSpeakTheirLabelValueAndTheNotesTheirLineCount) {
    struct Case {
        PreviewRowKind kind;
        QString value;
        QStringList notes;
        QString spoken;
        QString tooltip;
    } cases[] = {
        {PreviewRowKind::date, "3월 6일 (금)", {}, "날짜, 3월 6일 (금), 고치기", "눌러서 고치기"},
        {PreviewRowKind::location,
         "강남역 2번 출구",
         {},
         "장소, 강남역 2번 출구, 고치기",
         "강남역 2번 출구\n눌러서 고치기"},
        {PreviewRowKind::time,
         "오후 3:00 – 4:30",
         {"오전·오후를 말하지 않아 짐작함", "끝을 다음 날로 봄"},
         "시간, 오후 3:00 – 4:30, 고치기",
         "오전·오후를 말하지 않아 짐작함\n끝을 다음 날로 봄\n눌러서 고치기"},
        {PreviewRowKind::notes, "첫 줄\n\n셋째 줄", {}, "메모, 3줄, 고치기", "눌러서 고치기"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previewRowSpokenLabel(c.kind, c.value), c.spoken);
        EXPECT_EQ(previewRowTooltip(c.kind, c.value, c.notes), c.tooltip);
    }
}

TEST(InputViewRules, NotesOverTwoLinesAt380PointsAreLong) {
    EXPECT_FALSE(notesAreLong("짧은 메모"));
    EXPECT_FALSE(notesAreLong("첫 줄\n둘째 줄"));
    EXPECT_TRUE(notesAreLong("첫 줄\n둘째 줄\n셋째 줄"));
    // This text has no line break, so it is long only because it wraps at the available width; the
    // three before it are decided by their breaks.
    EXPECT_TRUE(notesAreLong(QString(200, u'가')));
}

TEST(InputViewRules, RowLabelsAndNoteSymbols) {
    InputViewRules rules;
    EXPECT_EQ(rules.rowLabel("title"), u"제목");
    EXPECT_EQ(rules.rowLabel("notes"), u"메모");
    EXPECT_EQ(rules.rowLabel("calendar"), u"캘린더");
    // Level 0 has no symbol, shown as an empty string; levels 1 and 2 each have their own.
    EXPECT_EQ(rules.noteSymbol(0), QString());
    EXPECT_EQ(rules.noteSymbol(1), u"questionmark.circle");
    EXPECT_EQ(rules.noteSymbol(2), u"exclamationmark.triangle.fill");
}

TEST(InputViewRules, TheOpenRowChoosesItsEditor) {
    using K = PreviewRowKind;
    using E = InputKinds::Editor;
    // The flag for pieces decides between Pieces and Line for the time row only: the location
    // stays a Line with it set. An open calendar row gives None, the same as no open row.
    struct Case {
        std::optional<K> editing;
        bool pieces;
        E editor;
    } cases[] =
        {
            {std::nullopt, false, E::None}, {K::calendar, false, E::None},
            {K::notes, true, E::Notes},     {K::time, true, E::Pieces},
            {K::time, false, E::Line},  // an all-day time row, or no times to show
            {K::title, false, E::Line},     {K::location, true, E::Line},
        };
    for (const Case& c : cases) {
        EXPECT_EQ(rowEditorKind(c.editing, c.pieces), c.editor)
            << (c.editing ? rawValue(*c.editing).toStdString() : "none") << " " << c.pieces;
    }
}

TEST(InputViewRules, WithoutACursorTheEditorsStandsAfterTheLastUnit) {
    // The cursor counts UTF-16 units: two syllables, a space and two units for the emoji make 5.
    EXPECT_EQ(rowEditCursor(QStringLiteral("회의 😀"), std::nullopt), 5) << "the emoji is two";
    EXPECT_EQ(rowEditCursor(QStringLiteral("회의"), 1), 1);
    // A cursor beyond the text is pulled back to its end, here from 9 to 2.
    EXPECT_EQ(rowEditCursor(QStringLiteral("회의"), 9), 2);
    EXPECT_EQ(rowEditCursor(QString(), std::nullopt), 0);
}

TEST(InputViewRules, AnEqualEndNamesItselfBeforeUnreadableDigits) {
    // Both problems at once show only the message about the equal end, which therefore has to be
    // tested before the other.
    EXPECT_EQ(timePiecesWarning(true, true), u"시작과 끝이 같아요.");
    EXPECT_EQ(timePiecesWarning(false, true), u"시작과 끝이 같아요.");
    EXPECT_EQ(timePiecesWarning(true, false), u"시간을 읽지 못했어요.");
    EXPECT_EQ(timePiecesWarning(false, false), QString());
}

}  // namespace
}  // namespace velmoran

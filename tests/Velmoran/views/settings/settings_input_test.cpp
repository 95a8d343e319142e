// The input and shortcuts pages over a real settings model: the preview and clipboard
// switches, the free-time length, the shortcut list by month-key mode and the notes under
// the hot-key recorders.
#include <gtest/gtest.h>

#include "SettingsViewFixture.h"
#include "foundation/HotKeySettings.h"
#include "views/settings/HotKeyNotesState.h"
#include "views/settings/SettingsShortcutsModel.h"

namespace velmoran {
namespace {

TEST(SettingsShortcuts, TheTrayCardHasSevenRowsOrEightWithVim) {
    SettingsShortcutsModel model;
    // Reads the rows from the model anew on each call, so a later call sees the effect of
    // setShowsVim.
    const auto rows = [&](int card) {
        return model.data(model.index(card), SettingsShortcutsModel::rowsRole).toList();
    };
    EXPECT_EQ(model.data(model.index(1), SettingsShortcutsModel::titleRole).toString(),
              u"트레이 창");
    EXPECT_EQ(rows(1).size(), 7);
    // The vim row is added to the same card of a live model, taking it from 7 rows to 8.
    model.setShowsVim(true);
    EXPECT_EQ(rows(1).size(), 8);
    // A row that holds a recorder names its target and uses the recorder's own identifier. An
    // ordinary row, such as the one below, is named "shortcut-row-" and its key.
    const auto first = rows(0)[0].value<SettingsShortcutRecord>();
    EXPECT_EQ(first.recorderTarget, u"input");
    EXPECT_EQ(first.identifier, u"settings-hotkey-recorder");
    const auto previous = rows(1)[0].value<SettingsShortcutRecord>();
    EXPECT_EQ(previous.note, u"주간에서는 이전 주, 달 고르기에서는 이전 해");
    EXPECT_EQ(previous.identifier, u"shortcut-row-previous");
}

TEST(SettingsShortcuts, TheNotesExplainASetOrMissingKey) {
    const HotKeySetting set = HotKeySetting::of({49, HotKeyModifier::ctrl});
    // The input key gets two notes: what it does and the overlap hint. With the third argument
    // true the hint is dropped and one note is left.
    EXPECT_EQ(hotKeyFootnotes(GlobalKeyTarget::input, set, false, QStringLiteral("Velmoran")),
              QStringList({"어느 앱에서나 이 키로 입력창을 열어요.", hotKeyOverlapHint()}));
    EXPECT_EQ(hotKeyFootnotes(GlobalKeyTarget::input, set, true, QStringLiteral("Velmoran")).size(),
              1);
    // The hint belongs to the input key: the same combination set for the app gives a single note,
    // which names the app.
    EXPECT_EQ(hotKeyFootnotes(GlobalKeyTarget::app, set, false, QStringLiteral("Velmoran")),
              QStringList({"어느 앱에서나 이 키로 Velmoran 창을 열어요."}));
    // With no key set, the note says how the window can still be opened, by the tray icon.
    EXPECT_EQ(hotKeyFootnotes(GlobalKeyTarget::app, HotKeySetting::none(), false,
                              QStringLiteral("Velmoran")),
              QStringList({"단축키 없이 트레이 아이콘으로만 열어요."}));
}

class SettingsInputPages : public SettingsView {
protected:
    // Selects the section before the view is shown, so the first page on screen is the one under
    // test.
    void showSection(SettingsSection section) {
        settings().selectSection(section, QStringLiteral("key"));
        show();
    }
};

TEST_F(SettingsInputPages, PreviewOffShowsTwoFootnotes) {
    showSection(SettingsSection::input);
    EXPECT_TRUE(visible(QStringLiteral("settings-preview-on-footnote")));
    EXPECT_FALSE(visible(QStringLiteral("settings-preview-off-footnote")));
    // The two states differ in the number of notes: the single "on" note goes and two "off" notes
    // come.
    click(QStringLiteral("settings-preview"));
    EXPECT_FALSE(settings().previewEnabled());
    EXPECT_FALSE(visible(QStringLiteral("settings-preview-on-footnote")));
    EXPECT_TRUE(visible(QStringLiteral("settings-preview-off-footnote")));
    EXPECT_TRUE(visible(QStringLiteral("settings-preview-off-footnote-2")));
}

TEST_F(SettingsInputPages, AnUnsetClipboardSwitchShowsOffAndOnJournalsTheRoad) {
    // The setting has three states, and unset must be the starting one or the click below would
    // prove nothing about it.
    ASSERT_EQ(settings().clipboardSwitch(), ClipboardSwitch::unset);
    showSection(SettingsSection::input);
    // Unset looks the same as off on the page, so a click leads to on.
    EXPECT_FALSE(find(QStringLiteral("settings-clipboard-suggest"))->property("checked").toBool());
    click(QStringLiteral("settings-clipboard-suggest"));
    EXPECT_EQ(settings().clipboardSwitch(), ClipboardSwitch::on);
    const QList<JournalLine> lines = linesOf(QStringLiteral("settings.change"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value(QStringLiteral("value")), u"on");
    // The journal also keeps where the change was made; on this page that is "settings".
    EXPECT_EQ(lines[0].value(QStringLiteral("via")), u"settings");
}

TEST_F(SettingsInputPages, AnOddFreeLengthShowsTwoHours) {
    // Set before the page is built. The caption then reads two hours and not 45 minutes, so a
    // length the menu does not spell out falls back to that text.
    settings().setDefaultFreeMinutes(45);
    showSection(SettingsSection::input);
    EXPECT_EQ(find(QStringLiteral("settings-default-free"))->property("caption").toString(),
              u"2시간");
}

TEST_F(SettingsInputPages, TheVimRowFollowsTheMonthKeyMode) {
    showSection(SettingsSection::shortcuts);
    EXPECT_TRUE(visible(QStringLiteral("shortcut-row-today")));
    EXPECT_FALSE(visible(QStringLiteral("shortcut-row-monthMoveVim")));
    // The mode changes while the page is on screen, so the row has to appear without the page
    // being opened again.
    settings().setMonthKeyMode(MonthKeyMode::vim);
    EXPECT_TRUE(visible(QStringLiteral("shortcut-row-monthMoveVim")));
    EXPECT_TRUE(visible(QStringLiteral("settings-app-hotkey-recorder")));
    // A null result is stronger than a hidden item: the sidebar has no such entry at all.
    EXPECT_EQ(find(QStringLiteral("settings-sidebar-integrations")), nullptr);
}

TEST_F(SettingsInputPages, TakenAndFailedAtLaunchShowTheSameWarning) {
    showSection(SettingsSection::shortcuts);
    // The notes are numbered from 0, so this is the second one, the overlap hint that the input
    // key gets when no notice is set.
    EXPECT_TRUE(visible(QStringLiteral("hotkey-notes-input-footnote-1")));
    // Keeps the text from the first notice. The second pass is compared with it, and the wording
    // itself is checked once after the loop.
    QString warning;
    for (const HotKeyNotice notice : {HotKeyNotice::taken, HotKeyNotice::failedAtLaunch}) {
        settings().hotKeys()->setHotKeyNotice(notice, GlobalKeyTarget::input);
        // Looked up again on each pass, so the test does not rely on the same item surviving a
        // change of notice.
        QQuickItem* line = find(QStringLiteral("hotkey-notes-input-notice"));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        if (warning.isEmpty()) warning = line->property("text").toString();
        EXPECT_EQ(line->property("text").toString(), warning);
    }
    EXPECT_EQ(warning, u"다른 앱이 쓰고 있어 등록하지 못했어요. 다른 조합을 골라 주세요.");
    // The warning replaces the ordinary notes: even the first of them is gone while it shows.
    EXPECT_FALSE(visible(QStringLiteral("hotkey-notes-input-footnote-0")));
}

}  // namespace
}  // namespace velmoran

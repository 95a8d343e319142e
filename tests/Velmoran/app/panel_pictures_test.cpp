// Pictures of the panel's states, for a person to look at: the panel's root on a virtual X
// server of the process's own, over a real application state reading a small calendar folder
// through the real store at a fixed clock. Each state is reached, drawn into a picture that is
// not blank, and written under the build folder; nothing else is judged here.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <functional>
#include <string_view>

#include "CalendarFolderFixture.h"
#include "FloatingPicker.h"
#include "PanelViewNames.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppWindows.h"
#include "app/PanelViewModels.h"
#include "calendar/AccessState.h"
#include "calendar/IcsCalendarStore.h"
#include "calendar/ScheduleModel.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "quickadd/QuickFormModel.h"
#include "writing/EventWriter.h"

Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

constexpr int panelWidth = 640;
constexpr int panelHeight = 694;

class PanelPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "no Xvfb on this machine";
        }
        folder.writeStandard();
        addToFolder();
        store = std::make_unique<IcsCalendarStore>(
            source, IcsCalendarStore::Options{folder.root(), std::nullopt}, clock);
        state = services.make(clock, *store, source);
        models = std::make_unique<PanelViewModels>(*state);
        testsupport::namePanelStates(qml.engine(), *state, *models);

        state->checkCalendarAccess(false, QStringLiteral("test"));
        ASSERT_EQ(state->access().authorization(), CalendarAuthorization::fullAccess);
        state->reloadSchedule(QStringLiteral("test"));
        testsupport::spinUntil([&] { return state->schedule().loadTask()->finished.isFinished(); });

        qml.view().resize(panelWidth, panelHeight);
        root = qml.load(
            "MenuBarRootView { width: " + QByteArray::number(panelWidth) +
            "; height: " + QByteArray::number(panelHeight) +
            "; appState: testAppState; panel: panelState; month: monthState; week: weekState; "
            "banners: bannerState }");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
        settle();
        ASSERT_TRUE(QDir().mkpath(screenshots.path()));
    }

    // What a test adds to the standard folder, and its clock, before the store reads them.
    virtual void addToFolder() {}

    // Lets queued refreshes, bindings and a frame run.
    void settle() {
        QCoreApplication::processEvents();
        models->month().refresh();
        models->panel().refresh();
        QTest::qWait(50);
    }
    QQuickItem* item(const QString& name) { return qml.find(name); }
    static QPoint centre(QQuickItem* target) {
        return target->mapToScene({target->width() / 2, target->height() / 2}).toPoint();
    }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(target));
        settle();
    }
    // The first visible item, in the window's item tree, that `matches`.
    QQuickItem* firstShown(const std::function<bool(QQuickItem*)>& matches) {
        QList<QQuickItem*> open{qml.view().contentItem()};
        while (!open.isEmpty()) {
            QQuickItem* next = open.takeFirst();
            if (next->isVisible() && matches(next)) return next;
            open.append(next->childItems());
        }
        return nullptr;
    }
    // The row or a line in it reads `title`.
    static bool reads(QQuickItem* row, const QString& title) {
        if (row->property("text").toString() == title) return true;
        const auto children = row->findChildren<QQuickItem*>();
        return std::any_of(children.begin(), children.end(), [&](const QQuickItem* child) {
            return child->property("text").toString() == title;
        });
    }
    // The first event row whose text reads `title`.
    QQuickItem* eventRow(const QString& title) {
        return firstShown([&](QQuickItem* row) {
            return row->objectName().startsWith(QStringLiteral("event-")) && reads(row, title);
        });
    }

    // Writes the window as it is drawn now to "<name>.png".
    void picture(const char* name) {
        settle();
        // At rest: a picture taken among a fade's or a spring's frames would show a moment of
        // them, earlier or later with the machine's load.
        (void)qml.waitUntilAtRest();
        const QImage image = qml.view().grabWindow();
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(panelWidth, panelHeight) * image.devicePixelRatio()) << name;
        EXPECT_GT(image.convertToFormat(QImage::Format_Indexed8).colorCount(), 1)
            << name << " is one colour";
        EXPECT_TRUE(image.save(screenshots.filePath(QString::fromLatin1(name) + ".png"))) << name;
    }

    // Wednesday 5 March 2025, 10:00 in Seoul, the fixture folder's month.
    const QTimeZone seoul{"Asia/Seoul"};
    AppClock clock{QDateTime(QDate(2025, 3, 5), QTime(10, 0), seoul), false, {}};
    const CalendarSource source = CalendarSource::system(1, seoul);
    const QDir screenshots{QStringLiteral(VELMORAN_SCREENSHOT_DIR)};
    testsupport::CalendarFolderFixture folder;
    testsupport::TestAppStateServices services;
    std::unique_ptr<IcsCalendarStore> store;
    std::unique_ptr<AppState> state;
    std::unique_ptr<PanelViewModels> models;
    testsupport::QmlTestView qml;
    QQuickItem* root = nullptr;
};

TEST_F(PanelPictures, OfThePanelsStates) {
    picture("rest");

    click(QStringLiteral("legend-button"));
    ASSERT_TRUE(state->popovers().legendOpen());
    picture("legend");
    state->popovers().closeLegend(PanelPopovers::LegendCloseReason::esc);
    settle();

    state->access().setAutomationNoticePendingValue(true);
    settle();
    ASSERT_NE(item(QStringLiteral("notice-banner")), nullptr);
    picture("banner");
    state->access().setAutomationNoticePendingValue(false);

    state->clipboardLine().check();
    settle();
    ASSERT_EQ(state->clipboardLine().visibleLine(), ClipboardOffer::Kind::enable);
    picture("offer");
    state->clipboardLine().dismiss();

    item(QStringLiteral("nl-input"))->forceActiveFocus();
    for (const char key : std::string_view("friday 3pm")) QTest::keyClick(&qml.view(), key);
    settle();
    ASSERT_EQ(state->panelInput().text(), QStringLiteral("friday 3pm"));
    picture("typed-line");
    state->panelInput().textChanged(QString(), 0, false);
    settle();

    // A question over the fixture's week: its answer with the first row selected.
    const QString question = QStringLiteral("이번 주 일정 뭐 있어?");
    state->panelInput().textChanged(question, question.size(), false);
    testsupport::spinUntil([&] {
        const auto& search = state->panelInput().searchRun().state();
        return search && std::holds_alternative<SearchPresentation>(search->phase);
    });
    settle();
    ASSERT_NE(item(QStringLiteral("search-summary-box")), nullptr);
    picture("search-answer");
    state->panelInput().textChanged(QString(), 0, false);
    settle();

    for (const auto& [style, name] : {std::pair{MonthStyle::grid, "style-grid"},
                                      std::pair{MonthStyle::dotsList, "style-dots-list"},
                                      std::pair{MonthStyle::density, "style-density"}}) {
        state->settings().setMonthStyle(style);
        settle();
        ASSERT_EQ(state->settings().monthStyle(), style);
        picture(name);
    }
    state->settings().setMonthStyle(MonthStyle::grid);
    settle();

    click(QStringLiteral("month-title-button"));
    ASSERT_TRUE(state->popovers().picker().has_value());
    ASSERT_NE(item(QStringLiteral("month-picker")), nullptr);
    picture("picker");
    state->popovers().closeMonthPicker(PanelPopovers::PickerCloseReason::esc);
    settle();

    // The stand-up of Tuesday 4 March carried a week down, held there.
    testsupport::spinUntil([&] { return !state->monthDrag().registry().rowFrames.isEmpty(); });
    QQuickItem* standup = eventRow(QStringLiteral("스탠드업"));
    ASSERT_NE(standup, nullptr);
    const QPoint from = standup->mapToScene({10, standup->height() / 2}).toPoint();
    const QPoint to = from + QPoint(0, 120);
    QTest::mousePress(&qml.view(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&qml.view(), from + QPoint(0, 60));
    QTest::mouseMove(&qml.view(), to);
    settle();
    ASSERT_NE(item(QStringLiteral("month-floating-row")), nullptr);
    picture("drag");

    // Dropped there, the series asks what to move.
    QTest::mouseRelease(&qml.view(), Qt::LeftButton, {}, to);
    testsupport::spinUntil([&] { return item(QStringLiteral("recurrence-card")) != nullptr; });
    ASSERT_TRUE(state->monthLink().sources().writing.moveAsk().has_value());
    picture("confirmation");
}

// The input's preview tried as someone new to it would: a line with a guess shows the guess's
// note, the calendar list and the time picker open from their rows, a line with nothing to
// read says so, and the hashtag list and the result line stand in their own layers.
TEST_F(PanelPictures, OfTheInputPreview) {
    InputSession& input = state->panelInput();
    item(QStringLiteral("nl-input"))->forceActiveFocus();
    const auto shows = [&](const char* name) {
        testsupport::spinUntil([&] {
            QQuickItem* found = item(QString::fromLatin1(name));
            return found != nullptr && found->isVisible();
        });
        settle();
    };
    const auto texts = [](QQuickItem* in) {
        QStringList found;
        for (const QQuickItem* child : in->findChildren<QQuickItem*>())
            if (child->isVisible()) found << child->property("text").toString();
        return found.join(u'|');
    };

    input.replaceText(QStringLiteral("금요일 7시 회식"));
    shows("input-preview-row-time");
    EXPECT_TRUE(texts(item(QStringLiteral("input-preview-row-time")))
                    .contains(QStringLiteral("오전·오후를 말하지 않아")))
        << "the morning guess shows its note";
    picture("preview-guess");

    static_cast<void>(input.rowEditor().open(PreviewRowKind::calendar));
    shows("input-calendar-choices");
    picture("preview-calendar-list");

    static_cast<void>(input.rowEditor().open(PreviewRowKind::time));
    shows("input-time-picker");
    picture("preview-time-picker");

    input.replaceText(QStringLiteral("ㅋㅋㅋ"));
    shows("input-judgement");
    EXPECT_TRUE(texts(item(QStringLiteral("input-judgement")))
                    .contains(QStringLiteral("무슨 일정인지 알아듣지 못했어요")));
    picture("preview-unreadable");

    input.replaceText(QStringLiteral("내일 회의 #"));
    shows("input-completion");
    picture("preview-completion");

    input.replaceText(QStringLiteral("내일 오후 3시 회의"));
    shows("input-preview-row-time");
    static_cast<void>(input.submit());
    shows("input-result-line");
    picture("preview-result-line");
}

TEST_F(PanelPictures, OfTheDetailCardsQuestions) {
    // The stand-up's card, opened from its row and ringed there.
    testsupport::spinUntil([&] { return eventRow(QStringLiteral("스탠드업")) != nullptr; });
    QQuickItem* standup = eventRow(QStringLiteral("스탠드업"));
    ASSERT_NE(standup, nullptr);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(standup));
    testsupport::spinUntil([&] { return item(QStringLiteral("detail-card")) != nullptr; });
    settle();

    state->detail().changeCard(
        [](DetailModel::Card& card) { card.confirm = DetailModel::Confirm::deletion; });
    settle();
    ASSERT_NE(item(QStringLiteral("detail-delete-confirm")), nullptr);
    picture("detail-delete");
    click(QStringLiteral("confirm-cancel"));

    state->detail().beginEdit(DetailRow::title);
    state->detail().setTitle(QStringLiteral("스탠드업 (장소 바뀜)"));
    state->detail().changeCard(
        [](DetailModel::Card& card) { card.confirm = DetailModel::Confirm::recurring; });
    settle();
    ASSERT_NE(item(QStringLiteral("detail-recurring-confirm")), nullptr);
    picture("detail-recurring");
}

TEST_F(PanelPictures, OfTheAnswersCardAndADayList) {
    // The week's answer with its first event open inside it.
    const QString question = QStringLiteral("이번 주 일정 뭐 있어?");
    state->panelInput().textChanged(question, question.size(), false);
    testsupport::spinUntil([&] {
        const auto& search = state->panelInput().searchRun().state();
        return search && std::holds_alternative<SearchPresentation>(search->phase);
    });
    const auto& answer =
        std::get<SearchPresentation>(state->panelInput().searchRun().state()->phase);
    const SearchPresentation::EventRow* first = nullptr;
    for (const SearchPresentation::Item& entry : answer.items) {
        first = std::get_if<SearchPresentation::EventRow>(&entry);
        if (first) break;
    }
    ASSERT_NE(first, nullptr);
    (void)state->cards().openSearchDetail(first->event, first->id, state->panelInput());
    testsupport::spinUntil(
        [&] { return state->cards().showsSearchDetail(InputKeys::Surface::panel); });
    settle();
    ASSERT_NE(item(QStringLiteral("search-detail")), nullptr);
    picture("search-detail");
    state->cards().leaveSearchDetail(DetailModel::CloseReason::other);
    state->panelInput().textChanged(QString(), 0, false);
    settle();

    // Tuesday's events, opened from the month grid's cell.
    state->cards().openMonthDayList(QDateTime(QDate(2025, 3, 4), QTime(0, 0), seoul),
                                    QRectF(100, 200, 90, 20));
    settle();
    ASSERT_NE(item(QStringLiteral("day-list-card")), nullptr);
    picture("day-list");
}

// The month quick add opened by a double click on Thursday 13 March, a line typed into it,
// then its calendar list and its time picker open from their rows.
TEST_F(PanelPictures, OfTheQuickAddForm) {
    QQuickItem* day = item(QStringLiteral("day-2025-03-13"));
    ASSERT_NE(day, nullptr);
    QTest::mouseDClick(&qml.view(), Qt::LeftButton, {}, centre(day));
    testsupport::spinUntil([&] { return item(QStringLiteral("month-quick-add")) != nullptr; });
    settle();
    ASSERT_TRUE(state->quickAdd().monthQuickAdd().has_value());

    state->quickAdd().setMonthQuickText(QStringLiteral("오후 3시 팀 회의 매주"));
    testsupport::spinUntil([&] {
        const auto snapshot = state->quickAdd().form().quickSnapshot(QuickSurface::month);
        return snapshot && !snapshot->values.title.isEmpty();
    });
    settle();
    picture("quick-add");

    click(QStringLiteral("quick-form-calendar-value"));
    ASSERT_NE(item(QStringLiteral("quick-form-calendar-list")), nullptr);
    picture("quick-add-calendar-list");
    click(QStringLiteral("quick-form-calendar-value"));

    state->quickAdd().form().selectQuickTimePiece(QuickSurface::month, DetailTimePart::start,
                                                  TimePiece::hour);
    settle();
    QQuickItem* picker = item(QStringLiteral("quick-form-time-picker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    picture("quick-add-time-picker");
}

TEST_F(PanelPictures, OfTheDetailCard) {
    // The stand-up's card, opened from its row and standing beside it.
    testsupport::spinUntil([&] { return eventRow(QStringLiteral("스탠드업")) != nullptr; });
    QQuickItem* standup = eventRow(QStringLiteral("스탠드업"));
    ASSERT_NE(standup, nullptr);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(standup));
    testsupport::spinUntil([&] { return item(QStringLiteral("detail-card")) != nullptr; });
    testsupport::spinUntil([&] { return state->detail().card()->anchor.has_value(); });
    settle();
    picture("detail-card");

    // Its start hour in edit, the picker open under it.
    ASSERT_NE(testsupport::startHourPicker(qml, state->detail()), nullptr);
    picture("detail-card-time");

    // Made all-day, its clock text's panel open with the switch on.
    state->detail().setAllDay(true);
    state->detail().focusEditField(DetailRow::allDay, DetailTimePart::start, TimePiece::hour);
    testsupport::spinUntil([&] { return item(QStringLiteral("detail-edit-allday")) != nullptr; });
    picture("detail-card-allday");
}

TEST_F(PanelPictures, OfTheWeekCard) {
    state->navigation().setViewMode(DisplayMode::week);
    settle();
    QQuickItem* timeline = item(QStringLiteral("week-scroll"));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->property("interactive").toBool());
    picture("week");

    // A double click on Thursday's empty time a little below the timeline's top: a draft with
    // its quick-add card.
    QQuickItem* thursday = item(QStringLiteral("week-create-4"));
    ASSERT_NE(thursday, nullptr);
    const QPointF top = timeline->mapToScene({0, 0});
    const QPoint empty(static_cast<int>(centre(thursday).x()), static_cast<int>(top.y()) + 150);
    QTest::mouseDClick(&qml.view(), Qt::LeftButton, {}, empty);
    testsupport::spinUntil([&] { return item(QStringLiteral("quick-add")) != nullptr; });
    ASSERT_NE(item(QStringLiteral("week-placeholder")), nullptr);
    // The user may not scroll while the draft is edited.
    EXPECT_FALSE(timeline->property("interactive").toBool());
    picture("week-draft");
    state->writer().cancel();
    settle();
    EXPECT_TRUE(timeline->property("interactive").toBool());

    // The series' first stand-up, on Monday, dragged two hours down: the series asks what to move.
    QQuickItem* standup = eventRow(QStringLiteral("스탠드업"));
    ASSERT_NE(standup, nullptr);
    const QPoint from = centre(standup);
    const QPoint to = from + QPoint(0, 72);
    QTest::mousePress(&qml.view(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&qml.view(), from + QPoint(0, 36));
    QTest::mouseMove(&qml.view(), to);
    settle();
    ASSERT_NE(item(QStringLiteral("week-move-preview-0")), nullptr);
    QTest::mouseRelease(&qml.view(), Qt::LeftButton, {}, to);
    testsupport::spinUntil([&] { return item(QStringLiteral("week-confirm-layer")) != nullptr; });
    // Nor while the move waits for its confirmation.
    EXPECT_FALSE(timeline->property("interactive").toBool());
    picture("week-confirmation");
}

// A real week: three meetings at once on Thursday, one going on now at 09:19 beside the 9
// o'clock label, and evening events below where the timeline first scrolls.
class WeekPictures : public PanelPictures {
protected:
    void addToFolder() override {
        clock = AppClock{QDateTime(QDate(2025, 3, 5), QTime(9, 19), seoul), false, {}};
        const auto timed = [&](const char* id, const char* day, const char* start, const char* end,
                               const char* title) {
            folder.event(QStringLiteral("work/team/") + QLatin1String(id),
                         QByteArray("BEGIN:VEVENT\nUID:") + id +
                             "\nDTSTAMP:20250101T000000Z\nDTSTART;TZID=Asia/Seoul:" + day + "T" +
                             start + "\nDTEND;TZID=Asia/Seoul:" + day + "T" + end +
                             "\nSUMMARY:" + title + "\nEND:VEVENT\n");
        };
        timed("review", "20250306", "130000", "143000", "디자인 리뷰");
        timed("plan", "20250306", "133000", "150000", "2026 계획");
        timed("interview", "20250306", "140000", "150000", "채용 면접");
        timed("sync", "20250305", "090000", "100000", "주간 회의");
        timed("dinner", "20250304", "193000", "210000", "저녁 약속");
        timed("gym", "20250307", "210000", "220000", "운동");
    }
};

TEST_F(WeekPictures, OfARealWeek) {
    state->navigation().setViewMode(DisplayMode::week);
    settle();
    QQuickItem* timeline = item(QStringLiteral("week-scroll"));
    ASSERT_NE(timeline, nullptr);
    // Thursday's three meetings: a readable block and a "+N" beside it, within the column.
    QQuickItem* review = eventRow(QStringLiteral("디자인 리뷰"));
    ASSERT_NE(review, nullptr);
    EXPECT_GE(review->width(), 44);
    QQuickItem* more = firstShown([](QQuickItem* found) {
        return found->objectName().startsWith(QStringLiteral("week-more-2025-03-06"));
    });
    ASSERT_NE(more, nullptr);
    EXPECT_LE(more->mapToScene({more->width(), 0}).x(),
              item(QStringLiteral("week-header-2025-03-06"))->mapToScene({0, 0}).x() +
                  item(QStringLiteral("week-header-2025-03-06"))->width());
    // The now label stands alone in the gutter; "오전 9시" gave way.
    EXPECT_FALSE(item(QStringLiteral("week-hour-label-09"))->isVisible());
    // The evening lies below the first scroll: the down badge counts it at once.
    QQuickItem* down = item(QStringLiteral("week-offscreen-total-down"));
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(down->isVisible());
    picture("week-real");

    // Scrolled to the afternoon: the three meetings side by side.
    timeline->setProperty("contentY", 400);
    settle();
    picture("week-real-afternoon");
}

// A meeting on the month's last Monday, and a second calendar in its account, so that its
// card offers a calendar list (a series keeps its own calendar).
class BottomRowPictures : public PanelPictures {
protected:
    void addToFolder() override {
        folder.calendar(QStringLiteral("work/projects"), QStringLiteral("프로젝트"),
                        QStringLiteral("#2E9E5B"));
        folder.event(QStringLiteral("work/team/quarter"),
                     "BEGIN:VEVENT\nUID:quarter\nDTSTAMP:20250101T000000Z\n"
                     "DTSTART;TZID=Asia/Seoul:20250331T100000\n"
                     "DTEND;TZID=Asia/Seoul:20250331T110000\nSUMMARY:분기 회의\nEND:VEVENT\n");
    }
};

// A card in the bottom row of the month, its start hour's picker open: the picker stands whole
// inside the panel, above the time when there is no room below.
TEST_F(BottomRowPictures, OfACardWithItsTimePickerAndCalendarList) {
    // The meeting of Monday 31 March, in the month's last row.
    testsupport::spinUntil([&] { return eventRow(QStringLiteral("분기 회의")) != nullptr; });
    QQuickItem* call = firstShown([&](QQuickItem* row) {
        return row->objectName().startsWith(QStringLiteral("event-")) &&
               row->mapToScene({0, 0}).y() > panelHeight / 2 &&
               reads(row, QStringLiteral("분기 회의"));
    });
    ASSERT_NE(call, nullptr);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(call));
    testsupport::spinUntil([&] { return item(QStringLiteral("detail-card")) != nullptr; });
    testsupport::spinUntil([&] { return state->detail().card()->anchor.has_value(); });
    settle();
    QQuickItem* picker = testsupport::startHourPicker(qml, state->detail());
    ASSERT_NE(picker, nullptr);
    settle();
    const QRectF panel(0, 0, panelWidth, panelHeight);
    EXPECT_TRUE(panel.contains(picker->mapRectToScene(picker->boundingRect())))
        << "the picker and its 종일 row stand whole inside the panel";
    picture("detail-card-bottom-time");

    // The card's calendar list, the app's one, opens whole inside the panel too: each
    // calendar's colour, its account's name over it, the calendar in effect checked.
    state->detail().cancelEdit();
    settle();
    click(QStringLiteral("detail-row-calendar"));
    testsupport::spinUntil([&] {
        QQuickItem* list = item(QStringLiteral("detail-row-calendar-list"));
        return list != nullptr && list->isVisible();
    });
    QQuickItem* list = item(QStringLiteral("detail-row-calendar-list"));
    ASSERT_NE(list, nullptr);
    settle();
    EXPECT_TRUE(panel.contains(list->mapRectToScene(list->boundingRect())));
    picture("detail-card-bottom-calendars");
}

}  // namespace
}  // namespace velmoran

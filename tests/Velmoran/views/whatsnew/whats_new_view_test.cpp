// The release notes of the what's-new window: the rules that shape them, and the window's QML
// offscreen.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QSignalSpy>

#include "QmlTestView.h"
#include "foundation/BundleInfo.h"
#include "views/whatsnew/WhatsNewRules.h"
#include "windows/WhatsNewWindowController.h"

// Pulls in the statically linked plugin of the views module. Nothing in this file refers to its
// symbols, so without this line the linker may drop it and the QML types would be unknown to the
// engine.
Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

using namespace Qt::StringLiterals;

// Builds a release with one fixed date. Its month and day carry no leading zero, and the tests
// expect the formatted form of that same day, so changing it here means changing their expected
// strings too.
ReleaseNotes::Release release(const char* version, std::vector<ReleaseNotes::Section> sections) {
    return {QString::fromLatin1(version), QStringLiteral("2026-1-5"), std::move(sections)};
}

// Newest first. The empty section stands before the filled one in 1.3, so the tests can tell a
// skipped section from one that is merely last.
std::vector<ReleaseNotes::Release> threeReleases() {
    const ReleaseNotes::Section news{QStringLiteral("새로 생긴 것"), {QStringLiteral("빠른 입력")}};
    const ReleaseNotes::Section empty{QStringLiteral("고친 것"), {}};
    return {release("1.3", {empty, news}), release("1.2", {news, news}), release("1.1", {news})};
}

TEST(WhatsNewRules, OnlyLaterReleasesHaveASubHeaderAndEmptySectionsAreSkipped) {
    // With one release there is nothing to tell it apart from, so its version goes in the title
    // and no sub-header is wanted.
    const WhatsNewNotes one = whatsNewNotes({threeReleases().front()}, true);
    ASSERT_EQ(one.releases.size(), 1);
    EXPECT_FALSE(one.releases[0].value<WhatsNewReleaseRecord>().subheader);
    EXPECT_EQ(one.title, appDisplayName() + QStringLiteral(" 1.3"));
    EXPECT_EQ(one.titleId, u"whats-new-version-1.3");
    EXPECT_EQ(one.date, u"2026년 1월 5일");

    const WhatsNewNotes three = whatsNewNotes(threeReleases(), true);
    ASSERT_EQ(three.releases.size(), 3);
    const QStringList versionIds{"whats-new-version-1.3", "whats-new-version-1.2",
                                 "whats-new-version-1.1"};
    // The counts left after skipping: 1.3 is given two sections and keeps one, 1.2 keeps both and
    // 1.1 its only one.
    const std::vector<qsizetype> sections{1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        const auto shown = three.releases[i].value<WhatsNewReleaseRecord>();
        EXPECT_EQ(shown.subheader, i > 0) << i;
        EXPECT_EQ(shown.versionId, versionIds[i]);
        EXPECT_EQ(shown.sections.size(), sections[std::size_t(i)]) << i;
        EXPECT_EQ(shown.subheaderRest, u" · 2026년 1월 5일");
    }
    // The title at index 0 belongs to the second section given, which shows that the empty one was
    // removed and not just left without items.
    EXPECT_EQ(three.releases[0]
                  .value<WhatsNewReleaseRecord>()
                  .sections[0]
                  .value<WhatsNewSectionRecord>()
                  .title,
              u"새로 생긴 것");

    // With no release to name, the title falls back to the version of the running app, and the
    // date stays empty.
    const WhatsNewNotes none = whatsNewNotes({}, false);
    EXPECT_EQ(none.title, appDisplayName() + QLatin1Char(' ') + appShortVersion());
    EXPECT_TRUE(none.date.isEmpty());
    EXPECT_FALSE(none.showsSiteLink);
}

TEST(WhatsNewRules, OnlyKeptHttpsLinksBecomeAnchorsOfEscapedText) {
    // The address of the app's own release page, used twice below with the same item text: the
    // flag alone decides whether it stays a link.
    const QString own = ReleaseNotes::releasesURL().toString();
    struct Case {
        QString item;
        bool showsSiteLinks;
        QString styled;
    };
    // Emphasis becomes i or b tags. A link that is not kept leaves its label as plain text, so the
    // sentence still reads whole. In the last case the markup characters are escaped, the second
    // of two spaces becomes a non-breaking one so that rich text does not collapse the pair, and
    // the newline becomes a br tag.
    for (const Case& c : {
             Case{u"*꼭* [보기](https://example.org/a)"_s, true,
                  u"<i>꼭</i> <a href=\"https://example.org/a\">보기</a>"_s},
             Case{u"**굵게** [웹](http://example.org)"_s, true, u"<b>굵게</b> 웹"_s},
             Case{u"[메일](mailto:a@example.org)"_s, true, u"메일"_s},
             Case{u"[어디](example.org)"_s, true, u"어디"_s},
             Case{u"[노트]("_s + own + u")"_s, false, u"노트"_s},
             Case{u"a <b> & \"c\"  d\ne"_s, true,
                  u"a &lt;b&gt; &amp; &quot;c&quot; &nbsp;d<br>e"_s},
         }) {
        EXPECT_EQ(whatsNewItemText(c.item, c.showsSiteLinks), c.styled) << c.item.toStdString();
    }
    EXPECT_TRUE(whatsNewItemText(u"[노트]("_s + own + u")"_s, true).contains(u"<a href"));
}

TEST(WhatsNewRules, TheLinkFilterOpensOnlyHttps) {
    EXPECT_TRUE(whatsNewOpensLink(QUrl(QStringLiteral("https://example.org"))));
    // QUrl lower-cases the scheme as it parses, so capitals make no difference to a comparison
    // with https.
    EXPECT_TRUE(whatsNewOpensLink(QUrl(QStringLiteral("HTTPS://example.org"))));
    EXPECT_FALSE(whatsNewOpensLink(QUrl(QStringLiteral("http://example.org"))));
    EXPECT_FALSE(whatsNewOpensLink(QUrl(QStringLiteral("mailto:a@example.org"))));
    // Without a scheme QUrl reads this as a relative path, and its empty scheme is refused like a
    // foreign one.
    EXPECT_FALSE(whatsNewOpensLink(QUrl(QStringLiteral("example.org"))));
}

// Holds a fresh engine for each test, so notes set by one cannot reach the next. A test calls
// setNotes, then load, then show.
class WhatsNewView : public ::testing::Test {
protected:
    // The loaded QML binds to the context property testNotes, so setNotes has to run first or the
    // name is undefined. The positions checked below, such as 440 - 24 and 520 - 16, follow from
    // the window size set here.
    QQuickItem* load(const QByteArray& type = "WhatsNewView") {
        qml.view().resize(440, 520);
        return qml.load(type + " { notes: testNotes }", type == "WhatsNewView");
    }
    void setNotes(const std::vector<ReleaseNotes::Release>& releases, bool showsSiteLinks) {
        qml.engine().rootContext()->setContextProperty(
            "testNotes", QVariant::fromValue(whatsNewNotes(releases, showsSiteLinks)));
    }
    QQuickItem* item(const QString& name) { return qml.find(name); }

    testsupport::QmlTestView qml;
};

TEST_F(WhatsNewView, EachShownVersionHasItsOwnIdentifier) {
    setNotes(threeReleases(), true);
    QQuickItem* view = load();
    ASSERT_NE(view, nullptr);
    view->setProperty("contentHeight", 520);
    ASSERT_TRUE(qml.show());
    EXPECT_TRUE(item("whats-new-version-1.3")->isVisible());
    EXPECT_TRUE(item("whats-new-version-1.2")->isVisible());
    EXPECT_TRUE(item("whats-new-version-1.1")->isVisible());
    EXPECT_TRUE(item("whats-new-link")->isVisible());
}

TEST_F(WhatsNewView, TheHeaderShowsTheAppsIcon) {
    setNotes(threeReleases(), true);
    QQuickItem* view = load();
    ASSERT_NE(view, nullptr);
    view->setProperty("contentHeight", 520);
    ASSERT_TRUE(qml.show());
    QQuickItem* icon = item("whats-new-icon");
    ASSERT_NE(icon, nullptr);
    // Image.Ready, in its 48-point slot left of the title.
    EXPECT_EQ(icon->property("status").toInt(), 1);
    EXPECT_EQ(icon->size(), QSizeF(48, 48));
    const QPointF origin = icon->mapToScene({0, 0});
    EXPECT_EQ(origin.x(), 24);
    const QImage frame = qml.view().grabWindow();
    // The night colour inside its rounded square, the moonlight of the moon at its middle.
    const QPoint night = (origin + QPointF(8, 24)).toPoint();
    EXPECT_EQ(frame.pixelColor(night).rgb(), QColor(17, 19, 24).rgb());
    int moonlight = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const QColor pixel = frame.pixelColor((origin + QPointF(x, y)).toPoint());
            // Adds one for each pixel of a light, warm colour. The ceiling on blue keeps white
            // from counting.
            moonlight += pixel.red() > 200 && pixel.green() > 190 && pixel.blue() < 225;
        }
    }
    // Integer division makes this 115, so at least 116 of the 2304 pixels must match.
    EXPECT_GT(moonlight, 48 * 48 / 20) << "the moon is drawn";
}

TEST_F(WhatsNewView, OnlyHttpsLinksReachOpen) {
    setNotes({release("1.0", {{QStringLiteral("새로 생긴 것"),
                               {QStringLiteral("*꼭* [보기](https://example.org/a)")}}})},
             false);
    QQuickItem* view = load();
    ASSERT_NE(view, nullptr);
    view->setProperty("contentHeight", 300);
    ASSERT_TRUE(qml.show());
    // Spies record only what is emitted after they are made, so this one precedes the activations.
    // The signal is looked up by its text because the view is known here only as a QQuickItem.
    QSignalSpy opened(view, SIGNAL(open(QUrl)));
    QQuickItem* text = item("whats-new-item");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("linkColor").value<QColor>(), QColor(17, 19, 24));
    // Emits the text's signal directly, so links that the styled text would never contain still
    // reach the view's handler. The one accepted link comes last, and the single recorded argument
    // shows which of the four got through.
    for (const char* link :
         {"http://example.org", "mailto:a@example.org", "example.org", "https://example.org/a"}) {
        QMetaObject::invokeMethod(text, "linkActivated", Q_ARG(QString, QString::fromLatin1(link)));
    }
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].toUrl(), QUrl(QStringLiteral("https://example.org/a")));

    // Without site links: no footer link, and OK alone at the trailing edge.
    EXPECT_FALSE(item("whats-new-link")->isVisible());
    QQuickItem* ok = item("whats-new-ok");
    EXPECT_EQ(ok->x() + ok->width(), 440 - 24);
    QSignalSpy confirmed(view, SIGNAL(confirm()));
    QMetaObject::invokeMethod(ok, "clicked");
    EXPECT_EQ(confirmed.count(), 1);
}

TEST_F(WhatsNewView, TallNotesScrollOnlyTheirBodyAtTheCappedHeight) {
    std::vector<ReleaseNotes::Release> many;
    for (int i = 30; i > 0; --i) {
        // The temporary byte array lives until the end of this statement, long enough for
        // release() to copy its characters into a QString.
        many.push_back(release(
            QByteArray::number(i).prepend("1.").constData(),
            {{QStringLiteral("새로 생긴 것"), {QStringLiteral("한 줄 일정이 더 빨라졌어요.")}}}));
    }
    setNotes(many, true);
    // The measuring view lays out the same notes without a cap and supplies the natural height,
    // from which whatsNewViewHeight derives the window's.
    QQuickItem* measured = load("WhatsNewMeasureView");
    ASSERT_NE(measured, nullptr);
    EXPECT_GT(measured->implicitHeight(), 900);
    EXPECT_EQ(whatsNewViewHeight(measured->implicitHeight()), 520);
    // Heights are rounded up, 300.2 to 301, since rounding down would leave the window a fraction
    // too short for its content.
    EXPECT_EQ(whatsNewViewHeight(300.2), 301);

    QQuickItem* view = load();
    view->setProperty("contentHeight", 520);
    ASSERT_TRUE(qml.show());
    QQuickItem* body = item("whats-new-body");
    EXPECT_GT(body->property("contentHeight").toReal(), body->height());
    QQuickItem* ok = item("whats-new-ok");
    QQuickItem* title = item("whats-new-version-1.30");
    // Taken before the scroll, as the reference for the comparison after it.
    const qreal titleY = title->mapToScene({0, 0}).y();
    EXPECT_NEAR(ok->mapToScene({0, ok->height()}).y(), 520 - 16, 1);
    // Scrolls by property, with no gesture or animation to wait for.
    body->setProperty("contentY", 300);
    EXPECT_EQ(title->mapToScene({0, 0}).y(), titleY) << "the header stays put";
    EXPECT_NEAR(ok->mapToScene({0, ok->height()}).y(), 520 - 16, 1) << "the footer stays put";
}

}  // namespace
}  // namespace velmoran

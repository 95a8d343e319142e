// The system symbols: our own drawings by name, in the size and colour a view asks for, and
// the "symbol" image provider that every engine importing the views' module gets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QQuickImageProvider>

#include "QmlTestView.h"
#include "views/components/SymbolImageProvider.h"

namespace velmoran {
namespace {

// Every pixel the drawing covers carries the tint; the rest stays clear.
void expectTinted(const QImage& image, const QColor& tint) {
    // Pixels at least half opaque are held to the tint, within 2 levels on red, green and blue;
    // the count of them then bounds how much of the image the drawing fills.
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Faint edge pixels are left out: at low alpha, a colour that has been through
            // premultiplied storage reads back too coarsely for a tolerance of 2.
            if (pixel.alpha() < 128) continue;
            ++covered;
            EXPECT_NEAR(pixel.red(), tint.red(), 2) << x << "," << y;
            EXPECT_NEAR(pixel.green(), tint.green(), 2) << x << "," << y;
            EXPECT_NEAR(pixel.blue(), tint.blue(), 2) << x << "," << y;
        }
    }
    // A wholly clear image skips every colour check above, so without this count it would pass.
    EXPECT_GT(covered, 0);
    // For a 28 by 28 image the limit is 784 / 2 = 392, so at most 391 covered pixels pass.
    EXPECT_LT(covered, image.width() * image.height() / 2) << "a symbol, not a filled square";
}

TEST(SymbolImage, EverySymbolTheViewsNameIsDrawnInItsTint) {
    const QColor tint(40, 120, 200);
    for (const char* name :
         {"arrow.up.right", "calendar", "calendar.badge.exclamationmark", "checkmark.circle",
          "chevron.down", "chevron.left", "chevron.right", "doc.on.clipboard",
          "exclamationmark.triangle", "gearshape", "info.circle", "magnifyingglass", "moon.fill",
          "pin", "pin.fill", "plus.circle", "xmark"}) {
        // The loop's checks carry no name of their own; the trace tells which symbol failed.
        SCOPED_TRACE(name);
        const QImage image = renderSymbol(QString::fromLatin1(name), tint, QSize(28, 28));
        // This ends the whole test, so the names after a missing symbol go unchecked until it
        // draws again.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(28, 28));
        expectTinted(image, tint);
    }
}

// Every drawing shipped, filled ones too, leaves its corners clear and a good part of its
// square uncovered: a drawing whose cut-outs the renderer cannot draw comes out as a block.
TEST(SymbolImage, EveryShippedSymbolIsADrawingNotASolidBlock) {
    // The names come from the resource directory itself, so a newly added drawing is checked
    // without touching this test.
    const QStringList files =
        QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files);
    // An empty listing would leave the loop with nothing to do and the test would pass having
    // checked nothing.
    ASSERT_FALSE(files.isEmpty());
    const QSize side(28, 28);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // completeBaseName() drops only the last suffix: "pin.fill.svg" gives "pin.fill", where
        // baseName() would give "pin" and draw another symbol.
        const QImage image = renderSymbol(QFileInfo(file).completeBaseName(), Qt::black, side);
        ASSERT_FALSE(image.isNull());
        int covered = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) covered += image.pixelColor(x, y).alpha() > 128;
        EXPECT_GT(covered, 0);
        // Looser than the half allowed in expectTinted, since filled symbols are here too: 28 * 28
        // * 2 / 3 is 522, so at most 521 pixels may be covered.
        EXPECT_LT(covered, side.width() * side.height() * 2 / 3);
        // The corner points are written out for a side of 28; if `side` changes, the 27s must
        // change with it.
        for (const QPoint corner : {QPoint(0, 0), QPoint(27, 0), QPoint(0, 27), QPoint(27, 27)}) {
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
        }
    }
}

TEST(SymbolImage, TheSizeFollowsTheRequest) {
    struct Case {
        QSize requested;
        QSize drawn;
    };
    // A default QSize is invalid (-1 by -1) and gives the 24 by 24 default. A side of 0 takes the
    // other one, so 18 by 0 draws 18 by 18, while two given sides are kept as they are, even when
    // they are not square.
    for (const Case& c : {Case{{}, {24, 24}}, Case{{14, 14}, {14, 14}}, Case{{18, 0}, {18, 18}},
                          Case{{0, 22}, {22, 22}}, Case{{40, 20}, {40, 20}}}) {
        EXPECT_EQ(renderSymbol(QStringLiteral("pin"), Qt::black, c.requested).size(), c.drawn)
            << c.requested.width() << "x" << c.requested.height();
    }
}

TEST(SymbolImage, TheFilledPinCoversMoreThanTheOutline) {
    // Both symbols are measured at the same size and alpha threshold, so the two counts can be
    // compared directly.
    const auto coverage = [](const QString& name) {
        const QImage image = renderSymbol(name, Qt::black, QSize(48, 48));
        int covered = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) covered += image.pixelColor(x, y).alpha() > 128;
        return covered;
    };
    // The filled pin must cover over a quarter more: if the outline covers 400 pixels, the filled
    // one needs at least 501. A bare "greater than" would pass on a few edge pixels.
    EXPECT_GT(coverage(QStringLiteral("pin.fill")), coverage(QStringLiteral("pin")) * 5 / 4);
}

TEST(SymbolImage, ASourceNamesTheSymbolAndItsColour) {
    const QString source = symbolImageSource(QStringLiteral("pin.fill"), QColor(10, 20, 30, 128));
    // The colour is written alpha first, two hex digits each: 128, 10, 20, 30 become 80, 0a, 14,
    // 1e.
    EXPECT_EQ(source, QStringLiteral("image://symbol/800a141e/pin.fill"));
    const auto request = parseSymbolId(source.mid(QStringLiteral("image://symbol/").size()));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->name, QStringLiteral("pin.fill"));
    EXPECT_EQ(request->tint, QColor(10, 20, 30, 128));
    // Six digits are an opaque colour.
    EXPECT_EQ(parseSymbolId(QStringLiteral("ff0000/xmark"))->tint, QColor(255, 0, 0));
}

TEST(SymbolImage, AMalformedOrUnknownRequestDrawsNothing) {
    // In turn: nothing at all, no colour, no name, an empty colour, digits that are not hex, four
    // digits instead of six or eight, then names with a further slash or a leading dot, which must
    // not reach the drawings as paths.
    for (const char* id : {"", "pin", "ff0000/", "/pin", "zzzzzz/pin", "ff00/pin",
                           "ff0000/../Info.json", "ff0000/a/b", "ff0000/.hidden"}) {
        EXPECT_FALSE(parseSymbolId(QString::fromLatin1(id)).has_value()) << id;
    }
    SymbolImageProvider provider;
    QSize size(-1, -1);
    // This id is well formed and parses; it is the lookup of the drawing that fails. The next one,
    // "garbage", already fails in parsing. Both end in a null image.
    EXPECT_TRUE(provider.requestImage(QStringLiteral("ff0000/no.such.symbol"), &size, QSize(14, 14))
                    .isNull());
    EXPECT_TRUE(provider.requestImage(QStringLiteral("garbage"), &size, {}).isNull());
    // The same provider still draws after two refusals, and reports the drawn size through the
    // pointer, as Qt expects of requestImage().
    const QImage pin = provider.requestImage(QStringLiteral("ff0000/pin"), &size, QSize(14, 14));
    EXPECT_EQ(size, QSize(14, 14));
    EXPECT_EQ(pin.size(), size);
}

TEST(SymbolImage, AViewShowsASymbolThroughTheModulesProvider) {
    testsupport::QmlTestView qml;
    QQuickItem* symbol = qml.load(
        "SystemSymbol { objectName: \"probe\"; name: \"gearshape\"; size: 14; color: \"#336699\" "
        "}");
    ASSERT_NE(symbol, nullptr);
    ASSERT_TRUE(qml.show());
    // The test registers no provider itself; it must have come with the views' module.
    ASSERT_NE(qml.engine().imageProvider(QStringLiteral("symbol")), nullptr);
    // An opaque colour is written with its alpha too: "#336699" becomes ff336699.
    EXPECT_EQ(symbol->property("source").toUrl().toString(),
              QStringLiteral("image://symbol/ff336699/gearshape"));
    // Image.Ready
    EXPECT_EQ(symbol->property("status").toInt(), 1);
    EXPECT_EQ(symbol->width(), 14);
    // Without a name the source is empty, so no request for a nameless symbol is made.
    symbol->setProperty("name", QString());
    EXPECT_TRUE(symbol->property("source").toUrl().isEmpty());
}

}  // namespace
}  // namespace velmoran

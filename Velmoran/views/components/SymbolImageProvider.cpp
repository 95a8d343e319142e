#include "views/components/SymbolImageProvider.h"

#include <QFile>
#include <QPainter>
#include <QQmlEngine>
#include <QSvgRenderer>

#include "foundation/Log.h"

namespace velmoran {

namespace {

constexpr int symbolSide = 24;

QSize drawnSize(const QSize& requested) {
    // Each side falls back to the other, so 32 × 0 becomes 32 × 32; with neither positive, the
    // default square is used.
    const int width = requested.width() > 0 ? requested.width() : requested.height();
    const int height = requested.height() > 0 ? requested.height() : requested.width();
    if (width <= 0 || height <= 0) return {symbolSide, symbolSide};
    return {width, height};
}

}  // namespace

QString symbolImageSource(const QString& name, const QColor& tint) {
    // The three-argument arg() substitutes in one pass, so a "%1" inside `name` stays literal.
    return QStringLiteral("image://%1/%2/%3")
        .arg(QLatin1String(symbolProviderName), tint.name(QColor::HexArgb).mid(1), name);
}

std::optional<SymbolRequest> parseSymbolId(const QString& id) {
    const qsizetype slash = id.indexOf(u'/');
    // Rejects a missing slash (-1), an empty colour (0) and an empty name.
    if (slash <= 0 || slash == id.size() - 1) return std::nullopt;
    const QString colour = id.left(slash);
    const QString name = id.mid(slash + 1);
    // A name is a file name of the icons folder: no way out of it.
    if (name.contains(u'/') || name.startsWith(u'.')) return std::nullopt;
    // QColor also parses other lengths, such as "#rgb"; only rrggbb and aarrggbb pass here.
    if (colour.size() != 6 && colour.size() != 8) return std::nullopt;
    const QColor tint(u'#' + colour);
    if (!tint.isValid()) return std::nullopt;
    return SymbolRequest{name, tint};
}

QImage renderSymbol(const QString& name, const QColor& tint, const QSize& size) {
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    if (!QFile::exists(path)) return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    QImage image(drawnSize(size), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    // The drawing's coverage keeps its alpha; every pixel takes the tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The tint's own alpha multiplies the coverage: alpha 128 over a half-covered pixel leaves
    // about 64.
    painter.fillRect(image.rect(), tint);
    painter.end();
    return image;
}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size,
                                         const QSize& requestedSize) {
    const std::optional<SymbolRequest> request = parseSymbolId(id);
    QImage image = request ? renderSymbol(request->name, request->tint, requestedSize) : QImage();
    if (image.isNull()) Log::panel().error(QStringLiteral("unknown symbol %1").arg(id));
    if (size) *size = image.size();
    return image;
}

void installSymbolProvider(QQmlEngine& engine) {
    const QString name = QString::fromLatin1(symbolProviderName);
    // The engine owns the provider it is given; checking first makes repeated calls harmless.
    if (!engine.imageProvider(name)) engine.addImageProvider(name, new SymbolImageProvider);
}

}  // namespace velmoran

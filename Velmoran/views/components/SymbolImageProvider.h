// System symbols by name: our own SVGs in the resources (":/icons/<name>.svg"), drawn at the
// requested size and tinted in one colour, so a view asks for "pin" in its own ink. QML reaches
// them through the "symbol" image provider with a source made by symbolImageSource.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QString>
#include <optional>

class QQmlEngine;

namespace velmoran {

// The provider's name under "image://".
inline constexpr char symbolProviderName[] = "symbol";

// The source of `name` tinted `tint`: "image://symbol/<aarrggbb>/<name>". The colour is a path
// segment rather than "#…", which a URL would read as a fragment.
[[nodiscard]] QString symbolImageSource(const QString& name, const QColor& tint);

// The symbol and tint an id of that form names; none when the id is malformed.
struct SymbolRequest {
    QString name;
    QColor tint;
};
[[nodiscard]] std::optional<SymbolRequest> parseSymbolId(const QString& id);

// The symbol drawn into `size` (its own 24 × 24 when empty; one side given keeps it square)
// in `tint`; a null image when no such symbol exists.
[[nodiscard]] QImage renderSymbol(const QString& name, const QColor& tint, const QSize& size);

class SymbolImageProvider : public QQuickImageProvider {
public:
    SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// Gives `engine` the provider unless it has one. The module's plugin does so when an engine
// first imports the module, but Qt skips that for later engines of a process that imports a
// compiled-in module again, so whoever makes an engine calls this too.
void installSymbolProvider(QQmlEngine& engine);

}  // namespace velmoran

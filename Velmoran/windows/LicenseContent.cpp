/*
 * Reads the notices file into either its text or one reason for having none, and works out where
 * the notices window goes. Reading checks in a fixed order: existence, opening, read errors,
 * emptiness, then UTF-8 validity, and the first failure is the result. The placement is plain
 * geometry and touches no window.
 */
#include "windows/LicenseContent.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace velmoran {
namespace {

constexpr qreal besideGap = 20;

}  // namespace

QString reasonName(const LicenseContent::Reason& reason) {
    return std::visit(
        [](const auto& r) -> QString {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, LicenseContent::ReadFailed>) {
                return QStringLiteral("readFailed");
            } else if constexpr (std::is_same_v<R, LicenseContent::Missing>) {
                return QStringLiteral("missing");
            } else if constexpr (std::is_same_v<R, LicenseContent::Empty>) {
                return QStringLiteral("empty");
            } else {
                // Encoding is what remains; a reason added to the variant needs its own branch
                // above, or it would be named "encoding".
                return QStringLiteral("encoding");
            }
        },
        reason);
}

LicenseContent readLicenseContent(const std::optional<QString>& path) {
    if (!path || !QFileInfo::exists(*path)) return {LicenseContent::Missing{}};
    QFile file(*path);
    // A directory opens on some systems but holds no text; it is a read failure.
    if (QFileInfo(*path).isDir() || !file.open(QIODevice::ReadOnly)) {
        // For a directory open() was not called, so the file still reports NoError; OpenError
        // stands in to keep the failure's code from reading as success.
        const QFileDevice::FileError error =
            file.error() == QFileDevice::NoError ? QFileDevice::OpenError : file.error();
        return {LicenseContent::ReadFailed{QStringLiteral("QFileDevice"), error}};
    }
    const QByteArray bytes = file.readAll();
    // Checked before the empty test, since a failed read can also return no bytes.
    if (file.error() != QFileDevice::NoError) {
        return {LicenseContent::ReadFailed{QStringLiteral("QFileDevice"), file.error()}};
    }
    if (bytes.isEmpty()) return {LicenseContent::Empty{}};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    // The conversion to QString above is what runs the decoder, so the error state is known only
    // now. Being stateless, it also reports a sequence cut off at the end of the file.
    if (decoder.hasError()) return {LicenseContent::Encoding{}};
    return {text};
}

QRectF licenseWindowFrame(QSizeF size, const QRectF& visibleFrame,
                          const std::optional<QRectF>& anchor) {
    const QRectF& v = visibleFrame;
    qreal x = v.center().x() - size.width() / 2;
    qreal y = v.center().y() - size.height() / 2;
    if (anchor) {
        x = anchor->right() + besideGap;
        y = anchor->top();
        // Only the right edge triggers the cascade. For a 600×520 window, a 1000×800 screen at the
        // origin and a 500×400 anchor at (300, 100), x would be 820 and end at 1420, so the window
        // goes to (320, 120).
        if (x + size.width() > v.right()) {
            x = anchor->left() + besideGap;
            y = anchor->top() + besideGap;
        }
    }
    const qreal w = std::min(size.width(), v.width());
    const qreal h = std::min(size.height(), v.height());
    // The size was limited first, so right() - w is not left of left() and both bounds can hold.
    x = std::min(std::max(x, v.left()), v.right() - w);
    y = std::min(std::max(y, v.top()), v.bottom() - h);
    return {x, y, w, h};
}

}  // namespace velmoran

// The open-source notices file read in one piece: its text, or why it cannot be shown.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <variant>

namespace velmoran {

struct LicenseContent {
    struct ReadFailed {
        QString domain;   // "QFileDevice"
        qint64 code = 0;  // QFileDevice::FileError
        friend bool operator==(const ReadFailed&, const ReadFailed&) = default;
    };
    struct Missing {
        friend bool operator==(const Missing&, const Missing&) = default;
    };
    struct Empty {
        friend bool operator==(const Empty&, const Empty&) = default;
    };
    struct Encoding {
        friend bool operator==(const Encoding&, const Encoding&) = default;
    };
    using Reason = std::variant<ReadFailed, Missing, Empty, Encoding>;

    // The text, or the reason it is unavailable.
    std::variant<QString, Reason> value;

    friend bool operator==(const LicenseContent&, const LicenseContent&) = default;
};

// "readFailed", "missing", "empty" or "encoding", as the log names them.
QString reasonName(const LicenseContent::Reason& reason);

// Reads the file at `path` (a Qt resource path works too); none is `missing`. Blocking: run
// it off the main thread.
LicenseContent readLicenseContent(const std::optional<QString>& path);

// Where the notices window goes: beside the anchor window (20 pt to its right, top edges
// aligned), cascaded from it when that leaves the screen, centred without one; then shrunk
// to the visible frame and moved inside it. Screen coordinates, y downwards.
QRectF licenseWindowFrame(QSizeF size, const QRectF& visibleFrame,
                          const std::optional<QRectF>& anchor);

}  // namespace velmoran

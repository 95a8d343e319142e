/*
 * Reads and writes the list of pending notifications as a JSON array with one object per entry.
 * load() checks each field that would be converted to an integer and skips a bad entry instead of
 * failing the whole file; save() writes the full list to a temporary file and renames it into
 * place. Nothing is cached between calls, so a change means loading, editing and saving the whole
 * list. The field names are spelled out in both methods and have to stay the same in both.
 */
#include "notifications/PendingNotifications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <cmath>
#include <limits>

#include "xdg/XdgPaths.h"

namespace velmoran::platform {
namespace {

constexpr double firstFireSeconds = -62135596800.0;  // 0001-01-01T00:00:00Z
constexpr double lastFireSeconds = 253402300799.0;   // 9999-12-31T23:59:59Z

// A notification server's id as the file keeps it: a whole number of 32 bits. None for any
// other value, which a conversion would wrap onto another notification's id.
std::optional<quint32> serverId(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double id = value.toDouble();
    // 4294967295 passes; 4294967296 would wrap to 0, and -1 and 12.5 are no ids, so these give
    // none. The range is tested in a form that is also false for NaN.
    if (!(id >= 0 && id <= double(std::numeric_limits<quint32>::max())) || id != std::trunc(id))
        return std::nullopt;
    return static_cast<quint32>(id);
}

}  // namespace

QString PendingNotificationFile::defaultPath(const QString& appIdentifier) {
    // The folder need not exist yet: save() creates it.
    return xdgStateHome() + u'/' + fileNameComponent(appIdentifier) +
           QStringLiteral("/pending-notifications.json");
}

std::vector<PendingNotification> PendingNotificationFile::load(
    const std::function<void(const QString& identifier)>& droppedShownId) const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Text that does not parse gives a null document, whose array is empty, so the loop does not
    // run.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    std::vector<PendingNotification> out;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject entry = value.toObject();
        const QJsonValue identifier = entry.value(QLatin1String("identifier"));
        const QJsonValue fire = entry.value(QLatin1String("fireSeconds"));
        // An element that is not an object became an empty one above, has neither field, and is
        // skipped here.
        if (!identifier.isString() || !fire.isDouble()) continue;
        const double seconds = fire.toDouble();
        // Checked before the conversion, which is undefined outside qint64; a time outside
        // the years 1 to 9999 is no reminder anyone set.
        if (!(seconds >= firstFireSeconds && seconds <= lastFireSeconds) ||
            seconds != static_cast<double>(static_cast<qint64>(seconds))) {
            continue;
        }
        PendingNotification read{identifier.toString(),
                                 static_cast<qint64>(seconds),
                                 entry.value(QLatin1String("title")).toString(),
                                 entry.value(QLatin1String("body")).toString(),
                                 entry.value(QLatin1String("userInfo")).toObject(),
                                 std::nullopt,
                                 {}};
        const QJsonValue shown = entry.value(QLatin1String("shownId"));
        read.shownId = serverId(shown);
        // An absent or null id is the normal state of a waiting entry and is not reported. A value
        // that is present but unusable, such as the text "7", is.
        if (!read.shownId && !shown.isUndefined() && !shown.isNull() && droppedShownId) {
            droppedShownId(read.identifier);
        }
        read.shownBy = entry.value(QLatin1String("shownBy")).toString();
        out.push_back(std::move(read));
    }
    return out;
}

bool PendingNotificationFile::save(const std::vector<PendingNotification>& entries) const {
    QJsonArray array;
    for (const PendingNotification& e : entries) {
        QJsonObject entry{{"identifier", e.identifier},
                          {"fireSeconds", static_cast<double>(e.fireSeconds)},
                          {"title", e.title},
                          {"body", e.body},
                          {"userInfo", e.userInfo}};
        // Widened to qint64, since a 32-bit signed value could not hold ids above 2147483647.
        if (e.shownId) entry.insert(QLatin1String("shownId"), static_cast<qint64>(*e.shownId));
        if (e.shownId && !e.shownBy.isEmpty()) entry.insert(QLatin1String("shownBy"), e.shownBy);
        array.append(entry);
    }
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return false;
    // Until commit() the old file stays untouched, so an early return below loses nothing.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Reminder titles are the user's alone: the new file is theirs before anything is in it.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
    // Also false when the write before it failed, which is why that result is not tested
    // separately.
    return file.commit();
}

}  // namespace velmoran::platform

/*
 * Keeps a domain's settings in one JSON file under the user's configuration folder, through a
 * QSettings given its own file format. Reading turns JSON values into variants, and the typed
 * getters then look at the variant's exact type, answering none for another type instead of
 * converting it. The typed setters all go through set(), which, like remove(), first calls
 * ensurePrivateFile and then syncs at once, so no change waits for a later save.
 */
#include "defaults/UserDefaults.h"

#include <QFile>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSettings>
#include <cmath>
#include <utility>

#include "xdg/XdgPaths.h"

namespace velmoran::platform {
namespace {

// JSON numbers that are whole become integers, so that an integer written comes back as one.
QVariant variantFromJson(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Bool:
            return value.toBool();
        case QJsonValue::Double: {
            const double d = value.toDouble();
            // 2^63 itself does not fit; everything whole below it does.
            if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9223372036854775808.0) {
                // Asks the JSON value for its integer instead of casting d, which is exact only up
                // to 2^53: 9007199254740993 in the file stays itself, where d would be
                // 9007199254740992.
                return QVariant::fromValue(value.toInteger(static_cast<qint64>(d)));
            }
            return d;
        }
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Array: {
            QVariantList list;
            for (const QJsonValue& element : value.toArray()) list.append(variantFromJson(element));
            return list;
        }
        case QJsonValue::Object: {
            QVariantMap map;
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                map.insert(it.key(), variantFromJson(it.value()));
            }
            return map;
        }
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    // An invalid variant. Nulls inside an array or object end here and keep their place in it;
    // those at the top level are skipped by readJson.
    return {};
}

bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty()) return true;  // a new, empty file
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // QSettings takes false as a format error. The map is still untouched here, so a broken file
    // gives no values instead of some of them.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A null has no kind of its own here; it counts as no value.
        if (it.value().isNull()) continue;
        // A nested object stays one map under its top-level key, which is the form dictionary()
        // looks for; it is not spread into group keys.
        map.insert(it.key(), variantFromJson(it.value()));
    }
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) {
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    }
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return device.write(bytes) == bytes.size();
}

QSettings::Format jsonFormat() {
    // Each call of registerFormat takes another of a limited number of custom formats, so the
    // static makes it happen once per process.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson, Qt::CaseSensitive);
    return format;
}

bool isInteger(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            // Beyond this limit toLongLong would wrap: 2^63 would read as a negative number.
            return value.toULongLong() <= 9223372036854775807ULL;
        default:
            return false;
    }
}

}  // namespace

// The path comes from the member because the parameter has been moved from by then; this relies on
// domainName_ being declared before settings_.
UserDefaults::UserDefaults(QString domainName)
    : domainName_(std::move(domainName)),
      settings_(std::make_unique<QSettings>(filePath(domainName_), jsonFormat())) {}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::filePath(const QString& domainName) {
    return xdgConfigHome() + QLatin1Char('/') + fileNameComponent(domainName) +
           QStringLiteral(".json");
}

bool UserDefaults::removeDomain(const QString& domainName) {
    QFile file(filePath(domainName));
    // A domain without a file counts as removed.
    return !file.exists() || file.remove();
}

std::optional<QVariant> UserDefaults::object(QAnyStringView key) const {
    const QVariant value = settings_->value(key);
    if (!value.isValid()) return std::nullopt;
    return value;
}

std::optional<QString> UserDefaults::string(QAnyStringView key) const {
    const QVariant value = settings_->value(key);
    // QVariant would gladly turn a number or a bool into text, so the type is checked first.
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

std::optional<bool> UserDefaults::boolean(QAnyStringView key) const {
    const QVariant value = settings_->value(key);
    if (value.typeId() != QMetaType::Bool) return std::nullopt;
    return value.toBool();
}

std::optional<qint64> UserDefaults::integer(QAnyStringView key) const {
    const QVariant value = settings_->value(key);
    // A whole number such as 3.0 in the file passes, since reading made it an integer; 3.5 gives
    // none.
    if (!isInteger(value)) return std::nullopt;
    return value.toLongLong();
}

std::optional<QStringList> UserDefaults::stringArray(QAnyStringView key) const {
    const QVariant value = settings_->value(key);
    // A list set in this process can still be a QStringList, while one read from the file is a
    // QVariantList. An empty list is a value, not none.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
    QStringList texts;
    for (const QVariant& element : value.toList()) {
        // One element that is not text, a null included, refuses the whole list, so callers never
        // get a shortened one.
        if (element.typeId() != QMetaType::QString) return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

std::optional<QVariantMap> UserDefaults::dictionary(QAnyStringView key) const {
    const QVariant value = settings_->value(key);
    if (value.typeId() != QMetaType::QVariantMap) return std::nullopt;
    return value.toMap();
}

void UserDefaults::setBoolean(QAnyStringView key, bool value) { set(key, value); }
void UserDefaults::setInteger(QAnyStringView key, qint64 value) {
    set(key, QVariant::fromValue(value));
}
void UserDefaults::setString(QAnyStringView key, const QString& value) { set(key, value); }
void UserDefaults::setStringArray(QAnyStringView key, const QStringList& value) { set(key, value); }
void UserDefaults::setDictionary(QAnyStringView key, const QVariantMap& value) { set(key, value); }

void UserDefaults::remove(QAnyStringView key) {
    ensurePrivateFile(filePath());
    // QSettings also removes the keys grouped below this one, such as "key/child".
    settings_->remove(key);
    settings_->sync();
}

void UserDefaults::set(QAnyStringView key, const QVariant& value) {
    // What the user chose is theirs alone; the atomic save keeps the mode of the file.
    ensurePrivateFile(filePath());
    settings_->setValue(key, value);
    // Writes the change out now and takes in what other processes have stored in the file
    // meanwhile.
    settings_->sync();
}

}  // namespace velmoran::platform

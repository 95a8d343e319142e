// A per-user key-value store in place of the other platform's user defaults: one domain per
// JSON file, $XDG_CONFIG_HOME/<domain>.json, read and written through QSettings. JSON keeps
// each value's type, so a reader can tell a text from a number, a Boolean or a list.
#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

class QSettings;

namespace velmoran::platform {

class UserDefaults {
public:
    // Opens the domain; its file is created by the first write. Main thread only.
    explicit UserDefaults(QString domainName);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The domain's file: the configuration folder, the domain name as one file-name component
    // (see fileNameComponent), ".json".
    static QString filePath(const QString& domainName);
    // Deletes the whole domain. True when no file is left. Open stores of the domain notice
    // the change on their next access.
    static bool removeDomain(const QString& domainName);

    const QString& domainName() const { return domainName_; }
    QString filePath() const { return filePath(domainName_); }

    // Each reader gives none when the key is missing or holds another kind of value.
    std::optional<QVariant> object(QAnyStringView key) const;  // any value: a presence test
    std::optional<QString> string(QAnyStringView key) const;
    std::optional<bool> boolean(QAnyStringView key) const;
    std::optional<qint64> integer(QAnyStringView key) const;  // whole numbers only
    std::optional<QStringList> stringArray(QAnyStringView key) const;
    std::optional<QVariantMap> dictionary(QAnyStringView key) const;

    // Writes reach the file before they return.
    void setBoolean(QAnyStringView key, bool value);
    void setInteger(QAnyStringView key, qint64 value);
    void setString(QAnyStringView key, const QString& value);
    void setStringArray(QAnyStringView key, const QStringList& value);
    void setDictionary(QAnyStringView key, const QVariantMap& value);
    void remove(QAnyStringView key);

private:
    void set(QAnyStringView key, const QVariant& value);

    QString domainName_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace velmoran::platform

/*
 * Reads release notes from JSON, writes them back and picks the releases to show. Decoding runs
 * from `ReleaseNotes::decode` through `release` and `section`, and is all or nothing: one missing
 * key or wrong type at any depth makes the whole result none, while unknown keys are ignored.
 * Encoding mirrors this with nested calls of `list`. `releasesToShow` works on the decoded
 * releases and hands out copies.
 */
#include "services/ReleaseNotes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "foundation/DecimalInteger.h"
#include "services/ExternalLinks.h"

namespace velmoran {
namespace {

using Release = ReleaseNotes::Release;
using Section = ReleaseNotes::Section;

// Each reader gives none when the key is missing or holds another type.
std::optional<QString> string(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

std::optional<QJsonArray> array(const QJsonObject& object, QLatin1String key) {
    const QJsonValue value = object.value(key);
    if (!value.isArray()) return std::nullopt;
    return value.toArray();
}

// Each element through `decode`; none when one is not an object or does not decode.
template <typename T, typename Decode>
std::optional<std::vector<T>> objects(const QJsonArray& list, Decode decode) {
    // An empty array gives an empty vector, which callers must tell apart from none, the sign of a
    // bad element.
    std::vector<T> out;
    for (const QJsonValue& element : list) {
        if (!element.isObject()) return std::nullopt;
        std::optional<T> value = decode(element.toObject());
        if (!value) return std::nullopt;
        out.push_back(std::move(*value));
    }
    return out;
}

std::optional<Section> section(const QJsonObject& object) {
    const std::optional<QString> title = string(object, QLatin1String("title"));
    const std::optional<QJsonArray> items = array(object, QLatin1String("items"));
    if (!title || !items) return std::nullopt;
    Section out{*title, {}};
    for (const QJsonValue& item : *items) {
        if (!item.isString()) return std::nullopt;
        out.items.append(item.toString());
    }
    return out;
}

std::optional<Release> release(const QJsonObject& object) {
    const std::optional<QString> version = string(object, QLatin1String("version"));
    const std::optional<QString> date = string(object, QLatin1String("date"));
    const std::optional<QJsonArray> sections = array(object, QLatin1String("sections"));
    if (!version || !date || !sections) return std::nullopt;
    std::optional<std::vector<Section>> decoded = objects<Section>(*sections, section);
    if (!decoded) return std::nullopt;
    return Release{*version, *date, std::move(*decoded)};
}

// A JSON string literal, quotes included.
QByteArray quoted(const QString& text) {
    // QJsonDocument takes only an array or an object at the top, so the text is wrapped in an
    // array and the brackets are cut off: a"b becomes ["a\"b"] and then "a\"b". Qt thus does all
    // the escaping.
    const QByteArray wrapped = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

template <typename T, typename Encode>
QByteArray list(const std::vector<T>& values, Encode encode) {
    QByteArrayList parts;
    for (const T& value : values) parts.append(encode(value));
    return '[' + parts.join(',') + ']';
}

QByteArray encodedSection(const Section& s) {
    std::vector<QString> items(s.items.begin(), s.items.end());
    // Joined by hand to keep the keys in this order; a QJsonObject would sort them and put "items"
    // first.
    return "{\"title\":" + quoted(s.title) + ",\"items\":" + list(items, quoted) + '}';
}

QByteArray encodedRelease(const Release& r) {
    return "{\"version\":" + quoted(r.version) + ",\"date\":" + quoted(r.date) +
           ",\"sections\":" + list(r.sections, encodedSection) + '}';
}

bool hasItems(const Release& r) {
    return std::any_of(r.sections.begin(), r.sections.end(),
                       [](const Section& s) { return !s.items.isEmpty(); });
}

}  // namespace

std::optional<ReleaseNotes> ReleaseNotes::decode(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON whose top level is an array is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const std::optional<QJsonArray> releases = array(document.object(), QLatin1String("releases"));
    if (!releases) return std::nullopt;
    std::optional<std::vector<Release>> decoded = objects<Release>(*releases, release);
    if (!decoded) return std::nullopt;
    return ReleaseNotes{std::move(*decoded)};
}

std::optional<ReleaseNotes> ReleaseNotes::bundled() {
    QFile file(QStringLiteral(":/ReleaseNotes.json"));
    // The path names a Qt resource built into the program; without it the result is none, the same
    // as for notes that do not decode.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return decode(file.readAll());
}

QByteArray ReleaseNotes::encoded() const {
    return "{\"releases\":" + list(releases, encodedRelease) + '}';
}

std::vector<Release> ReleaseNotes::releasesToShow(const std::optional<AppVersionNumber>& since,
                                                  const AppVersionNumber& through) const {
    // Points into `releases`, which stays unchanged during the call, so that sorting moves
    // pointers and only the releases kept are copied at the end.
    std::vector<std::pair<AppVersionNumber, const Release*>> kept;
    for (const Release& r : releases) {
        const std::optional<AppVersionNumber> version = AppVersionNumber::parse(r.version);
        // `since` is excluded and `through` included: with 1.2 and 1.4, releases 1.3 and 1.4 stay
        // while 1.2 and 1.5 go. Without `since` there is no lower bound. A release whose version
        // does not parse is skipped.
        if (!version || *version > through || (since && *version <= *since)) continue;
        if (hasItems(r)) kept.emplace_back(*version, &r);
    }
    // Newest first; the stable sort keeps releases of equal version in the order of the notes.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Release> out;
    for (const auto& [version, r] : kept) out.push_back(*r);
    return out;
}

const QUrl& ReleaseNotes::releasesURL() {
    // Built at the first call and kept, so the returned reference stays valid. The host of this
    // address is also what `releaseItemText` compares links with.
    static const QUrl url = productSiteURL().resolved(QUrl(QStringLiteral("releases")));
    return url;
}

std::vector<Section> nonEmptySections(const Release& release) {
    std::vector<Section> out;
    // Keeps the sections' order. A release from `releasesToShow` has at least one section with
    // items, so for it the result is not empty.
    std::copy_if(release.sections.begin(), release.sections.end(), std::back_inserter(out),
                 [](const Section& s) { return !s.items.isEmpty(); });
    return out;
}

QString releaseDateText(const QString& date) {
    // "2024-11-20" splits into three numbers and becomes "2024년 11월 20일". Text with another count
    // of pieces, or with a piece that is not a number, comes back unchanged, so the caller has
    // something to show. Empty pieces are dropped before the count.
    const QStringList pieces = date.split(u'-', Qt::SkipEmptyParts);
    if (pieces.size() != 3) return date;
    std::optional<qint64> numbers[3];
    for (int i = 0; i < 3; ++i) {
        numbers[i] = decimalIntegerOf<qint64>(pieces[i]);
        if (!numbers[i]) return date;
    }
    return QStringLiteral("%1년 %2월 %3일")
        .arg(QString::number(*numbers[0]), QString::number(*numbers[1]),
             QString::number(*numbers[2]));
}

const QSet<QString>& headlineSectionTitles() {
    static const QSet<QString> titles{QStringLiteral("새로 생긴 것"), QStringLiteral("나아진 것")};
    return titles;
}

}  // namespace velmoran

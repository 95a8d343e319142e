/*
 * Picks an installed font family that covers Hangul and puts it at the head of a font's family
 * list. Fixed favourites are tried first, then the desktop's configured match, then the first
 * Korean family Qt lists. With no such family, the font comes back unchanged.
 */
#include "desktopsettings/HangulFont.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

namespace velmoran::platform {
namespace {

// The family fontconfig picks for text in `language`, as the desktop configured it.
QString fontconfigMatch(const char* language) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString family;
    FcChar8* name = nullptr;
    // The name points into the match pattern, so it is copied into a QString before that pattern
    // is destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
        family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

}  // namespace

QString hangulFontFamily() {
    const QStringList korean = QFontDatabase::families(QFontDatabase::Korean);
    for (const QString& preferred :
         {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("NanumGothic")}) {
        if (korean.contains(preferred)) return preferred;
    }
    const QString matched = fontconfigMatch("ko");
    // Fontconfig returns its closest font even when that lacks Korean, so its answer counts only
    // if Qt lists it too.
    if (korean.contains(matched)) return matched;
    return korean.value(0);
}

QFont withHangulFamilyFirst(const QFont& font) {
    const QString hangul = hangulFontFamily();
    if (hangul.isEmpty()) return font;
    QStringList families = font.families();
    if (families.isEmpty()) families.append(font.family());
    // Removed before it is prepended, so the family appears once even if the font already named
    // it.
    families.removeAll(hangul);
    families.prepend(hangul);
    QFont chosen = font;
    chosen.setFamilies(families);
    return chosen;
}

}  // namespace velmoran::platform

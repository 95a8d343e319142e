// The interface font's family for Korean: asked for first, so that a desktop whose default
// font has no Hangul never draws syllables in some small fallback face.
//
//     QGuiApplication::setFont(withHangulFamilyFirst(QGuiApplication::font()));
#pragma once

#include <QFont>
#include <QString>

namespace velmoran::platform {

// Noto Sans CJK KR or NanumGothic where installed, else fontconfig's match for Korean ("ko");
// only a family that covers Hangul, empty when none does.
[[nodiscard]] QString hangulFontFamily();

// `font` asking for the Hangul family first and its own families after it.
[[nodiscard]] QFont withHangulFamilyFirst(const QFont& font);

}  // namespace velmoran::platform

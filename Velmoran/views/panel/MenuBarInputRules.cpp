/*
 * Works out the hot-key hint, the overlay's content and the search list's height from the
 * arguments alone, with no state kept. The overlay choice walks a table of conditions and takes
 * the first that holds, so moving a row changes what wins.
 */
#include "views/panel/MenuBarInputRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "windows/KeyNames.h"

namespace velmoran {

QString hotKeyHintText(const HotKeySetting& setting) {
    if (!setting.combo) return QStringLiteral("Alt+Space");
    return modifierSymbols(setting.combo->modifiers) + keyName(setting.combo->keyCode);
}

namespace {

bool quiet(const PreviewOverlayInputs& in) {
    return in.textEmpty && !in.previewVisible && !in.resultLineShown;
}

// Precedence, first row first: each content with the condition that shows it.
using OverlayRule = std::pair<PreviewOverlayContent, bool (*)(const PreviewOverlayInputs&)>;
constexpr std::array<OverlayRule, 6> overlayRules{{
    {PreviewOverlayContent::firstRun,
     [](const PreviewOverlayInputs& in) { return in.showsFirstRunLine && quiet(in); }},
    {PreviewOverlayContent::clipboardPaste,
     [](const PreviewOverlayInputs& in) {
         // No quiet() test is needed here or for the offer: the visible line is already none while
         // the input holds text, a preview or a result line.
         return in.visibleClipboardLine == ClipboardOffer::Kind::paste;
     }},
    {PreviewOverlayContent::clipboardOffer,
     [](const PreviewOverlayInputs& in) {
         return in.visibleClipboardLine == ClipboardOffer::Kind::enable;
     }},
    {PreviewOverlayContent::clipboardNotice,
     [](const PreviewOverlayInputs& in) { return in.clipboardEnabledNotice && quiet(in); }},
    {PreviewOverlayContent::previewOff,
     [](const PreviewOverlayInputs& in) { return in.previewSuppressed; }},
    {PreviewOverlayContent::previewCard,
     [](const PreviewOverlayInputs& in) { return in.previewVisible; }},
}};

}  // namespace

PreviewOverlayContent previewOverlayContent(const PreviewOverlayInputs& in) {
    for (const auto& [content, applies] : overlayRules) {
        if (applies(in)) return content;
    }
    return PreviewOverlayContent::none;
}

double searchListMaxHeight(double panelHeight) {
    // NaN fails both comparisons below and would come out as the limit.
    if (std::isnan(panelHeight)) return 100;
    // 400 gives 66, raised to 100; 700 gives 366, cut to 330.
    return std::min(std::max(panelHeight - 334, 100.0), 330.0);
}

}  // namespace velmoran

// The computable rules of the panel's input row and the lines under it beyond every input
// row's (views/input/InputRowRules): the hot-key hint, which line or card the overlay under
// the row shows, and the height limit of the preview card's search list.
//
//     hotKeyHintText(HotKeySetting::none())            // "Alt+Space"
//     searchListMaxHeight(500)                          // 166
#pragma once

#include <QDateTime>
#include <QString>

#include "calendar/CalendarSource.h"
#include "foundation/HotKeyService.h"
#include "foundation/PreferenceEnums.h"
#include "input/ClipboardOffer.h"

namespace velmoran {

// ---- the input row ----

// The hint of the floating input's hot key: "Ctrl+Alt+Space" for a combination, "Alt+Space"
// when none is set.
[[nodiscard]] QString hotKeyHintText(const HotKeySetting& setting);

// ---- the overlay under the input row ----

// What floats under the row; at most one.
enum class PreviewOverlayContent {
    none,
    firstRun,
    clipboardPaste,
    clipboardOffer,
    clipboardNotice,
    previewOff,
    previewCard,
};

// What the overlay's choice reads of the state and the panel's input.
struct PreviewOverlayInputs {
    bool showsFirstRunLine = false;
    ClipboardOffer::Kind visibleClipboardLine = ClipboardOffer::Kind::none;
    bool clipboardEnabledNotice = false;
    bool textEmpty = true;
    bool previewVisible = false;
    bool resultLineShown = false;
    bool previewSuppressed = false;
};

// The first of: the first-run line (when the input is quiet: no text, preview or result
// line), the clipboard paste line, the clipboard offer, the notice that suggestions are on
// (when quiet), the previews-off line, the preview card; else none.
[[nodiscard]] PreviewOverlayContent previewOverlayContent(const PreviewOverlayInputs& in);

// The preview card's search list limit: `panelHeight` − 334, kept within 100…330.
[[nodiscard]] double searchListMaxHeight(double panelHeight);

}  // namespace velmoran

// The clipboard line under the panel's input: a paste offer when copied text seems to hold an
// event (at most once per clipboard change), or the one-time offer to turn suggestions on,
// shown on at most three openings. A detection counts only while no newer check or panel
// close has raised the generation it started with.
#include <QPointer>

#include "app/AppState.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

// Keeps one stored line, clipboardLine_, which a check first clears and then sets to paste, enable
// or nothing, depending on the switch in the settings. With the switch on, the paste line arrives
// later from an asynchronous detection; with it unset, the enable line is set at once and counted.
// Pasting, accepting and declining act only while their own line is stored, and each clears it.
constexpr int enableOfferShowings = 3;

}  // namespace

void AppState::setClipboardLine(ClipboardOffer::Kind line) {
    if (line == clipboardLine_) return;
    clipboardLine_ = line;
    Q_EMIT clipboardLineChanged();
}

void AppState::setClipboardEnabledNotice(bool shown) {
    if (shown == clipboardEnabledNotice_) return;
    clipboardEnabledNotice_ = shown;
    Q_EMIT clipboardEnabledNoticeChanged();
}

// Text, a preview or a result line in the panel hides the stored line without clearing it, so it
// can show again once they are gone.
ClipboardOffer::Kind AppState::visibleClipboardLine() const {
    const InputSession& input = *panelInput_;
    if (!input.text().isEmpty() || input.visiblePreview() || input.resultLine()) {
        return ClipboardOffer::Kind::none;
    }
    return clipboardLine_;
}

bool AppState::dismissClipboardLine() {
    const bool shown = clipboardLine_ != ClipboardOffer::Kind::none;
    setClipboardLine(ClipboardOffer::Kind::none);
    return shown;
}

void AppState::checkClipboardOffer() {
    clipboardNoticeTask_.cancel();
    setClipboardEnabledNotice(false);
    setClipboardLine(ClipboardOffer::Kind::none);
    // Raised before the early returns, so a detection still running from an earlier check is
    // dropped even when this check starts none.
    ++clipboardCheckGeneration_;
    const ClipboardSwitch choice = settings_->clipboardSwitch();
    const ClipboardOfferRecord record = settings_->clipboardOffer();
    if (showsFirstRunLine_) return;
    switch (choice) {
        case ClipboardSwitch::on: {
            if (!panelInput_->text().isEmpty()) return;
            const qint64 count = clipboard_->changeCount();
            if (lastClipboardChangeCount_ == count) return;
            const qint64 generation = ++clipboardCheckGeneration_;
            const QPointer<AppState> self(this);
            ClipboardReading* reader = clipboard_.get();
            clipboardCheckTask_ = reader->detectCalendarEvents().then(
                this, [self, reader, generation, count](bool found) {
                    // The state is tested before anything is read through it or through reader,
                    // which belongs to its clipboard_.
                    if (!found || !self || self->clipboardCheckGeneration_ != generation) return;
                    if (self->panelRequests_.isPanelVisible &&
                        !self->panelRequests_.isPanelVisible()) {
                        return;
                    }
                    if (!self->panelInput_->text().isEmpty()) return;
                    // The clipboard changed while it was being read.
                    if (reader->changeCount() != count) return;
                    // Recorded only when the line is really offered: a clipboard without an event,
                    // or one dropped by the tests above, is examined again at the next check.
                    self->lastClipboardChangeCount_ = count;
                    self->setClipboardLine(ClipboardOffer::Kind::paste);
                });
            return;
        }
        case ClipboardSwitch::off:
            return;
        case ClipboardSwitch::unset:
            break;
    }
    if (record.shown >= enableOfferShowings || record.answered) return;
    setClipboardLine(ClipboardOffer::Kind::enable);
    const int shown = record.shown + 1;
    // With two showings on record, this saves three and marks the offer answered, so the test
    // above ends later checks early.
    settings_->saveClipboardOffer({shown, record.answered || shown >= enableOfferShowings});
}

void AppState::pasteClipboard(const QString& via) {
    if (clipboardLine_ != ClipboardOffer::Kind::paste) return;
    setClipboardLine(ClipboardOffer::Kind::none);
    const std::optional<QString> text = clipboard_->string();
    const bool usable = text && !text->isEmpty();
    if (usable) {
        panelInput_->replaceText(*text);
        panelInput_->focusInput();
    }
    journal(
        {{QStringLiteral("t"), QStringLiteral("clipboard.paste")},
         {QStringLiteral("result"), usable ? QStringLiteral("ok") : QStringLiteral("unavailable")},
         {QStringLiteral("via"), via}});
}

void AppState::acceptClipboardOffer() {
    if (clipboardLine_ != ClipboardOffer::Kind::enable) return;
    settings_->setClipboardSuggest(true, QStringLiteral("offerLine"));
    // The count is kept and the offer marked answered, so it is not made again even if the switch
    // returns to unset.
    settings_->saveClipboardOffer({settings_->clipboardOffer().shown, true});
    setClipboardLine(ClipboardOffer::Kind::none);
    panelInput_->focusInput();
    setClipboardEnabledNotice(true);
    const QPointer<AppState> self(this);
    // The task is kept so that the next check can cancel it; otherwise an old timer could hide a
    // newer notice early.
    clipboardNoticeTask_ = scheduler_.after(clipboardNoticeDuration, [self] {
        if (self) self->setClipboardEnabledNotice(false);
    });
}

void AppState::declineClipboardOffer() {
    if (clipboardLine_ != ClipboardOffer::Kind::enable) return;
    settings_->saveClipboardOffer({settings_->clipboardOffer().shown, true});
    setClipboardLine(ClipboardOffer::Kind::none);
    panelInput_->focusInput();
}

}  // namespace velmoran

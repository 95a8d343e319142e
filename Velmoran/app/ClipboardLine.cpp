/*
 * Chooses what stands under the panel's input and carries out the answer to it. check() first
 * clears what the last opening left, then starts detect(), raises the enable offer or leaves the
 * line empty, depending on the stored switch and offer record. detect() gets its answer later
 * through a future, so it shares checkGeneration_ with check() and panelClosed(), and a result
 * whose number is no longer current is dropped. paste(), accept() and decline() each act only
 * while their own offer is the current line, so a second click does nothing.
 */
#include "app/ClipboardLine.h"

#include <QPointer>

#include "foundation/AssignIfChanged.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

constexpr int enableOfferShowings = 3;

}  // namespace

ClipboardLine::ClipboardLine(std::unique_ptr<ClipboardReading> reader, Context context,
                             QObject* parent)
    : QObject(parent), reader_(std::move(reader)), context_(std::move(context)) {}

ClipboardLine::~ClipboardLine() = default;

void ClipboardLine::setLine(ClipboardOffer::Kind line) {
    assignIfChanged(this, line_, line, &ClipboardLine::lineChanged);
}

void ClipboardLine::setEnabledNotice(bool shown) {
    assignIfChanged(this, enabledNotice_, shown, &ClipboardLine::enabledNoticeChanged);
}

// Typed text, a preview or a result line hides the offer without clearing line_, so it shows again
// once they are gone.
ClipboardOffer::Kind ClipboardLine::visibleLine() const {
    const InputSession& input = context_.panelInput;
    if (!input.text().isEmpty() || input.visiblePreview() || input.resultLine()) {
        return ClipboardOffer::Kind::none;
    }
    return line_;
}

bool ClipboardLine::dismiss() {
    const bool shown = line_ != ClipboardOffer::Kind::none;
    setLine(ClipboardOffer::Kind::none);
    return shown;
}

// An offer hidden behind typed text leaves Escape unused, since visibleLine() is then none and
// dismiss() is not reached.
bool ClipboardLine::handleEscape() {
    return visibleLine() != ClipboardOffer::Kind::none && dismiss();
}

void ClipboardLine::panelClosed() {
    setLine(ClipboardOffer::Kind::none);
    ++checkGeneration_;
}

void ClipboardLine::check() {
    noticeTask_.cancel();
    setEnabledNotice(false);
    setLine(ClipboardOffer::Kind::none);
    ++checkGeneration_;
    SettingsModel& settings = context_.settings;
    const ClipboardSwitch choice = settings.clipboardSwitch();
    const ClipboardOfferRecord record = settings.clipboardOffer();
    if (context_.showsFirstRunLine()) return;
    switch (choice) {
        case ClipboardSwitch::on:
            detect();
            return;
        case ClipboardSwitch::off:
            return;
        case ClipboardSwitch::unset:
            break;
    }
    if (record.shown >= enableOfferShowings || record.answered) return;
    setLine(ClipboardOffer::Kind::enable);
    const int shown = record.shown + 1;
    // With three showings allowed, a record of 0 becomes 1, while a record of 2 becomes 3 and
    // counts as answered, which ends the offer even without a reply.
    settings.saveClipboardOffer({shown, record.answered || shown >= enableOfferShowings});
}

// Offers the paste once per clipboard change, when the copied text holds an event and nothing
// moved on while it was read.
void ClipboardLine::detect() {
    if (!context_.panelInput.text().isEmpty()) return;
    const qint64 count = reader_->changeCount();
    if (lastChangeCount_ == count) return;
    const qint64 generation = ++checkGeneration_;
    const QPointer<ClipboardLine> self(this);
    checkTask_ = reader_->detectCalendarEvents().then(this, [self, generation, count](bool found) {
        if (!found || !self || self->checkGeneration_ != generation) return;
        if (self->context_.panelHidden()) return;
        if (!self->context_.panelInput.text().isEmpty()) return;
        // The clipboard changed while it was being read.
        if (self->reader_->changeCount() != count) return;
        // Remembered only when the offer is made, so a clipboard whose detection was dropped or
        // found nothing is examined again at a later check.
        self->lastChangeCount_ = count;
        self->setLine(ClipboardOffer::Kind::paste);
    });
}

void ClipboardLine::paste(const QString& via) {
    if (line_ != ClipboardOffer::Kind::paste) return;
    // Taken down before the clipboard is read, so the line goes even when no usable text comes
    // back.
    setLine(ClipboardOffer::Kind::none);
    const std::optional<QString> text = reader_->string();
    const bool usable = text && !text->isEmpty();
    if (usable) {
        context_.panelInput.replaceText(*text);
        context_.panelInput.focusInput();
    }
    if (!context_.journal) return;
    context_.journal(
        {{QStringLiteral("t"), QStringLiteral("clipboard.paste")},
         {QStringLiteral("result"), usable ? QStringLiteral("ok") : QStringLiteral("unavailable")},
         {QStringLiteral("via"), via}});
}

void ClipboardLine::accept() {
    if (line_ != ClipboardOffer::Kind::enable) return;
    SettingsModel& settings = context_.settings;
    settings.setClipboardSuggest(true, QStringLiteral("offerLine"));
    settings.saveClipboardOffer({settings.clipboardOffer().shown, true});
    setLine(ClipboardOffer::Kind::none);
    context_.panelInput.focusInput();
    setEnabledNotice(true);
    const QPointer<ClipboardLine> self(this);
    noticeTask_ = context_.scheduler.after(noticeDuration, [self] {
        if (self) self->setEnabledNotice(false);
    });
}

// Unlike accept(), writes nothing to the switch itself; the answered mark is what keeps check()
// from offering again.
void ClipboardLine::decline() {
    if (line_ != ClipboardOffer::Kind::enable) return;
    context_.settings.saveClipboardOffer({context_.settings.clipboardOffer().shown, true});
    setLine(ClipboardOffer::Kind::none);
    context_.panelInput.focusInput();
}

}  // namespace velmoran

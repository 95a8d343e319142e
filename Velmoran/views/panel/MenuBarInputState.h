// The panel input views' window on the application state: the input row (its field, the
// paste chip and the hot-key hint), the result line with its hide timer, the overlay under
// the row and the clipboard lines. QML hands it the state object (`appState`), which implements
// MenuBarInputHooks; what every input's views share comes from InputViewState over the
// panel's session, the rest is the panel's own.
//
//     MenuBarInputState { id: input; appState: root.appState; tracksResultLine: true }
//     input.edit(text, caret, composing)   // each edit of the field
//     input.overlay                        // Overlay.PreviewCard, Overlay.ClipboardOffer, …
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QRectF>
#include <QString>
#include <memory>

#include "views/input/InputViewState.h"
#include "views/panel/MenuBarInputHooks.h"
#include "views/panel/ResultLineHideTimer.h"

namespace velmoran {

class MenuBarInputState : public InputViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    /// This state runs the result line's hide timer (the result line layer's does).
    Q_PROPERTY(bool tracksResultLine READ tracksResultLine WRITE setTracksResultLine NOTIFY
                   tracksResultLineChanged)
    /// The hot-key hint; empty while it is not shown.
    Q_PROPERTY(QString hotKeyHint READ hotKeyHint NOTIFY hotKeyHintChanged)
    /// What the overlay under the row shows.
    Q_PROPERTY(Overlay overlay READ overlay NOTIFY overlayChanged)

public:
    // What floats under the row, as PreviewOverlayContent; capitalised as QML reads only such
    // names.
    enum class Overlay {
        None,
        FirstRun,
        ClipboardPaste,
        ClipboardOffer,
        ClipboardNotice,
        PreviewOff,
        PreviewCard
    };
    Q_ENUM(Overlay)

    explicit MenuBarInputState(QObject* parent = nullptr);
    ~MenuBarInputState() override;

    [[nodiscard]] bool tracksResultLine() const { return tracksResultLine_; }
    void setTracksResultLine(bool tracks);
    [[nodiscard]] QString hotKeyHint() const;
    [[nodiscard]] Overlay overlay() const;

    // A single click in the field, once the day list and the detail card let it through.
    void fieldTapped() override;

    // ---- the result line ----
    Q_INVOKABLE void reportResultLineFrame(const QRectF& frame);
    Q_INVOKABLE double resultLineTop(double layerHeight, double contentBottom,
                                     double lineHeight) const;

    // ---- the overlay and the clipboard lines ----
    Q_INVOKABLE double searchListMaxHeight(double panelHeight) const;
    // A click on the preview card that no control inside it took.
    Q_INVOKABLE void previewCardTapped();
    Q_INVOKABLE void acceptClipboardPaste();
    Q_INVOKABLE void acceptClipboardOffer();
    Q_INVOKABLE void declineClipboardOffer();

Q_SIGNALS:
    void tracksResultLineChanged();
    void hotKeyHintChanged();
    void overlayChanged();

protected:
    [[nodiscard]] Found find(AppStateObject& app) override;
    void attached() override;
    void viewsChanged() override;
    void resultLineFollowed(bool shown) override;

private:
    [[nodiscard]] MenuBarInputHooks* panelHooks() const { return app() ? panelHooks_ : nullptr; }

    MenuBarInputHooks* panelHooks_ = nullptr;
    bool tracksResultLine_ = false;
    std::unique_ptr<ResultLineHideTimer> hideTimer_;
    // The hint and the overlay as last told, so that a key tells them only when they change.
    QString toldHotKeyHint_;
    Overlay toldOverlay_ = Overlay::None;
};

}  // namespace velmoran

// The panel input views' window on the application state: the input row (its field, the
// paste chip and the hot-key hint), the result line with its hide timer, the overlay under
// the row and the clipboard lines. QML hands it the state object (`app`), which implements
// MenuBarInputHooks; everything shown is read through that, and every action calls it.
//
//     MenuBarInputState { id: input; app: root.state; tracksResultLine: true }
//     input.edit(text, caret, composing)   // each edit of the field
//     input.overlay                        // "previewCard", "clipboardOffer", …
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "views/panel/MenuBarInputHooks.h"
#include "views/panel/ResultLineHideTimer.h"

namespace velmoran {

class MenuBarInputState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The application state; the views' state reads nothing without it.
    Q_PROPERTY(QObject* app READ app WRITE setApp NOTIFY appChanged)
    /// The panel's input session, whose own properties the views bind to.
    Q_PROPERTY(QObject* session READ session NOTIFY appChanged)
    /// This state runs the result line's hide timer (the result line layer's does).
    Q_PROPERTY(bool tracksResultLine READ tracksResultLine WRITE setTracksResultLine NOTIFY
                   tracksResultLineChanged)
    /// The pointer rests on the shown result line.
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY changed)
    /// Waiting pasted lines that are not blank.
    Q_PROPERTY(int pastedCount READ pastedCount NOTIFY changed)
    /// The field's spoken label.
    Q_PROPERTY(QString fieldLabel READ fieldLabel NOTIFY changed)
    /// The hot-key hint; empty while it is not shown.
    Q_PROPERTY(QString hotKeyHint READ hotKeyHint NOTIFY changed)
    /// What the overlay under the row shows: "none", "firstRun", "clipboardPaste",
    /// "clipboardOffer", "clipboardNotice", "previewOff" or "previewCard".
    Q_PROPERTY(QString overlay READ overlay NOTIFY changed)
    /// The shown result line: {head, tail, title, calendarID, note, showsCalendarLink}; empty
    /// while none shows (none is set, or a preview covers it).
    Q_PROPERTY(QVariantMap resultLine READ resultLine NOTIFY changed)
    /// The preview the card shows: {kind, canSave}; empty without one.
    Q_PROPERTY(QVariantMap preview READ preview NOTIFY changed)
    /// Room the preview card needs below its natural height.
    Q_PROPERTY(double previewExtraHeight READ previewExtraHeight NOTIFY changed)

public:
    explicit MenuBarInputState(QObject* parent = nullptr);
    ~MenuBarInputState() override;

    [[nodiscard]] QObject* app() const { return app_; }
    void setApp(QObject* app);
    [[nodiscard]] QObject* session() const;
    [[nodiscard]] bool tracksResultLine() const { return tracksResultLine_; }
    void setTracksResultLine(bool tracks);
    [[nodiscard]] bool hovering() const { return hovering_; }
    void setHovering(bool hovering);
    [[nodiscard]] int pastedCount() const;
    [[nodiscard]] QString fieldLabel() const;
    [[nodiscard]] QString hotKeyHint() const;
    [[nodiscard]] QString overlay() const;
    [[nodiscard]] QVariantMap resultLine() const;
    [[nodiscard]] QVariantMap preview() const;
    [[nodiscard]] double previewExtraHeight() const;

    // ---- the field ----
    Q_INVOKABLE void edit(const QString& text, int caret, bool composing);
    Q_INVOKABLE void moveCaret(int caret);
    // The field's key ("enter", "tab", …): true when the session took it.
    Q_INVOKABLE bool key(const QString& name, bool command);
    // The text to insert in place of a pasted text, or null to paste it as it is.
    Q_INVOKABLE QVariant paste(const QString& text);
    // A single click in the field.
    Q_INVOKABLE void fieldTapped();

    // ---- the result line ----
    Q_INVOKABLE void openResultCalendarApp();
    // The calendar's dot colour in the appearance; undefined without a palette for it.
    Q_INVOKABLE QVariant dotColor(const QString& calendarID, bool dark) const;
    Q_INVOKABLE void reportResultLineFrame(const QRectF& frame);

    // ---- the overlay and the clipboard lines ----
    Q_INVOKABLE double searchListMaxHeight(double panelHeight) const;
    Q_INVOKABLE void openPreviewSettings();
    // The preview card's way to the calendar privacy settings: the panel closes first.
    Q_INVOKABLE void openPrivacySettings();
    // A click on the preview card that no control inside it took.
    Q_INVOKABLE void previewCardTapped();
    Q_INVOKABLE void acceptClipboardPaste();
    Q_INVOKABLE void acceptClipboardOffer();
    Q_INVOKABLE void declineClipboardOffer();

Q_SIGNALS:
    void appChanged();
    void tracksResultLineChanged();
    void changed();

private:
    [[nodiscard]] MenuBarInputHooks* hooks() const;
    void connectApp();
    void refresh();
    void followResultLine();
    [[nodiscard]] bool resultLineShown() const;

    QPointer<QObject> app_;
    MenuBarInputHooks* hooks_ = nullptr;
    bool tracksResultLine_ = false;
    bool hovering_ = false;
    std::unique_ptr<ResultLineHideTimer> hideTimer_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace velmoran

// The views' window on one input session, whichever input it is (the panel's or the floating
// window's): what the field, the paste chip, the result line and the preview read of the
// session, and every call they make on it. A subclass names the session and the interface of
// the application state it comes through, and adds what its own views need.
//
//     class MenuBarInputState : public InputViewState { … find(app) gives panelInput() … };
//     input.edit(text, caret, composing)   // each edit of the field
//     input.resultLine                     // .shown, .head, .tail, …
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "input/InputSession.h"
#include "views/AppViewState.h"
#include "views/input/InputRecords.h"
#include "views/input/InputViewHooks.h"
#include "views/input/PreviewRowsModel.h"

namespace velmoran {

class InputViewState : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A views state of one input is made as that input's own type")
    /// The input session, whose own properties the views bind to; null without a state.
    Q_PROPERTY(velmoran::InputSession* session READ session NOTIFY appChanged)
    /// The pointer rests on the shown result line.
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)
    /// Waiting pasted lines that are not blank.
    Q_PROPERTY(int pastedCount READ pastedCount NOTIFY pastedCountChanged)
    /// The field's spoken label.
    Q_PROPERTY(QString fieldLabel READ fieldLabel NOTIFY fieldLabelChanged)
    /// The shown result line; not shown while none is set, or a preview covers it.
    Q_PROPERTY(velmoran::ShownResultLine resultLine READ resultLine NOTIFY resultLineChanged)
    /// The preview shown under the input; not shown without one.
    Q_PROPERTY(velmoran::ShownPreview preview READ preview NOTIFY previewChanged)
    /// The add preview's rows, each kind kept in its place as the reading changes.
    Q_PROPERTY(velmoran::PreviewRowsModel* previewRows READ previewRows CONSTANT)
    /// The open row's inline editor; its `editor` is empty while none shows.
    Q_PROPERTY(velmoran::ShownRowEdit rowEdit READ rowEdit NOTIFY rowEditChanged)

public:
    explicit InputViewState(QObject* parent = nullptr);
    ~InputViewState() override;

    [[nodiscard]] InputSession* session() const { return input(); }
    [[nodiscard]] bool hovering() const { return hovering_; }
    void setHovering(bool hovering);
    // What the views were last told; each is read again after every change of the session.
    [[nodiscard]] int pastedCount() const { return shown_.pastedCount; }
    [[nodiscard]] QString fieldLabel() const { return shown_.fieldLabel; }
    [[nodiscard]] ShownResultLine resultLine() const { return shown_.resultLine; }
    [[nodiscard]] ShownPreview preview() const { return shown_.preview; }
    [[nodiscard]] ShownRowEdit rowEdit() const { return shown_.rowEdit; }
    [[nodiscard]] PreviewRowsModel* previewRows() { return &previewRows_; }
    // The views' timers; none without an application state.
    [[nodiscard]] Scheduler* viewScheduler() const;

    // ---- the field ----
    Q_INVOKABLE void edit(const QString& text, int caret, bool composing);
    Q_INVOKABLE void moveCaret(int caret);
    // The field's key ("enter", "tab", …): true when the session took it.
    Q_INVOKABLE bool key(const QString& name, bool command);
    // The text to insert in place of a pasted text, or null to paste it as it is.
    Q_INVOKABLE QVariant paste(const QString& text);
    // A single click in the field: an open row editor closes and a hidden preview shows.
    Q_INVOKABLE virtual void fieldTapped();
    // Shift+Tab brought the keyboard into the field from the control after it.
    Q_INVOKABLE void focusedFromBehind();

    // ---- the result line and the preview ----
    Q_INVOKABLE void openResultCalendarApp();
    // The calendar's dot colour in the appearance; undefined without a palette for it.
    Q_INVOKABLE QVariant dotColor(const QString& calendarID, bool dark) const;
    // A click on a preview row's value: the open row is committed and this one opens. `kind`
    // is a row kind's raw name.
    Q_INVOKABLE void openRow(const QString& kind);
    // A click on a row's value, `x` points into its text when `onText`: on a time value of
    // two times, the time row opens at the piece under the pointer.
    Q_INVOKABLE void openRowAt(const QString& kind, const QString& value, double x, bool onText);
    // A click on a calendar of the open calendar row's list picks it.
    Q_INVOKABLE void pickCalendar(const QString& calendarID);
    // The save key: what Return in the field does.
    Q_INVOKABLE void submit();
    // Asks assistive technology to speak a shown result line, at high priority.
    Q_INVOKABLE void announceResultLine(const QString& text);
    // ---- the open row's editor ----
    // Each edit of the row's text.
    Q_INVOKABLE void editRowText(const QString& text);
    // A click on a time piece: digits typed into the open piece apply first.
    Q_INVOKABLE void selectTimePiece(const QString& part, const QString& piece);
    Q_INVOKABLE void insertTimePieceText(const QString& text);
    Q_INVOKABLE void stepTimePiece(int steps);
    // A key of the open piece ("left", "tab", …); the pieces always take it.
    Q_INVOKABLE bool timePieceKey(const QString& name);

    // The previews-off line's way to the settings.
    Q_INVOKABLE void openPreviewSettings();
    // The preview's way to the calendar privacy settings: the input's window closes first.
    Q_INVOKABLE void openPrivacySettings();

Q_SIGNALS:
    void hoveringChanged();
    void pastedCountChanged();
    void fieldLabelChanged();
    void resultLineChanged();
    void previewChanged();
    void rowEditChanged();

protected Q_SLOTS:
    // Something the views read changed: each property that reads it says so, then the result
    // line is followed. A subclass adds its own properties' signals. The hover is not among
    // them, so that a line that shows under the pointer does not read itself again.
    virtual void viewsChanged();

protected:
    // What a subclass finds in the application state: the interface its views reach it
    // through and their session; both null when `app` hands none.
    struct Found {
        InputViewHooks* hooks = nullptr;
        InputSession* session = nullptr;
    };
    [[nodiscard]] virtual Found find(AppStateObject& app) = 0;
    // After the session's signals were connected (also without an application state): the
    // subclass connects its own through `keep`.
    virtual void attached() {}
    // After every change: whether the result line shows.
    virtual void resultLineFollowed(bool /*shown*/) {}

    [[nodiscard]] InputViewHooks* hooks() const { return app() ? found_.hooks : nullptr; }
    [[nodiscard]] InputSession* input() const { return app() ? found_.session : nullptr; }
    [[nodiscard]] bool resultLineShown() const;

private Q_SLOTS:
    // The open row's editor changed: its property is read again, and told when it differs.
    void followRowEdit();

private:
    void attach(AppStateObject* app) override;
    void follow() override;
    void refresh() override { viewsChanged(); }
    [[nodiscard]] int readPastedCount() const;
    [[nodiscard]] ShownResultLine readResultLine() const;
    [[nodiscard]] ShownPreview readPreview() const;
    [[nodiscard]] ShownRowEdit readRowEdit() const;
    void followResultLine();
    // The card's rows follow the visible preview and the session's motions.
    void followRows();

    Found found_;
    bool hovering_ = false;
    PreviewRowsModel previewRows_;
    struct Shown {
        int pastedCount = 0;
        QString fieldLabel;
        ShownResultLine resultLine;
        ShownPreview preview;
        ShownRowEdit rowEdit;
    } shown_;
};

}  // namespace velmoran

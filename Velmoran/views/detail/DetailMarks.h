// The marks that event blocks of the month and week grids carry for the event whose detail
// card is open: the ring and the selected trait, the frame the card is anchored to, and the
// screen reader's focus back on the block when its card is closed by the user. One DetailMarks
// per engine follows the detail model; each block's DetailMark registers under its event, so
// a card opening or closing touches only the blocks of its own event, however many there are.
//
//     DetailMarks.appState = appState        // once per engine, by the app before any view
//     DetailMark { eventID: "standup" }      // on a block: `marked` while its card is open
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include "views/AppViewState.h"

namespace velmoran {

class DetailMark;
class DetailViewHooks;

class DetailMarks : public AppViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DetailMarks(QObject* parent = nullptr);
    ~DetailMarks() override;

    // The engine's marks, for a block made by it; none outside an engine.
    [[nodiscard]] static DetailMarks* of(const QObject* block);

    void add(DetailMark* mark);
    void remove(DetailMark* mark);
    [[nodiscard]] bool isMarked(const QString& eventID) const;
    // The block's frame for the open card of `eventID`, which follows it.
    void updateAnchor(const QString& eventID, const QRectF& frame);

Q_SIGNALS:
    // A block took the screen reader's focus back; the accessibility event follows.
    void focusReturned(QObject* block);

private:
    void attach(AppStateObject* app) override;
    void follow() override;
    // Marks the blocks of the open card's event, and no others.
    void refresh() override;
    void returnFocus();
    void setMarkedOf(const QString& eventID, bool marked);

    DetailViewHooks* hooks_ = nullptr;
    QMultiHash<QString, DetailMark*> marks_;
    QString marked_;
};

class DetailMark : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The occurrence id of the block's event.
    Q_PROPERTY(QString eventID READ eventID WRITE setEventID NOTIFY eventIDChanged)
    /// The block's event has the open card.
    Q_PROPERTY(bool marked READ marked NOTIFY markedChanged)
    /// The block takes the screen reader's focus when its event's card is closed by the user.
    Q_PROPERTY(bool returnsFocus READ returnsFocus WRITE setReturnsFocus NOTIFY returnsFocusChanged)

public:
    explicit DetailMark(QQuickItem* parent = nullptr);
    ~DetailMark() override;

    [[nodiscard]] QString eventID() const { return eventID_; }
    void setEventID(const QString& id);
    [[nodiscard]] bool marked() const { return marked_; }
    void setMarked(bool marked);
    [[nodiscard]] bool returnsFocus() const { return returnsFocus_; }
    void setReturnsFocus(bool on);
    // The block's frame in the panel's content, while marked.
    Q_INVOKABLE void reportFrame(const QRectF& frame);
    // Moves the screen reader to the block.
    void takeFocus();

Q_SIGNALS:
    void eventIDChanged();
    void markedChanged();
    void returnsFocusChanged();

protected:
    void componentComplete() override;

private:
    void join();
    void leave();

    QPointer<DetailMarks> marks_;
    QString eventID_;
    bool marked_ = false;
    bool returnsFocus_ = false;
};

}  // namespace velmoran

// The time picker a floating layer draws for an active time piece: found once it stands beside
// the piece, and the checks that it is drawn over the piece's scrolling body, not inside it.
#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>

#include "QmlTestView.h"
#include "SpinUntil.h"
#include "detail/DetailModel.h"

namespace velmoran::testsupport {

// Whether `picker` stands 4 points under `piece` or 4 points over it, left edges lined up.
inline bool besidePiece(QQuickItem* picker, QQuickItem* piece) {
    const QRectF at = picker->mapRectToScene(picker->boundingRect());
    const QRectF beside = piece->mapRectToScene(piece->boundingRect());
    return at.left() == beside.left() &&
           (at.top() == beside.bottom() + 4 || at.bottom() == beside.top() - 4);
}

// The picker, once the frame's layout has put it beside `piece`; null when none comes.
inline QQuickItem* floatingPicker(QmlTestView& qml, QQuickItem* piece) {
    QQuickItem* picker = nullptr;
    spinUntil([&] {
        picker = qml.find(QStringLiteral("time-picker"));
        return picker && besidePiece(picker, piece);
    });
    return picker && besidePiece(picker, piece) ? picker : nullptr;
}

// The open card's start hour put in edit, and the picker beside it; null when none comes.
inline QQuickItem* startHourPicker(QmlTestView& qml, DetailModel& detail) {
    detail.focusEditField(DetailRow::time, DetailTimePart::start, TimePiece::hour);
    QQuickItem* hour = nullptr;
    spinUntil([&] {
        hour = qml.find(QStringLiteral("detail-edit-time-start-hour"));
        return hour != nullptr;
    });
    return hour ? floatingPicker(qml, hour) : nullptr;
}

// Checks that no item holding `picker` clips it, that `body` is not one of them, and that the
// picker reaches past the body's visible area.
inline void expectDrawnOverBody(QQuickItem* picker, QQuickItem* body) {
    for (QQuickItem* holder = picker; holder; holder = holder->parentItem()) {
        EXPECT_NE(holder, body) << "drawn inside the body";
        EXPECT_FALSE(holder->clip()) << "cut by " << holder->objectName().toStdString();
    }
    const QRectF shown = body->mapRectToScene(body->boundingRect());
    EXPECT_FALSE(shown.contains(picker->mapRectToScene(picker->boundingRect())))
        << "the picker fits in the body: nothing shows it is not cut";
}

}  // namespace velmoran::testsupport

/*
 * Keeps a registry from event id to the marks on its blocks and passes the detail model's changes
 * to the marks concerned. A mark joins once its QML component is complete, leaves when it is
 * destroyed, and does both when its id changes. A card change moves the marked state from the old
 * id's marks to the new one's. In the other direction, a marked block reports its frame, which
 * goes on to the detail model.
 */
#include "views/detail/DetailMarks.h"

#include <QAccessible>
#include <QQmlEngine>
#include <utility>

#include "detail/DetailModel.h"
#include "views/detail/DetailViewHooks.h"

namespace velmoran {

DetailMarks::DetailMarks(QObject* parent) : AppViewState(parent) {}

DetailMarks::~DetailMarks() = default;

void DetailMarks::attach(AppStateObject* app) { hooks_ = app ? app->viewHooks().detail : nullptr; }

DetailMarks* DetailMarks::of(const QObject* block) {
    QQmlEngine* engine = qmlEngine(block);
    if (!engine) return nullptr;
    // The type id is looked up once and reused; a negative one means the type is not registered.
    static const int type = qmlTypeId("Velmoran.Views", 1, 0, "DetailMarks");
    return type < 0 ? nullptr : engine->singletonInstance<DetailMarks*>(type);
}

void DetailMarks::follow() {
    if (!app() || !hooks_) return;
    DetailModel* detail = &hooks_->detail();
    keep(connect(detail, &DetailModel::cardChanged, this, &DetailMarks::refresh));
    keep(connect(detail, &DetailModel::returnFocusTokenChanged, this, &DetailMarks::returnFocus));
}

void DetailMarks::refresh() {
    // Without an app or hooks the id is empty, which unmarks the previous blocks and marks none.
    const QString id =
        app() && hooks_ ? hooks_->detail().anchorEventID().value_or(QString()) : QString();
    if (id == marked_) return;
    // marked_ changes before any mark is told, so isMarked already gives the new answer inside
    // markedChanged handlers.
    const QString before = std::exchange(marked_, id);
    setMarkedOf(before, false);
    setMarkedOf(marked_, true);
}

void DetailMarks::setMarkedOf(const QString& eventID, bool marked) {
    if (eventID.isEmpty()) return;
    // values() returns a separate list, so a mark joining or leaving during the loop does not
    // alter what is walked.
    const QList<DetailMark*> blocks = marks_.values(eventID);
    for (DetailMark* mark : blocks) mark->setMarked(marked);
}

// Only blocks on screen when the card closes take the focus.
void DetailMarks::returnFocus() {
    if (!app() || !hooks_) return;
    const std::optional<QString>& id = hooks_->detail().returnFocusEventID();
    if (!id) return;
    const QList<DetailMark*> blocks = marks_.values(*id);
    // The block's visibility, not the mark's: a mark that draws nothing may stay out of the
    // scene graph.
    for (DetailMark* mark : blocks)
        if (mark->returnsFocus() && mark->parentItem() && mark->parentItem()->isVisible()) {
            Q_EMIT focusReturned(mark->parentItem());
            mark->takeFocus();
        }
}

void DetailMarks::add(DetailMark* mark) {
    marks_.insert(mark->eventID(), mark);
    // A block created while its event's card is open is marked at once, without waiting for the
    // next card change.
    mark->setMarked(isMarked(mark->eventID()));
}

void DetailMarks::remove(DetailMark* mark) { marks_.remove(mark->eventID(), mark); }

bool DetailMarks::isMarked(const QString& eventID) const {
    // The empty check keeps an empty id from matching when no card is open.
    return !marked_.isEmpty() && eventID == marked_;
}

void DetailMarks::updateAnchor(const QString& eventID, const QRectF& frame) {
    if (app() && hooks_) hooks_->detail().updateAnchor(eventID, frame);
}

// ---- the block's hook ----

DetailMark::DetailMark(QQuickItem* parent) : QQuickItem(parent) {}

// The registry holds plain pointers, so a mark has to take itself out before it goes.
DetailMark::~DetailMark() { leave(); }

void DetailMark::componentComplete() {
    QQuickItem::componentComplete();
    // Joining waits until here because eventID has its initial QML value only once the component
    // is complete.
    join();
}

void DetailMark::join() {
    if (!marks_) marks_ = DetailMarks::of(this);
    if (marks_ && !eventID_.isEmpty()) marks_->add(this);
}

void DetailMark::leave() {
    // marks_ is a QPointer and turns null if the singleton goes first, so there is then nothing to
    // leave.
    if (marks_ && !eventID_.isEmpty()) marks_->remove(this);
}

void DetailMark::setEventID(const QString& id) {
    if (id == eventID_) return;
    const bool complete = isComponentComplete();
    // Must come before the assignment: remove() finds the entry by the mark's current id, and a
    // changed id would leave the old entry behind.
    if (complete) leave();
    eventID_ = id;
    if (complete) join();
    Q_EMIT eventIDChanged();
}

void DetailMark::setMarked(bool marked) {
    if (marked == marked_) return;
    marked_ = marked;
    Q_EMIT markedChanged();
}

void DetailMark::setReturnsFocus(bool on) {
    if (on == returnsFocus_) return;
    returnsFocus_ = on;
    Q_EMIT returnsFocusChanged();
}

void DetailMark::reportFrame(const QRectF& frame) {
    // QRectF::isValid needs a positive width and height, so a block not yet laid out does not move
    // the anchor.
    if (marked_ && marks_ && frame.isValid()) marks_->updateAnchor(eventID_, frame);
}

void DetailMark::takeFocus() {
    QObject* block = parentItem();
    if (!block) return;
    // The event names the parent item, since the block is what the screen reader should land on,
    // not the mark.
    QAccessibleEvent event(block, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

}  // namespace velmoran

// The detail card's writes: saving its draft (after the questions a save may ask), the
// answers to those questions that write, deleting the open event, and showing each result on
// the card. A result comes back from the store's thread on the main thread; one for a card
// that moved on meanwhile (closed, another event opened) leaves the card alone and only
// answers the caller. What it needs of the card model comes in its Context.
//
//     DetailWrites writes({.store = store, .card = …, .setCard = …, .generation = …,
//                          .closeCard = …, .now = …});
//     writes.save(std::nullopt, false);   // QFuture<bool>: asks first, or writes and settles
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "calendar/EventDetail.h"
#include "calendar/MoveEventRequest.h"
#include "calendar/UpdateEventRequest.h"
#include "calendar/WriteResult.h"
#include "detail/DetailModel.h"

namespace velmoran {

class CalendarStore;

class DetailWrites final : public QObject {
    Q_OBJECT

public:
    using Card = DetailModel::Card;
    using Banner = DetailModel::Banner;
    using Confirm = DetailModel::Confirm;
    using CloseReason = DetailModel::CloseReason;

    // What the writes read and change of the card model. The store outlives the writes; the
    // card, its setter, the generation, the close and `now` are always given, any other
    // function may be absent and is then skipped.
    struct Context {
        CalendarStore& store;
        // The open card, read afresh each time, and its replacement.
        std::function<const std::optional<Card>&()> card;
        std::function<void(const std::optional<Card>&)> setCard;
        // Raised by every open and close of a card: a result begun under an older one is
        // stale.
        std::function<qint64()> generation;
        // Closes the open card, as the model does for `reason`.
        std::function<void(CloseReason reason)> closeCard;
        // The calendar and "now" for requests and redrawn drafts.
        std::function<DetailModel::Context()> now;
        // Takes what is typed in the focused field into the draft before it is written.
        std::function<void()> readTypedTexts = {};
        // A saved banner was just shown; it goes after a while.
        std::function<void()> savedBannerShown = {};
        std::function<void(const QString&)> announce = {};
        // The outcomes the rest of the application follows.
        std::function<void()> saved = {};  // the store holds something new; reload
        std::function<void(const CalendarEvent&, const QString& message)> deleted = {};
        std::function<void(const WriteResult&, const QString& title)> deleteFailed = {};
        std::function<void(const QDateTime& start)> removedClose = {};
    };

    explicit DetailWrites(Context context, QObject* parent = nullptr);
    ~DetailWrites() override;

    // The question before a write to a series: "'<title>' 일정을 고쳐요." and, with attendees,
    // that they may be told.
    [[nodiscard]] static QString recurringEditConfirmText(const QString& title, bool hasAttendees);

    // Writes the draft of the open card for `span` of a series, once the questions are
    // answered (`confirmed`: the attendees may be told). False at once when nothing was
    // written: no draft, a question showing or asked now, an unreadable field.
    QFuture<bool> save(std::optional<MoveSpan> span, bool confirmed);
    // The write an accepted answer to `confirm` leads to, `leave` running after a saved
    // "save" to the discard question. True at once for "discard"; false for an answer that
    // writes nothing.
    QFuture<bool> runAnswer(Confirm confirm, const QString& answer, std::function<void()> leave);
    // Deletes the open event, or it and the following ones of its series.
    QFuture<bool> deleteEvent(bool future);
    // The event as written, read again; for a write that changed whether it repeats, or split
    // its series, found among the events around its new start. None when it can't be found.
    QFuture<std::optional<EventDetail>> refindAfterSave(const UpdateEventRequest& request,
                                                        const CalendarEvent& event);
    // Closes the card of an event the store no longer has, and says so.
    void closeRemovedElsewhere(const QDateTime& start);

private:
    struct SaveWrite;
    struct DeleteWrite;
    [[nodiscard]] const std::optional<Card>& current() const { return context_.card(); }
    [[nodiscard]] bool isStale(qint64 generation, const QString& eventID) const;
    void reportSaved() const;
    // ---- saving, in steps ----
    [[nodiscard]] bool refuseBeforeSave();
    [[nodiscard]] std::optional<UpdateEventRequest> askBeforeSave(std::optional<MoveSpan> span,
                                                                  bool confirmed);
    QFuture<bool> writeDraft(UpdateEventRequest request);
    void settle(const std::shared_ptr<const SaveWrite>& write, const WriteResult& result);
    void showRefound(const SaveWrite& write, bool saved, std::optional<EventDetail> detail);
    void keepEditAfterWrite(Card& shown, const DetailDraft& written,
                            std::optional<Banner> banner) const;
    void showRemovedElsewhere(const SaveWrite& write);
    void showChangedElsewhere(const SaveWrite& write, std::optional<EventDetail> detail);
    // ---- deleting ----
    void settleDelete(const std::shared_ptr<const DeleteWrite>& write, const WriteResult& result);
    void showDeleteChangedElsewhere(const DeleteWrite& write, std::optional<EventDetail> detail);

    Context context_;
};

}  // namespace velmoran

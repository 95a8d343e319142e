// The floating input card's rules, apart from its drawing: the height it reports to its
// window, where the hashtag completion list sits, and the close two seconds after a save.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

#include "foundation/Scheduler.h"

namespace velmoran {

// The input row (58) and the card's 1-pt padding above and below.
inline constexpr qreal spotlightInputRowCardHeight = 60;
// Extra preview height that the card's lower part holds without room below it.
inline constexpr qreal spotlightExtraHeightAbsorbed = 66;
// The field's text starts this far from the card's left edge: padding 1, row padding 18,
// icon 20, spacing 12.
inline constexpr qreal spotlightTextInset = 51;
inline constexpr qreal spotlightCompletionMaxX = 398;
inline constexpr qreal spotlightCompletionY = 51;

// Room below the card for a preview part that spills past its bottom (the calendar choices,
// the time-piece picker): the extra height beyond what the card absorbs; 0 without one.
qreal spotlightCardOverflow(qreal previewExtraHeight);
// The card's height: the lower section's natural height, the input row and the overflow.
qreal spotlightCardHeight(qreal previewHeight, qreal previewExtraHeight);
// The completion list's x from the card's left edge, for the width of the text before "#".
qreal spotlightCompletionX(qreal textWidthBeforeHash);

// Closes the window with "saved" once a saved-event line has shown for 2 s, later while the
// pointer rests on it (checked every 0.2 s); a new line restarts the wait, and a line that
// leaves ends it.
class SpotlightAutoClose : public QObject {
    Q_OBJECT
    /// The session's result token: raised with every new saved-event line.
    Q_PROPERTY(int resultToken READ resultToken WRITE setResultToken NOTIFY resultTokenChanged)
    /// A saved-event line shows.
    Q_PROPERTY(bool lineShown READ lineShown WRITE setLineShown NOTIFY lineShownChanged)
    /// The pointer is over the line.
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)

public:
    static constexpr std::chrono::milliseconds firstWait{2000};
    static constexpr std::chrono::milliseconds hoverCheck{200};

    // `requestClose` is the application state's close request for the floating window; none
    // makes the close do nothing.
    SpotlightAutoClose(Scheduler& scheduler, std::function<void(const QString&)> requestClose,
                       QObject* parent = nullptr);

    [[nodiscard]] int resultToken() const { return token_; }
    [[nodiscard]] bool lineShown() const { return lineShown_; }
    [[nodiscard]] bool hovering() const { return hovering_; }
    void setResultToken(int token);
    void setLineShown(bool shown);
    void setHovering(bool hovering);
    [[nodiscard]] bool isWaiting() const { return wait_.isPending(); }

Q_SIGNALS:
    void resultTokenChanged();
    void lineShownChanged();
    void hoveringChanged();

private:
    void restart();
    void check(int token);

    Scheduler& scheduler_;
    std::function<void(const QString&)> requestClose_;
    int token_ = 0;
    bool lineShown_ = false;
    bool hovering_ = false;
    ScheduledAction wait_;
};

}  // namespace velmoran

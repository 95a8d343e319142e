/*
 * Hands each call from QML on to a plain function and keeps no state between calls. The work is
 * done by the card's view rules, except for the recurring confirmation text, which comes from
 * DetailModel.
 */
#include "views/detail/DetailRules.h"

#include "views/detail/DetailViewRules.h"

namespace velmoran {

// The two flags change places on the way: detailCardHint takes hasChanges first. Both are bool, so
// a mix-up would still compile.
QString DetailRules::hint(bool inSearch, bool hasChanges) const {
    return detailCardHint(hasChanges, inSearch);
}

QRectF DetailRules::layerFrame(const QVariant& anchor, const QSizeF& size,
                               const QRectF& container) const {
    // An undefined anchor from QML does not convert to a rect and becomes nullopt, which
    // detailLayerFrame replaces with its own starting point.
    const std::optional<QRectF> at =
        anchor.canConvert<QRectF>() ? std::optional(anchor.toRectF()) : std::nullopt;
    return detailLayerFrame(at, size, container);
}

QRectF DetailRules::keptFrame(const QRectF& placed, const QSizeF& size,
                              const QRectF& container) const {
    return detailKeptFrame(placed, size, container);
}

double DetailRules::maxHeight(double containerHeight) const {
    return detailMaxHeight(containerHeight);
}

double DetailRules::bodyHeight(double maxHeight, bool inSearch, double header, double footer,
                               double content) const {
    return detailBodyHeight(maxHeight, inSearch, header, footer, content);
}

bool DetailRules::timePanelAbove(double timeRowBottom, double bottomLimit, double topRoom) const {
    // The namespace is spelled out because the method hides the free function of the same name;
    // without it the method would call itself endlessly.
    return velmoran::timePanelAbove(timeRowBottom, bottomLimit, topRoom);
}

double DetailRules::editBoxSlot(double height) const { return velmoran::editBoxSlot(height); }

double DetailRules::labelWidth(bool inSearch) const { return detailLabelWidth(inSearch); }

QString DetailRules::attendeeBody(const QString& title) const {
    return detailAttendeeConfirmBody(title);
}

QString DetailRules::recurringBody(const QString& title, bool withAttendees) const {
    return DetailModel::recurringEditConfirmText(title, withAttendees);
}

QString DetailRules::futureLabel(bool firstOccurrence) const {
    return detailFutureLabel(firstOccurrence);
}

}  // namespace velmoran

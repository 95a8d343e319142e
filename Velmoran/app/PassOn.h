// How a source link tells of its models' changes: each of a model's change signals is passed on
// as the link's own.
//
//     passOn<MonthDisplay>(this, &MonthDisplay::displayChanged, &display,
//                          &DisplayState::modeChanged, &DisplayState::monthChanged);
#pragma once

#include <QObject>

namespace velmoran {

// Passes each of `source`'s `notices` on as `target`'s `changed`.
template <typename Target, typename Source, typename... Notices>
void passOn(Target* target, void (Target::*changed)(), Source* source, Notices... notices) {
    (QObject::connect(source, notices, target, changed), ...);
}

}  // namespace velmoran

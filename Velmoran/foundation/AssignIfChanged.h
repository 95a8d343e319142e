// The one compare-then-notify step of every observable model: a field changes, and its
// NOTIFY signal is emitted, only when the new value differs from the current one.
//
//     assignIfChanged(this, previewEnabled_, true, &SettingsModel::previewEnabledChanged);
#pragma once

#include <QObject>
#include <utility>

namespace velmoran {

// True when the value differed: the field now holds it and `notify` was emitted.
template <typename Object, typename Field, typename Value>
bool assignIfChanged(Object* object, Field& field, Value&& value, void (Object::*notify)()) {
    if (field == value) return false;
    field = std::forward<Value>(value);
    Q_EMIT(object->*notify)();
    return true;
}

}  // namespace velmoran

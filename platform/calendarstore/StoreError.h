// The errors of the calendar store layer, and the result of a read that can fail. The app
// keeps the same error when it reports a failed read further up.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include "result/Result.h"

namespace velmoran::platform {

// Errors of the layer. Its own refusals use `storeErrorDomain`; failed system calls use
// `posixErrorDomain` with errno as the code.
inline constexpr QLatin1String storeErrorDomain{"VelmoranCalendarStore"};
inline constexpr QLatin1String posixErrorDomain{"POSIX"};

// Codes of `storeErrorDomain`. The numbers are those of the table the app maps write errors
// by; `changedSinceRead` is this layer's own.
namespace StoreErrorCode {
inline constexpr qint64 eventNotMutable = 0;
inline constexpr qint64 noCalendar = 1;
inline constexpr qint64 calendarReadOnly = 6;
inline constexpr qint64 objectInOtherStore = 11;
inline constexpr qint64 calendarImmutable = 16;
inline constexpr qint64 calendarRefusesEvents = 22;
inline constexpr qint64 notAuthorized = 29;
inline constexpr qint64 changedSinceRead = 1001;  // the file changed after it was read
// An event the layer will not write: an end before its start, or a time outside the years
// 2 to 9998 (an invalid instant included), which leaves room for any zone's offset.
inline constexpr qint64 invalidTimes = 1002;
// A recurrence rule the layer will not write: an interval below 1, a month day outside
// ±1…31, a negative count.
inline constexpr qint64 invalidRule = 1003;
// The text a write would leave is not one the layer can read back (too large, too many
// components); nothing was written.
inline constexpr qint64 unreadableResult = 1004;
// A series the layer will not split at an occurrence: its two parts would not keep the
// occurrences it had (a rule whose days come from the start in a way no rule part writes
// down); nothing was written.
inline constexpr qint64 unsplittableSeries = 1005;
// An item file whose lines the layer cannot match with what it read (it does not start as
// an iCalendar file should, say): an edit could land on a line of another component, so the
// file is shown but not edited.
inline constexpr qint64 unplaceableFile = 1006;
}  // namespace StoreErrorCode

// Why an operation failed: an error domain and a code.
struct StoreError {
    QString domain;
    qint64 code = 0;

    // The domain, a space and the code: "POSIX 13".
    [[nodiscard]] QString text() const { return domain + u' ' + QString::number(code); }
    bool operator==(const StoreError&) const = default;
};

// One of the layer's own refusals (StoreErrorCode).
inline StoreError storeError(qint64 code) { return StoreError{QString(storeErrorDomain), code}; }

// A value read from the store, or why it could not be.
template <typename T>
using StoreResult = Result<T, StoreError>;

}  // namespace velmoran::platform

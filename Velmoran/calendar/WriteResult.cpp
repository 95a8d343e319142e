/*
 * Carries the outcome of a store write as a kind, with an error domain and code that count only
 * for a failure. failed fills in that payload, and logDescription, refusalReason and the
 * comparison look at the kind before they use it.
 */
#include "calendar/WriteResult.h"

#include <utility>

#include "calendarstore/StoreError.h"

namespace velmoran {

WriteResult WriteResult::failed(QString domain, qint64 code) {
    WriteResult result(Kind::failed);
    result.domain_ = std::move(domain);
    result.code_ = code;
    return result;
}

QString WriteResult::logDescription() const {
    switch (kind_) {
        case Kind::saved:
            return QStringLiteral("saved");
        case Kind::notFound:
            return QStringLiteral("notFound");
        case Kind::changedElsewhere:
            return QStringLiteral("changedElsewhere");
        case Kind::readOnly:
            return QStringLiteral("readOnly");
        case Kind::noWritableCalendar:
            return QStringLiteral("noWritableCalendar");
        case Kind::unauthorized:
            return QStringLiteral("unauthorized");
        case Kind::failed:
            break;
    }
    // Both values go in through one call to arg, so a place marker inside the domain text is not
    // replaced by the code.
    return QStringLiteral("failed(%1:%2)").arg(domain_, QString::number(code_));
}

std::optional<QString> WriteResult::refusalReason() const {
    // A code has meaning only within its domain, so the same number from another domain gives no
    // reason.
    if (kind_ != Kind::failed || domain_ != platform::storeErrorDomain) return std::nullopt;
    switch (code_) {
        case platform::StoreErrorCode::unsplittableSeries:
            return QStringLiteral("이 반복은 이 일정부터 나눌 수 없어");
        case platform::StoreErrorCode::unplaceableFile:
            return QStringLiteral("일정 파일의 형식을 정확히 읽을 수 없어");
        default:
            return std::nullopt;
    }
}

bool WriteResult::operator==(const WriteResult& other) const {
    if (kind_ != other.kind_) return false;
    return kind_ != Kind::failed || (domain_ == other.domain_ && code_ == other.code_);
}

}  // namespace velmoran

// The outcome of a write to the calendar store.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace velmoran {

class WriteResult {
public:
    enum class Kind {
        saved,
        notFound,
        changedElsewhere,
        readOnly,
        noWritableCalendar,
        unauthorized,
        failed,  // any other failure, with its error domain and code
    };

    // A case without a payload; use failed() for `failed`.
    WriteResult(Kind kind) : kind_(kind) {}  // NOLINT: implicit, like an enumeration
    static WriteResult failed(QString domain, qint64 code);

    Kind kind() const { return kind_; }
    const QString& domain() const { return domain_; }
    qint64 code() const { return code_; }

    // "saved", "notFound", … and "failed(<domain>:<code>)".
    QString logDescription() const;

    // Why the store refused a write that trying again would not change, as the start of a
    // sentence the caller ends with what was not done: a series it cannot split at the
    // occurrence, a file whose lines it cannot place. None for any other result.
    std::optional<QString> refusalReason() const;

    bool operator==(const WriteResult& other) const;

private:
    Kind kind_;
    QString domain_;
    qint64 code_ = 0;
};

}  // namespace velmoran

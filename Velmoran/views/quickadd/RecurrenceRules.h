// The recurrence views' rules for QML: one singleton over RecurrenceViewRules.h.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "views/quickadd/RecurrenceRecords.h"

namespace velmoran {

class RecurrenceRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The frequency menu's options, each a recurrenceOption.
    Q_PROPERTY(QVariantList choices READ choices CONSTANT)
    /// The unit menu's options.
    Q_PROPERTY(QVariantList units READ units CONSTANT)
    /// The end picker's segments.
    Q_PROPERTY(QVariantList ends READ ends CONSTANT)

public:
    explicit RecurrenceRules(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] QVariantList choices() const;
    [[nodiscard]] QVariantList units() const;
    [[nodiscard]] QVariantList ends() const;

    // A field's ("interval", "until", "count") width, button label and typing label.
    Q_INVOKABLE double fieldWidth(const QString& field) const;
    Q_INVOKABLE QString fieldButtonLabel(const QString& field, const QString& text) const;
    Q_INVOKABLE QString fieldTypingLabel(const QString& field) const;
    // The confirmation's texts for a kind, a RecurrenceKinds.Confirm.
    Q_INVOKABLE velmoran::RecurrenceConfirmTexts confirmTexts(int kind, const QString& title,
                                                              const QString& before,
                                                              const QString& after,
                                                              bool firstOccurrence,
                                                              bool withAttendees) const;
};

}  // namespace velmoran

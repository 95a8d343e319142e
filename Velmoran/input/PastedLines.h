// The further lines of a multi-line paste, held beside the field's first line until an edit
// of that line makes them stale: a few characters changed keep them, the paste undone or most
// of the line replaced drops them. Main thread only.
//
//     lines.paste("회의\n자료", field)  // "회의" goes into the field; {"자료"} is held
//     lines.follow("회의", "회의 준비")  // a small edit: still held
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmoran {

class PastedLines final : public QObject {
    Q_OBJECT
    /// Further lines kept from a multi-line paste, shown as a chip beside the field.
    Q_PROPERTY(QStringList rest READ rest NOTIFY restChanged)

public:
    explicit PastedLines(QObject* parent = nullptr);

    [[nodiscard]] const QStringList& rest() const { return rest_; }
    // The field's line followed by the held lines, as the line is read.
    [[nodiscard]] QString whole(const QString& field) const;

    // Nothing: paste as usual; a text: insert it in place of the pasted text, the further
    // lines being held over the field's `field` text.
    std::optional<QString> paste(const QString& pasted, const QString& field);
    // Holds `lines` pasted over the field's `field` text; the edit the paste makes keeps them.
    void hold(const QStringList& lines, const QString& field);
    // Follows an edit of the field from `before` to `after`: an emptied field drops the lines,
    // the paste's own edit and small edits keep them, anything else drops them.
    void follow(const QString& before, const QString& after);
    // Drops the held lines.
    void drop();

    // Whether the change from `before` to `after` leaves most characters as they were
    // (counted in user-perceived characters).
    [[nodiscard]] static bool isSmallEdit(const QString& before, const QString& after);

Q_SIGNALS:
    void restChanged();

private:
    QStringList rest_;
    std::optional<QString> previousText_;  // the field's text before the paste
    bool pending_ = false;                 // the paste's own edit is still to come
};

}  // namespace velmoran

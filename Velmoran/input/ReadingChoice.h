// What the user chose about how an input's line is read: as a search or as an add (the
// forcing keys), as an untitled add of a free slot picked from a search answer (with that
// answer kept to go back to), or changed by hand through the preview. A text change undoes
// every choice. Main thread only.
#pragma once

#include <QObject>
#include <optional>
#include <utility>

#include "input/ParsedInput.h"
#include "input/SearchRun.h"

namespace velmoran {

class ReadingChoice final : public QObject {
    Q_OBJECT
    /// The user changed the reading through the preview since the last text change.
    Q_PROPERTY(bool userEdited READ userEdited WRITE setUserEdited NOTIFY userEditedChanged)
    /// The input is adding an event in a free slot picked from a search answer.
    Q_PROPERTY(bool isFreeAdd READ isFreeAdd NOTIFY isFreeAddChanged)
    /// The user asked to read the line as a search.
    Q_PROPERTY(bool forcedSearch READ forcedSearch NOTIFY forcedSearchChanged)
    /// The user asked to read the line as an add.
    Q_PROPERTY(bool forcedAdd READ forcedAdd NOTIFY forcedAddChanged)

public:
    // The answer and the reading a free add left, to go back to.
    using Return = std::pair<std::optional<SearchState>, std::optional<ParsedInput>>;

    explicit ReadingChoice(QObject* parent = nullptr);

    [[nodiscard]] bool userEdited() const { return userEdited_; }
    [[nodiscard]] bool isFreeAdd() const { return isFreeAdd_; }
    [[nodiscard]] bool forcedSearch() const { return forcedSearch_; }
    [[nodiscard]] bool forcedAdd() const { return forcedAdd_; }

    void setUserEdited(bool edited);
    // Read as a search (`search`) or as an add; the other forcing ends.
    void force(bool search);
    // A free add starts, keeping `back` to return to.
    void startFreeAdd(Return back);
    // The free add ends; what it kept, if it was running.
    std::optional<Return> endFreeAdd();
    // The text changed: forcing and the free add end (the hand edit is the caller's to end).
    void reset();

Q_SIGNALS:
    void userEditedChanged();
    void isFreeAddChanged();
    void forcedSearchChanged();
    void forcedAddChanged();

private:
    bool userEdited_ = false;
    bool isFreeAdd_ = false;
    bool forcedSearch_ = false;
    bool forcedAdd_ = false;
    std::optional<Return> freeAddReturn_;
};

}  // namespace velmoran

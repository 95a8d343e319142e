/*
 * Stores the user's choices about a reading as flags with change signals. force() always leaves
 * exactly one of its two flags set. startFreeAdd() puts away the state to go back to, endFreeAdd()
 * hands it out once, and reset() throws it away.
 */
#include "input/ReadingChoice.h"

#include "foundation/AssignIfChanged.h"

namespace velmoran {

ReadingChoice::ReadingChoice(QObject* parent) : QObject(parent) {}

void ReadingChoice::setUserEdited(bool edited) {
    assignIfChanged(this, userEdited_, edited, &ReadingChoice::userEditedChanged);
}

void ReadingChoice::force(bool search) {
    assignIfChanged(this, forcedSearch_, search, &ReadingChoice::forcedSearchChanged);
    assignIfChanged(this, forcedAdd_, !search, &ReadingChoice::forcedAddChanged);
}

void ReadingChoice::startFreeAdd(Return back) {
    freeAddReturn_ = std::move(back);
    assignIfChanged(this, isFreeAdd_, true, &ReadingChoice::isFreeAddChanged);
}

std::optional<ReadingChoice::Return> ReadingChoice::endFreeAdd() {
    // Taking the value also empties it, so a second call returns nothing and leaves the flag
    // alone.
    std::optional<Return> back = std::exchange(freeAddReturn_, std::nullopt);
    if (back) assignIfChanged(this, isFreeAdd_, false, &ReadingChoice::isFreeAddChanged);
    return back;
}

void ReadingChoice::reset() {
    assignIfChanged(this, forcedAdd_, false, &ReadingChoice::forcedAddChanged);
    assignIfChanged(this, forcedSearch_, false, &ReadingChoice::forcedSearchChanged);
    assignIfChanged(this, isFreeAdd_, false, &ReadingChoice::isFreeAddChanged);
    freeAddReturn_.reset();
}

}  // namespace velmoran

#include "quickadd/QuickFormState.h"

namespace velmoran {

bool QuickLocks::isEmpty() const { return !title && !days && !clock && !calendarID; }

}  // namespace velmoran

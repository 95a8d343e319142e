#include "haptics/HapticPerformer.h"

namespace velmoran::platform {

void SystemHapticPerformer::perform() {
    // No Linux desktop offers applications a haptic engine; dragTickRequest has nowhere to go.
}

void RecordingHapticPerformer::perform() { requests_.push_back(dragTickRequest); }

}  // namespace velmoran::platform

// Haptic ticks of the pointing device. A drag asks for one light tick, the alignment pattern,
// timed to land with the next drawn frame. Linux desktops give applications no haptic engine,
// so the system performer plays nothing; the recording performer keeps every request, in
// order, so that tests can read the sequence.
//
//     auto performer = std::make_shared<RecordingHapticPerformer>();
//     performer->perform();
//     performer->requests();  // {{HapticPattern::alignment, HapticPerformanceTime::drawCompleted}}
#pragma once

#include <vector>

namespace velmoran::platform {

// How the tick feels: the light bump of something snapping into place.
enum class HapticPattern { alignment };

// When the tick is played: once the next frame has been drawn, so that it meets what is seen.
enum class HapticPerformanceTime { drawCompleted };

struct HapticRequest {
    HapticPattern pattern = HapticPattern::alignment;
    HapticPerformanceTime time = HapticPerformanceTime::drawCompleted;

    friend bool operator==(const HapticRequest&, const HapticRequest&) = default;
};

// The one request a drag tick makes.
inline constexpr HapticRequest dragTickRequest{HapticPattern::alignment,
                                               HapticPerformanceTime::drawCompleted};

// Performs one drag tick now.
class HapticPerforming {
public:
    virtual ~HapticPerforming() = default;
    virtual void perform() = 0;
};

// The desktop's own performer: with no haptic engine on Linux, the request goes nowhere.
class SystemHapticPerformer final : public HapticPerforming {
public:
    void perform() override;
};

// Keeps each requested tick instead of playing it.
class RecordingHapticPerformer final : public HapticPerforming {
public:
    void perform() override;

    [[nodiscard]] const std::vector<HapticRequest>& requests() const { return requests_; }
    [[nodiscard]] int ticks() const { return static_cast<int>(requests_.size()); }

private:
    std::vector<HapticRequest> requests_;
};

}  // namespace velmoran::platform

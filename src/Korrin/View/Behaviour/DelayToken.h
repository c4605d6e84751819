#pragma once

#include <limits>

#include "Engine/Time/Time.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace View {
inline namespace Behaviour {

/// The budget of a show or hide that is spread over frames. The default one never runs out.
class DelayToken final : public Object {
public:
    DelayToken() : DelayToken(std::numeric_limits<int>::max(), std::numeric_limits<float>::max()) {}
    DelayToken(int forcedExecutions, float maxFrameTime)
        : RemainingForcedExecutions(forcedExecutions), MaxFrameTime(maxFrameTime) {}

    bool ShouldExecute() const {
        return RemainingForcedExecutions > 0 || Time::RealtimeSinceStartup() - Time::UnscaledTime() < MaxFrameTime;
    }
    int DecrementForcedExecutions() { return --RemainingForcedExecutions; }

    int RemainingForcedExecutions = 1;  ///< Views that are served whatever the time.
    float MaxFrameTime = 0.01666f;      ///< Seconds into a frame after which the rest wait.
};

}  // namespace Behaviour
}  // namespace View
}  // namespace Korrin

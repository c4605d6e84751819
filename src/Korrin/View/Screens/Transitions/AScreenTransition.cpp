#include "Korrin/View/Screens/Transitions/AScreenTransition.h"

#include <limits>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Korrin/View/Screens/ScreenChangeControllers.h"

namespace Korrin {

REFLECT(AScreenTransition, Asset) {
    FIELD(UseUnscaledDeltaTime);
}

Ref<AScreenChangeController> AScreenTransition::GetCustomController(ScreenManager&) {
    return nullptr;
}

float AScreenTransition::DeltaTime() const {
    return UseUnscaledDeltaTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
}

Task<> AScreenTransition::Play(float duration, Ease ease, std::function<void(float)> apply) {
    const CancellationToken token = _playing.Token();
    // Runs on while the progress has not passed 1: the last frame is the first one past the end.
    for (float progress = 0; progress <= 1;) {
        progress = duration > 0 ? progress + DeltaTime() / duration : std::numeric_limits<float>::infinity();
        apply(EvaluateEase(ease, progress));
        co_await NextFrame(token);
    }
}

}  // namespace Korrin

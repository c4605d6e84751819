/*
 * Holds a window's opening back for some frames, with a way to end the wait early. The frame count
 * and CutDelayShort race to complete one source, and the first result stands.
 */
#include "Korrin/View/Windows/Animation/AWindowAnimationController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"

namespace Korrin {

REFLECT(AWindowAnimationController, Component) {}

Task<bool> AWindowAnimationController::DelayOpening(int frames) {
    // Zero or negative frames mean no delay, so nothing is left to cut short.
    if (frames < 1) return FromResult(true);
    _delay = _delaySource.emplace().GetTask();
    EndDelayAfter(frames, *_delaySource);
    return _delay;
}

Task<> AWindowAnimationController::EndDelayAfter(int frames, CompletionSource<bool> delay) {
    co_await Frames(frames);
    delay.TrySetResult(!IsDestroyed());
}

bool AWindowAnimationController::CutDelayShort() {
    if (!IsDelaying()) return false;
    // The opened look is set before the waiting opening is told false.
    SetToOpenedState();
    return _delaySource->TrySetResult(false);
}

}  // namespace Korrin

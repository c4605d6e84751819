#pragma once

#include "Engine/Tasks/CompletionSource.h"
#include "Korrin/Prelude.h"

namespace Korrin {

enum class WindowAnimationState { Closed, Opening, Opened, Closing };

inline bool IsAnimating(WindowAnimationState state) {
    return state == WindowAnimationState::Opening || state == WindowAnimationState::Closing;
}

/// What a window awaits as it opens and closes. It takes no input meanwhile.
class AWindowAnimationController : public Component {
    REFLECTED(AWindowAnimationController);

public:
    virtual bool IsAnimating() const = 0;
    virtual void SetToOpenedState() = 0;
    virtual void SetToClosedState() = 0;
    virtual Task<bool> AnimateOpen() = 0;
    virtual Task<bool> AnimateClose() = 0;
    /// Ends a running animation at once, and with it the wait for it.
    virtual void FinishAnimation() = 0;

protected:
    /// Holds an opening back for some frames; false when CutDelayShort was called meanwhile.
    Task<bool> DelayOpening(int frames);
    bool IsDelaying() const { return !_delay.IsDone(); }
    /// Jumps to the opened look if an opening is being held back, and answers whether one was.
    bool CutDelayShort();

private:
    Task<> EndDelayAfter(int frames, CompletionSource<bool> delay);

    std::optional<CompletionSource<bool>> _delaySource;
    Task<bool> _delay;
};

}  // namespace Korrin

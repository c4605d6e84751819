#pragma once

#include "Engine/Core/Shared.h"

namespace Engine {

namespace Detail {
struct CancellationState {
    bool Canceled = false;
    Shared<CancellationState> Parents[2];

    bool IsCanceled() const {
        return Canceled || (Parents[0] && Parents[0]->IsCanceled()) || (Parents[1] && Parents[1]->IsCanceled());
    }
};
}  // namespace Detail

/// Tells a task that it is no longer wanted. The default token is never cancelled.
class CancellationToken {
public:
    bool IsCanceled() const { return _state && _state->IsCanceled(); }
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    void ThrowIfCanceled() const;

private:
    friend class CancellationSource;

    Detail::Shared<Detail::CancellationState> _state;
};

/// Cancels the tasks that were given its token. Cancel() runs no code: a waiting task unwinds when the frame next
/// looks at its wait, and never gets past that wait. Dropping the source cancels nothing.
class CancellationSource {
public:
    CancellationSource() = default;
    CancellationSource(CancellationSource&&) = default;
    CancellationSource& operator=(CancellationSource&&) = default;
    /// A source that also counts as cancelled once either token is.
    explicit CancellationSource(CancellationToken first, CancellationToken second = {});

    CancellationToken Token();
    /// The same token without a copy, for a caller that only passes it on in something that runs at once. It is
    /// replaced by Restart.
    const CancellationToken& CurrentToken();
    void Cancel();
    bool IsCanceled() const { return _token.IsCanceled(); }

    /// Cancels the tasks started so far and gives the token for their successors:
    /// `Blink(_blinking.Restart(DestroyToken()));`
    CancellationToken Restart(CancellationToken linked = {});

private:
    CancellationToken _token;
};

}  // namespace Engine

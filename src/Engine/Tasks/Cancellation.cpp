/*
 * Keeps cancellation as a flag in a state that a source shares with its tokens. A linked state
 * asks its parents at each query, so cancelling reaches from parent to child and never back.
 */
#include "Engine/Tasks/Cancellation.h"

#include "Engine/Core/Exception.h"

namespace Engine {

using SharedState = Detail::Shared<Detail::CancellationState>;

void CancellationToken::ThrowIfCanceled() const {
    if (IsCanceled()) throw OperationCanceled();
}

CancellationSource::CancellationSource(CancellationToken first, CancellationToken second) {
    _token._state = SharedState::Make();
    _token._state->Parents[0] = std::move(first._state);
    _token._state->Parents[1] = std::move(second._state);
}

CancellationToken CancellationSource::Token() {
    return CurrentToken();
}

const CancellationToken& CancellationSource::CurrentToken() {
    // A source cancelled before anybody asked has a state already, so its token comes out
    // cancelled.
    if (!_token._state) _token._state = SharedState::Make();
    return _token;
}

void CancellationSource::Cancel() {
    // Most sources are cancelled without anybody having asked for their token; they all share one state.
    static const SharedState unasked = SharedState::Make();
    if (!_token._state) _token._state = unasked;
    _token._state->Canceled = true;
}

CancellationToken CancellationSource::Restart(CancellationToken linked) {
    // Must come before the replacement: earlier tokens keep the old state, and dropping it cancels
    // nothing.
    Cancel();
    *this = CancellationSource(std::move(linked));
    return _token;
}

}  // namespace Engine

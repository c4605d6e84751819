/*
 * Bridges promises to routines: the finally call sets a flag, which a wait polls.
 */
#include "Korrin/Core/Signals/WeakPromise.h"

namespace Korrin::inline Core::inline External::inline promise {

WaitForPromise::WaitForPromise(BasePromise& promise) {
    promise.Finally({this, &WaitForPromise::OnPromise});
}

Wait WaitForPromise::AsWait(CancellationToken token) {
    // The captured Ref keeps the listener alive, since the promise's delegate holds it only
    // weakly.
    return Until([self = Ref<WaitForPromise>(this)] { return !self->KeepWaiting(); }, std::move(token));
}

}  // namespace Korrin::inline Core::inline External::inline promise

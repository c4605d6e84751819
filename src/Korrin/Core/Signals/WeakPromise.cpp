#include "Korrin/Core/Signals/WeakPromise.h"

namespace Korrin {
inline namespace Pomises {

Wait WaitForPromise(Ref<BasePromise> promise, CancellationToken token) {
    return Until([promise] { return promise->Resolved(); }, std::move(token));
}

}  // namespace Pomises
}  // namespace Korrin

#include "Korrin/Core/Signals/WeakPromise.h"

namespace Korrin {

Wait WaitForPromise(Ref<BasePromise> promise, CancellationToken token) {
    return Until([promise] { return promise->Resolved(); }, std::move(token));
}

}  // namespace Korrin

#include "Korrin/Core/Signals/WeakPromise.h"

namespace Korrin {
inline namespace Pomises {

namespace {

/// The finally listener of a wait. The routine holds it while it waits, so a weak promise keeps it just as long.
class PromiseWaiter final : public Object {
public:
    void OnPromise() { _completed = true; }
    bool Completed() const { return _completed; }

private:
    bool _completed = false;
};

}  // namespace

Wait WaitForPromise(Ref<BasePromise> promise, CancellationToken token) {
    const Ref<PromiseWaiter> waiter = New<PromiseWaiter>();
    promise->Finally({waiter, &PromiseWaiter::OnPromise});
    return Until([waiter] { return waiter->Completed(); }, std::move(token));
}

}  // namespace Pomises
}  // namespace Korrin

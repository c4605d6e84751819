#pragma once

#include "Engine/Signals/Promise.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Signals/WeakEvent.h"

namespace Korrin {
inline namespace Pomises {

/// A promise whose listeners follow the rules of a WeakEvent: no lambdas, and the newest is called first.
template <class... Values>
class WeakPromise final : public Promise<Values...> {
protected:
    void Admit(const AnyDelegate& listener) override { AWeakDelegate::Admit(listener); }
    bool CallsNewestFirst() const override { return true; }
};

/// Holds a routine until the promise, weak or not, has been fulfilled or has failed.
Wait WaitForPromise(Ref<BasePromise> promise, CancellationToken token = {});

}  // namespace Pomises
}  // namespace Korrin

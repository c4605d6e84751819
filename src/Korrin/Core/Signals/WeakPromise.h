#pragma once

#include "Engine/Signals/Promise.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Signals/WeakEvent.h"

namespace Korrin::inline Core::inline Pomises {

/// What every weak promise shares: its listeners follow the rules of a WeakEvent (no lambdas, and the newest is
/// called first), and it can be settled and closed step by step.
class WeakBasePromise : public virtual BasePromise {
public:
    using BasePromise::Finally;
    using BasePromise::Fulfill;

    /// The live Then listeners.
    virtual int ListenerCount() const = 0;
    /// The closing step: calls the finally listeners, then lets go of every listener.
    void Finally() { Close(); }

protected:
    void Admit(const AnyDelegate& listener) override { AWeakDelegate::Admit(listener); }
    bool CallsNewestFirst() const override { return true; }
};

/// A library promise with weak listeners; anything that takes a Promise of the same values takes one of these.
template <class... Values>
class WeakPromise final : public Promise<Values...>, public WeakBasePromise {
public:
    using Promise<Values...>::CallListener;
    using WeakBasePromise::Finally;

    int ListenerCount() const override { return Promise<Values...>::ListenerCount(); }

    /// Only the first dispatch fulfils. A second one of a promise without values still closes it, which lets go of
    /// the listeners that were given since it settled.
    void Dispatch(const Values&... values) override {
        if constexpr (sizeof...(Values) == 0) {
            if (this->Settle()) this->CallListener();
            Finally();
        } else {
            Promise<Values...>::Dispatch(values...);
        }
    }
};

}  // namespace Korrin::inline Core::inline Pomises

namespace Korrin::inline Core::inline External::inline promise {

/// Holds a routine until the promise, weak or not, has been fulfilled or has failed:
///
///     co_await New<WaitForPromise>(*promise)->AsWait();
///
/// It is the promise's finally listener, and the routine holds it while it waits, so a weak promise keeps that listener
/// just as long. On a promise that has settled it is complete at once.
class WaitForPromise final : public Object {
public:
    explicit WaitForPromise(BasePromise& promise);

    /// What the routine asks once a frame.
    bool KeepWaiting() const { return !_completed; }
    /// The routine's wait, which keeps this object until it ends.
    Wait AsWait(CancellationToken token = {});
    /// The promise's finally listener.
    void OnPromise() { _completed = true; }

private:
    bool _completed = false;
};

}  // namespace Korrin::inline Core::inline External::inline promise

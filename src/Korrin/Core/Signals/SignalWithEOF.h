#pragma once

#include <tuple>

#include "Korrin/Prelude.h"

namespace Korrin::inline Core::inline Utils {

/// The part of an end-of-frame signal that does not depend on its arguments: it keeps one pass waiting with the root.
class AEndOfFramePass {
public:
    AEndOfFramePass();
    AEndOfFramePass(const AEndOfFramePass&) = delete;

    /// Calls the end-of-frame listeners now.
    virtual void DispatchOnEOF() = 0;

protected:
    ~AEndOfFramePass();

    /// Without a running root the pass runs at once.
    void SchedulePass();

private:
    /// Stands in the root's queue for the signal, which is not an Object and may go before the frame ends.
    class Ticket;

    Ref<Ticket> _ticket;
};

/// A signal with a second kind of listener, which is called once at the end of the frame however often the signal was
/// dispatched, with the arguments of the last dispatch. The arguments are kept until then, so pass objects as handles.
template <class... Args>
class SignalWithEOF : public Signal<Args...>, public AEndOfFramePass {
    static_assert(!(std::is_reference_v<Args> || ...), "A reference could dangle by the end of the frame");

public:
    using Callback = Action<Args...>;

    void AddEOFListener(const Callback& listener) { EOFListener.AddUnique(listener); }
    void RemoveEOFListener(const Callback& listener) { EOFListener.Remove(listener); }
    template <class Receiver, class Function>
    void AddEOFListener(const Receiver& receiver, Function function) {
        AddEOFListener(Callback(receiver, std::move(function)));
    }
    template <class Receiver, class Method, class Class>
    void RemoveEOFListener(const Receiver& receiver, Method Class::* method) {
        RemoveEOFListener(Callback(receiver, method));
    }

    void RemoveAllListeners() override {
        EOFListener.Clear();
        _type1 = {};
        Signal<Args...>::RemoveAllListeners();
    }

    void Dispatch(const Args&... args) override {
        _type1 = {args...};
        ++_dispatches;
        Signal<Args...>::Dispatch(args...);
        SchedulePass();
    }

    /// The kept arguments go back to their defaults once the listeners have returned, unless one of them dispatched
    /// again: that dispatch's pass, a frame later, hears its own arguments. A failing listener leaves them kept.
    void DispatchOnEOF() override {
        const unsigned dispatches = _dispatches;
        std::apply(EOFListener, std::tuple<Args...>(_type1));
        if (_dispatches == dispatches) _type1 = {};
    }

    ListenerList<Args...> EOFListener;

private:
    /// The arguments of the latest dispatch, waiting for the pass.
    std::tuple<Args...> _type1;
    unsigned _dispatches = 0;
};

}  // namespace Korrin::inline Core::inline Utils

namespace Korrin::SignalExtensions {

/// Dispatches an ordinary signal, which `owner` holds, once at the end of the frame.
void DispatchOnEOF(const Object& owner, Signal<>& signal);

}  // namespace Korrin::SignalExtensions

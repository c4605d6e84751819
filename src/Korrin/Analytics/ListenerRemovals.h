#pragma once

#include <functional>
#include <vector>

#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/IEventAggregator.h"

namespace Korrin {

/// The subscriptions that an analytics object makes to the game's events and to other objects' signals, remembered so
/// that all of them are undone together when it goes, in the order they were made.
class ListenerRemovals {
public:
    /// On the root's event aggregator, which is kept: the handler is taken off the one it was put on.
    template <class Receiver, class Event>
    void RegisterEventHandler(Receiver* self, void (Receiver::*handler)(const Event&)) {
        if (!_aggregator) _aggregator = &AGame::GlobalEventAggregator();
        _aggregator->Register(self, handler);
        _removals.push_back([self, handler, aggregator = _aggregator] {
            if (aggregator) aggregator->Unregister(self, handler);
        });
    }
    /// Whatever the signal's number of arguments. The object is named because its signal goes with it: once it has
    /// been freed there is nothing left to undo.
    template <class Receiver, class... Args>
    void RegisterSignalListener(Receiver* self, Object& owner, Signal<Args...>& signal,
                                void (Receiver::*listener)(Args...)) {
        signal.AddListener(self, listener);
        _removals.push_back([self, alive = Weak<Object>(&owner), &signal, listener] {
            if (alive) signal.RemoveListener(self, listener);
        });
    }
    void UndoAll() {
        for (const std::function<void()>& remove : std::exchange(_removals, {})) remove();
    }

private:
    Weak<IGlobalEventAggregator> _aggregator;
    std::vector<std::function<void()>> _removals;
};

}  // namespace Korrin

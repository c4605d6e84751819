#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "Korrin/Core/Events/IEventAggregator.h"

namespace Korrin::inline Core {

/// The aggregator. Handlers may register, unregister and trigger anything while they are being called.
class EventAggregator : public virtual IEventAggregator {
public:
    int GetNumberOfHandlers() const final;
    void Dispose() final;

    /// A handler's failure is logged and ends only its own priority; the first is thrown when the trigger is over.
    bool DelayExceptionsOnTrigger = false;

    /// One registration.
    struct HandlerSettings {
        bool Disposed = false;  ///< Unregistered while its list was walked; it leaves the list when the walk ends.
        bool InvokeOnce = false;
        AnyDelegate Handler;

        /// A handler registered without a function stays: its call fails, as a broken handler's does.
        bool IsLive() const { return !Disposed && (!Handler.IsSet() || Handler); }
    };

protected:
    void AddHandler(size_t type, const AnyDelegate& handler, HandlerPriority priority, bool once) final;
    void RemoveHandler(size_t type, const AnyDelegate& handler) final;
    /// The walk in which every trigger ends.
    void Dispatch(size_t type, const void* event, Invoker invoke) override;
    void Stop(size_t type, bool immediately) final;
    EventPropagation PropagationOf(size_t type) const final;
    const void* EventInstance(size_t type, std::shared_ptr<const void> (*make)()) final;

private:
    using Level = std::vector<HandlerSettings>;

    /// The handlers of one type of event. While it is walked entries are only marked, so that indices stay good.
    struct Channel {
        std::array<Level, 2> Levels;
        EventPropagation State;
        int Triggering = 0;  ///< How many walks of the channel are under way: they nest.

        bool IsTriggering() const { return Triggering > 0; }
        bool HasDeadEntries = false;

        void Walk(Level& level, size_t count, const void* event, Invoker invoke);
        void Sweep();
    };

    Channel* FindChannel(size_t type) const { return type < _channels.size() ? _channels[type].get() : nullptr; }
    void ThrowIfDisposed() const;

    std::vector<std::unique_ptr<Channel>> _channels;
    std::unordered_map<size_t, std::shared_ptr<const void>> _eventInstancePool;
    bool _disposed = false;
};

/// The one that the root makes.
class GlobalEventAggregator final : public EventAggregator, public IGlobalEventAggregator {};

}  // namespace Korrin::inline Core

#include "Korrin/Core/Events/EventAggregator.h"

#include <algorithm>

#include "Engine/Core/ScopeExit.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin::inline Core {

int EventAggregator::GetNumberOfHandlers() const {
    std::ptrdiff_t count = 0;
    for (const auto& channel : _channels) {
        if (!channel) continue;
        for (const Level& level : channel->Levels) count += std::ranges::count_if(level, &HandlerSettings::IsLive);
    }
    return static_cast<int>(count);
}

void EventAggregator::Dispose() {
    _disposed = true;
    for (const auto& channel : _channels) {
        if (!channel) continue;
        for (Level& level : channel->Levels) {
            for (HandlerSettings& entry : level) entry.Disposed = true;
        }
        channel->HasDeadEntries = true;
        channel->Sweep();
    }
    _eventInstancePool.clear();
}

void EventAggregator::AddHandler(size_t type, const AnyDelegate& handler, HandlerPriority priority, bool once) {
    ThrowIfDisposed();
    if (type >= _channels.size()) _channels.resize(type + 1);
    if (!_channels[type]) _channels[type] = std::make_unique<Channel>();
    Channel& channel = *_channels[type];
    Level& level = channel.Levels.at(static_cast<size_t>(priority));
    // Receivers that died without unregistering must not pile up behind an event that is never triggered.
    if (level.size() == level.capacity()) channel.HasDeadEntries = true;
    channel.Sweep();
    level.push_back({.InvokeOnce = once, .Handler = handler});
}

void EventAggregator::RemoveHandler(size_t type, const AnyDelegate& handler) {
    Channel* channel = FindChannel(type);
    if (!channel) return;
    for (Level& level : channel->Levels) {
        const auto found = std::ranges::find_if(
            level, [&](const HandlerSettings& entry) { return !entry.Disposed && entry.Handler == handler; });
        if (found != level.end()) found->Disposed = channel->HasDeadEntries = true;
    }
    channel->Sweep();
}

void EventAggregator::Dispatch(size_t type, const void* event, Invoker invoke) {
    ThrowIfDisposed();
    Channel* channel = FindChannel(type);
    if (!channel) return;

    // A stop belongs to one trigger: neither the next one nor one nested in it hears of it.
    const EventPropagation outer = std::exchange(channel->State, {});
    ++channel->Triggering;
    const ScopeExit leave([&] {
        channel->State = outer;
        --channel->Triggering;
        channel->Sweep();
    });

    std::exception_ptr firstFailure;
    for (Level& level : channel->Levels) {
        if (channel->State.Stopped) break;
        try {
            // A level's walk covers the entries that it holds as it begins: a High handler's Normal registration is
            // called in this trigger, a registration to the level under way from the next one on.
            channel->Walk(level, level.size(), event, invoke);
        } catch (...) {
            if (!DelayExceptionsOnTrigger) throw;
            Debug::LogError("[EventAggregator] Exception caught: " + DescribeException(std::current_exception()));
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

void EventAggregator::Stop(size_t type, bool immediately) {
    ThrowIfDisposed();
    Channel* channel = FindChannel(type);
    if (!channel || !channel->IsTriggering()) return;
    channel->State.Stopped = true;
    channel->State.StoppedImmediately |= immediately;
}

IEventAggregator::EventPropagation EventAggregator::PropagationOf(size_t type) const {
    ThrowIfDisposed();
    const Channel* channel = FindChannel(type);
    return channel ? channel->State : EventPropagation{};
}

const void* EventAggregator::EventInstance(size_t type, std::shared_ptr<const void> (*make)()) {
    ThrowIfDisposed();
    std::shared_ptr<const void>& instance = _eventInstancePool[type];
    if (!instance) instance = make();
    return instance.get();
}

void EventAggregator::ThrowIfDisposed() const {
    if (_disposed) throw Exception("The event aggregator has been disposed");
}

void EventAggregator::Channel::Walk(Level& level, size_t count, const void* event, Invoker invoke) {
    for (size_t i = count; i-- > 0 && !State.StoppedImmediately;) {
        HandlerSettings& entry = level[i];
        const bool live = entry.IsLive();
        // A once-handler is marked before its call, so that a trigger from inside it does not reach it again.
        if (!live || entry.InvokeOnce) entry.Disposed = HasDeadEntries = true;
        if (!live) continue;
        if (!entry.Handler.IsSet()) throw MissingObjectException("An event handler was registered without a function");
        // The copy stays put when the handler makes the list grow.
        invoke(AnyDelegate(entry.Handler), event);
    }
}

void EventAggregator::Channel::Sweep() {
    if (IsTriggering() || !std::exchange(HasDeadEntries, false)) return;
    for (Level& level : Levels) std::erase_if(level, [](const HandlerSettings& entry) { return !entry.IsLive(); });
}

}  // namespace Korrin::inline Core

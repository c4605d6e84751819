#pragma once

#include <memory>
#include <type_traits>

#include "Korrin/Core/Services/IService.h"

namespace Korrin::inline Core {

/// Every High handler of a trigger is called before any Normal one.
enum class HandlerPriority { High, Normal };

namespace Events {
/// A handler of one kind of event record. Two handlers made from the same receiver and method are equal.
template <class Event>
using EventHandler = Action<const Event&>;
}  // namespace Events

/// An event that tells whoever listens to it when it has been dealt with: its OnComplete listeners receive the event
/// itself. The aggregator carries it as any other event.
struct ICallbackEvent {
    ListenerList<const ICallbackEvent&> OnComplete;
};

/// The event that a handler takes: the one that its caller named, or else its only parameter.
template <class Named, class Function>
struct HandledEvent : std::type_identity<Named> {};
template <class Lambda>
struct HandledEvent<void, Lambda> : HandledEvent<void, decltype(&Lambda::operator())> {};
template <class Result, class Class, class Event>
struct HandledEvent<void, Result (Class::*)(Event)> : std::remove_cvref<Event> {};
template <class Result, class Class, class Event>
struct HandledEvent<void, Result (Class::*)(Event) const> : std::remove_cvref<Event> {};

/// Carries events, which are plain structs, between features that do not know each other. An event reaches the handlers
/// of exactly its type, newest first. Receivers are held weakly, and a trigger allocates nothing.
///
///     events.Register(this, &View::OnEnemyDied);             // void OnEnemyDied(const EventEnemyDied&)
///     events.Register<EventEnemyDied>(this, &View::Refresh);  // void Refresh()
///     events.Trigger(EventEnemyDied{enemy});
class IEventAggregator : public virtual Object {
public:
    /// A handler that is registered twice is called twice.
    template <class Event>
    void Register(const Events::EventHandler<Event>& handler, HandlerPriority priority = HandlerPriority::Normal,
                  bool registerOnce = false) {
        AddHandler(TYPE_INDEX<Event>, handler, priority, registerOnce);
    }
    template <class Event = void, class Receiver, class Function>
        requires(!std::is_enum_v<Function>)
    void Register(const Receiver& receiver, Function function, HandlerPriority priority = HandlerPriority::Normal,
                  bool registerOnce = false) {
        using Handled = typename HandledEvent<Event, Function>::type;
        Register<Handled>(Events::EventHandler<Handled>(receiver, std::move(function)), priority, registerOnce);
    }
    /// Called by the first trigger that reaches it, and never again.
    template <class Event>
    void RegisterOnce(const Events::EventHandler<Event>& handler, HandlerPriority priority = HandlerPriority::Normal) {
        Register<Event>(handler, priority, true);
    }
    template <class Event = void, class Receiver, class Function>
        requires(!std::is_enum_v<Function>)
    void RegisterOnce(const Receiver& receiver, Function function, HandlerPriority priority = HandlerPriority::Normal) {
        Register<Event>(receiver, std::move(function), priority, true);
    }

    /// Takes the oldest equal registration from each priority. It is not called again, even by a trigger under way.
    template <class Event>
    void Unregister(const Events::EventHandler<Event>& handler) {
        RemoveHandler(TYPE_INDEX<Event>, handler);
    }
    template <class Event = void, class Receiver, class Method, class Class>
    void Unregister(const Receiver& receiver, Method Class::* method) {
        using Handled = typename HandledEvent<Event, Method Class::*>::type;
        Unregister<Handled>(Events::EventHandler<Handled>(receiver, method));
    }

    /// The failure of a handler reaches the caller.
    template <class Event>
    void Trigger(const Event& evt) {
        Dispatch(TYPE_INDEX<Event>, &evt, [](const AnyDelegate& handler, const void* erased) {
            Events::EventHandler<Event>::Invoke(handler, *static_cast<const Event*>(erased));
        });
    }
    /// Sends the default-made event of the type that the aggregator keeps: every such trigger hands the handlers the
    /// same event.
    template <class Event>
    void Trigger() {
        Trigger(GetEventInstance<Event>());
    }
    /// Sends a derived event to the handlers of its base.
    template <class Base>
    void TriggerAs(const std::type_identity_t<Base>& event) {
        Trigger<Base>(event);
    }

    /// Ends the trigger under way after the handlers of the current priority.
    template <class Event>
    void StopPropagation(const Event&) {
        Stop(TYPE_INDEX<Event>, false);
    }
    /// Ends the trigger under way after the current handler.
    template <class Event>
    void StopPropagationImmediately(const Event&) {
        Stop(TYPE_INDEX<Event>, true);
    }
    template <class Event>
    bool IsStoppedImmediately(const Event&) const {
        return PropagationOf(TYPE_INDEX<Event>).StoppedImmediately;
    }

    virtual int GetNumberOfHandlers() const = 0;
    /// Forgets every handler. From then on Unregister does nothing, and registering and triggering throw.
    virtual void Dispose() = 0;

    /// How far the trigger under way of one type of event has been stopped.
    struct EventPropagation {
        bool Stopped = false;             ///< No further priority is called.
        bool StoppedImmediately = false;  ///< No further handler is called.
    };

protected:
    using Invoker = void (*)(const AnyDelegate& handler, const void* event);

    virtual void AddHandler(size_t type, const AnyDelegate& handler, HandlerPriority priority, bool once) = 0;
    virtual void RemoveHandler(size_t type, const AnyDelegate& handler) = 0;
    virtual void Dispatch(size_t type, const void* event, Invoker invoke) = 0;
    virtual void Stop(size_t type, bool immediately) = 0;
    virtual EventPropagation PropagationOf(size_t type) const = 0;
    /// The kept event of the type, which `make` makes when there is none yet.
    virtual const void* EventInstance(size_t type, std::shared_ptr<const void> (*make)()) = 0;

    template <class Event>
    const Event& GetEventInstance() {
        return *static_cast<const Event*>(
            EventInstance(TYPE_INDEX<Event>, [] { return std::shared_ptr<const void>(std::make_shared<Event>()); }));
    }
};

/// The aggregator that serves the whole game; see AGame::GlobalEventAggregator.
class IGlobalEventAggregator : public virtual IEventAggregator, public virtual IService {};

}  // namespace Korrin::inline Core

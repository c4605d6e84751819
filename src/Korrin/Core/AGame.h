#pragma once

#include <functional>
#include <memory>

#include "Engine/Tasks/CompletionSource.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/Events/IEventAggregator.h"
#include "Korrin/Core/Handlers.h"
#include "Korrin/Core/Services/IService.h"
#include "Korrin/Core/Signals/WeakPromise.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace Korrin {

class EOFCallbacks;
class GameVersion;

/// The root of the running game, and the first object of the first scene: it holds the services and runs the game-wide
/// loop. While there is no root, and once the application quits, the static functions do nothing and find nothing.
class AGame : public Component {
    REFLECTED(AGame);

public:
    /// One entry of the registry.
    struct RegisteredService {
        ServiceKey Key;
        Ref<Object> Service;
    };

    AGame();
    ~AGame() override;

    virtual bool IsFirstOpenInCurrentVersion() = 0;
    virtual bool IsFirstOpen() = 0;
    /// The running application's version: the build's own unless the content names another.
    GameVersion& GetGameVersion();
    void SetGameVersion(Ref<GameVersion> version);
    /// Starts a soft reboot.
    void Reboot();

    /// Logs when there is no root; ask HasInstance first if there may be none.
    static Weak<AGame> Instance();
    static bool HasInstance();
    static bool IsMainThread();
    /// Raised when a root wakes, before it is registered.
    static Signal<>& GameBootingStarted();
    /// Always there, even while quitting; each root brings a new one.
    static IGlobalEventAggregator& GlobalEventAggregator();

    static bool IsLoaded();
    static void SetIsLoaded(bool loaded);
    static Promise<>& WhenLoadedPromise();

    // The registry. The key is exactly T: no base or interface is tried.
    template <class T>
    static void RegisterService(T* service) {
        RegisterService(ServiceKey::Of<T>(), service);
    }
    template <class T>
    static bool UnregisterService(T* service) {
        return UnregisterService(ServiceKey::Of<T>(), service);
    }
    template <class T>
    static Ref<T> UnregisterService() {
        return Cast<T>(UnregisterService(ServiceKey::Of<T>()));
    }
    static void RegisterService(ServiceKey key, Object* service);
    static bool UnregisterService(ServiceKey key, Object* service);
    static Ref<Object> UnregisterService(ServiceKey key);
    /// Destroys the objects of the services that are components, and empties the registry without telling anybody.
    static void ClearAllServices();

    /// An array look-up, cheap enough for every hit. When the service is missing the handle is null and `->` throws.
    template <class T>
    static Weak<T> Service() {
        return static_cast<T*>(FindService(TYPE_INDEX<T>));
    }
    /// The same, where the caller expects that it may be missing.
    template <class T>
    static Weak<T> TryGetService() {
        return Service<T>();
    }
    template <class T, class Subclass>
    static Weak<Subclass> TryGetServiceAndCast() {
        return Cast<Subclass>(Service<T>());
    }
    template <class T>
    static bool IsServiceRegistered() {
        return FindService(TYPE_INDEX<T>) != nullptr;
    }
    template <class T>
    static bool IsServiceRegisteredWith(const T* service) {
        return service && FindService(TYPE_INDEX<T>) == service;
    }
    /// In the order of registration.
    static std::vector<RegisteredService> Services();
    /// The services that are a T, each with its registration type.
    template <class T>
    static std::vector<std::pair<const Type*, Ref<T>>> ServicesOfType() {
        std::vector<std::pair<const Type*, Ref<T>>> found;
        for (const auto& [key, service] : Services()) {
            if (Ref<T> match = Cast<T>(service)) found.emplace_back(key.KeyType, std::move(match));
        }
        return found;
    }

    // Waiting for a service. Each wait ends at once if T is registered, or else inside its next registration.
    template <class T>
    static Ref<Promise<Weak<T>>> WhenService() {
        return ServicePromise<T, Promise<Weak<T>>>(WaitKind::Promise);
    }
    template <class T>
    static Ref<WeakPromise<Weak<T>>> WhenServiceWeak() {
        return ServicePromise<T, WeakPromise<Weak<T>>>(WaitKind::WeakPromise);
    }
    /// Cancelled if the root goes first.
    template <class T>
    static Task<Weak<T>> WaitForService(CancellationToken token = {}) {
        const CompletionSource<Weak<T>> source;
        const auto promise = WhenService<T>();
        promise->Then(promise, [source](const Weak<T>& service) { source.TrySetResult(service); });
        return token.CanBeCanceled() ? WithCancellation(source.GetTask(), token) : source.GetTask();
    }
    /// `AGame::AddOnServiceCallback<ITimerManager>({this, &View::OnTimersReady});`
    template <class T>
    static void AddOnServiceCallback(const Action<Weak<T>>& callback) {
        WhenService<T>()->Then(callback);
    }
    template <class T>
    static void RemoveOnServiceCallback(const Action<Weak<T>>& callback) {
        WhenService<T>()->RemoveListener(callback);
    }
    /// The callback follows the rules of a WeakEvent.
    template <class T>
    static void OnServiceWeak(const Action<Weak<T>>& callback) {
        if (const Weak<T> service = Service<T>()) return callback(service);
        ServiceEvent<T>()->Register(callback);
    }
    template <class T>
    static void CancelOnServiceWeak(const Action<Weak<T>>& callback) {
        if (!Service<T>()) ServiceEvent<T>()->Unregister(callback);
    }

    // Handlers are held weakly and called oldest first; one that is added twice is called twice. A failure is logged.
    static void AddUpdateHandler(IUpdateHandler* handler);
    static void RemoveUpdateHandler(IUpdateHandler* handler);
    static void AddApplicationPauseHandler(IApplicationPauseHandler* handler);
    static void RemoveApplicationPauseHandler(IApplicationPauseHandler* handler);
    static void AddApplicationQuitHandler(IApplicationQuitHandler* handler);
    static void RemoveApplicationQuitHandler(IApplicationQuitHandler* handler);
    static void AddServiceRegistrationHandler(IServiceRegistrationHandler* handler);
    static void RemoveServiceRegistrationHandler(IServiceRegistrationHandler* handler);
    void RegisterEndOfFrameHandler(IOnEndOfFrameHandler* handler);
    void UnregisterEndOfFrameHandler(IOnEndOfFrameHandler* handler);

    /// At once on the main thread; from any other, after the update handlers of the next frame.
    static void CallOnMainThread(std::function<void()> action);

    /// Runs the action once at the end of the frame, however often it is added.
    static void AddEOFCallback(const Action<>& action);
    static bool RemoveEOFCallback(const Action<>& action);
    static bool ContainsEOFCallback(const Action<>& action);
    /// The queue behind those three, or null.
    static EOFCallbacks* EndOfFrameCallbacks();

    /// Where on the canvas a point of the world appears.
    static Vector3 TransformPositionToUISpace(const Vector3& worldPosition, const Camera& worldCamera,
                                              const Canvas& canvas);

protected:
    virtual bool UseKeepAcrossSceneLoads() const = 0;
    /// Makes and registers the event aggregator.
    virtual void Initialize();
    virtual void OnServiceRegistered(Object& service, const Type& type);
    virtual void OnServiceUnregistered(Object& service, const Type& type);
    std::string LogHeader() const;
    // This root's own registry, which the static functions reach on the registered root.
    void RegisterGameService(ServiceKey key, Object* service);
    bool UnregisterGameService(ServiceKey key, Object* service);
    Ref<Object> UnregisterGameService(ServiceKey key);

    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    struct State;

    /// In the order in which a registration ends them.
    enum class WaitKind { Promise, WeakPromise, WeakEvent };

    /// What all who wait for one service in one way share.
    struct ServiceWait {
        Ref<Object> Waiter;
        void (*Fulfil)(Object& waiter, void* service) = nullptr;
    };

    template <class T>
    struct SharedEvent final : Object, WeakEvent<Weak<T>> {};

    /// While there is no root, a waiter that nothing will fulfil.
    template <class T, class Waiter>
    static Ref<Waiter> SharedWaiter(WaitKind kind) {
        ServiceWait* wait = PendingWait(TYPE_INDEX<T>, kind);
        if (!wait) return New<Waiter>();
        if (!wait->Waiter) {
            wait->Waiter = New<Waiter>();
            wait->Fulfil = [](Object& waiter, void* service) {
                Cast<Waiter>(&waiter)->Dispatch(Weak<T>(static_cast<T*>(service)));
            };
        }
        return Cast<Waiter>(wait->Waiter);
    }
    template <class T, class Waiter>
    static Ref<Waiter> ServicePromise(WaitKind kind) {
        const Weak<T> service = Service<T>();
        if (!service) return SharedWaiter<T, Waiter>(kind);
        const Ref<Waiter> promise = New<Waiter>();
        promise->Dispatch(service);
        return promise;
    }
    template <class T>
    static Ref<SharedEvent<T>> ServiceEvent() {
        return SharedWaiter<T, SharedEvent<T>>(WaitKind::WeakEvent);
    }

    /// The service's address as its key's type.
    static void* FindService(size_t index);
    static ServiceWait* PendingWait(size_t index, WaitKind kind);

    void Hook(Object& service);
    void Unhook(Object& service);
    void Remove(ServiceKey key, Object& service);
    void OnEndOfFrameHandleChange(IOnEndOfFrameHandler& sender, bool callbackEnabled);
    Task<> UpdateRoutine(CancellationToken token);

    Ref<GameVersion> _GameVersion;

    std::unique_ptr<State> _state;
};

/// Holds a routine while T is not registered, asking once a frame.
template <class T>
Wait WaitForService(CancellationToken token = {}) {
    return Until(&AGame::IsServiceRegistered<T>, std::move(token));
}

}  // namespace Korrin

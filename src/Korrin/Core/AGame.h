#pragma once

#include <functional>
#include <memory>
#include <ranges>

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

}  // namespace Korrin

namespace Korrin::inline Core::inline GlobalManager {

/// The root of the running game, and the first object of the first scene: it holds the services and runs the game-wide
/// loop. While there is no root, and once the application quits, the static functions do nothing and find nothing.
class AGame : public Component {
    REFLECTED(AGame);

public:
    /// The root's one-shot end-of-frame actions.
    using EOFCallbacks = Korrin::EOFCallbacks;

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
    /// A step of the soft reboot: destroys the root's object at once, and everything under it.
    static void DestroyInstance();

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
        const AGame* root = ActiveRoot();
        return root ? root->GetService<T>() : nullptr;
    }
    /// The same, where the caller expects that it may be missing.
    template <class T>
    static Weak<T> TryGetService() {
        return Service<T>();
    }
    template <class TService, class TCast>
    static Weak<TCast> TryGetServiceAndCast() {
        static_assert(std::is_base_of_v<TService, TCast>, "the cast is to a kind of the registration type");
        const AGame* root = ActiveRoot();
        return root ? root->TryGetGameServiceAndCast<TService, TCast>() : nullptr;
    }
    template <class T>
    static bool IsServiceRegistered() {
        const AGame* root = ActiveRoot();
        return root && root->IsGameServiceRegistered<T>();
    }
    template <class T>
    static bool IsServiceRegisteredWith(const T* service) {
        const AGame* root = ActiveRoot();
        return root && root->IsGameServiceRegisteredWith<T>(service);
    }
    /// The registry itself, in the order of registration; null while there is no root or the application quits.
    static const std::vector<RegisteredService>* Services();
    /// The services that are a T, each with its registration type, in the order of registration. The walk is lazy and
    /// looks for the registered root when it begins, so one that begins while the application quits finds nothing.
    /// Nothing may register or unregister during a walk.
    template <class T>
    static auto ServicesOfType() {
        return std::views::single(0) | std::views::transform([](int) -> const std::vector<RegisteredService>& {
                   const AGame* root = ActiveRoot();
                   return root ? root->GameServices() : NoServices();
               }) |
               std::views::join | OfType<T>();
    }

    // Waiting for a service. Each wait ends at once if T is registered, or else inside its next registration. While
    // there is no root, a promise is one that nothing will resolve, and a callback is dropped.
    template <class T>
    static Ref<Promise<Weak<T>>> WhenService() {
        AGame* root = ActiveRoot();
        return root ? root->WhenGameService<T>() : New<Promise<Weak<T>>>();
    }
    template <class T>
    static Ref<WeakPromise<Weak<T>>> WhenServiceWeak() {
        AGame* root = ActiveRoot();
        return root ? root->WhenGameServiceWeak<T>() : New<WeakPromise<Weak<T>>>();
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
        if (AGame* root = ActiveRoot()) root->AddOnGameServiceCallback<T>(callback);
    }
    template <class T>
    static void RemoveOnServiceCallback(const Action<Weak<T>>& callback) {
        if (AGame* root = ActiveRoot()) root->RemoveOnGameServiceCallback<T>(callback);
    }
    /// The callback follows the rules of a WeakEvent.
    template <class T>
    static void OnServiceWeak(const Action<Weak<T>>& callback) {
        if (AGame* root = ActiveRoot()) root->OnGameServiceWeak<T>(callback);
    }
    template <class T>
    static void CancelOnServiceWeak(const Action<Weak<T>>& callback) {
        if (AGame* root = ActiveRoot()) root->CancelOnGameServiceWeak<T>(callback);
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
    // This root's own lists, which the static functions above reach on the registered root. A register appends, even
    // what is already there; an unregister removes the first entry of the handler.
    void RegisterUpdateHandler(IUpdateHandler* handler);
    void UnregisterUpdateHandler(IUpdateHandler* handler);
    void RegisterApplicationPauseHandler(IApplicationPauseHandler* handler);
    void UnregisterApplicationPauseHandler(IApplicationPauseHandler* handler);
    void RegisterApplicationQuitHandler(IApplicationQuitHandler* handler);
    void UnregisterApplicationQuitHandler(IApplicationQuitHandler* handler);
    void RegisterServiceRegistrationHandler(IServiceRegistrationHandler* handler);
    void UnregisterServiceRegistrationHandler(IServiceRegistrationHandler* handler);
    /// Only once: a handler already in the list stays there once.
    void RegisterEndOfFrameHandler(IOnEndOfFrameHandler* handler);
    void UnregisterEndOfFrameHandler(IOnEndOfFrameHandler* handler);
    /// What a registered handler's change of its flag does: it joins or leaves the handlers called at the frame's end.
    void OnEndOfFrameHandleChange(IOnEndOfFrameHandler& sender, bool callbackEnabled);

    /// This root's registry, in the order of registration.
    const std::vector<RegisteredService>& GameServices() const;
    /// This root's services that are a T, walked lazily over the live registry.
    template <class T>
    auto GameServicesOfType() const {
        return GameServices() | OfType<T>();
    }
    /// The registry itself, for the framework's own bookkeeping; whoever changes it tells nobody.
    std::vector<RegisteredService>& ServicesInternal();

    /// At once on the main thread; from any other, after the update handlers of the next frame.
    static void CallOnMainThread(std::function<void()> action);

    /// Runs the action once at the end of the frame, however often it is added. The linked object is only a note of
    /// whom the action serves; nothing reads it.
    static void AddEOFCallback(const Action<>& action, const Object* linkedObject = nullptr);
    static bool RemoveEOFCallback(const Action<>& action);
    static bool ContainsEOFCallback(const Action<>& action, const Object* linkedObject = nullptr);
    /// The queue behind those three, or null.
    static EOFCallbacks* EndOfFrameCallbacks();

    /// Forgets every service, without telling anybody, and leaves no root registered.
    void OnDestroy() override;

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
    template <class T>
    void RegisterGameService(T* service) {
        RegisterGameService(ServiceKey::Of<T>(), service);
    }
    template <class T>
    bool UnregisterGameService(T* service) {
        return UnregisterGameService(ServiceKey::Of<T>(), service);
    }
    template <class T>
    Ref<T> UnregisterGameService() {
        return Cast<T>(UnregisterGameService(ServiceKey::Of<T>()));
    }
    void RegisterGameService(ServiceKey key, Object* service);
    bool UnregisterGameService(ServiceKey key, Object* service);
    Ref<Object> UnregisterGameService(ServiceKey key);

    // This root's look-ups, which the static functions reach on the registered root.
    template <class T>
    Weak<T> GetService() const {
        return static_cast<T*>(FindGameService(TYPE_INDEX<T>));
    }
    template <class T>
    Weak<T> TryGetGameService() const {
        return GetService<T>();
    }
    /// Null unless the service under TService is a TCast.
    template <class TService, class TCast>
    Weak<TCast> TryGetGameServiceAndCast() const {
        static_assert(std::is_base_of_v<TService, TCast>, "the cast is to a kind of the registration type");
        return Cast<TCast>(GetService<TService>());
    }
    template <class T>
    bool IsGameServiceRegistered() const {
        return FindGameService(TYPE_INDEX<T>) != nullptr;
    }
    /// The very object, not one equal to it.
    template <class T>
    bool IsGameServiceRegisteredWith(const T* service) const {
        return service && FindGameService(TYPE_INDEX<T>) == service;
    }

    // This root's waits. All who wait for one type in one way share one promise (or one event).
    template <class T>
    Ref<Promise<Weak<T>>> WhenGameService() {
        return ServicePromise<T, PromiseCaster<T>>(WaitKind::Promise);
    }
    template <class T>
    Ref<WeakPromise<Weak<T>>> WhenGameServiceWeak() {
        return ServicePromise<T, WeakPromiseCaster<T>>(WaitKind::WeakPromise);
    }
    template <class T>
    void AddOnGameServiceCallback(const Action<Weak<T>>& callback) {
        WhenGameService<T>()->Then(callback);
    }
    template <class T>
    void RemoveOnGameServiceCallback(const Action<Weak<T>>& callback) {
        if (GetService<T>()) return;
        if (const auto pending = Cast<PromiseCaster<T>>(PendingWait(TYPE_INDEX<T>, WaitKind::Promise))) {
            pending->TargetPromise->RemoveListener(callback);
        }
    }
    template <class T>
    void OnGameServiceWeak(const Action<Weak<T>>& callback) {
        if (const Weak<T> service = GetService<T>()) return callback(service);
        PendingCaster<WeakEventCaster<T>>(TYPE_INDEX<T>, WaitKind::WeakEvent).TargetEvent.Register(callback);
    }
    template <class T>
    void CancelOnGameServiceWeak(const Action<Weak<T>>& callback) {
        if (GetService<T>()) return;
        if (const auto pending = Cast<WeakEventCaster<T>>(PendingWait(TYPE_INDEX<T>, WaitKind::WeakEvent))) {
            pending->TargetEvent.Unregister(callback);
        }
    }

    void OnWake() override;
    void OnFirstFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    struct State;

    /// In the order in which a registration ends them.
    enum class WaitKind { Promise, WeakPromise, WeakEvent };

    /// The one pending wait of one kind for one registration type, which a registration under it resolves.
    /// PromiseCaster<> is any of them, PromiseCaster<T> the one that keeps a promise of T.
    template <class T = void>
    struct PromiseCaster;
    template <>
    struct PromiseCaster<void> : Object {
        /// False when the service is not of the awaited type.
        virtual bool Dispatch(Object& service) = 0;
    };
    template <class T>
    struct PromiseCaster final : PromiseCaster<> {
        using Target = Promise<Weak<T>>;
        const Ref<Target> TargetPromise = New<Target>();
        bool Dispatch(Object& service) override { return DispatchTo<T>(*TargetPromise, service); }
    };
    template <class T>
    struct WeakPromiseCaster final : PromiseCaster<> {
        using Target = WeakPromise<Weak<T>>;
        const Ref<Target> TargetPromise = New<Target>();
        bool Dispatch(Object& service) override { return DispatchTo<T>(*TargetPromise, service); }
    };
    template <class T>
    struct WeakEventCaster final : PromiseCaster<> {
        WeakEvent<Weak<T>> TargetEvent;
        bool Dispatch(Object& service) override { return DispatchTo<T>(TargetEvent, service); }
    };
    template <class T, class Target>
    static bool DispatchTo(Target& target, Object& service) {
        const Weak<T> typed = Cast<T>(&service);
        if (typed) target.Dispatch(typed);
        return typed != nullptr;
    }
    /// The pending caster of its kind for the type, made when there is none.
    template <class Caster>
    Caster& PendingCaster(size_t index, WaitKind kind) {
        Ref<PromiseCaster<>>& pending = PendingWait(index, kind);
        if (!Cast<Caster>(pending)) pending = New<Caster>();
        return *Cast<Caster>(pending);
    }
    /// Resolved at once when T is registered.
    template <class T, class Caster>
    Ref<typename Caster::Target> ServicePromise(WaitKind kind) {
        if (const Weak<T> service = GetService<T>()) {
            const auto promise = New<typename Caster::Target>();
            promise->Dispatch(service);
            return promise;
        }
        return PendingCaster<Caster>(TYPE_INDEX<T>, kind).TargetPromise;
    }

    /// The registered root, unless the application is quitting.
    static AGame* ActiveRoot();
    /// The registered root's queue of one-shot end-of-frame actions, without making one.
    static EOFCallbacks* ExistingEOFCallbacks();
    static const std::vector<RegisteredService>& NoServices();
    /// The entries whose service is a T, as (registration type, service).
    template <class T>
    static auto OfType() {
        return std::views::filter([](const RegisteredService& entry) { return Cast<T>(entry.Service) != nullptr; }) |
               std::views::transform([](const RegisteredService& entry) {
                   return std::pair<const Type*, Ref<T>>(entry.Key.KeyType, Cast<T>(entry.Service));
               });
    }
    /// The service's address as its key's type.
    void* FindGameService(size_t index) const;
    Ref<PromiseCaster<>>& PendingWait(size_t index, WaitKind kind);

    void Hook(Object& service);
    void Unhook(Object& service);
    void Remove(ServiceKey key, Object& service);
    Task<> UpdateRoutine(CancellationToken token);

    Ref<GameVersion> _GameVersion;

    std::unique_ptr<State> _state;
};

/// Holds a routine while T is not registered, asking once a frame:
///
///     co_await New<WaitForService<ScreenManager>>()->AsWait();
template <class T>
class WaitForService final : public Object {
public:
    bool KeepWaiting() const { return !AGame::IsServiceRegistered<T>(); }
    /// The routine's wait, which keeps this object until it ends.
    Wait AsWait(CancellationToken token = {}) {
        return Until([self = Ref<WaitForService>(this)] { return !self->KeepWaiting(); }, std::move(token));
    }
};

}  // namespace Korrin::inline Core::inline GlobalManager

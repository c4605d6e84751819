/*
 * Holds the game's root component: a registry of services by type, and the loop that calls them
 * each frame. Registering a service stores its address, adds it to a handler list for each
 * callback interface it implements, ends the waits for its type and then tells the registration
 * listeners; removing it undoes the hooks. Most static calls go through ActiveRoot and quietly do
 * nothing when there is no root or the application is quitting. OnWake installs the root,
 * OnFirstFrame starts the loop, and OnDestroy empties the registry. The event aggregator and the
 * loaded promise are kept outside the root.
 */
#include "Korrin/Core/AGame.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "Engine/Application/Application.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Debugging/LogHeaders.h"
#include "Korrin/Core/EOFCallbacks.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/Core/HandlerList.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/Core/Versions/Version.h"

namespace Korrin::inline Core::inline GlobalManager {

REFLECT(AGame, Component) {
    FIELD(_GameVersion).Alias("GameVersion");
    // Controls that restart the game call it through their authored events.
    METHOD(Reboot);
}

// The same registration is kept in two forms that must change together: Slots gives the address
// directly by type index, while Services lists the objects in order of registration and is
// searched one by one.
struct AGame::State {
    /// What belongs to one registration type.
    struct Slot {
        // The service as a pointer to its registration type, or null while none is registered.
        void* Address = nullptr;
        // One pending wait for each WaitKind, whose value is the index here.
        std::array<Ref<PromiseCaster<>>, 3> Waits;
    };

    // Grows the list on demand: index 5 with three slots resizes it to six. Growth can move the
    // slots, so a reference from here must not be held across code that may touch another type.
    Slot& SlotAt(size_t index) {
        if (index >= Slots.size()) Slots.resize(index + 1);
        return Slots[index];
    }
    auto FindEntry(ServiceKey key) {
        return std::ranges::find(Services, key.Index, [](const RegisteredService& entry) { return entry.Key.Index; });
    }
    Object* Find(ServiceKey key) {
        const auto entry = FindEntry(key);
        return entry == Services.end() ? nullptr : entry->Service.Get();
    }
    // Indexes Slots without a range check, relying on registration having made a slot for each
    // listed entry. Pending waits are left in place.
    void ClearServices() {
        for (const RegisteredService& entry : Services) Slots[entry.Key.Index].Address = nullptr;
        Services.clear();
    }

    std::vector<Slot> Slots;
    std::vector<RegisteredService> Services;
    HandlerList<IUpdateHandler> UpdateHandlers;
    HandlerList<IApplicationPauseHandler> PauseHandlers;
    HandlerList<IApplicationQuitHandler> QuitHandlers;
    HandlerList<IOnEndOfFrameHandler> ActiveEndOfFrameHandlers;
    HandlerList<IServiceRegistrationHandler> RegistrationHandlers;
    // Actions from other threads, already carried to the main thread and waiting for the next pass
    // of UpdateRoutine.
    std::vector<std::function<void()>> PostedActions;
    Ref<EOFCallbacks> OneShotCallbacks;
    // Belongs to the root, so a new root starts out as not loaded.
    bool IsLoaded = false;
};

namespace {

/// What outlives a root.
struct Statics {
    // Weak, so this does not keep the root alive.
    Weak<AGame> Root;
    bool IsQuitting = false;
    Signal<> BootingStarted;
    Ref<IGlobalEventAggregator> Events;
    Ref<Promise<>> WhenLoaded;
};

EngineLocal<Statics> statics;

/// The thread on which the last root woke; read from any thread.
std::atomic<std::thread::id> mainThread;

const RebootMember destroyInstance{RebootPhase::GameInstanceDestroy, "AGame.DestroyInstance", &AGame::DestroyInstance};
// Without this, a promise already dispatched for the last run would be handed to those who wait
// for the next one.
const RebootMember forgetLoaded{ClearOnRebootAttribute(), "AGame._whenLoadedPromise",
                                [] { statics->WhenLoaded = nullptr; }};

}  // namespace

// Destroys the whole owning object, unlike OnWake, which removes only the component of an earlier
// root.
void AGame::DestroyInstance() {
    if (const Weak<AGame> root = Instance()) root->Owner().DestroyImmediately();
}

// One shared empty list that lives as long as the program, so a reference to it can be returned
// when there is nothing to list.
const std::vector<AGame::RegisteredService>& AGame::NoServices() {
    static const std::vector<RegisteredService> none;
    return none;
}

// IfMade lets a mere query avoid creating the statics. Once quitting begins the answer is null
// even though the root may still exist, which turns the static calls built on this into no-ops.
AGame* AGame::ActiveRoot() {
    const Statics* current = statics.IfMade();
    return current && !current->IsQuitting ? current->Root.Get() : nullptr;
}

AGame::AGame() : _state(std::make_unique<State>()) {}
AGame::~AGame() = default;

// Made from the build's version on first use if none was set. Setting a null version therefore
// brings the build's version back at the next call.
GameVersion& AGame::GetGameVersion() {
    if (!_GameVersion) {
        _GameVersion = New<GameVersion>();
        _GameVersion->SetVersion(Version::FromBaseString(BuildInfo::Version()));
    }
    return *_GameVersion;
}

void AGame::SetGameVersion(Ref<GameVersion> version) {
    _GameVersion = std::move(version);
}

void AGame::Reboot() {
    GameRebootUtility::Reboot();
}

// Still returns the root while the application is quitting, as long as it exists; ActiveRoot does
// not. A missing root is logged as a warning during quitting and as an error otherwise.
Weak<AGame> AGame::Instance() {
    if (statics->Root) return statics->Root;
    if (statics->IsQuitting) {
        Debug::LogWarning(
            "[AGame] Instance already destroyed on application quit. Won't create again - returning null.");
    } else {
        Debug::LogError(
            "[AGame] Instance called when uninitialized - Make sure AGame type component is in first loaded scene");
    }
    return nullptr;
}

bool AGame::HasInstance() {
    return Application::IsPlaying() && ActiveRoot() != nullptr;
}

// Before the first root wakes, the stored id is the default one, which matches no running thread,
// so this is false everywhere.
bool AGame::IsMainThread() {
    return mainThread.load() == std::this_thread::get_id();
}

Signal<>& AGame::GameBootingStarted() {
    return statics->BootingStarted;
}

IGlobalEventAggregator& AGame::GlobalEventAggregator() {
    // The class name is qualified because this method's own name hides it inside AGame.
    if (!statics->Events) statics->Events = New<Korrin::GlobalEventAggregator>();
    return *statics->Events;
}

bool AGame::IsLoaded() {
    const AGame* root = ActiveRoot();
    return root && root->_state->IsLoaded;
}

void AGame::SetIsLoaded(bool loaded) {
    AGame* root = ActiveRoot();
    if (!root) return;
    root->_state->IsLoaded = loaded;
    // The flag is set first, so listeners that ask IsLoaded see true. Setting false leaves the
    // promise untouched.
    if (loaded) WhenLoadedPromise().Dispatch();
}

Promise<>& AGame::WhenLoadedPromise() {
    if (!statics->WhenLoaded) statics->WhenLoaded = New<Promise<>>();
    return *statics->WhenLoaded;
}

void AGame::RegisterService(ServiceKey key, Object* service) {
    if (AGame* root = ActiveRoot()) root->RegisterGameService(key, service);
}

bool AGame::UnregisterService(ServiceKey key, Object* service) {
    AGame* root = ActiveRoot();
    return root && root->UnregisterGameService(key, service);
}

Ref<Object> AGame::UnregisterService(ServiceKey key) {
    AGame* root = ActiveRoot();
    return root ? root->UnregisterGameService(key) : nullptr;
}

// A second service of the same type is reported but still takes over the existing entry, so the
// list keeps one entry for each type. A null service throws before anything changes.
void AGame::RegisterGameService(ServiceKey key, Object* service) {
    const std::string& name = key.KeyType->Name();
    if (!service) throw Exception("[AGame] RegisterService<{}> - Service is null", HT::Bold(name));

    State& state = *_state;
    if (const Object* existing = state.Find(key)) {
        Debug::LogErrorFormat(service,
                              "{}Service of type {} already registered. (See next log to ping existing service.)",
                              LogHeader(), name);
        Debug::LogErrorFormat(existing, "{}Tap to ping existing service of type {}", LogHeader(), name);
        state.FindEntry(key)->Service = service;
    } else {
        state.Services.push_back({key, service});
    }
    // Seen as its registration type, an object with several bases can have a different address
    // from its Object pointer, so the lookup address is worked out by the type itself.
    void* address = key.KeyType->AddressOf(service);
    state.SlotAt(key.Index).Address = address;
    // Hooked before the notice below, so a service that listens for registrations is on the list
    // by the time its own is announced.
    Hook(*service);

    // Each wait leaves its slot as it is ended, so that a listener that fails leaves the later kinds waiting for the
    // next registration. The slot is found again for each kind, since a listener may register other types.
    for (const WaitKind kind : {WaitKind::Promise, WaitKind::WeakPromise, WaitKind::WeakEvent}) {
        if (const Ref<PromiseCaster<>> wait = std::exchange(PendingWait(key.Index, kind), nullptr)) {
            wait->Dispatch(*service);
        }
    }
    OnServiceRegistered(*service, *key.KeyType);
}

// Only the object registered now can be removed. If B has replaced A under a type, A's late
// unregistration returns false and leaves B in place.
bool AGame::UnregisterGameService(ServiceKey key, Object* service) {
    if (!service || _state->Find(key) != service) {
        Debug::LogWarningFormat(
            "{}in UnregisterGameService() - Trying to unregister a service of type '{}' which is not registered.",
            LogHeader(), HT::Bold(key.KeyType->Name()));
        return false;
    }
    Remove(key, *service);
    return true;
}

Ref<Object> AGame::UnregisterGameService(ServiceKey key) {
    Object* service = _state->Find(key);
    if (!service) {
        Debug::LogWarningFormat("{}Trying to unregister a service ({}) which has not been registered", LogHeader(),
                                HT::Bold(key.KeyType->Name()));
        return nullptr;
    }
    Remove(key, *service);
    return service;
}

void AGame::ClearAllServices() {
    if (!statics->Root) return;
    State& state = *statics->Root->_state;
    // Walks a copy, so changes to the registry during the loop cannot invalidate the iteration.
    // Services that are not components are dropped from the registry without being destroyed.
    for (const RegisteredService& entry : std::vector(state.Services)) {
        if (const Ref<Component> component = Cast<Component>(entry.Service)) component->Owner().Destroy();
    }
    state.ClearServices();
}

const std::vector<AGame::RegisteredService>* AGame::Services() {
    const AGame* root = ActiveRoot();
    return root ? &root->GameServices() : nullptr;
}

const std::vector<AGame::RegisteredService>& AGame::GameServices() const {
    return _state->Services;
}

std::vector<AGame::RegisteredService>& AGame::ServicesInternal() {
    return _state->Services;
}

// Does not grow the slots: an index beyond the end just means that nothing of that type was
// registered or awaited.
void* AGame::FindGameService(size_t index) const {
    return index < _state->Slots.size() ? _state->Slots[index].Address : nullptr;
}

// Creates the slot if needed, so a wait can be stored before any service of the type exists. The
// reference is good only until the slots grow.
Ref<AGame::PromiseCaster<>>& AGame::PendingWait(size_t index, WaitKind kind) {
    return _state->SlotAt(index).Waits[static_cast<size_t>(kind)];
}

// The service must be registered under the key, since the entry found is erased unchecked. It is
// unhooked first, so it is off the listener list before its own removal is announced.
void AGame::Remove(ServiceKey key, Object& service) {
    Unhook(service);
    _state->Services.erase(_state->FindEntry(key));
    _state->SlotAt(key.Index).Address = nullptr;
    OnServiceUnregistered(service, *key.KeyType);
}

// A service gets its callbacks just by implementing the interfaces. A new handler interface needs
// a line both here and in Unhook.
void AGame::Hook(Object& service) {
    if (auto* handler = Cast<IApplicationPauseHandler>(&service)) RegisterApplicationPauseHandler(handler);
    if (auto* handler = Cast<IUpdateHandler>(&service)) RegisterUpdateHandler(handler);
    if (auto* handler = Cast<IOnEndOfFrameHandler>(&service)) RegisterEndOfFrameHandler(handler);
    if (auto* handler = Cast<IApplicationQuitHandler>(&service)) RegisterApplicationQuitHandler(handler);
    if (auto* handler = Cast<IServiceRegistrationHandler>(&service)) RegisterServiceRegistrationHandler(handler);
}

void AGame::Unhook(Object& service) {
    if (auto* handler = Cast<IApplicationPauseHandler>(&service)) UnregisterApplicationPauseHandler(handler);
    if (auto* handler = Cast<IUpdateHandler>(&service)) UnregisterUpdateHandler(handler);
    if (auto* handler = Cast<IOnEndOfFrameHandler>(&service)) UnregisterEndOfFrameHandler(handler);
    if (auto* handler = Cast<IApplicationQuitHandler>(&service)) UnregisterApplicationQuitHandler(handler);
    if (auto* handler = Cast<IServiceRegistrationHandler>(&service)) UnregisterServiceRegistrationHandler(handler);
}

void AGame::OnServiceRegistered(Object& service, const Type& type) {
    _state->RegistrationHandlers.CallEach(&IServiceRegistrationHandler::OnServiceRegistered, service, type);
}

void AGame::OnServiceUnregistered(Object& service, const Type& type) {
    _state->RegistrationHandlers.CallEach(&IServiceRegistrationHandler::OnServiceUnregistered, service, type);
}

void AGame::AddUpdateHandler(IUpdateHandler* handler) {
    if (AGame* root = ActiveRoot()) root->RegisterUpdateHandler(handler);
}

void AGame::RemoveUpdateHandler(IUpdateHandler* handler) {
    if (AGame* root = ActiveRoot()) root->UnregisterUpdateHandler(handler);
}

void AGame::RegisterUpdateHandler(IUpdateHandler* handler) {
    _state->UpdateHandlers.Add(handler);
}

void AGame::UnregisterUpdateHandler(IUpdateHandler* handler) {
    _state->UpdateHandlers.Remove(handler);
}

void AGame::AddApplicationPauseHandler(IApplicationPauseHandler* handler) {
    if (AGame* root = ActiveRoot()) root->RegisterApplicationPauseHandler(handler);
}

void AGame::RemoveApplicationPauseHandler(IApplicationPauseHandler* handler) {
    if (AGame* root = ActiveRoot()) root->UnregisterApplicationPauseHandler(handler);
}

void AGame::RegisterApplicationPauseHandler(IApplicationPauseHandler* handler) {
    _state->PauseHandlers.Add(handler);
}

void AGame::UnregisterApplicationPauseHandler(IApplicationPauseHandler* handler) {
    _state->PauseHandlers.Remove(handler);
}

void AGame::AddApplicationQuitHandler(IApplicationQuitHandler* handler) {
    if (AGame* root = ActiveRoot()) root->RegisterApplicationQuitHandler(handler);
}

void AGame::RemoveApplicationQuitHandler(IApplicationQuitHandler* handler) {
    if (AGame* root = ActiveRoot()) root->UnregisterApplicationQuitHandler(handler);
}

void AGame::RegisterApplicationQuitHandler(IApplicationQuitHandler* handler) {
    _state->QuitHandlers.Add(handler);
}

void AGame::UnregisterApplicationQuitHandler(IApplicationQuitHandler* handler) {
    _state->QuitHandlers.Remove(handler);
}

void AGame::AddServiceRegistrationHandler(IServiceRegistrationHandler* handler) {
    if (AGame* root = ActiveRoot()) root->RegisterServiceRegistrationHandler(handler);
}

void AGame::RemoveServiceRegistrationHandler(IServiceRegistrationHandler* handler) {
    if (AGame* root = ActiveRoot()) root->UnregisterServiceRegistrationHandler(handler);
}

void AGame::RegisterServiceRegistrationHandler(IServiceRegistrationHandler* handler) {
    _state->RegistrationHandlers.Add(handler);
}

void AGame::UnregisterServiceRegistrationHandler(IServiceRegistrationHandler* handler) {
    _state->RegistrationHandlers.Remove(handler);
}

// Listens for changes from now on, and also applies the current setting, since a handler that is
// already enabled may raise no further change.
void AGame::RegisterEndOfFrameHandler(IOnEndOfFrameHandler* handler) {
    handler->OnEndOfFrameCallbackChange().AddListener(this, &AGame::OnEndOfFrameHandleChange);
    if (handler->EndOfFrameCallbackEnabled()) OnEndOfFrameHandleChange(*handler, true);
}

void AGame::UnregisterEndOfFrameHandler(IOnEndOfFrameHandler* handler) {
    _state->ActiveEndOfFrameHandlers.Remove(handler);
    handler->OnEndOfFrameCallbackChange().RemoveListener(this, &AGame::OnEndOfFrameHandleChange);
}

void AGame::OnEndOfFrameHandleChange(IOnEndOfFrameHandler& sender, bool callbackEnabled) {
    auto& active = _state->ActiveEndOfFrameHandlers;
    if (!callbackEnabled) return active.Remove(&sender);
    // A handler may report "enabled" twice in a row; the check keeps it from being called twice a
    // frame.
    if (!active.Contains(&sender)) active.Add(&sender);
}

// On the main thread the action runs at once, before this returns. From another thread it is
// posted, then queued on the root, and runs after the update handlers in UpdateRoutine. Either way
// it is dropped if there is no active root when its turn comes.
void AGame::CallOnMainThread(std::function<void()> action) {
    if (!action) return;
    if (IsMainThread()) {
        if (HasInstance()) action();
        return;
    }
    // The engine carries it across, so the root's own state needs no lock.
    Application::Post([action = std::move(action)] {
        if (AGame* root = ActiveRoot()) root->_state->PostedActions.push_back(action);
    });
}

void AGame::AddEOFCallback(const Action<>& action, const Object*) {
    if (EOFCallbacks* callbacks = EndOfFrameCallbacks()) callbacks->AddOnce(action);
}

bool AGame::RemoveEOFCallback(const Action<>& action) {
    EOFCallbacks* callbacks = ExistingEOFCallbacks();
    return callbacks && callbacks->Remove(action);
}

bool AGame::ContainsEOFCallback(const Action<>& action, const Object*) {
    const EOFCallbacks* callbacks = ExistingEOFCallbacks();
    return callbacks && callbacks->Contains(action);
}

// Never creates the list, so asking about a callback or removing one has no side effect.
EOFCallbacks* AGame::ExistingEOFCallbacks() {
    const AGame* root = ActiveRoot();
    return root ? root->_state->OneShotCallbacks.Get() : nullptr;
}

EOFCallbacks* AGame::EndOfFrameCallbacks() {
    AGame* root = ActiveRoot();
    if (!root) return nullptr;
    Ref<EOFCallbacks>& callbacks = root->_state->OneShotCallbacks;
    if (!callbacks) {
        callbacks = New<EOFCallbacks>();
        // The list is hooked up like any other end-of-frame handler, once, when it is first
        // needed.
        root->RegisterEndOfFrameHandler(callbacks.Get());
    }
    return callbacks.Get();
}

Vector3 AGame::TransformPositionToUISpace(const Vector3& worldPosition, const Camera& worldCamera,
                                          const Canvas& canvas) {
    const Vector3 screen = worldCamera.WorldToScreenPoint(worldPosition);
    const Camera* canvasCamera = canvas.WorldCamera();
    // The world units of a canvas without a camera are pixels.
    if (!canvasCamera) return {screen.x, screen.y, 0};
    // The canvas's local z serves as the depth at which the pixel position is turned back into a
    // point before the canvas camera.
    return canvasCamera->ScreenToWorldPoint({screen.x, screen.y, canvas.Owner().LocalPosition().z});
}

void AGame::Initialize() {
    // Each root starts with a new aggregator, so subscriptions made on an earlier one do not carry
    // over.
    statics->Events = New<Korrin::GlobalEventAggregator>();
    RegisterService<IGlobalEventAggregator>(statics->Events.Get());
}

std::string AGame::LogHeader() const {
    return LogHeaders::I(*this);
}

void AGame::OnWake() {
    mainThread = std::this_thread::get_id();
    GameBootingStarted().Dispatch();
    // Cleared before Initialize, because ActiveRoot gives null while it is set.
    statics->IsQuitting = false;
    // The newest root wins. The static already points to this one when the other is destroyed, and
    // the check in the other's OnDestroy then leaves it alone.
    if (const Weak<AGame> other = std::exchange(statics->Root, this)) {
        Debug::LogError(LogHeader() + "Instance was already created");
        other->DestroyComponentImmediately();
    }
    if (UseKeepAcrossSceneLoads()) Owner().MoveToScene(Scene::Persistent());
    Initialize();
}

void AGame::OnFirstFrame() {
    UpdateRoutine(DestroyToken());
}

// One pass is a frame: update handlers, posted actions, then the end-of-frame handlers once the
// frame ends. The endless loop relies on the destroy token to stop it at one of its waits.
Task<> AGame::UpdateRoutine(CancellationToken token) {
    while (true) {
        _state->UpdateHandlers.CallEach(&IUpdateHandler::OnUpdate);
        // The queue is swapped for an empty one first, so an action posted while these run waits
        // for the next frame and does not disturb the loop.
        for (const auto& action : std::exchange(_state->PostedActions, {})) Guarded(action);
        co_await EndOfFrame(token);
        _state->ActiveEndOfFrameHandlers.CallEach(&IOnEndOfFrameHandler::OnEndOfFrame);
        co_await NextFrame(token);
    }
}

void AGame::OnDestroy() {
    Debug::LogWarning(LogHeader() + " Application is quitting!");
    if (statics->Root == this) statics->Root = nullptr;
    // Must come before the slots are cleared, since it writes to the slot of each listed service.
    _state->ClearServices();
    // Waiters may own the root, and nothing will fulfil them now.
    _state->Slots.clear();
    _state->OneShotCallbacks = nullptr;
}

void AGame::OnApplicationPause(bool paused) {
    _state->PauseHandlers.CallEach(&IApplicationPauseHandler::OnAppPause, paused);
}

void AGame::OnApplicationQuit() {
    // Set before the handlers are called, so during OnAppQuit HasInstance is already false and
    // static registrations have no effect.
    statics->IsQuitting = true;
    _state->QuitHandlers.CallEach(&IApplicationQuitHandler::OnAppQuit);
}

}  // namespace Korrin::inline Core::inline GlobalManager

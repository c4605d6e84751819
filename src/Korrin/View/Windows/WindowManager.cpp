/*
 * Loads windows from their definitions, opens them in the main UI layer, closes them, and keeps or
 * destroys their instances afterwards. An opening takes a kept detail or one from the pool, loads
 * an instance if there is none, prepares it with its context and takes it through Opening to
 * Opened; a closing ends in one clean-up, as Pooled or Closed. Focus and occlusion are worked out
 * from the list of opened windows and the sibling order in the main layer. LoadRoutine has to run
 * first, as it sets up the layers. Hooks may close windows in between, so the steps compare a
 * detail's generation.
 */
#include "Korrin/View/Windows/WindowManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Loader/IGameLoader.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/BaseErrorWindowController.h"
#include "Korrin/View/Windows/WindowPositionTranslator.h"
#include "Korrin/View/Windows/WindowPreloader.h"

namespace Korrin {

REFLECT(WindowManager, ALoadableServiceManager) {
    FIELD(_MainCamera);
    FIELD(_PreloadEnabled);
    FIELD(_PreloadWindowsOnLoad);
    FIELD(_MoveCanvasesToRoot);
    FIELD(_TopUI).Required();
    FIELD(_MainUI).Required();
    FIELD(_BottomUI).Required();
    FIELD(_DisableBottomUIDuringLoading);
    FIELD(_DisableTopUIDuringLoading);
    FIELD(_WindowPositionTranslator);
    FIELD(_ErrorMessageWindowDefinition);
    FIELD(_RethrowErrorInWindows);
    FIELD(_HideBottomUIWhenOccluded);
    FIELD(_DisableBlurredBackgrounds);
    FIELD(_BlurredBackgroundIgnoreLayers);
}

namespace {

/// Free details made at load, enough for the windows that are open at once in ordinary play.
constexpr int WINDOW_DETAIL_POOL_SIZE = 5;

// The window layer's preferences share a prefix.
constexpr std::string_view PREFERENCE_PREFIX = "Korrin_Window_";
// Spelled out whole, as two string views cannot be joined with a plus; the assertion below keeps
// it equal to the prefix followed by its own name.
constexpr std::string_view PRELOAD_PREFERENCE = "Korrin_Window_PreloadTurnedOn";
static_assert(PRELOAD_PREFERENCE.starts_with(PREFERENCE_PREFIX) &&
              PRELOAD_PREFERENCE.substr(PREFERENCE_PREFIX.size()) == "PreloadTurnedOn");

// Undefined, Closing, Closed and Pooled do not count, so a window that still loads or is on its
// way out cannot be the top window.
bool IsOpeningOrOpen(const WindowDetail& detail) {
    return detail.State() == WindowState::Opening || detail.State() == WindowState::Opened;
}

/// Whether the opening that had that generation is over: closed, or its detail already taken for another window.
bool Ended(const WindowDetail& detail, int generation) {
    // If an opening began with generation 4, and its detail was recycled (5) and taken again (6),
    // it reads as ended although the new window may be open.
    return detail.Generation() != generation || detail.IsClosingOrClosed();
}

// A handle kept past its window's closing may be free, without a definition.
std::string Describe(const WindowDetail& detail) {
    const Ref<WindowDefinition>& definition = detail.GetWindowDefinition();
    return fmt::format("'{}' (UID:{})", definition ? definition->ID() : "", detail.UniqueID());
}

// Returns a list of its own with weak references, because callers close windows or move children
// while they loop, which changes the parent's list.
std::vector<Weak<BaseWindowController>> ChildWindowsOf(const BaseWindowController& parent) {
    std::vector<Weak<BaseWindowController>> windows;
    for (const Weak<EventBehaviour>& child : parent.ChildEventBehaviors()) {
        if (const auto window = Cast<BaseWindowController>(child)) windows.push_back(window);
    }
    return windows;
}

// A null root does nothing at all, so its behaviour does not join the layer either. A null
// behaviour only places the root in the layer.
void AddViewToLayer(ParentViewBehaviour& layer, SceneObject* root, EventBehaviour* behaviour, bool asFirstChild) {
    if (!root) return;
    root->SetParent(&layer.Owner(), Keep::LocalPlacement);
    asFirstChild ? root->SetAsFirstSibling() : root->SetAsLastSibling();
    if (behaviour) layer.AddChildBehaviour(*behaviour);

    // A view that has yet to wake will link itself.
    auto* view = Cast<ABaseViewBehaviour>(behaviour);
    if (view && view->HasWoken() && !layer.IsViewBehaviorLinked(*view)) layer.LinkViewBehavior(*view);
}

// Undoes the event and view links only; the root object stays under the layer until someone moves
// or destroys it.
void RemoveViewFromLayer(ParentViewBehaviour& layer, EventBehaviour* behaviour) {
    if (auto* view = Cast<ABaseViewBehaviour>(behaviour)) layer.UnlinkViewBehavior(*view);
    layer.RemoveChildBehaviour(behaviour);
}

}  // namespace

WindowManager::WindowManager() {
    _openedWindows.reserve(4);
}
WindowManager::~WindowManager() = default;

// Start-up

Task<> WindowManager::LoadRoutine(ProgressCallback progress) {
    // Hidden until the game loader reports that it has completed, or until the end of this routine
    // when there is no loader.
    if (_DisableTopUIDuringLoading) _TopUI->SetActive(false);
    if (_DisableBottomUIDuringLoading) _BottomUI->SetActive(false);
    _windowDetailPool.InitWindowDetailsPool(WINDOW_DETAIL_POOL_SIZE);
    _allWindows.Clear();
    // Comes before any preloading, so that windows are built under the inactive parent made here
    // and not straight in the main layer.
    SetUpLayers();
    // The signal is shared by all window details and not owned by this manager, so OnDestroy has
    // to remove the listener again.
    WindowDetail::WindowCloseRequest().AddListener(this, &WindowManager::OnWindowCloseRequest);
    if (_PreloadWindowsOnLoad) co_await PreloadWindows(progress);

    if (const Weak<IGameLoader> loader = AGame::TryGetService<IGameLoader>()) {
        loader->LoadCompletedSignal().AddOnce(this, &WindowManager::ShowLayers);
    } else {
        ShowLayers();
    }
}

void WindowManager::SetUpLayers() {
    _topLayerParentView = &_TopUI->GetOrAddComponent<ParentViewBehaviour>();
    _bottomLayerParentView = &_BottomUI->GetOrAddComponent<ParentViewBehaviour>();
    _mainLayerViewEvents = &_MainUI->GetOrAddComponent<EventBehaviour>();
    _rootLayerViewEvents = &Owner().GetOrAddComponent<EventBehaviour>();
    // The main layer's behaviour is added to both the top and the bottom layer's, and the top
    // layer's to the root's. Windows without a parent later join the main layer's.
    _topLayerParentView->AddChildBehaviour(*_mainLayerViewEvents);
    _bottomLayerParentView->AddChildBehaviour(*_mainLayerViewEvents);
    _rootLayerViewEvents->AddChildBehaviour(*_topLayerParentView);
    // Called even when the layers are inactive for the loading, since ShowLayers later only
    // activates the objects and does not call it.
    _topLayerParentView->OnShowView(nullptr);
    _bottomLayerParentView->OnShowView(nullptr);

    for (const Weak<SceneObject>& layer : {_TopUI, _MainUI, _BottomUI}) {
        layer->GetOrAddComponent<Canvas>();
        // Once moved out from under the manager's object, a layer is no longer destroyed along
        // with it; OnDestroy destroys the layers itself.
        if (_MoveCanvasesToRoot) layer->SetParent(nullptr);
    }

    // A window is built while its parent is inactive, so that none of it wakes before it stands in the main layer.
    SceneObject& tempParent = SceneObject::Create("WindowLoadTempParent");
    tempParent.SetActive(false);
    tempParent.SetParent(_MainUI.Get(), Keep::LocalPlacement);
    RectTransform& rect = RectTransform::Of(tempParent);
    // Anchors from 0 to 1 with no size delta fill the parent: in a main layer of 1920 by 1080 this
    // object is 1920 by 1080 too. A window can then move to the main layer with its local
    // placement kept and not shift.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    _windowLoadTempParent = &tempParent;
}

// Activates just the layers that LoadRoutine deactivated; one whose flag is off is left as it is.
void WindowManager::ShowLayers() {
    if (_DisableTopUIDuringLoading) _TopUI->SetActive(true);
    if (_DisableBottomUIDuringLoading) _BottomUI->SetActive(true);
}

void WindowManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    WindowDetail::WindowCloseRequest().RemoveListener(this, &WindowManager::OnWindowCloseRequest);
    // The game is being torn down: nobody may take that for an answer.
    for (const Ref<WindowDetail>& detail : std::exchange(_openedWindows, {})) {
        detail->_cleanedUp = true;
        // Set directly and not through SetState, so that no controller hook or state listener runs
        // during the teardown.
        detail->_state = WindowState::Closed;
        // Without a manager, OnCloseRequest ignores whatever the window's controller still asks
        // for.
        detail->_manager = nullptr;
        detail->CancelWaits();
    }
    _allWindows.Clear();
    for (const Weak<SceneObject>& layer : {_TopUI, _MainUI, _BottomUI}) {
        // A layer that stayed under the manager's object may already be gone, or on its way, by
        // now.
        if (layer && !layer->IsDoomed()) layer->Destroy();
    }
}

// Preloading

bool WindowManager::PreloadUserTurnedOn() {
    // Preloading is on until the user turns it off: a preference that was never stored reads as 1.
    return Preferences::GetInt(PRELOAD_PREFERENCE, 1) == 1;
}

void WindowManager::SetPreloadUserTurnedOn(bool on) {
    Preferences::SetInt(PRELOAD_PREFERENCE, on);
    Preferences::Save();
}

// The preload setting and both switches must agree. While either switch is off, a LoadAndStore
// window is destroyed on closing like a LoadAndDestroy one. It is asked at each closing, so
// windows that are already kept stay until they have been opened and closed once more.
bool WindowManager::KeepsLoaded(const WindowDefinition& definition) const {
    return definition.PreloadSetting() != WindowPreloadSetting::LoadAndDestroy && _PreloadEnabled &&
           PreloadUserTurnedOn();
}

Task<> WindowManager::PreloadWindows(ProgressCallback progress) {
    // Returns without any progress report and without WindowsPreloadedSignal, so nothing may
    // depend on that signal while preloading is off.
    if (!_PreloadEnabled || !PreloadUserTurnedOn() || _windowsPreloadDone) co_return;
    co_await NextFrame(DestroyToken());

    std::vector<Ref<WindowDefinition>> definitions = WindowDefinitions();
    // LoadAndStore windows are left out as well: their first opening or PrepareWindow loads them,
    // and they are kept from then on.
    std::erase_if(definitions,
                  [](auto& window) { return !window || window->PreloadSetting() != WindowPreloadSetting::Preload; });
    const auto handler = New<WindowsPreloadProgressHandler>(static_cast<int>(definitions.size()), progress);
    std::vector<Task<>> loads;
    // All loads are started before any of them is awaited, so they overlap instead of queueing.
    for (const Ref<WindowDefinition>& window : definitions) loads.push_back(PreloadWindowAsync(window, handler));
    co_await WhenAll(std::move(loads));
    handler->Dispose();

    // Also reached when there is no window to preload, in which case no load has reported
    // anything.
    progress(1);
    _windowsPreloadDone = true;
    WindowsPreloadedSignal.Dispatch();
}

Task<> WindowManager::PreloadWindowAsync(Ref<WindowDefinition> definition,
                                         Ref<WindowsPreloadProgressHandler> progress) {
    const Ref<WindowDetail> detail = _windowDetailPool.GetWindowDetailFromPool();
    // A recycled detail reads as closed, and LoadWindowAsync gives up on a closed one, so it is
    // taken as for an opening.
    detail->TakeForOpening();
    // LoadWindow reads the definition from the detail, so it has to be set before the call.
    detail->_definition = definition;
    if (co_await LoadWindow(detail)) {
        // The Pooled state lets TryGetPreloadedWindow find the window. ClosedBehavior then hides
        // or deactivates it and tells the controller that this is a preload, not the end of a real
        // opening.
        detail->SetState(WindowState::Pooled);
        detail->ClosedBehavior(true);
    } else {
        _windowDetailPool.AddWindowDetailToPool(*detail);
    }
    // A window that could not be used is reported too, so that the progress still reaches its end.
    // PrepareWindow loads a single window without a handler.
    if (progress) progress->Report(*definition);
}

Task<> WindowManager::PrepareWindow(Ref<WindowDefinition> definition) {
    // Loading ahead only helps a window that will be kept, and one that is kept already is not
    // loaded a second time.
    if (definition && KeepsLoaded(*definition) && !IsWindowPreloaded(*definition)) {
        co_await PreloadWindowAsync(definition);
    }
}

// Finds only a Pooled instance, so one that is open is not handed out again; opening the same
// definition twice loads a second instance.
Ref<WindowDetail> WindowManager::TryGetPreloadedWindow(const WindowDefinition& definition) const {
    return _allWindows.TryGetWindowDetail(&definition, WindowState::Pooled);
}

// Opening

Ref<WindowDetail> WindowManager::OpenWindowOnRoot(const Ref<WindowDefinition>& definition, Ref<Object> context,
                                                  const WindowClosedCallback& onClosed,
                                                  const WindowOpenedCallback& onOpened) {
    return OpenWindow(definition, nullptr, std::move(context), onClosed, onOpened);
}

// A parent controller that has no detail gives a null parent, and the window then opens as a
// window of the root.
Ref<WindowDetail> WindowManager::OpenWindow(const Ref<WindowDefinition>& definition, BaseWindowController& parent,
                                            Ref<Object> context, const WindowClosedCallback& onClosed,
                                            const WindowOpenedCallback& onOpened) {
    return OpenWindow(definition, parent.GetWindowDetail(), std::move(context), onClosed, onOpened);
}

Ref<WindowDetail> WindowManager::OpenWindow(const Ref<WindowDefinition>& definition, WindowDetail* parent,
                                            Ref<Object> context, const WindowClosedCallback& onClosed,
                                            const WindowOpenedCallback& onOpened) {
    if (!definition) {
        Debug::LogErrorFormat("{}OpenWindow - parameter windowDefinition is null!", LogHeader);
        return nullptr;
    }
    Ref<WindowDetail> detail = TryGetPreloadedWindow(*definition);
    // One whose closing is still being announced is not taken from under its listeners; a second instance is loaded.
    if (detail && detail->_announcingClosed) detail = nullptr;
    if (detail) {
        detail->TakeForOpening();
        // A window that was put away in frame 120 and is asked for again in frame 120 opens in
        // frame 121. Its state is set directly, so nobody is told of a change yet.
        if (detail->_pooledInFrame == Time::FrameCount()) {
            // No longer offered as kept, while it waits for its frame.
            detail->_state = WindowState::Undefined;
            detail->_waitingToReopen = true;
        }
    } else {
        detail = _windowDetailPool.GetWindowDetailFromPool();
        detail->TakeForOpening();
        detail->_definition = definition;
    }
    // Both callbacks are added before the sequence starts, as a kept window needs no loading and
    // may get far before that call returns.
    if (onOpened) detail->OnOpened.Add(onOpened);
    if (onClosed) detail->OnClosed.Add(onClosed);
    // Not awaited: the caller gets the handle while the window may still be loading.
    OpenSequence(detail, parent, std::move(context));
    return detail;
}

Ref<WindowDetail> WindowManager::OpenErrorWindow(std::string errorMessage) {
    // The text travels as a boxed string, so the error window has to accept that as well as a
    // BaseErrorWindowContext.
    return OpenErrorWindowWith(Boxed(std::move(errorMessage)));
}

Ref<WindowDetail> WindowManager::OpenErrorWindow(const Ref<BaseErrorWindowContext>& context) {
    return OpenErrorWindowWith(context);
}

Ref<WindowDetail> WindowManager::OpenErrorWindowWith(Ref<Object> context) {
    if (_ErrorMessageWindowDefinition) return OpenWindowOnRoot(_ErrorMessageWindowDefinition, std::move(context));
    Debug::LogErrorFormat("{}Can't open error window, no error window definition found!", LogHeader);
    return nullptr;
}

Task<bool> WindowManager::LoadWindow(Ref<WindowDetail> detail) {
    // Until SetUpLayers has made the inactive parent, the main layer itself stands in for it.
    SceneObject* loadParent = _windowLoadTempParent ? _windowLoadTempParent.Get() : &MainUI();
    if (!co_await detail->LoadWindowAsync(detail->GetWindowDefinition(), _MainUI, loadParent, DestroyToken()))
        co_return false;
    // Listed only now that the detail has its instance and its number.
    _allWindows.AddWindowDetail(*detail);
    co_return true;
}

// Any hook may close the window, and a closed detail may at once be taken for another window, so each step first asks
// whether this opening is still wanted.
Task<> WindowManager::OpenSequence(Ref<WindowDetail> detail, Weak<WindowDetail> parent, Ref<Object> context) {
    // Counts as opened from here on, so that a window can be found and closed while it is still
    // loading. JoinParent relies on it as well.
    _openedWindows.push_back(detail);
    const int generation = detail->Generation();
    // Kept because the parent's detail, too, can be taken for another window during the waits
    // below.
    const int parentGeneration = parent ? parent->Generation() : 0;
    try {
        if (detail->_waitingToReopen) {
            co_await NextFrame(DestroyToken());
            // Whoever closed it during the wait has already run CleanUp, so there is nothing left
            // to undo.
            if (Ended(*detail, generation)) co_return;
            detail->_waitingToReopen = false;
        }
        // A kept window still has its controller and skips the load.
        bool loaded = detail->GetWindowController();
        if (!loaded) {
            // A kept instance that has been destroyed meanwhile is loaded again, with a new number.
            _allWindows.RemoveWindowDetail(*detail);
            loaded = co_await LoadWindow(detail);
        }
        if (Ended(*detail, generation)) co_return;
        // A parent that closed meanwhile may have given its detail to another window.
        WindowDetail* opener = parent && parent->Generation() == parentGeneration ? parent.Get() : nullptr;
        // Prepare also returns true when its hook closed the window without failing, hence the
        // further checks below.
        if (!loaded || !Prepare(*detail, opener, context)) co_return Abandon(*detail, generation);
        if (!Ended(*detail, generation)) BeginOpening(*detail, generation);
        if (!Ended(*detail, generation)) co_await detail->GetWindowController()->WindowOpeningHandler();
    } catch (const std::exception&) {
        // Cleaned up before the exception goes on; otherwise the window would stay in the opened
        // list and its waits would not end.
        Abandon(*detail, generation);
        throw;
    }
    // Opened is reached only after the window's own opening handler has finished, and only if
    // nothing closed the window during it.
    if (!Ended(*detail, generation)) MarkOpened(*detail);
}

// False when PrepareToOpenWindow threw, which it also does for a context of the wrong type. With
// _RethrowErrorInWindows on, the exception leaves here instead, and OpenSequence abandons the
// window either way.
bool WindowManager::Prepare(WindowDetail& detail, WindowDetail* parent, const Ref<Object>& context) {
    BaseWindowController& window = *detail.GetWindowController();
    window.WindowWillOpen(detail.GetWindowDefinition()->PoolingBehaviour());
    // A parent that is no longer opened is ignored, and the window joins the root instead.
    JoinParent(detail, parent && IsWindowOpened(*parent) ? parent->GetWindowController() : nullptr);
    return RunHook(detail, " in method 'PrepareToOpenWindow' - Read previous exception!",
                   [&] { window.PrepareToOpenWindow(context); });
}

void WindowManager::JoinParent(WindowDetail& detail, BaseWindowController* parent) {
    SceneObject& root = *detail.RootObject();
    // Moved to the end first, so that taking it out of its old place cannot shift the indices that
    // are read below.
    root.SetAsLastSibling();
    int place = root.SiblingIndex();
    if (parent) {
        // With the parent at index 2 and its child windows at 3 and 4, the place grows from 3 to 4
        // to 5. The new child is drawn above its parent and older siblings, yet below the windows
        // that already stood above them.
        place = parent->Owner().SiblingIndex() + 1;
        for (const auto& sibling : ChildWindowsOf(*parent))
            place = std::max(place, sibling->Owner().SiblingIndex() + 1);
        // Added after the loop, or the window, standing last, would count as its own sibling and
        // push the place past the end.
        parent->AddChildBehaviour(*detail.GetWindowController());
    } else {
        // Windows that were asked for later, and overtook this one while it loaded, stay above it.
        for (auto later = _openedWindows.rbegin(); *later != &detail; ++later) {
            // If this window stands last at 3 and a later one at 2, the place becomes 2 and the
            // later one moves up to 3. Later windows without a root yet are passed over. The loop
            // ends at this detail, so it must be in _openedWindows.
            if (const SceneObject* above = (*later)->RootObject()) place = std::min(place, above->SiblingIndex());
        }
        _mainLayerViewEvents->AddChildBehaviour(*detail.GetWindowController());
    }
    root.SetSiblingIndex(place);
}

void WindowManager::BeginOpening(WindowDetail& detail, int generation) {
    BaseWindowController& window = *detail.GetWindowController();
    detail.SetState(WindowState::Opening);
    if (!Ended(detail, generation)) window.OnWindowOpening();
    if (!Ended(detail, generation)) Announce(WindowEventType::Opening, &detail);
    // Runs even if a hook above has ended this opening, since that may have changed which window
    // is on top.
    UpdateFocus();
    // A window that covers the view occludes what lies below before it is shown; for the others,
    // MarkOpened does the update.
    if (window.OccludesView()) UpdateOcclusion();
    if (Ended(detail, generation)) return;

    // A root that is still inactive, as one pooled by deactivation is, gets its focus once it has been shown.
    try {
        detail.OpenBehavior();
    } catch (const std::exception&) {
        // Only a service that rethrows window errors lets one out of the showing; it ends this opening.
        Debug::LogException(std::current_exception(), detail.GetWindowController());
        Debug::LogErrorFormat(
            "{}ERROR caught in window {} in method 'windowDetail.OpenBehavior' - Read previous exception!", LogHeader,
            detail.GetWindowDefinition()->ID());
        DispatchException(std::current_exception());
        throw;
    }
    HoldTaps(detail);
    UpdateFocus();
}

// Whether the player asked for it or not, a window comes under a finger that may already be on its way down. It takes
// no tap while it pops, nor for the first moment in which it stands whole.
void WindowManager::HoldTaps(WindowDetail& detail) {
    if (SceneObject* root = detail.RootObject()) EventSystem::HoldTaps(*root, EventSystem::HoldReach::Screen);
}

void WindowManager::MarkOpened(WindowDetail& detail) {
    detail.SetState(WindowState::Opened);
    // A listener of the change to Opened may have closed the window again.
    if (detail.IsClosingOrClosed()) return;
    HoldTaps(detail);
    Announce(WindowEventType::Open, &detail);
    UpdateOcclusion();
    // Fetched only here, because the announcement and the occlusion hooks may have closed the
    // window and released its controller.
    if (BaseWindowController* window = detail.GetWindowController()) window->CheckReadyState();
}

// Gives up an opening that cannot go on. With an instance, the window still passes through
// Closing, so its controller gets its closing hooks; without one, only the clean-up is left. It is
// never pooled from here, so an instance that failed is not offered to the next opening.
void WindowManager::Abandon(WindowDetail& detail, int generation) {
    if (Ended(detail, generation)) return;
    if (detail.GetWindowController()) BeginClosing(detail);
    // Asked for again, as the closing hooks may have released the instance.
    BaseWindowController* window = detail.GetWindowController();
    if (!window) return CleanUp(detail, false);
    window->WindowClosingImmediatelyHandler([&] { CleanUp(detail, false); });
}

// Closing

WindowDetail* WindowManager::FindToClose(WindowDetail* found, std::string_view windowID) const {
    if (!found)
        Debug::LogErrorFormat("{}Can't close window with ID '{}', not found in open windows.", LogHeader, windowID);
    return found;
}

// A free detail fails here, but one that was already taken for another window passes, so whoever
// kept a handle compares Generation() before closing it.
bool WindowManager::ExpectOpened(const WindowDetail& detail) const {
    if (IsWindowOpened(detail)) return true;
    Debug::LogErrorFormat("{}Can't close window {}, not found in open windows.", LogHeader, Describe(detail));
    return false;
}

// If several windows with this ID are open, the one that was asked for first is closed.
bool WindowManager::CloseWindow(std::string_view windowID, const Ref<Object>& result) {
    WindowDetail* detail = FindToClose(GetOpenedWindow(windowID), windowID);
    return detail && CloseWindow(*detail, result);
}

bool WindowManager::CloseWindow(const WindowDefinition& definition, const Ref<Object>& result) {
    WindowDetail* detail = FindToClose(GetOpenedWindow(definition), definition.ID());
    return detail && CloseWindow(*detail, result);
}

bool WindowManager::CloseWindow(WindowDetail& detail, const Ref<Object>& result) {
    if (!ExpectOpened(detail)) return false;
    // Each text brings the closing bracket of the message, so "(UID:7" and ") is already being
    // opened!" join up. A window that is opening refuses this ordinary closing, but not an
    // immediate one.
    if (const char* already = detail.State() == WindowState::Closed    ? ") is already closed!"
                              : detail.State() == WindowState::Opening ? ") is already being opened!"
                              : detail.State() == WindowState::Closing ? ") is already being closed!"
                                                                       : nullptr) {
        Debug::LogWarningFormat("{}Window '{}' (UID:{}{}", LogHeader, detail.GetWindowDefinition()->ID(),
                                detail.UniqueID(), already);
        return false;
    }
    // Stored only after the refusals above, so a refused closing does not change the answer. A
    // null result leaves the one from SetWindowResult in place.
    if (result) detail.SetWindowResult(result);
    // One that is loading, preparing or waiting for its frame has shown nothing that could animate away.
    if (detail.State() == WindowState::Undefined) return CloseWindowImmediately(detail);

    // Sets the Closing state before the sequence starts, so a second request is refused while the
    // first one runs.
    BeginClosing(detail);
    CloseSequence(&detail);
    // True means that the closing has begun, not that it is over; WaitForClosed tells when it is.
    return true;
}

bool WindowManager::CloseWindowImmediately(std::string_view windowID) {
    WindowDetail* detail = FindToClose(GetOpenedWindow(windowID), windowID);
    return detail && CloseWindowImmediately(*detail);
}

bool WindowManager::CloseWindowImmediately(const WindowDefinition& definition) {
    WindowDetail* detail = FindToClose(GetOpenedWindow(definition), definition.ID());
    return detail && CloseWindowImmediately(*detail);
}

void WindowManager::OnWindowCloseRequest(WindowDetail& detail, bool closeImmediately) {
    // Every manager hears the shared signal and answers only for its own windows.
    if (detail._manager.Get() != this) return;
    // Taken out of the detail at once, as the hooks of the closing may raise further requests on
    // it.
    const Ref<Object> result = std::exchange(detail._requestedResult, nullptr);
    if (!closeImmediately) {
        CloseWindow(detail, result);
        return;
    }
    // The first answer stands: a window that is closing already is only hurried along, and the
    // later result is dropped.
    if (result && !detail.IsClosingOrClosed()) detail.SetWindowResult(result);
    CloseWindowImmediately(detail);
}

bool WindowManager::CloseWindowImmediately(WindowDetail& detail) {
    if (!ExpectOpened(detail)) return false;
    BaseWindowController* window = detail.GetWindowController();
    // Nothing of this opening has been shown yet, so there is no closing to play and no child
    // window to close.
    if (!window || detail._waitingToReopen) {
        CleanUp(detail);
        return true;
    }
    // Child windows close before their parent. In an ordinary closing they stay open and
    // LeaveEventTree hands them to the root.
    for (const Weak<BaseWindowController>& child : ChildWindowsOf(*window)) {
        if (child && child->GetWindowDetail() && !child->GetWindowDetail()->_cleanedUp) child->CloseWindowImmediately();
    }
    // Closing a child runs its callbacks, which may have closed this window too.
    if (detail._cleanedUp) return true;
    if (detail.State() == WindowState::Closing) {
        // No second closing is begun; the one in progress is told to end, and its own clean-up
        // follows.
        window->EndClosingInProgress();
        return true;
    }
    BeginClosing(detail);
    window->WindowClosingImmediatelyHandler([&] { CleanUp(detail); });
    return true;
}

// The windows that were open when it was asked, not others that their closings opened on the same details.
void WindowManager::CloseAllWindows() {
    for (const auto& [detail, generation] : OpenedInThisOrder()) {
        // A window that is still Opening refuses this with a warning and stays open, while one
        // that is loading is closed at once.
        if (detail->Generation() == generation && IsWindowOpened(*detail)) CloseWindow(*detail);
    }
}

void WindowManager::CloseAllWindowsImmediately() {
    for (const auto& [detail, generation] : OpenedInThisOrder()) {
        if (detail->Generation() == generation && IsWindowOpened(*detail)) CloseWindowImmediately(*detail);
    }
}

// Windows opened as A, B, C come back as C, B, A. The list holds its own references, so the
// callers may close windows, which changes _openedWindows, while they loop.
std::vector<std::pair<Ref<WindowDetail>, int>> WindowManager::OpenedInThisOrder() const {
    std::vector<std::pair<Ref<WindowDetail>, int>> windows;
    for (auto detail = _openedWindows.rbegin(); detail != _openedWindows.rend(); ++detail)
        windows.emplace_back(*detail, (*detail)->Generation());
    return windows;
}

void WindowManager::BeginClosing(WindowDetail& detail) {
    detail.SetState(WindowState::Closing);
    if (BaseWindowController* window = detail.GetWindowController())
        Guarded([&] { window->OnWindowClosing(); }, window);
    Announce(WindowEventType::Closing, &detail);
    // The window is still in the opened list, so it occludes others for as long as its own
    // OccludesView() says so. The focus moves on in CleanUp.
    UpdateOcclusion();
}

Task<> WindowManager::CloseSequence(Ref<WindowDetail> detail) {
    const int generation = detail->Generation();
    try {
        if (detail->GetWindowController()) co_await detail->GetWindowController()->WindowClosingHandler();
    } catch (const std::exception&) {
        // A failed closing is logged and still cleaned up, or the window would be stuck in Closing
        // and refuse further ordinary closings.
        Debug::LogException(std::current_exception());
    }
    // Closed at once meanwhile, the detail may already belong to another window.
    if (detail->Generation() == generation) CleanUp(*detail);
}

void WindowManager::CleanUp(WindowDetail& detail, bool mayPool) {
    // Several paths can end here for one opening, and only the first does the work; TakeForOpening
    // clears the flag for the next.
    if (std::exchange(detail._cleanedUp, true)) return;
    const int generation = detail.Generation();
    // One given up while it waited for its frame was never shown again; it stays kept as it was.
    const bool shown = !std::exchange(detail._waitingToReopen, false);
    BaseWindowController* window = detail.GetWindowController();
    if (shown) Guarded([&] { detail.ClosedBehavior(false); }, window);
    if (window && shown) LeaveEventTree(*window);
    // Taken off the list before anyone is told, so IsWindowOpened is already false for the
    // listeners and the check for AllClosed can see an empty list.
    std::erase(_openedWindows, &detail);
    UpdateFocus();

    // Being kept takes an instance, the caller's leave and KeepsLoaded; the answer is fixed here
    // for the rest of the clean-up.
    const bool pooled = window && mayPool && KeepsLoaded(*detail.GetWindowDefinition());
    // Keeps OpenWindow from taking this detail while its listeners are still being told. It is
    // cleared just before the closed callbacks, which may open the window again.
    detail._announcingClosed = true;
    if (pooled) detail._pooledInFrame = Time::FrameCount();
    if (pooled && !shown) {
        // OpenWindow took it out of Pooled without telling anyone, so its return is not told
        // either.
        detail._state = WindowState::Pooled;
    } else {
        detail.SetState(pooled ? WindowState::Pooled : WindowState::Closed);
    }
    UpdateOcclusion();
    // Destroys the instance but leaves the definition, number and callbacks, which the
    // announcements below still need.
    if (!pooled) Release(detail);

    Announce(WindowEventType::Closed, &detail);
    // Asked after Closed has been announced: if a listener has opened another window by then, not
    // all are closed.
    if (_openedWindows.empty()) Announce(WindowEventType::AllClosed, nullptr);
    detail._announcingClosed = false;
    detail.DispatchOnClosed();
    // A closed callback may have opened the kept window again on this detail already.
    if (detail.Generation() != generation) return;
    if (pooled) {
        detail.ResetStateChangeTasks();
    } else {
        // Raises the generation, so an opening or closing that still waits on this detail sees
        // that it has ended.
        _windowDetailPool.AddWindowDetailToPool(detail);
    }
}

// Changes the event links only; the roots of child windows already stand beside their parent's in
// the main layer and need not move.
void WindowManager::LeaveEventTree(BaseWindowController& window) {
    window.RemoveFromParent();
    // Children that outlive their parent go on as windows of the root.
    for (const Weak<BaseWindowController>& child : ChildWindowsOf(window)) {
        window.RemoveChildBehaviour(child.Get());
        _mainLayerViewEvents->AddChildBehaviour(*child);
    }
}

void WindowManager::Release(WindowDetail& detail) {
    BaseWindowController* window = detail.GetWindowController();
    if (window) Guarded([&] { window->OnWindowWillBeDestroyed(); }, window);
    _allWindows.RemoveWindowDetail(detail);
    // Fetched before Clear(), which lets go of the controller that leads to it.
    SceneObject* root = detail.RootObject();
    // Detached before the instance is destroyed, so a close request from the dying controller no
    // longer reaches the detail.
    detail.Clear();
    if (root) root->Destroy();
}

// Focus and occlusion

void WindowManager::UpdateFocus() {
    const Weak<WindowDetail> top = GetTopWindow();
    if (top != _windowInFocus) {
        // The new holder is stored before any hook runs, because a hook may open or close a window
        // and so call this again.
        const Weak<WindowDetail> previous = std::exchange(_windowInFocus, top);
        if (previous && previous->HasFocus()) previous->SetHasFocus(false);
        // Compared again because the hook for losing the focus may have moved it on; the nested
        // call has then done the work.
        if (top && top == _windowInFocus && !top->HasFocus()) {
            top->SetHasFocus(true);
            // Uncovered, its buttons that spend are under a finger that was meant for the window above.
            if (SceneObject* root = top->RootObject()) {
                for (Selectable* control : root->GetComponentsInChildren<Selectable>()) control->HoldIfAppearing();
            }
        }
    }
    UniversalCrashAnalytics::SetCustomKey("Window",
                                          _windowInFocus ? _windowInFocus->GetWindowDefinition()->ID() : "None");
}

// Goes from the topmost window down and tells each whether one above it covers the view. With
// windows at 0, 1 and 2, of which only 1 covers the view, 2 and 1 are told false, 0 is told true,
// and the view itself counts as occluded.
void WindowManager::UpdateOcclusion() {
    if (!_MainUI) return;
    // Numbers this run. If it is run 8 and a hook starts run 9, run 8 stops at its next check
    // instead of overwriting the newer answer.
    const int update = ++_occlusionUpdates;
    bool occluding = false;
    // In the order in which they are drawn, which for a child window is not the order of opening.
    for (auto roots = _MainUI->Children().ToVector(); !roots.empty(); roots.pop_back()) {
        auto* window = roots.back()->GetComponent<BaseWindowController>();
        const WindowDetail* detail = window ? window->GetWindowDetail() : nullptr;
        // A window that is still loading or waiting for its frame has shown nothing, so it neither
        // covers others nor is told anything.
        if (!detail || detail->State() == WindowState::Undefined || !IsWindowOpened(*detail)) continue;

        Guarded([&] { window->SetIsOccluded(occluding); }, window);
        if (update != _occlusionUpdates) return;  // A hook has moved windows, and the newer update has done the work.
        occluding = occluding || window->OccludesView();
    }
    // Listeners hear only of a change, and the new value is stored first, so a nested update
    // compares against it.
    if (std::exchange(_viewOccluded, occluding) != occluding) {
        Guarded([&] { ViewOcclusionChangeSignal.Dispatch(occluding); });
        // A listener has moved windows, and the newer update has done the rest.
        if (update != _occlusionUpdates) return;
    }
    // Switches the canvas and not the object, which stays active.
    if (_HideBottomUIWhenOccluded && _BottomUI) _BottomUI->GetOrAddComponent<Canvas>().SetEnabled(!occluding);
}

// Look-ups

bool WindowManager::IsWindowOpened(const WindowDetail& detail) const {
    return std::find(_openedWindows.begin(), _openedWindows.end(), &detail) != _openedWindows.end();
}

bool WindowManager::TryGetOpenedWindow(const WindowDefinition& definition, WindowDetail*& detail) const {
    detail = GetOpenedWindow(definition);
    return detail != nullptr;
}

WindowDetail* WindowManager::GetOpenedWindow(const WindowDefinition& definition) const {
    for (const Ref<WindowDetail>& detail : _openedWindows) {
        if (detail->GetWindowDefinition() == &definition) return detail.Get();
    }
    return nullptr;
}

WindowDetail* WindowManager::GetOpenedWindow(std::string_view windowID) const {
    for (const Ref<WindowDetail>& detail : _openedWindows) {
        // Each listed detail has a definition: it is set before OpenSequence lists the detail, and
        // Recycle clears it only after CleanUp has taken it off.
        if (detail->GetWindowDefinition()->ID() == windowID) return detail.Get();
    }
    return nullptr;
}

WindowDetail* WindowManager::GetTopWindow(const std::vector<std::string>& windowsToIgnore) const {
    // The last sibling is drawn on top, so the search goes down from there; with three children it
    // visits 2, 1 and 0, and with none it ends at once.
    for (int i = _MainUI ? _MainUI->ChildCount() : 0; i-- > 0;) {
        const SceneObject& root = _MainUI->Child(i);
        // An inactive root cannot be the top window, which is why BeginOpening updates the focus
        // again after the showing.
        const auto* window = root.ActiveSelf() ? root.GetComponent<BaseWindowController>() : nullptr;
        WindowDetail* detail = window ? window->GetWindowDetail() : nullptr;
        if (detail && IsOpeningOrOpen(*detail) &&
            std::ranges::count(windowsToIgnore, detail->GetWindowDefinition()->ID()) == 0)
            return detail;
    }
    return nullptr;
}

WindowDetail* WindowManager::GetParentWindowDetail(const SceneObject& object) {
    // Inactive objects are searched too, so something inside a window that is put away or being
    // built still finds it.
    const auto* window = object.GetComponentInParent<BaseWindowController>(Inactive::Include);
    return window ? window->GetWindowDetail() : nullptr;
}

Ref<WindowDefinition> WindowManager::GetWindowDefinitionFromID(std::string_view id) const {
    const Weak<WindowDefinitionsProvider> provider = WindowDefinitionsProvider::Instance();
    return provider ? provider->GetDefinition(id) : nullptr;
}

bool WindowManager::TryGetWindowDefinitionFromID(std::string_view id, Ref<WindowDefinition>& definition) const {
    definition = GetWindowDefinitionFromID(id);
    return definition != nullptr;
}

std::vector<Ref<WindowDefinition>> WindowManager::WindowDefinitions() {
    const Weak<WindowDefinitionsProvider> provider = WindowDefinitionsProvider::Instance();
    // The caller gets a list of its own, which PreloadWindows thins out.
    return provider ? provider->Definitions() : std::vector<Ref<WindowDefinition>>();
}

// Layers

void WindowManager::AddViewToTopUI(SceneObject* root, EventBehaviour* rootBehaviour, bool asFirstChild) {
    // Needs the layers that LoadRoutine sets up; unlike the removal below, it does not check for
    // them.
    AddViewToLayer(*_topLayerParentView, root, rootBehaviour, asFirstChild);
}

void WindowManager::AddViewToBottomUI(SceneObject* root, EventBehaviour* rootBehaviour, bool asFirstChild) {
    AddViewToLayer(*_bottomLayerParentView, root, rootBehaviour, asFirstChild);
}

void WindowManager::RemoveViewFromTopUI(EventBehaviour* rootBehaviour) {
    // Does nothing once the layer is gone, as when views take themselves out during the teardown.
    if (_topLayerParentView) RemoveViewFromLayer(*_topLayerParentView, rootBehaviour);
}

void WindowManager::RemoveViewFromBottomUI(EventBehaviour* rootBehaviour) {
    if (_bottomLayerParentView) RemoveViewFromLayer(*_bottomLayerParentView, rootBehaviour);
}

Vector3 WindowManager::TransformScreenPositionToWindowSpace(Vector3 screenPosition, bool clampToZPlane) const {
    // The other conversions below all end in this call, so each of them needs
    // _WindowPositionTranslator.
    return _WindowPositionTranslator->ScreenToWorld(screenPosition, clampToZPlane);
}

Vector3 WindowManager::TransformScreenPositionToTopUI(Vector3 screenPosition, bool clampToZPlane) const {
    return TransformScreenPositionToWindowSpace(screenPosition, clampToZPlane);
}

Vector3 WindowManager::TransformWorldPositionToWindowSpace(Vector3 worldPosition, const Camera& worldCamera) const {
    // Goes by way of the screen, the one space that the world's camera and the windows' camera
    // share.
    return TransformScreenPositionToWindowSpace(worldCamera.WorldToScreenPoint(worldPosition));
}

std::optional<Vector3> WindowManager::TryTranslateUIObjectPosition2WindowWorldSpace(const RectTransform& rect) const {
    Canvas* canvas = Canvas::RootOf(rect.Owner());
    if (!canvas) return std::nullopt;
    // The screen point has no depth of its own and gets 0. An object outside any canvas has no
    // such point, hence the empty result above.
    return TransformScreenPositionToWindowSpace({canvas->WorldToScreenPoint(rect.Owner().Position()), 0});
}

// Announcements

void WindowManager::Announce(WindowEventType type, WindowDetail* detail) {
    // A listener that fails must not stop an opening or closing halfway. The detail is null for
    // AllClosed, which concerns no single window.
    Guarded([&] { _windowEventSignal.Dispatch(type, detail); });
}

// Prepare gives up the window when this returns false. WindowDetail::OpenBehavior ignores the
// result, so a window whose showing failed stays open unless errors are rethrown.
bool WindowManager::RunHook(const WindowDetail& detail, std::string_view where, const std::function<void()>& hook) {
    try {
        hook();
        return true;
    } catch (const std::exception&) {
        Debug::LogException(std::current_exception(), detail.GetWindowController());
        Debug::LogErrorFormat("[WindowManager] ERROR caught in window {}{}", detail.GetWindowDefinition()->ID(), where);
        DispatchException(std::current_exception());
        return false;
    }
}

void WindowManager::DispatchException(const std::exception_ptr& exception) {
    // Listeners are told before the rethrow, so they hear of the error whichever way the setting
    // stands.
    WindowErrorSignal.Dispatch(exception);
    if (_RethrowErrorInWindows) std::rethrow_exception(exception);
}

}  // namespace Korrin

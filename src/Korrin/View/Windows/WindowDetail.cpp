#include "Korrin/View/Windows/WindowDetail.h"

#include <set>

#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/AssetReferences.h"
#include "Korrin/View/Windows/BaseWindowController.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

namespace {

EngineLocal<int> lastUniqueID;
EngineLocal<Signal<WindowDetail&, bool>> windowCloseRequest;
/// The ids of the windows whose template has been found without a controller. Each is told once: a level-up window
/// that cannot open would otherwise fill the log at every level.
EngineLocal<std::set<std::string>> refusedWindows;

void RefuseWindow(const WindowDefinition& definition) {
    if (!refusedWindows->insert(definition.ID()).second) return;
    Debug::LogErrorFormat(
        R"([WindowDetail] "{}" template "{}" does not contain WindowController - window will not load!)",
        definition.ID(), AssetReferenceExtensions::GetAssetNameIfAvailable(definition.TemplateReference()));
}

/// Before the first scene loads, so that no listener of an earlier start is told of this one's windows.
const FrameStep resetStaticSignal{Phase::Starting, 92, &WindowDetail::ResetStaticSignal};

/// A wait's source, made when it is first asked for.
template <class T>
CompletionSource<T>& MadeOnFirstUse(std::optional<CompletionSource<T>>& source) {
    return source ? *source : source.emplace();
}

}  // namespace

WindowDetail::WindowDetail(WindowManager& manager, Ref<WindowDefinition> definition)
    : _manager(&manager), _definition(std::move(definition)) {}

WindowDetail::~WindowDetail() = default;

// Also for a free detail, whose last window has closed.
bool WindowDetail::IsClosingOrClosed() const {
    return _state == WindowState::Closing || _cleanedUp;
}

void WindowDetail::CancelWaits() {
    MadeOnFirstUse(_windowOpenedTaskSource).TrySetCanceled();
    MadeOnFirstUse(_windowClosingTaskSource).TrySetCanceled();
    MadeOnFirstUse(_windowClosedTaskSource).TrySetCanceled();
}

bool WindowDetail::OpenedHasPassed() const {
    return _cleanedUp || _state == WindowState::Opened || _state == WindowState::Closing;
}

bool WindowDetail::ClosingHasPassed() const {
    return _cleanedUp || _state == WindowState::Closing;
}

Task<> WindowDetail::WaitForOpened() const {
    if (!_windowOpenedTaskSource && OpenedHasPassed()) return {};
    return MadeOnFirstUse(_windowOpenedTaskSource).GetTask();
}

Task<WindowReturnData> WindowDetail::WaitForClosing() const {
    if (!_windowClosingTaskSource && ClosingHasPassed()) return FromResult(GetWindowReturnData());
    return MadeOnFirstUse(_windowClosingTaskSource).GetTask();
}

Task<WindowReturnData> WindowDetail::WaitForClosed() const {
    if (!_windowClosedTaskSource && _cleanedUp) return FromResult(GetWindowReturnData());
    return MadeOnFirstUse(_windowClosedTaskSource).GetTask();
}

SceneObject* WindowDetail::RootObject() const {
    return _controller ? &_controller->Owner() : nullptr;
}

RectTransform* WindowDetail::RootRectTransform() const {
    return _controller ? &RectTransform::Of(_controller->Owner()) : nullptr;
}

Task<bool> WindowDetail::LoadWindowAsync(Ref<WindowDefinition> windowDefinition, Weak<SceneObject> parent,
                                         Weak<SceneObject> tempParent, CancellationToken token) {
    const int generation = _generation;
    const Ref<SceneObject> windowTemplate = co_await windowDefinition->TemplateReference().LoadAsync();
    token.ThrowIfCanceled();
    // Closed meanwhile, and perhaps already taken for another window.
    if (_generation != generation || IsClosingOrClosed()) co_return false;
    if (!windowTemplate) {
        throw ViewSystemException("{}Unable to load window with ID '{}'!", WindowManager::LogHeader,
                                  windowDefinition->ID());
    }
    if (!tempParent) co_return false;
    // One without a controller is not made at all: it would wake, and run whatever it holds, only to be thrown away.
    if (!windowTemplate->GetComponent<BaseWindowController>()) {
        RefuseWindow(*windowDefinition);
        co_return false;
    }
    SceneObject& instance = InstantiateInactive(*windowTemplate, tempParent.Get());
    if (!InitializeInstance(windowDefinition, instance)) co_return false;
    // The load parent covers the parent exactly, so the window stands where it would have.
    if (parent) instance.SetParent(parent.Get(), Keep::LocalPlacement);
    co_return true;
}

bool WindowDetail::InitializeInstance(const Ref<WindowDefinition>& windowDefinition, SceneObject& instance) {
    auto* controller = instance.GetComponent<BaseWindowController>();
    if (!controller) {
        RefuseWindow(*windowDefinition);
        return false;
    }
    _definition = windowDefinition;
    _uniqueID = ++*lastUniqueID;
    SetController(controller);
    // A window put away by hiding is hidden by its controller, never by being inactive.
    if (_definition->PoolingBehaviour() == WindowHidingBehaviour::Hide && !instance.ActiveSelf())
        instance.SetActive(true);
    return true;
}

void WindowDetail::TakeForOpening() {
    ++_generation;
    _result = nullptr;
    _cleanedUp = false;
    _waitingToReopen = false;
}

void WindowDetail::SetController(BaseWindowController* controller) {
    if (_controller == controller) return;
    if (_controller) {
        _controller->OnCloseRequestSignal.RemoveListener(this, &WindowDetail::OnCloseRequest);
        _controller->_detail = nullptr;
    }
    _controller = controller;
    if (!controller) return;
    controller->OnCloseRequestSignal.AddListener(this, &WindowDetail::OnCloseRequest);
    controller->_detail = this;
}

// Listeners are guarded: one that fails must not leave a window half open, covering the game for good.
void WindowDetail::SetState(WindowState state) {
    if (std::exchange(_state, state) == state) return;
    if (_controller) {
        _controller->_state = state;
        Guarded([&] { _controller->OnWindowStateChange(); });
    }
    Guarded([&] { OnStateChange(*this); });

    if (state == WindowState::Closed || state == WindowState::Pooled) OnStateChange.Clear();
    if (state == WindowState::Opened && _state == state) {
        Guarded([&] { std::exchange(OnOpened, {})(*this); });
        if (_windowOpenedTaskSource) _windowOpenedTaskSource->TrySetResult();
    }
    if (state == WindowState::Closing) {
        Guarded([&] { std::exchange(OnClosing, {})(*this, GetWindowReturnData()); });
        if (_windowClosingTaskSource) _windowClosingTaskSource->TrySetResult(GetWindowReturnData());
    }
}

void WindowDetail::SetHasFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    BaseWindowController* controller = GetWindowController();
    if (!controller) return;
    controller->_hasFocus = hasFocus;
    Guarded([&] {
        controller->OnWindowFocusChange(hasFocus);
        controller->OnWindowStateChange();
    });
    controller->CheckReadyState();
}

void WindowDetail::OpenBehavior() {
    BaseWindowController* controller = GetWindowController();
    if (!controller) return;
    _manager->RunHook(*this, ",  in method 'WindowDetail.OpenBehavior': Read exception above!", [&] {
        // A window that is pooled by hiding is inactive too, if it was deactivated by occlusion when it closed.
        if (!controller->Owner().ActiveSelf()) controller->ActivateWindow();
        if (!IsClosingOrClosed()) controller->ShowWindowInternal();
    });
}

void WindowDetail::ClosedBehavior(bool onPreload) {
    BaseWindowController* controller = GetWindowController();
    if (!controller) return;
    controller->HideWindowInternal();
    if (_definition->PoolingBehaviour() == WindowHidingBehaviour::Deactivate) controller->DeactivateWindow();
    controller->OnWindowClosed(onPreload);
}

void WindowDetail::OnCloseRequest(bool immediately, const Ref<Object>& result, const WindowClosedCallback& onClosed) {
    // The rest of whatever closed the last opening, such as a click, is not meant for the next one.
    if (!_manager || _waitingToReopen) return;
    if (onClosed) OnClosed.Add(onClosed);
    // Held for the manager, which stores it unless it refuses the closing: a refused close keeps the first answer.
    _requestedResult = result;
    WindowCloseRequest().Dispatch(*this, immediately);
    _requestedResult = nullptr;
}

Signal<WindowDetail&, bool>& WindowDetail::WindowCloseRequest() {
    return *windowCloseRequest;
}

void WindowDetail::ResetStaticSignal() {
    windowCloseRequest->RemoveAllListeners();
}

// The waits are taken first: a callback may open the window again on this detail, and that opening has waits of its
// own.
void WindowDetail::DispatchOnClosed() {
    const auto opened = std::exchange(_windowOpenedTaskSource, std::nullopt);
    const auto closing = std::exchange(_windowClosingTaskSource, std::nullopt);
    const auto closed = std::exchange(_windowClosedTaskSource, std::nullopt);
    const WindowReturnData returnData = GetWindowReturnData();
    OnOpened.Clear();
    if (opened) opened->TrySetResult();
    if (closing) closing->TrySetResult(returnData);
    Guarded([&] { std::exchange(OnClosed, {})(returnData); });
    if (closed) closed->TrySetResult(returnData);
    _result = nullptr;
}

WindowDetail& WindowDetail::Recycle() {
    OnOpened.Clear();
    OnClosing.Clear();
    OnClosed.Clear();
    OnStateChange.Clear();
    ResetStateChangeTasks();
    _result = nullptr;
    _requestedResult = nullptr;
    SetController(nullptr);
    SetHasFocus(false);
    _uniqueID = 0;
    _definition = nullptr;
    _state = WindowState::Undefined;
    // Whatever still holds it reads its last window as closed until it is taken again, and must not take the next
    // window for its own.
    ++_generation;
    _cleanedUp = true;
    _waitingToReopen = false;
    _announcingClosed = false;
    _pooledInFrame = -1;
    return *this;
}

WindowDetail& WindowDetail::Clear() {
    SetController(nullptr);
    _state = WindowState::Undefined;
    return *this;
}

void WindowDetail::ResetStateChangeTasks() {
    _windowOpenedTaskSource.reset();
    _windowClosingTaskSource.reset();
    _windowClosedTaskSource.reset();
}

}  // namespace Korrin

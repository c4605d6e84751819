#include "Korrin/View/Windows/WindowDetail.h"

#include <set>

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

}  // namespace

WindowDetail::WindowDetail(WindowManager& manager, Ref<WindowDefinition> definition)
    : _manager(&manager), _definition(std::move(definition)) {}

WindowDetail::~WindowDetail() = default;

bool WindowDetail::IsClosingOrClosed() const {
    return _state == WindowState::Closing || _cleanedUp;
}

SceneObject* WindowDetail::RootObject() const {
    return _controller ? &_controller->Owner() : nullptr;
}

RectTransform* WindowDetail::RootRectTransform() const {
    return _controller ? &RectTransform::Of(_controller->Owner()) : nullptr;
}

Task<bool> WindowDetail::LoadWindowAsync(Ref<WindowDefinition> windowDefinition, Weak<SceneObject> parent,
                                         Weak<SceneObject> tempParent, CancellationToken token) {
    const Ref<SceneObject> windowTemplate = co_await windowDefinition->TemplateReference().LoadAsync();
    token.ThrowIfCanceled();
    if (IsClosingOrClosed()) co_return false;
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

void WindowDetail::TakeInstanceFrom(WindowDetail& pooled) {
    BaseWindowController* controller = pooled.GetWindowController();
    pooled.SetController(nullptr);
    pooled._state = WindowState::Closed;
    _uniqueID = pooled._uniqueID;
    SetController(controller);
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
        _opened.TrySetResult();
    }
    if (state == WindowState::Closing) {
        Guarded([&] { std::exchange(OnClosing, {})(*this, GetWindowReturnData()); });
        _closing.TrySetResult(GetWindowReturnData());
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
    if (!_manager) return;
    if (onClosed) OnClosed.Add(onClosed);
    // Held for the manager, which stores it unless it refuses the closing: a refused close keeps the first answer.
    _requestedResult = result;
    WindowCloseRequest().Dispatch(*this, immediately);
    _requestedResult = nullptr;
}

Signal<WindowDetail&, bool>& WindowDetail::WindowCloseRequest() {
    return *windowCloseRequest;
}

void WindowDetail::DispatchOnClosed() {
    OnOpened.Clear();
    _opened.TrySetResult();
    _closing.TrySetResult(GetWindowReturnData());
    Guarded([&] { std::exchange(OnClosed, {})(GetWindowReturnData()); });
    _closed.TrySetResult(GetWindowReturnData());
}

}  // namespace Korrin

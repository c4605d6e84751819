#pragma once

#include "Engine/Signals/Signal.h"
#include "Engine/Tasks/CompletionSource.h"
#include "Korrin/View/Windows/WindowReturnData.h"

namespace Engine {
class RectTransform;
}

namespace Korrin {

inline namespace View {
inline namespace Window {
class BaseWindowController;
}  // namespace Window
}  // namespace View
class WindowDetail;
class WindowManager;

/// Where a window stands. It is Undefined while it loads.
enum class WindowState { Undefined, Closed, Opening, Opened, Closing, Pooled };

using WindowOpenedCallback = Action<WindowDetail&>;

/// The handle of one opening of a window. It is safe to keep: a pooled window that opens again gets a new handle, with
/// the same number, and the old one is left Closed and without a window. A window that was pooled in this frame opens
/// again in the next, so that the rest of whatever closed it, such as a click, cannot reach the new opening.
class WindowDetail final : public Object {
public:
    using WindowState = Korrin::WindowState;

    /// For the window manager.
    WindowDetail(WindowManager& manager, Ref<WindowDefinition> definition);
    ~WindowDetail() override;

    const Ref<WindowDefinition>& GetWindowDefinition() const { return _definition; }
    /// The number of the loaded instance; 0 before there is one.
    int UniqueID() const { return _uniqueID; }
    WindowState State() const { return _state; }
    bool HasFocus() const { return _hasFocus; }
    /// Whether its closing has begun, or is over.
    bool IsClosingOrClosed() const;

    // Each is null while the window loads, and once it has been released.
    BaseWindowController* GetWindowController() const { return _controller.Get(); }
    SceneObject* RootObject() const;
    RectTransform* RootRectTransform() const;

    // A wait that is asked for late ends at once. All three end for a window that is closed early or fails to open.
    Task<> WaitForOpened() const { return _opened.GetTask(); }
    Task<WindowReturnData> WaitForClosing() const { return _closing.GetTask(); }
    Task<WindowReturnData> WaitForClosed() const { return _closed.GetTask(); }

    WindowReturnData GetWindowReturnData() const { return {_definition, _uniqueID, _result}; }
    /// The result for a closing that brings none of its own.
    void SetWindowResult(Ref<Object> result) { _result = std::move(result); }

    /// Skipped by a window that never finishes opening.
    ListenerList<WindowDetail&> OnOpened;
    ListenerList<WindowDetail&, WindowReturnData> OnClosing;
    ListenerList<WindowReturnData> OnClosed;
    ListenerList<WindowDetail&> OnStateChange;

    // The window manager's steps, which only it takes; an opener reads and waits.

    /// Loads an instance of the template, inactive, under `tempParent`, then moves it under `parent`. False when the
    /// window was closed meanwhile or its template has no window controller; a template that cannot be loaded throws.
    Task<bool> LoadWindowAsync(Ref<WindowDefinition> windowDefinition, Weak<SceneObject> parent,
                               Weak<SceneObject> tempParent, CancellationToken token);
    /// Takes the instance's controller and gives it a new number; false, and nothing taken, without a controller.
    bool InitializeInstance(const Ref<WindowDefinition>& windowDefinition, SceneObject& instance);
    void SetController(BaseWindowController* controller);
    void SetUniqueID(int uniqueID) { _uniqueID = uniqueID; }
    void SetState(WindowState state);
    void SetHasFocus(bool hasFocus);
    void OpenBehavior();
    void ClosedBehavior(bool onPreload);
    /// Keeps the opener's closed callback, then raises `WindowCloseRequest` with the result held for the manager.
    void OnCloseRequest(bool immediately, const Ref<Object>& result, const WindowClosedCallback& onClosed);
    void DispatchOnClosed();

    /// Shared by every handle: a window's controller asked for its window to be closed, at once or not. The window
    /// manager listens to it while it lives.
    static Signal<WindowDetail&, bool>& WindowCloseRequest();

private:
    friend class BaseWindowController;
    friend class WindowManager;

    void TakeInstanceFrom(WindowDetail& pooled);

    Weak<WindowManager> _manager;
    Ref<WindowDefinition> _definition;
    Weak<BaseWindowController> _controller;
    Ref<Object> _result;
    /// The result of the close request being raised.
    Ref<Object> _requestedResult;
    CompletionSource<> _opened;
    CompletionSource<WindowReturnData> _closing;
    CompletionSource<WindowReturnData> _closed;
    int _uniqueID = 0;
    int64_t _pooledInFrame = -1;
    WindowState _state = WindowState::Undefined;
    bool _hasFocus = false;
    bool _cleanedUp = false;
};

}  // namespace Korrin

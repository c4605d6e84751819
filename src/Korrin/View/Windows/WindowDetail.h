#pragma once

#include <optional>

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

/// The handle of a loaded window, which the window manager owns and reuses. Hold it only until the window has closed:
/// a closed detail goes back to the manager's pool and is taken for another window, with another number, while a kept
/// window opens again on the same detail, with the same number. So a wait is asked for right after the opening, and a
/// step that waited compares `Generation()` before it goes on. A window that was pooled in this frame opens again in
/// the next, so that the rest of whatever closed it, such as a click, cannot reach the new opening.
class WindowDetail final : public Object {
public:
    using WindowState = Korrin::WindowState;

    /// For the window manager and its pool; a free detail has no definition.
    explicit WindowDetail(WindowManager& manager, Ref<WindowDefinition> definition = nullptr);
    ~WindowDetail() override;

    const Ref<WindowDefinition>& GetWindowDefinition() const { return _definition; }
    /// The number of the loaded instance; 0 before there is one.
    int UniqueID() const { return _uniqueID; }
    WindowState State() const { return _state; }
    bool HasFocus() const { return _hasFocus; }
    /// Whether its closing has begun, or is over.
    bool IsClosingOrClosed() const;
    /// Changes each time the detail is taken for another opening, so that whoever waited can tell whether the opening
    /// it began with is still the one this detail stands for.
    int Generation() const { return _generation; }

    // Each is null while the window loads, and once it has been released.
    BaseWindowController* GetWindowController() const { return _controller.Get(); }
    SceneObject* RootObject() const;
    RectTransform* RootRectTransform() const;

    // Several waiters share one completion. A wait that is asked for late in this opening ends at once. All three end
    // for a window that is closed early or fails to open.
    Task<> WaitForOpened() const;
    Task<WindowReturnData> WaitForClosing() const;
    Task<WindowReturnData> WaitForClosed() const;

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
    /// Frees it for another window: no callbacks, waits, instance, definition or number; the state is Undefined.
    WindowDetail& Recycle();
    /// Lets go of the instance, keeping the definition, the number and the callbacks; the state is Undefined.
    WindowDetail& Clear();
    /// Drops the three waits; later ones get new ones.
    void ResetStateChangeTasks();

    /// Shared by every handle: a window's controller asked for its window to be closed, at once or not. The window
    /// manager listens to it while it lives.
    static Signal<WindowDetail&, bool>& WindowCloseRequest();
    /// Removes every listener of `WindowCloseRequest`; the application does it once as it starts.
    static void ResetStaticSignal();

private:
    friend class BaseWindowController;
    friend class WindowManager;

    /// The manager takes it for an opening, free or kept.
    void TakeForOpening();
    /// The game is being torn down: nobody may take that for an answer.
    void CancelWaits();
    bool OpenedHasPassed() const;
    bool ClosingHasPassed() const;

    Weak<WindowManager> _manager;
    Ref<WindowDefinition> _definition;
    Weak<BaseWindowController> _controller;
    Ref<Object> _result;
    /// The result of the close request being raised.
    Ref<Object> _requestedResult;
    // Each is made by its first wait.
    mutable std::optional<CompletionSource<>> _windowOpenedTaskSource;
    mutable std::optional<CompletionSource<WindowReturnData>> _windowClosingTaskSource;
    mutable std::optional<CompletionSource<WindowReturnData>> _windowClosedTaskSource;
    int _uniqueID = 0;
    int _generation = 0;
    int64_t _pooledInFrame = -1;
    WindowState _state = WindowState::Undefined;
    bool _hasFocus = false;
    bool _cleanedUp = false;
    /// Kept, and closed in the frame in which it was asked for again: it opens in the next.
    bool _waitingToReopen = false;
    /// Between its last state change and its closed callbacks, in which it is not taken for a new opening.
    bool _announcingClosed = false;
};

}  // namespace Korrin

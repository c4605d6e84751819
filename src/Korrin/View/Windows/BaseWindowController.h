#pragma once

#include "Korrin/View/Behaviour/ABaseParentViewBehaviour.h"
#include "Korrin/View/Behaviour/IBackKeyHandler.h"
#include "Korrin/View/Windows/WindowDetail.h"

namespace Engine {
class CanvasGroup;
}

namespace Korrin {

inline namespace View {
inline namespace Window {
inline namespace ReturnValues {
template <class T>
class ACustomReturnValue;
}  // namespace ReturnValues
}  // namespace Window
}  // namespace View
class AWindowAnimationController;
class AWindowBlurredBackground;
class WindowDetail;
enum class WindowHidingBehaviour;
class WindowManager;

inline namespace View {
inline namespace Window {

/// From when on a window hides everything below it.
enum class WindowOccludingView { Never, SinceOpening, SinceOpened };

/// What happens to a window while another one occludes it.
enum class WindowOccludedAction { None, Hide, Deactivate };

/// Sits on a window's root and is the master of its views. Most windows derive from WindowController.
///
/// An opening runs PrepareToOpenWindow, OnWindowOpening, OnShow, the animation, OnWindowOpened and OnWindowReady; a
/// closing runs OnWindowClosing, the animation, OnHide and OnWindowClosed. OnHide and OnShow also run when another
/// window covers and uncovers this one.
///
/// It keeps a canvas group on its root and no raycaster of its own: the canvas finds the graphics under a pointer
/// itself, and skips those of a group that blocks no raycasts, so hiding the window takes it from pointers too.
class BaseWindowController : public ABaseParentViewBehaviour, public IMasterViewBehaviour, public IBackKeyHandler {
    REFLECTED(BaseWindowController);

public:
    BaseWindowController();
    ~BaseWindowController() override;

    /// Refused while the window is opening or closing. A plain result is `Boxed(true)`.
    void CloseWindow(const Ref<Object>& result = nullptr, const WindowClosedCallback& onClosed = {});
    /// In any state, and without the animation.
    void CloseWindowImmediately(const Ref<Object>& result = nullptr, const WindowClosedCallback& onClosed = {});

    WindowState State() const { return _state; }
    bool HasFocus() const { return _hasFocus; }
    bool IsOccluded() const { return _isOccluded; }
    void SetIsOccluded(bool occluded);
    bool Interactive() const { return _explicitInteractive; }
    void SetInteractive(bool interactive);
    /// The handle of the current opening; null for a window that the manager did not load.
    WindowDetail* GetWindowDetail() const { return _detail.Get(); }

    void HandleBackKeyPress() override;
    /// Whether a link may open it. Anyone can send a link, so a window that puts another copy in place of the saves
    /// at one tap opens only from the game's own screens.
    virtual bool OpensFromLinks() const { return true; }

    float WindowTimeScale = 1;
    bool CloseWindowOnBackPress = false;
    Ref<ACustomReturnValue<void>> ReturnValue;             ///< The result when the back key closes it.
    Weak<AWindowAnimationController> AnimationController;  ///< By default the one on its own object.
    Weak<AWindowBlurredBackground> BlurredBackground;      ///< By default the first one below it.
    WindowOccludingView WindowOccludesView = WindowOccludingView::SinceOpened;
    WindowOccludedAction ActionOnBeingOccluded = WindowOccludedAction::Hide;

    /// Also raised, with the same state, when its focus or occlusion changes.
    ListenerList<WindowState> WindowStateChanged;
    /// Immediately or not, the result and the callback of a close request; the window's record closes it.
    Signal<bool, Ref<Object>, WindowClosedCallback> OnCloseRequestSignal;

    // The steps of an opening and a closing, in the order in which the window manager and the window's handle run
    // them. Only they call these.
    void WindowWillOpen(WindowHidingBehaviour hidingBehaviour);
    /// True when an animation ran.
    Task<bool> WindowOpeningHandler();
    void WindowOpeningImmediatelyHandler();
    Task<> WindowClosingHandler();
    /// `closingFinished` puts the window away; the animation has ended before it runs.
    void WindowClosingImmediatelyHandler(const std::function<void()>& closingFinished);
    void EndClosingInProgress();
    void CheckReadyState();
    void ShowWindowInternal();
    void HideWindowInternal();

    // The hooks, which the same two call.
    /// Throw to refuse the context; the window then closes without having opened.
    virtual void PrepareToOpenWindow(const Ref<Object>& context) {}
    virtual void OnWindowFocusChange(bool hasFocus) {}
    virtual void OnWindowOccludedChange(bool isOccluded) {}
    virtual void OnWindowStateChange() { WindowStateChanged(_state); }
    virtual void OnWindowOpening() {}
    virtual void OnWindowOpened() {}
    /// Once for each opening, as soon as it is open and has focus.
    virtual void OnWindowReady() {}
    virtual void OnWindowClosing() {}
    virtual void OnWindowClosed(bool onPreload) {}
    virtual void OnWindowWillBeDestroyed() {}
    virtual void DeactivateWindow() { Owner().SetActive(false); }
    virtual void ActivateWindow() { Owner().SetActive(true); }
    virtual void HideWindow() {}
    virtual void ShowWindow() {}

protected:
    bool HandleGameEvent(std::string_view eventID, const Ref<Object>& param) override;
    void ThisClassShouldNotBeInheritedDirectly() override {}
    void OnWake() override;
    void OnDestroy() override;

private:
    friend class Korrin::WindowDetail;
    friend class Korrin::WindowManager;

    void FindParts();
    CanvasGroup& Group();
    bool OccludesView() const;
    void FinishOpening();
    void FinishClosing();
    void UpdateInteractiveState();
    /// Hides or deactivates it, or brings it back, as ActionOnBeingOccluded says.
    void ChangeOcclusionState(bool occluded);
    void RunHook(std::string_view where, const std::function<void()>& hook);

    Weak<WindowDetail> _detail;
    WindowState _state = WindowState::Undefined;
    bool _isOccluded = false;
    bool _hasFocus = false;
    bool _explicitInteractive = true;
    bool _windowReady = false;
    bool _previousBlocksRaycasts = false;
};

}  // namespace Window
}  // namespace View
}  // namespace Korrin

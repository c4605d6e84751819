#pragma once

#include "Engine/Scene/Layers.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/View/Windows/IWindowManager.h"
#include "Korrin/View/Windows/WindowDetailPool.h"
#include "Korrin/View/Windows/WindowsStorage.h"

namespace Engine {
class Camera;
}

namespace Korrin {

inline namespace View {
inline namespace Window {
inline namespace ErrorWindow {
class BaseErrorWindowContext;
}  // namespace ErrorWindow
}  // namespace Window
}  // namespace View
inline namespace View {
inline namespace Behaviour {
class EventBehaviour;
}  // namespace Behaviour
}  // namespace View
inline namespace View {
inline namespace Behaviour {
class ParentViewBehaviour;
}  // namespace Behaviour
}  // namespace View
class WindowPositionTranslator;
class WindowsPreloadProgressHandler;

/// Owns the three layers of the interface, takes windows through their states, and decides which one has focus and
/// which are covered. Reach it as `AGame::Service<WindowManager>()`.
class WindowManager : public ALoadableServiceManager<WindowManager>, public IWindowManager {
    REFLECTED(WindowManager);

public:
    static constexpr std::string_view LogHeader = "[WindowManager] ";

    WindowManager();
    ~WindowManager() override;

    Ref<WindowDetail> OpenWindowOnRoot(const Ref<WindowDefinition>& definition, Ref<Object> context = nullptr,
                                       const WindowClosedCallback& onClosed = {},
                                       const WindowOpenedCallback& onOpened = {}) override;
    Ref<WindowDetail> OpenWindow(const Ref<WindowDefinition>& definition, BaseWindowController& parent,
                                 Ref<Object> context = nullptr, const WindowClosedCallback& onClosed = {},
                                 const WindowOpenedCallback& onOpened = {}) override;
    Ref<WindowDetail> OpenWindow(const Ref<WindowDefinition>& definition, WindowDetail* parent,
                                 Ref<Object> context = nullptr, const WindowClosedCallback& onClosed = {},
                                 const WindowOpenedCallback& onOpened = {}) override;
    Ref<WindowDetail> OpenErrorWindow(std::string errorMessage);
    Ref<WindowDetail> OpenErrorWindow(const Ref<BaseErrorWindowContext>& context);

    bool CloseWindow(std::string_view windowID, const Ref<Object>& result = nullptr) override;
    bool CloseWindow(const WindowDefinition& definition, const Ref<Object>& result = nullptr) override;
    bool CloseWindow(WindowDetail& detail, const Ref<Object>& result = nullptr) override;
    bool CloseWindowImmediately(std::string_view windowID) override;
    bool CloseWindowImmediately(const WindowDefinition& definition) override;
    bool CloseWindowImmediately(WindowDetail& detail) override;
    /// A window's controller asked to be closed; its detail has taken the opener's closed callback.
    void OnWindowCloseRequest(WindowDetail& detail, bool closeImmediately);
    void CloseAllWindows();
    void CloseAllWindowsImmediately();

    /// Those that are loading, opening, open or closing, oldest first.
    const std::vector<Ref<WindowDetail>>& OpenedWindows() const { return _openedWindows; }
    bool IsWindowOpened(const WindowDetail& detail) const;
    bool IsWindowOpened(const WindowDefinition& definition) const { return GetOpenedWindow(definition) != nullptr; }
    bool ViewOccluded() const { return _viewOccluded; }

    // Each of these may be null.
    WindowDetail* GetOpenedWindow(const WindowDefinition& definition) const;
    WindowDetail* GetOpenedWindow(std::string_view windowID) const;
    bool TryGetOpenedWindow(const WindowDefinition& definition, WindowDetail*& detail) const;
    /// The topmost that is opening or open.
    WindowDetail* GetTopWindow(const std::vector<std::string>& windowsToIgnore = {}) const;
    WindowDetail* WindowDetailInFocus() const { return _windowInFocus.Get(); }
    static WindowDetail* GetParentWindowDetail(const SceneObject& object);
    Ref<WindowDefinition> GetWindowDefinitionFromID(std::string_view id) const override;
    bool TryGetWindowDefinitionFromID(std::string_view id, Ref<WindowDefinition>& definition) const;
    /// Those of the window definitions provider; none without one.
    static std::vector<Ref<WindowDefinition>> WindowDefinitions();

    /// The player's, or a low-memory warning's, say in whether windows stay loaded.
    static bool PreloadUserTurnedOn();
    static void SetPreloadUserTurnedOn(bool on);
    Task<> PreloadWindows(ProgressCallback progress = {});
    Task<> PreloadWindowAsync(Ref<WindowDefinition> definition, Ref<WindowsPreloadProgressHandler> progress = {});
    bool WindowsPreloadDone() const { return _windowsPreloadDone; }
    bool IsWindowPreloaded(const WindowDefinition& definition) const { return TryGetPreloadedWindow(definition).Get(); }
    Ref<WindowDetail> TryGetPreloadedWindow(const WindowDefinition& definition) const;
    /// Builds a window that stays loaded ahead of its first opening, unless one is already put away.
    Task<> PrepareWindow(Ref<WindowDefinition> definition);

    /// Draws the three layers; may be null.
    Camera* MainCamera() const { return _MainCamera.Get(); }
    SceneObject& TopUI() const { return *_TopUI; }
    SceneObject& MainUI() const { return *_MainUI; }
    SceneObject& BottomUI() const { return *_BottomUI; }
    /// The inactive parent, covering the main layer, under which windows are built before they join it; null before
    /// the load routine.
    SceneObject* WindowLoadTempParent() const { return _windowLoadTempParent.Get(); }
    /// Where the game events of every window and layer arrive.
    EventBehaviour& RootViewEventBehaviour() const { return *_rootLayerViewEvents; }
    void AddViewToTopUI(SceneObject* root, EventBehaviour* rootBehaviour, bool asFirstChild = false) override;
    void AddViewToBottomUI(SceneObject* root, EventBehaviour* rootBehaviour, bool asFirstChild = false) override;
    void RemoveViewFromTopUI(EventBehaviour* rootBehaviour);
    void RemoveViewFromBottomUI(EventBehaviour* rootBehaviour);

    // Window space is the world position at which an object of the layers appears on that point of the screen.
    WindowPositionTranslator* GetWindowPositionTranslator() const { return _WindowPositionTranslator.Get(); }
    Vector3 TransformScreenPositionToWindowSpace(Vector3 screenPosition, bool clampToZPlane = true) const;
    Vector3 TransformScreenPositionToTopUI(Vector3 screenPosition, bool clampToZPlane = true) const;
    Vector3 TransformWorldPositionToWindowSpace(Vector3 worldPosition, const Camera& worldCamera) const;
    /// For the pivot of a rectangle on any canvas; nothing when it is on none.
    std::optional<Vector3> TryTranslateUIObjectPosition2WindowWorldSpace(const RectTransform& rect) const;

    bool DisableBlurredBackgrounds() const { return _DisableBlurredBackgrounds; }
    LayerMask BlurredBackgroundIgnoreLayers() const { return _BlurredBackgroundIgnoreLayers; }

    /// Announces the failure of a window's hook, and throws it on if so configured.
    void DispatchException(const std::exception_ptr& exception);

    Signal<WindowEventType, WindowDetail*>& WindowEventSignal() override { return _windowEventSignal; }
    Signal<> WindowsPreloadedSignal;
    Signal<bool> ViewOcclusionChangeSignal;
    Signal<std::exception_ptr> WindowErrorSignal;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void OnDestroy() override;

private:
    friend class BaseWindowController;
    friend class WindowDetail;

    void SetUpLayers();
    static void HoldTaps(WindowDetail& detail);
    void ShowLayers();
    Ref<WindowDetail> OpenErrorWindowWith(Ref<Object> context);
    Task<> OpenSequence(Ref<WindowDetail> detail, Weak<WindowDetail> parent, Ref<Object> context);
    Task<bool> LoadWindow(Ref<WindowDetail> detail);
    bool Prepare(WindowDetail& detail, WindowDetail* parent, const Ref<Object>& context);
    void JoinParent(WindowDetail& detail, BaseWindowController* parent);
    void BeginOpening(WindowDetail& detail, int generation);
    void MarkOpened(WindowDetail& detail);
    void Abandon(WindowDetail& detail, int generation);
    WindowDetail* FindToClose(WindowDetail* found, std::string_view windowID) const;
    bool ExpectOpened(const WindowDetail& detail) const;
    /// The open windows, newest first, each with the generation of its opening.
    std::vector<std::pair<Ref<WindowDetail>, int>> OpenedInThisOrder() const;
    void BeginClosing(WindowDetail& detail);
    Task<> CloseSequence(Ref<WindowDetail> detail);
    void CleanUp(WindowDetail& detail, bool mayPool = true);
    void LeaveEventTree(BaseWindowController& window);
    void Release(WindowDetail& detail);
    bool KeepsLoaded(const WindowDefinition& definition) const;
    void Announce(WindowEventType type, WindowDetail* detail);
    void UpdateFocus();
    void UpdateOcclusion();
    /// Logs and announces a failure, with `where` ending the line; false after one.
    bool RunHook(const WindowDetail& detail, std::string_view where, const std::function<void()>& hook);

    Weak<Camera> _MainCamera;
    bool _PreloadEnabled = true;
    bool _PreloadWindowsOnLoad = true;
    bool _MoveCanvasesToRoot = true;
    Weak<SceneObject> _TopUI;
    Weak<SceneObject> _MainUI;
    Weak<SceneObject> _BottomUI;
    bool _DisableBottomUIDuringLoading = true;
    bool _DisableTopUIDuringLoading = true;
    Weak<WindowPositionTranslator> _WindowPositionTranslator;
    Ref<WindowDefinition> _ErrorMessageWindowDefinition;
    bool _RethrowErrorInWindows = false;
    bool _HideBottomUIWhenOccluded = true;
    bool _DisableBlurredBackgrounds = false;
    LayerMask _BlurredBackgroundIgnoreLayers;

    Signal<WindowEventType, WindowDetail*> _windowEventSignal;
    std::vector<Ref<WindowDetail>> _openedWindows;
    WindowDetailPool _windowDetailPool{*this};
    WindowsStorage _allWindows;
    Weak<WindowDetail> _windowInFocus;
    Weak<ParentViewBehaviour> _topLayerParentView;
    Weak<ParentViewBehaviour> _bottomLayerParentView;
    Weak<EventBehaviour> _mainLayerViewEvents;
    Weak<EventBehaviour> _rootLayerViewEvents;
    Weak<SceneObject> _windowLoadTempParent;
    int _occlusionUpdates = 0;
    bool _viewOccluded = false;
    bool _windowsPreloadDone = false;
};

}  // namespace Korrin

#pragma once

#include "Engine/Core/HashOf.h"
#include "Korrin/View/Behaviour/ViewContracts.h"

namespace Engine {
class Scene;
}

namespace Korrin {

class BaseScreenController;
class IScreenDetail;
class WindowDetail;
enum class WindowEventType;

/// What a change of screen hands to the new screen; a plain value travels `Boxed`.
using ScreenParams = std::vector<Ref<Object>>;

/// When a screen's scene is loaded, and whether it stays so after the screen is left.
enum class ScreenPreloadType { UnloadOnExit, Preload, StoreOnFirstLoad };

/// Names a screen and its scene.
class IScreenDefinition : public virtual Object {
public:
    virtual const std::string& ID() const = 0;
    virtual ScreenPreloadType PreloadType() const = 0;
    /// The scene, for messages and look-ups.
    virtual std::string GetSceneAssetName() const = 0;
    virtual Ref<IScreenDetail> GetNewScreenDetail() = 0;
    virtual bool Equals(const IScreenDefinition& other) const { return this == &other; }
    /// Alike for equal definitions: an authored one is only itself.
    virtual size_t GetHashCode() const { return HashOf(static_cast<const void*>(this), ID()); }
};

/// The root controller of a screen: its life-cycle hooks and its three states.
class IScreenController : public virtual Object {
public:
    virtual Task<> InitializeScreen() = 0;
    virtual void PrepareScreen(const ScreenParams& paramList) = 0;
    virtual void OnScreenOccludedChange(bool occluded) = 0;
    virtual void OnScreenActiveChange(bool active) = 0;
    virtual void OnScreenFocusChange(bool hasFocus) = 0;
    virtual void OnScreenOpened() = 0;
    virtual void OnScreenReady() = 0;
    virtual void OnScreenClosing() = 0;
    virtual bool IsOccluded() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool HasFocus() const = 0;
};

/// On a root object of a screen's scene: acts each time that the screen is prepared, before its controller does.
class IOnScreenPrepareListener : public virtual Object {
public:
    /// The lowest comes first, in both passes.
    virtual int GetScreenPreparePriority() const = 0;
    virtual void OnScreenAwake(BaseScreenController& screenController) = 0;
    virtual void OnScreenStart(BaseScreenController& screenController) = 0;
};

/// On a root object of a screen's scene: brings further scenes into it as it loads.
class IAdditionalSceneLoader : public virtual Object {
public:
    virtual Task<> LoadAdditionalScenes(Weak<Scene> destinationScene, ScreenParams paramList) = 0;
};

/// For a screen controller that wants every window event while its screen is active.
class IWindowManagerUpdateCallback : public virtual Object {
public:
    virtual void OnWindowManagerUpdate(WindowEventType eventType, WindowDetail* windowDetail) = 0;
};

/// A screen's scene could not be loaded.
class ScreenLoadingException : public ViewSystemException {
public:
    using ViewSystemException::ViewSystemException;
};

}  // namespace Korrin

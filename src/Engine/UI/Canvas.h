#pragma once

#include <optional>
#include <span>
#include <vector>

#include "Engine/Math/Ray.h"
#include "Engine/UI/SortingLayers.h"
#include "Engine/UI/UIComponent.h"

namespace Engine {

class Camera;
class Graphic;
class RenderTexture;
class Text;

enum class CanvasMode {
    Overlay,  ///< Over everything that cameras draw; its world units are screen pixels.
    Camera,   ///< Fills the view of its camera, and is drawn by it. Without a camera it is an overlay.
    World,    ///< Stands in the world like any object, and is drawn by every camera that sees its layer.
};

/// The top of a tree of graphics, which are drawn parents first. A screen canvas scales so that the reference size
/// just fits, and grows on the other axis. A canvas inside another only hides its part or sorts it by itself.
class Canvas final : public UIComponent {
    REFLECTED(Canvas);

public:
    /// The outermost canvas on or above the object, or null.
    static Canvas* RootOf(const SceneObject& object);
    Canvas& Root() { return *RootOf(Owner()); }
    bool IsRoot() const { return !_nested; }

    CanvasMode Mode() const { return _Mode; }
    void SetMode(CanvasMode mode);
    /// A world canvas takes pointer input only if it has one.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return _PlaneDistance; }
    void SetPlaneDistance(float distance);

    /// Higher is drawn later. Inside another canvas it counts only with OverrideSorting, which also escapes masks.
    int SortingOrder() const { return _SortingOrder; }
    void SetSortingOrder(int order) { _SortingOrder = order; }
    /// One of the SortingLayers. It counts where the order does, and before it.
    const std::string& SortingLayer() const { return _SortingLayer; }
    void SetSortingLayer(std::string name) { _SortingLayer = std::move(name); }
    bool OverrideSorting() const { return _OverrideSorting; }
    void SetOverrideSorting(bool overrides) { _OverrideSorting = overrides; }

    /// A frozen overlay is drawn once more into a picture of its own, which then stands for all its graphics: faded by
    /// a group on its own object, it costs one quad a frame however much it holds. It still takes input. A new screen
    /// size takes a new picture; thawing shows its graphics again.
    bool IsFrozen() const { return _frozen; }
    void SetFrozen(bool frozen);
    /// The frozen canvas's picture, once it is drawn; for the renderer.
    Ref<RenderTexture>& FrozenPicture() { return _frozenPicture; }

    void SetReferenceSize(Vector2 size);
    /// Screen pixels per unit; 1 for a world canvas.
    float ScaleFactor();
    /// The camera through which it is seen; null for an overlay.
    Camera* EventCamera();
    Ray ScreenPointToRay(Vector2 screenPoint);
    Vector2 WorldToScreenPoint(Vector3 worldPoint);

    /// The enabled root canvases, oldest first.
    static const std::vector<Canvas*>& Roots();
    /// Fits the canvases to the screen and does the layout that is due now, not at the end of the frame.
    static void ForceUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    void Describe(CanvasNode& node) override;
    void Enlist();
    void FitToScreen();

    CanvasMode _Mode = CanvasMode::Overlay;
    Weak<Camera> _Camera;
    float _PlaneDistance = 10;
    Vector2 _ReferenceSize{540, 960};
    std::string _SortingLayer = SortingLayers::DEFAULT;
    int _SortingOrder = 0;
    bool _OverrideSorting = false;

    bool _nested = false;
    bool _listed = false;
    bool _frozen = false;
    Ref<RenderTexture> _frozenPicture;
};

/// What is on the screen. None of this needs anything to have been drawn.
namespace Canvases {

/// The raycast targets under a screen point, topmost first, without those that a mask hides or a group lets through.
std::vector<Graphic*> Raycast(Vector2 screenPoint);
/// The same under each of several points, from one walk through the canvases.
std::vector<std::vector<Graphic*>> Raycast(std::span<const Vector2> screenPoints);
/// The texts that say something and are neither transparent, masked nor off the screen, in drawing order.
std::vector<Text*> VisibleTexts();

}  // namespace Canvases

}  // namespace Engine

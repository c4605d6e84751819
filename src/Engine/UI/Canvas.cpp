/*
 * Keeps the list of enabled outermost canvases, fits the screen-bound ones to their view, and
 * finds what is under a point or visible. Enabling or reparenting a canvas enlists it or, once
 * another canvas stands above it, drops it; a nested canvas then asks its root for scale and
 * camera. The fit runs in the layout step, before the layout itself, and again when a setter
 * changes what it depends on. Queries walk the listed roots, keep the graphics that pass their
 * test and sort them back to front.
 */
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <ranges>

#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderTexture.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/CanvasWalk.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/ScreenRays.h"

namespace Engine {

REFLECT(Canvas, UIComponent) {
    FIELD(_Mode);
    FIELD(_Camera);
    FIELD(_PlaneDistance);
    FIELD(_ReferenceSize);
    FIELD(_SortingLayer);
    FIELD(_SortingOrder);
    FIELD(_OverrideSorting);
}

namespace {

/// An overlay is looked at from this far in front, so that things on it may be turned or lifted.
constexpr float OVERLAY_EYE_DISTANCE = 1000;

EngineLocal<std::vector<Canvas*>> roots;
/// Those of the roots that fit themselves to the screen, in the same order. A world canvas stands where it is put, and
/// a battle floats one up with every number, so the frame's fitting walks these alone.
EngineLocal<std::vector<Canvas*>> fitted;
const FrameStep layoutStep{Phase::Layout, 50, &Canvas::ForceUpdate};

/// The graphics of the canvases that pass the test and of those graphics the ones that `keeps`, from the back to the
/// front of the screen. The sorts are stable, so leaving items out first gives the same order as leaving them out
/// after; a tap keeps a handful of the thousands of graphics on the screen.
template <class Test, class Keep>
std::vector<CanvasItem> ItemsOnScreen(Test accepts, Keep keeps) {
    std::vector<Canvas*> chosen;
    std::ranges::copy_if(*roots, std::back_inserter(chosen), accepts);
    std::vector<CanvasItem> items = CanvasWalk::Collect(chosen, keeps);
    // Without a camera the depth counts as the largest float, so such canvases land in front of
    // those seen by a camera. At equal depth false sorts before true, which puts world canvases
    // behind screen ones.
    std::ranges::stable_sort(items, {}, [](const CanvasItem& item) {
        const Camera* camera = item.Root->EventCamera();
        return std::pair(camera ? camera->Depth : std::numeric_limits<float>::max(),
                         item.Root->Mode() != CanvasMode::World);
    });
    return items;
}

bool IsHit(const CanvasItem& item, Vector2 screenPoint) {
    if (!item.BlocksRaycasts || !item.Shown->RaycastTarget()) return false;
    // The walk has found the root canvas already.
    const auto local = item.Shown->GetRectTransform().ScreenToLocal(screenPoint, *item.Root);
    if (!local || !item.Shown->HitRect().Contains(*local)) return false;
    if (!item.Clip) return true;
    // The clip area is in the root canvas's space, not the graphic's, so the point is converted a
    // second time.
    const auto onCanvas = item.Root->GetRectTransform().ScreenToLocal(screenPoint, *item.Root);
    return onCanvas && item.Clip->Area.Contains(*onCanvas);
}

bool IsSeen(const CanvasItem& item) {
    const Vector3 scale = item.Shown->Owner().WorldScale();
    if (item.Alpha * item.Shown->GetColor().a <= 0 || scale.x == 0 || scale.y == 0) return false;
    return item.SurvivesClip() &&
           item.Shown->GetRectTransform().ScreenRect().Overlaps(Rect::FromMinMax({}, Screen::Size()));
}

}  // namespace

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* outermost = nullptr;
    // The walk goes on to the top of the hierarchy, since a canvas found on the way may itself lie
    // inside another.
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        if (auto* canvas = above->GetComponent<Canvas>()) outermost = canvas;
    }
    return outermost;
}

void Canvas::SetMode(CanvasMode mode) {
    const bool wasFitted = _listed && _Mode != CanvasMode::World;
    _Mode = mode;
    // Only a change into or out of World mode alters the list. It is refilled from the roots
    // rather than appended to, because it must keep their order.
    if (wasFitted != (_listed && _Mode != CanvasMode::World)) {
        fitted->clear();
        std::ranges::copy_if(*roots, std::back_inserter(*fitted),
                             [](const Canvas* root) { return root->_Mode != CanvasMode::World; });
    }
    FitToScreen();
}

Camera* Canvas::WorldCamera() const {
    return _Camera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _Camera = camera;
    FitToScreen();
}

void Canvas::SetPlaneDistance(float distance) {
    _PlaneDistance = distance;
    FitToScreen();
}

void Canvas::SetFrozen(bool frozen) {
    _frozen = frozen;
    if (!frozen) _frozenPicture = nullptr;
}

void Canvas::SetReferenceSize(Vector2 size) {
    _ReferenceSize = size;
    FitToScreen();
}

float Canvas::ScaleFactor() {
    if (_nested) return Root().ScaleFactor();
    if (_Mode == CanvasMode::World) return 1;
    const Camera* camera = EventCamera();
    const Vector2 fit = (camera ? camera->PixelRect().Size() : Vector2(Screen::Size())) / _ReferenceSize;
    // The smaller ratio wins, so that the reference size fits on both axes: 1080x2400 pixels over
    // 540x960 gives 2 and 2.5, hence 2.
    return std::min(fit.x, fit.y);
}

Camera* Canvas::EventCamera() {
    if (_nested) return Root().EventCamera();
    if (_Mode == CanvasMode::Overlay) return nullptr;
    // A camera canvas without a camera gets null and so acts as an overlay, while a world canvas
    // falls back to the main camera.
    return _Camera || _Mode == CanvasMode::Camera ? _Camera.Get() : Camera::Main();
}

Ray Canvas::ScreenPointToRay(Vector2 screenPoint) {
    return ScreenRays(*this).Through(screenPoint);
}

ScreenRays::ScreenRays(Canvas& canvas) {
    if (const Camera* camera = canvas.EventCamera()) _camera.emplace(*camera);
}

Line ScreenRays::LineThrough(Vector2 screenPoint) const {
    if (_camera) return _camera->ScreenPointToLine(screenPoint);
    return {Vector3(screenPoint, -OVERLAY_EYE_DISTANCE), Vectors::FORWARD};
}

Vector2 Canvas::WorldToScreenPoint(Vector3 worldPoint) {
    const Camera* camera = EventCamera();
    return camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint;
}

const std::vector<Canvas*>& Canvas::Roots() {
    return *roots;
}

void Canvas::ForceUpdate() {
    for (size_t i = 0; i < fitted->size(); ++i) (*fitted)[i]->FitToScreen();
    Layout::Flush();
}

void Canvas::OnEnable() {
    Enlist();
}

void Canvas::OnDisable() {
    // Enlist calls this too when a canvas becomes nested, so the flag makes a later real disable
    // do nothing.
    if (!std::exchange(_listed, false)) return;
    std::erase(*roots, this);
    if (_Mode != CanvasMode::World) std::erase(*fitted, this);
}

void Canvas::OnParentChanged() {
    Enlist();
}

void Canvas::Describe(CanvasNode& node) {
    if (IsRoot() || Owner().Layer() != Layers::DEFAULT) node.State.Layer = Owner().Layer();
    // A nested canvas without its own sorting leaves the order and clip as they were handed to it.
    if (_nested && !_OverrideSorting) return;
    node.State.SortingOrder = {SortingLayers::RankOf(_SortingLayer), _SortingOrder};
    node.State.Clip.reset();
}

// Acts only where the listing disagrees with the nesting, so a repeated call changes nothing.
void Canvas::Enlist() {
    _nested = RootOf(Owner()) != this;
    if (_nested && _listed) {
        OnDisable();
        if (_Mode == CanvasMode::World) return;
        // It gives up the size and scale that it took from the screen.
        Owner().SetLocalScale(Vectors::ONE);
        GetRectTransform().FillParent();
    } else if (!_nested && !_listed && IsActiveAndEnabled()) {
        // Set before the fit, which returns at once for a canvas that is not listed.
        _listed = true;
        roots->push_back(this);
        if (_Mode != CanvasMode::World) fitted->push_back(this);
        FitToScreen();
    }
}

void Canvas::FitToScreen() {
    if (!_listed || _Mode == CanvasMode::World) return;
    const Camera* camera = EventCamera();
    const Vector2 pixels = camera ? camera->PixelRect().Size() : Vector2(Screen::Size());
    // An empty view would make the size zero, and the scale below divides by its height.
    if (pixels.x <= 0 || pixels.y <= 0) return;

    RectTransform& rect = GetRectTransform();
    // At 1080x2400 pixels and factor 2 the canvas becomes 540x1200 units: the reference width, and
    // more height.
    const Vector2 size = pixels / ScaleFactor();
    rect.DriveSize(HORIZONTAL, size.x);
    rect.DriveSize(VERTICAL, size.y);

    const Vector2 view = camera ? camera->HalfViewAt(_PlaneDistance) * 2.0f : pixels;
    // For an overlay this equals the scale factor, 2400 / 1200 = 2. For a camera it maps canvas
    // units to the world: a view 12 units high at the plane distance gives 12 / 1200 = 0.01.
    const Vector3 scale(view.y / size.y);
    // The position is that of the pivot, so a centred pivot on a 1080x2400 overlay lands at (540,
    // 1200, 0).
    const Vector3 position =
        camera ? camera->ViewportToWorldPoint({rect.Pivot(), _PlaneDistance}) : Vector3(pixels * rect.Pivot(), 0);
    const Quaternion rotation = camera ? camera->Owner().Rotation() : IDENTITY_ROTATION;
    // Any change makes every transform below it stale.
    if (Owner().LocalScale() != scale) Owner().SetLocalScale(scale);
    if (Owner().Position() != position) Owner().SetPosition(position);
    if (Owner().Rotation() != rotation) Owner().SetRotation(rotation);
}

std::vector<Graphic*> Canvases::Raycast(Vector2 screenPoint) {
    return std::move(Raycast(std::span(&screenPoint, 1)).front());
}

std::vector<std::vector<Graphic*>> Canvases::Raycast(std::span<const Vector2> screenPoints) {
    if (screenPoints.empty()) return {};
    const auto takesInput = [](Canvas* root) { return root->Mode() != CanvasMode::World || root->WorldCamera(); };
    const std::vector<CanvasItem> items = ItemsOnScreen(takesInput, [&](const CanvasItem& item) {
        return std::ranges::any_of(screenPoints, [&](Vector2 point) { return IsHit(item, point); });
    });
    std::vector<std::vector<Graphic*>> hits(screenPoints.size());
    for (size_t i = 0; i < screenPoints.size(); ++i) {
        for (const CanvasItem& item : items | std::views::reverse) {
            // With one point the walk's filter has settled the hit already. With several, an item
            // may have been kept for another point, so it is tested again.
            if (screenPoints.size() == 1 || IsHit(item, screenPoints[i])) hits[i].push_back(item.Shown);
        }
    }
    return hits;
}

std::vector<Text*> Canvases::VisibleTexts() {
    std::vector<Text*> texts;
    const auto isShownText = [](const CanvasItem& item) {
        const auto* text = Cast<Text>(item.Shown);
        // The cheap text checks come first, so the bounds are worked out only for texts that have
        // something to say.
        return text && !text->GetText().empty() && IsSeen(item);
    };
    for (const CanvasItem& item : ItemsOnScreen([](Canvas*) { return true; }, isShownText)) {
        texts.push_back(Cast<Text>(item.Shown));
    }
    return texts;
}

}  // namespace Engine

/*
 * Turns anchors, pivot, position and size into a rectangle in the object's own space, and writes
 * the pivot's place to the object's local position. Whatever depends on the placement calls Sync
 * first, which either hangs the rectangle afresh under its parent or adopts a move made on the
 * object itself. Setters then change their field and call Place, which works out `_rect`. When
 * `_rect` changes, AnnounceResize carries it down to the children and then tells the components
 * and the signal.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Layout.h"

namespace Engine {

REFLECT(RectTransform, Component) {
    // The shorthands are turned into plain anchors, position and size on loading, so the placement
    // code below never looks at them.
    type.AfterLoad(&RectTransform::ExpandShorthands);
    FIELD(_Anchor);
    FIELD(_Margins);
    FIELD(_AnchorMin);
    FIELD(_AnchorMax);
    FIELD(_Pivot);
    FIELD(_Position);
    FIELD(_Size);
    FIELD(_placedAt);  // So that a copy, too, knows whether it was moved before it woke.
}

namespace {

// Takes the extremes of the projected corners, so a turned rectangle gets the box that encloses
// it: a square of side 10 at 45 degrees gives about 14.1 each way.
template <class Project>
Rect BoxAround(const std::array<Vector3, 4>& corners, Project project) {
    Vector2 low = project(corners[0]);
    Vector2 high = low;
    for (const Vector3& corner : corners) {
        const Vector2 point = project(corner);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect::FromMinMax(low, high);
}

}  // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    const Ref<RectTransform> added = New<RectTransform>();
    // Set before attaching, so that whatever attaching sets off sees the stretched anchors. With
    // `_Size` at 0 the result is as large as the parent; a local position other than 0 is adopted
    // as an offset.
    added->_AnchorMin = Vector2(0);
    added->_AnchorMax = Vector2(1);
    object.Attach(added);
    return *added;
}

Rect RectTransform::GetRect() {
    Sync();
    return _rect;
}

Vector2 RectTransform::Size() {
    return GetRect().Size();
}

void RectTransform::SetSize(Vector2 size) {
    Sync();
    // The span comes off because `_Size` is stored relative to it: 200 wanted over a span of 300
    // is kept as -100.
    SetSizeDelta(size - AnchorSpanSize());
}

void RectTransform::SetSize(Axis axis, float size) {
    Sync();
    _Size[axis] = size - AnchorSpanSize()[axis];
    // Only this axis is released from its layout; SetSizeDelta releases both.
    _drivenSize[axis].reset();
    OwnSizeChanged();
}

Vector2 RectTransform::AnchoredPosition() {
    Sync();
    return _Position;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Sync();
    _Position = position;
    Place();
}

Vector2 RectTransform::SizeDelta() {
    // Size() syncs, so it must come before the span is read. The result includes a size that a
    // layout drives, which `_Size` does not hold.
    const Vector2 size = Size();
    return size - AnchorSpanSize();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Sync();
    _Size = size;
    _drivenSize = {};
    OwnSizeChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _AnchorMin && max == _AnchorMax) return;
    // Adopts a move of the object while `_origin` still belongs to the old anchors. Position and
    // size delta then keep their values, so a `_Size` of 100 stretched over a parent of 300
    // becomes 400 wide.
    Sync();
    _AnchorMin = min;
    _AnchorMax = max;
    OwnSizeChanged();
}

void RectTransform::SetAnchor(Anchor anchor) {
    const Vector2 point = AnchorPoint(anchor);
    const Vector2 reach = AnchorSpan(anchor) / 2.0f;
    SetPivot(point);
    SetAnchors(point - reach, point + reach);
}

void RectTransform::SetPivot(Vector2 pivot) {
    Sync();
    _Pivot = pivot;
    Place();
}

Vector2 RectTransform::OffsetMin() {
    // With position 10, size delta -20 and pivot 0.5 this gives 20, and OffsetMax gives 0.
    // SetOffsets is the inverse: from 20 and 0 it gets 10 and -20 back.
    return AnchoredPosition() - SizeDelta() * Pivot();
}

Vector2 RectTransform::OffsetMax() {
    return OffsetMin() + SizeDelta();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    SetAnchoredPosition(min + (max - min) * Pivot());
    SetSizeDelta(max - min);
}

void RectTransform::FillParent(Margins margins) {
    SetAnchors(Vector2(0), Vector2(1));
    // The upper margins are negated because offsets grow towards +x and +y: margins of 10 all
    // round become offsets of 10 and -10, a size delta of -20.
    SetOffsets(margins.Low(), -margins.High());
}

RectTransform* RectTransform::ParentRect() {
    Sync();
    return _parent.Get();
}

std::array<Vector3, 4> RectTransform::WorldCorners() {
    return WorldCornersOf(GetRect());
}

std::array<Vector3, 4> RectTransform::WorldCornersOf(const Rect& rect) const {
    const auto corner = [&](float x, float y) { return Owner().TransformPoint({x, y, 0}); };
    return {corner(rect.x, rect.y), corner(rect.x, rect.YMax()), corner(rect.XMax(), rect.YMax()),
            corner(rect.XMax(), rect.y)};
}

Rect RectTransform::BoundsIn(const SceneObject& space) {
    return BoxAround(WorldCorners(), [&](const Vector3& world) { return Vector2(space.InverseTransformPoint(world)); });
}

Rect RectTransform::ScreenRectOf(const Rect& local) {
    Sync();
    Canvas* canvas = Canvas::RootOf(Owner());
    // Without a canvas above, world x and y stand in for the pixels.
    return BoxAround(WorldCornersOf(local),
                     [&](const Vector3& world) { return canvas ? canvas->WorldToScreenPoint(world) : Vector2(world); });
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) {
    Canvas* canvas = Canvas::RootOf(Owner());
    return canvas ? ScreenToLocal(screenPoint, *canvas) : std::nullopt;
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint, Canvas& root) {
    Sync();
    const Vector3 scale = Owner().WorldScale();
    // An object scaled to nothing on x or y has no way back from the world to its own space.
    if (scale.x == 0 || scale.y == 0) return std::nullopt;

    const Ray ray = root.ScreenPointToRay(screenPoint);
    const auto distance = Plane(Owner().Forward(), Owner().Position()).Raycast(ray);
    if (!distance) return std::nullopt;
    return Vector2(Owner().InverseTransformPoint(ray.GetPoint(*distance)));
}

// Samples the rays at three screen points and brings the results into local space once, so that a
// lookup needs only a few sums and products instead of transforms.
RectTransform::ScreenToLocalMap::ScreenToLocalMap(RectTransform& rect, Canvas& root) {
    rect.Sync();
    const SceneObject& object = rect.Owner();
    const Vector3 scale = object.WorldScale();
    _flat = scale.x == 0 || scale.y == 0;
    const Plane plane(object.Forward(), object.Position());
    // The way back from the world is affine: the object's place and a step along each axis from it give it whole.
    const Vector3 place = object.Position(), local = object.InverseTransformPoint(place);
    Vector3 axes[3];
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 step = place;
        step[axis] += 1;
        // Subtracting `local` removes the translation, so toLocal is right for directions and
        // differences. A point has to go in relative to `place` and have `local` added back, as
        // `_origin` does below.
        axes[axis] = object.InverseTransformPoint(step) - local;
    }
    const auto toLocal = [&](const Vector3& along) {
        return axes[0] * along.x + axes[1] * along.y + axes[2] * along.z;
    };
    // Each change is taken over a span of the screen's size, as a pixel's is too small to tell from the rounding.
    constexpr float SPAN = 1024;
    const ScreenRays rays(root);
    const Line at = rays.LineThrough({0, 0}), x = rays.LineThrough({SPAN, 0}), y = rays.LineThrough({0, SPAN});
    const auto change = [&](const Vector3& to, const Vector3& from) { return (to - from) / SPAN; };
    const Vector3 originX = change(x.origin, at.origin), originY = change(y.origin, at.origin);
    const Vector3 directionX = change(x.direction, at.direction), directionY = change(y.direction, at.direction);
    _height = {plane.SignedDistance(at.origin), Dot(plane.normal, originX), Dot(plane.normal, originY)};
    _approach = {Dot(plane.normal, at.direction), Dot(plane.normal, directionX), Dot(plane.normal, directionY)};
    _direction = {at.direction, directionX, directionY};
    _origin = {Vector2(local + toLocal(at.origin - place)), Vector2(toLocal(originX)), Vector2(toLocal(originY))};
    _step = {Vector2(toLocal(at.direction)), Vector2(toLocal(directionX)), Vector2(toLocal(directionY))};
}

std::optional<Vector2> RectTransform::ScreenToLocalMap::operator()(Vector2 screenPoint) const {
    if (_flat) return std::nullopt;
    // As Plane::Raycast has it, on the ray of unit direction: parallel within 1e-6, or behind the ray's origin.
    const float approach = _approach(screenPoint);
    const Vector3 direction = _direction(screenPoint);
    // Both sides are squared, which compares the approach with 1e-6 of the direction's length
    // without a square root.
    if (approach * approach < 1e-12f * Dot(direction, direction)) return std::nullopt;
    // A height of 6 and an approach of -2 meet the plane at 3. With an approach of 2 it would be
    // -3, behind the origin.
    const float along = -_height(screenPoint) / approach;
    if (along < 0) return std::nullopt;
    return _origin(screenPoint) + _step(screenPoint) * along;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    const auto local = ScreenToLocal(screenPoint);
    // `_rect` can be read directly, since a value in `local` means that ScreenToLocal has synced.
    return local && _rect.Contains(*local);
}

float RectTransform::OwnSize(Axis axis) const {
    // Where the anchors are apart, `_Size` is a difference from their span and no size of its own,
    // hence 0.
    return _AnchorMin[axis] == _AnchorMax[axis] ? std::max(_Size[axis], 0.0f) : 0;
}

void RectTransform::DriveSize(Axis axis, float size) {
    Sync();
    _drivenSize[axis] = size;
    // `_Size` stays untouched, and Place is called rather than OwnSizeChanged, so that a layout's
    // own choice does not mark the layout dirty again.
    Place();
}

void RectTransform::Drive(Axis axis, float low, float size) {
    // Adopts any outside move now. Otherwise the Sync inside DriveSize would find it and overwrite
    // the position set here.
    Sync();
    // For a lower edge at 20, size 100, pivot 0.5 and origin 150 the position is -80, which puts
    // the pivot at 70.
    _Position[axis] = low + size * Pivot()[axis] - _origin[axis];
    DriveSize(axis, size);
}

void RectTransform::OnWake() {
    Rehang();
}

void RectTransform::OnEnable() {
    if (_parent) Layout::MarkDirty(_parent->Owner());
}

void RectTransform::OnDisable() {
    if (_parent) Layout::MarkDirty(_parent->Owner());
}

void RectTransform::OnParentChanged() {
    if (FindParent() == _parent.Get()) return;
    // The driven sizes came from a layout under the former parent.
    _drivenSize = {};
    Rehang();
}

// Each shorthand is emptied as it is read, so a second run adds nothing to `_Position`. Margins
// without an anchor imply stretching, unless the anchors were already set apart.
void RectTransform::ExpandShorthands() {
    if (_Margins && !_Anchor && _AnchorMin == _AnchorMax) _Anchor = Anchor::Stretch;
    if (const auto anchor = std::exchange(_Anchor, std::nullopt)) {
        _AnchorMin = AnchorPoint(*anchor) - AnchorSpan(*anchor) / 2.0f;
        _AnchorMax = AnchorPoint(*anchor) + AnchorSpan(*anchor) / 2.0f;
        if (!_Pivot) _Pivot = AnchorPoint(*anchor);
    }
    if (const auto margins = std::exchange(_Margins, std::nullopt)) {
        // Margins of 10 below and 30 above with pivot 0.5 shift the position by -10 and set the
        // size to -40. In a parent of 200 that spans 10 to 170. Where the anchors coincide, only
        // the position changes.
        _Position += margins->Low() * (1.0f - Pivot()) - margins->High() * Pivot();
        for (const Axis axis : {HORIZONTAL, VERTICAL}) {
            if (_AnchorMin[axis] != _AnchorMax[axis]) _Size[axis] = -margins->Total()[axis];
        }
    }
}

RectTransform* RectTransform::FindParent() const {
    SceneObject* parent = Owner().Parent();
    if (!parent) return nullptr;
    if (auto* rect = parent->GetComponent<RectTransform>()) return rect;
    // A parent without a rectangle is given one only inside an interface and a scene. So this
    // lookup can add a component, and the new rectangle looks for its own parent in turn.
    const bool inInterface = parent->GetComponentInParent<RectTransform>(Inactive::Include) || Canvas::RootOf(*parent);
    return inInterface && parent->GetScene() ? &Of(*parent) : nullptr;
}

void RectTransform::Sync() {
    // Until it wakes, nobody tells it about its parent.
    if (!_placed || !HasWoken()) return Rehang();
    // Once awake, changes above arrive through OnParentChanged and AnnounceResize, so only the
    // object's own position needs checking.
    AdoptMove();
}

// The order matters: Origin reads the parent's `_rect`, so the parent syncs first; AdoptMove
// measures from `_origin`, so that comes next; Place then writes the result.
void RectTransform::Rehang() {
    _parent = FindParent();
    if (_parent) _parent->Sync();
    _origin = Origin();
    AdoptMove();
    Place();
}

void RectTransform::AdoptMove() {
    const Vector2 local = Owner().LocalPosition();
    if (local == _placedAt) return;
    // With origin 100 and position 20 the object was placed at 120; found at 150, its position
    // becomes 50. `_rect` is unaffected, being relative to the pivot.
    _Position = local - _origin;
    _placedAt = local;
}

void RectTransform::Place() {
    _placed = true;
    _origin = Origin();
    // Recorded before the object is moved, so that a Sync set off by that write does not take it
    // for a move from outside.
    _placedAt = _origin + _Position;
    const Vector3 local(_placedAt, Owner().LocalPosition().z);
    if (local != Owner().LocalPosition()) Owner().SetLocalPosition(local);

    const Vector2 own = AnchorSpanSize() + _Size;
    const Vector2 size(_drivenSize[HORIZONTAL].value_or(own.x), _drivenSize[VERTICAL].value_or(own.y));
    // The pivot lies at 0: size 100 with pivot 0.25 runs from -25 to 75.
    const Rect rect{-size.x * Pivot().x, -size.y * Pivot().y, size.x, size.y};
    // The new rectangle is stored before it is announced, because the children read it through
    // ParentArea. A mere move leaves it equal and goes no further, as children are placed relative
    // to this object.
    if (std::exchange(_rect, rect) != rect) AnnounceResize();
}

void RectTransform::AnnounceResize() {
    // By index, since whoever hears of it may add children and components.
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        auto* child = Owner().Child(i).GetComponent<RectTransform>();
        // Children that are not placed or awake are left out; their own Sync rehangs them when
        // they are first asked.
        if (!child || !child->_placed || !child->HasWoken()) continue;
        child->_parent = this;
        // Must precede Place, which would otherwise put a child that was moved directly back where
        // it stood.
        child->AdoptMove();
        child->Place();
    }
    for (size_t i = 0; i < Owner().Components().size(); ++i) {
        if (auto* component = Cast<UIComponent>(Owner().Components()[i].Get())) component->OnRectChanged();
    }
    ResizedSignal.Dispatch();
}

void RectTransform::OwnSizeChanged() {
    Place();
    Layout::MarkDirty(Owner());
}

Rect RectTransform::ParentArea() const {
    // Reads the rectangle without syncing, so callers see to that first. With no parent the area
    // is empty, and `_Size` alone decides the size.
    return _parent ? _parent->_rect : Rect{};
}

Vector2 RectTransform::AnchorSpanSize() const {
    return ParentArea().Size() * (_AnchorMax - _AnchorMin);
}

Vector2 RectTransform::Origin() const {
    const Rect area = ParentArea();
    // In a parent from -200 to 200 with anchors 0.25 and 0.75 and pivot 0.5, this is -200 + 100 +
    // 100 = 0.
    return area.Min() + area.Size() * _AnchorMin + AnchorSpanSize() * Pivot();
}

}  // namespace Engine

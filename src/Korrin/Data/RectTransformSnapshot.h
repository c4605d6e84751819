#pragma once

#include "Engine/Math/Vector.h"
#include "Korrin/Prelude.h"

namespace Engine {
class RectTransform;
class SequenceTween;
}  // namespace Engine

namespace Korrin {

/// A component that offers a UI rectangle.
class IRectTransformProvider : public virtual Object {
public:
    virtual RectTransform& GetRectTransform() = 0;
};

/// The layout of a UI rectangle, to switch or morph to.
struct RectTransformSnapshot {
    REFLECTED_STRUCT(RectTransformSnapshot);

    RectTransformSnapshot() = default;
    /// With the anchors and the pivot in the middle.
    RectTransformSnapshot(Vector3 anchoredPosition, Quaternion rotation, Vector3 localScale, Vector2 sizeDelta);
    RectTransformSnapshot(Vector3 anchoredPosition, Vector2 sizeDelta, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 pivot, Quaternion rotation, Vector3 localScale)
        : _AnchoredPosition(anchoredPosition),
          _SizeDelta(sizeDelta),
          _AnchorMin(anchorMin),
          _AnchorMax(anchorMax),
          _Pivot(pivot),
          _Rotation(rotation),
          _LocalScale(localScale) {}

    static RectTransformSnapshot FromRectTransform(RectTransform& rect);

    void ApplyTo(RectTransform& rect) const;
    bool operator==(const RectTransformSnapshot&) const = default;
    /// Each field's hash folded in, in field order: hash * 397 ^ the next.
    size_t GetHashCode() const;

    Vector3 AnchoredPosition() const { return _AnchoredPosition; }
    void SetAnchoredPosition(Vector3 value) { _AnchoredPosition = value; }
    Vector2 SizeDelta() const { return _SizeDelta; }
    void SetSizeDelta(Vector2 value) { _SizeDelta = value; }
    Vector2 AnchorMin() const { return _AnchorMin; }
    void SetAnchorMin(Vector2 value) { _AnchorMin = value; }
    Vector2 AnchorMax() const { return _AnchorMax; }
    void SetAnchorMax(Vector2 value) { _AnchorMax = value; }
    Vector2 Pivot() const { return _Pivot; }
    void SetPivot(Vector2 value) { _Pivot = value; }
    Quaternion Rotation() const { return _Rotation; }
    void SetRotation(Quaternion value) { _Rotation = value; }
    Vector3 LocalScale() const { return _LocalScale; }
    void SetLocalScale(Vector3 value) { _LocalScale = value; }

    Vector3 _AnchoredPosition{0};  ///< Only x and y are laid out; a capture leaves z at 0.
    Vector2 _SizeDelta{0};
    Vector2 _AnchorMin{0};
    Vector2 _AnchorMax{0};
    Vector2 _Pivot{0};
    Quaternion _Rotation = IDENTITY_ROTATION;  ///< In the world.
    Vector3 _LocalScale{1};
};

namespace RectTransformSnapshotExtensions {
/// Moves every property of the rectangle to the snapshot's layout at once; the caller plays the sequence.
SequenceTween& TweenMorph(RectTransform& rect, const RectTransformSnapshot& snapshot, float duration);
}  // namespace RectTransformSnapshotExtensions

}  // namespace Korrin

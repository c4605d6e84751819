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

    static RectTransformSnapshot FromRectTransform(RectTransform& rect);
    /// With the anchors and the pivot in the middle.
    static RectTransformSnapshot Centered(Vector2 anchoredPosition, Quaternion rotation, Vector3 scale, Vector2 size);

    void ApplyTo(RectTransform& rect) const;
    bool operator==(const RectTransformSnapshot&) const = default;

    Vector2 AnchoredPosition{0};
    Vector2 SizeDelta{0};
    Vector2 AnchorMin{0};
    Vector2 AnchorMax{0};
    Vector2 Pivot{0};
    Quaternion Rotation = IDENTITY_ROTATION;  ///< In the world.
    Vector3 LocalScale{1};
};

namespace RectTransformSnapshotExtensions {
/// Moves every property of the rectangle to the snapshot's layout at once; the caller plays the sequence.
SequenceTween& TweenMorph(RectTransform& rect, const RectTransformSnapshot& snapshot, float duration);
}  // namespace RectTransformSnapshotExtensions

}  // namespace Korrin

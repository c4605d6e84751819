#include "Korrin/Data/RectTransformSnapshot.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/RectTransform.h"

namespace Korrin {

REFLECT_STRUCT(RectTransformSnapshot) {
    FIELD(AnchoredPosition).Alias("_Position");
    FIELD(SizeDelta);
    FIELD(AnchorMin);
    FIELD(AnchorMax);
    FIELD(Pivot);
    FIELD(Rotation);
    FIELD(LocalScale).Alias("_Scale");
}

RectTransformSnapshot RectTransformSnapshot::FromRectTransform(RectTransform& rect) {
    return {rect.AnchoredPosition(), rect.SizeDelta(),         rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(),
            rect.Owner().Rotation(), rect.Owner().LocalScale()};
}

RectTransformSnapshot RectTransformSnapshot::Centered(Vector2 anchoredPosition, Quaternion rotation, Vector3 scale,
                                                      Vector2 size) {
    const Vector2 middle(0.5f);
    return {anchoredPosition, size, middle, middle, middle, rotation, scale};
}

void RectTransformSnapshot::ApplyTo(RectTransform& rect) const {
    rect.SetAnchoredPosition(AnchoredPosition);
    rect.Owner().SetRotation(Rotation);
    rect.Owner().SetLocalScale(LocalScale);
    rect.SetSizeDelta(SizeDelta);
    rect.SetAnchors(AnchorMin, AnchorMax);
    rect.SetPivot(Pivot);
}

SequenceTween& RectTransformSnapshotExtensions::TweenMorph(RectTransform& rect, const RectTransformSnapshot& snapshot,
                                                           float duration) {
    const auto setMin = [](RectTransform& target, Vector2 min) { target.SetAnchors(min, target.AnchorMax()); };
    const auto setMax = [](RectTransform& target, Vector2 max) { target.SetAnchors(target.AnchorMin(), max); };
    return Tweens::Sequence(&rect)
        .Append(Tweens::Property(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                                 snapshot.AnchoredPosition, duration))
        .Join(Tweens::Property(rect, &RectTransform::Pivot, &RectTransform::SetPivot, snapshot.Pivot, duration))
        .Join(Tweens::Property(rect, &RectTransform::AnchorMax, setMax, snapshot.AnchorMax, duration))
        .Join(Tweens::Property(rect, &RectTransform::AnchorMin, setMin, snapshot.AnchorMin, duration))
        .Join(Tweens::Property(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, snapshot.SizeDelta,
                               duration))
        .Join(Tweens::Rotate(rect.Owner(), snapshot.Rotation, duration))
        .Join(Tweens::Scale(rect.Owner(), snapshot.LocalScale, duration));
}

}  // namespace Korrin

#include "Korrin/Data/RectTransformSnapshot.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Data/Geometry.h"

namespace Korrin {

REFLECT_STRUCT(RectTransformSnapshot) {
    FIELD(_AnchoredPosition).Alias("_Position");
    FIELD(_SizeDelta);
    FIELD(_AnchorMin);
    FIELD(_AnchorMax);
    FIELD(_Pivot);
    FIELD(_Rotation);
    FIELD(_LocalScale).Alias("_Scale");
}

RectTransformSnapshot RectTransformSnapshot::FromRectTransform(RectTransform& rect) {
    return {Vector3(rect.AnchoredPosition(), 0),
            rect.SizeDelta(),
            rect.AnchorMin(),
            rect.AnchorMax(),
            rect.Pivot(),
            rect.Owner().Rotation(),
            rect.Owner().LocalScale()};
}

RectTransformSnapshot::RectTransformSnapshot(Vector3 anchoredPosition, Quaternion rotation, Vector3 localScale,
                                             Vector2 sizeDelta)
    : RectTransformSnapshot(anchoredPosition, sizeDelta, Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), rotation,
                            localScale) {}

void RectTransformSnapshot::ApplyTo(RectTransform& rect) const {
    rect.SetAnchoredPosition(Vector2(_AnchoredPosition));
    rect.Owner().SetRotation(_Rotation);
    rect.Owner().SetLocalScale(_LocalScale);
    rect.SetSizeDelta(_SizeDelta);
    rect.SetAnchors(_AnchorMin, _AnchorMax);
    rect.SetPivot(_Pivot);
}

size_t RectTransformSnapshot::GetHashCode() const {
    return FoldHashes({HashOfComponents(_AnchoredPosition), HashOfComponents(_SizeDelta), HashOfComponents(_AnchorMin),
                       HashOfComponents(_AnchorMax), HashOfComponents(_Pivot), HashOfComponents(_Rotation),
                       HashOfComponents(_LocalScale)});
}

SequenceTween& RectTransformSnapshotExtensions::TweenMorph(RectTransform& rect, const RectTransformSnapshot& snapshot,
                                                           float duration) {
    const auto setMin = [](RectTransform& target, Vector2 min) { target.SetAnchors(min, target.AnchorMax()); };
    const auto setMax = [](RectTransform& target, Vector2 max) { target.SetAnchors(target.AnchorMin(), max); };
    return Tweens::Sequence(&rect)
        .Append(Tweens::Property(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                                 Vector2(snapshot._AnchoredPosition), duration))
        .Join(Tweens::Property(rect, &RectTransform::Pivot, &RectTransform::SetPivot, snapshot._Pivot, duration))
        .Join(Tweens::Property(rect, &RectTransform::AnchorMax, setMax, snapshot._AnchorMax, duration))
        .Join(Tweens::Property(rect, &RectTransform::AnchorMin, setMin, snapshot._AnchorMin, duration))
        .Join(Tweens::Property(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, snapshot._SizeDelta,
                               duration))
        .Join(Tweens::Rotate(rect.Owner(), snapshot._Rotation, duration))
        .Join(Tweens::Scale(rect.Owner(), snapshot._LocalScale, duration));
}

}  // namespace Korrin

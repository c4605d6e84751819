// The kinds of state value preset. Only content names them, so they need no header.

#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/TrailRenderer.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroups.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Korrin/CustomUI/Progress/ProgressFills.h"
#include "Korrin/Data/RectTransformSnapshot.h"
#include "Korrin/StateControls/AStateValuePreset.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/StateControls/StatePresets.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"
#include "Korrin/View/Behaviour/ABaseViewBehaviour.h"

namespace Korrin {

/// The value of a RectTransformAnchorsPreset.
struct PresetAnchors {
    REFLECTED_STRUCT_TEMPLATE(PresetAnchors) {
        FIELD(_Min);
        FIELD(_Max);
    }

    Vector2 _Min;
    Vector2 _Max;
};

/// The value of a RectTransformOffsetsPreset: inwards from the anchors.
struct PresetOffsets {
    REFLECTED_STRUCT_TEMPLATE(PresetOffsets) {
        FIELD(_Left);
        FIELD(_Right);
        FIELD(_Top);
        FIELD(_Bottom);
    }

    // Positive values move a side inwards and negative ones push it out past its anchor. With all
    // four at zero the sides lie on the anchors.
    float _Left = 0;
    float _Right = 0;
    float _Top = 0;
    float _Bottom = 0;
};

namespace {

/// One property at a time, so that the offsets, copied last, settle what the anchors moved.
void Match(RectTransform& rect, RectTransform& model) {
    rect.SetAnchoredPosition(model.AnchoredPosition());
    rect.SetSizeDelta(model.SizeDelta());
    rect.SetPivot(model.Pivot());
    // SetAnchors takes both corners, so the rectangle's own upper anchor is passed to change just
    // the lower one. The next line does the reverse and reads back the lower anchor set here.
    rect.SetAnchors(model.AnchorMin(), rect.AnchorMax());
    rect.SetAnchors(rect.AnchorMin(), model.AnchorMax());
    // Offsets are written one corner at a time in the same way, each call passing the rectangle's
    // current value for the other corner.
    rect.SetOffsets(model.OffsetMin(), rect.OffsetMax());
    rect.SetOffsets(rect.OffsetMin(), model.OffsetMax());
}

}  // namespace

/// A kind that is one statement about its `target` and its `_presetState`.
#define VALUE_PRESET(Name, Target, Value, ...)                   \
    class Name final : public AStateValuePreset<Target, Value> { \
        REFLECTED(Name);                                         \
                                                                 \
    public:                                                      \
        void ApplyTo(Target& target) const override {            \
            __VA_ARGS__;                                         \
        }                                                        \
    };                                                           \
    REFLECT(Name, AStateValuePreset) {}                          \
    static_assert(true)

// Each use below defines and reflects one class. The first argument is the class name that content
// refers to, the second is the type of `target`, the third the type of the inherited
// `_presetState`, and the rest is the body of ApplyTo. The static_assert at the end of the macro
// takes the semicolon written after each use. None of the kinds remembers the value it replaces.
VALUE_PRESET(AnimatorPlayPreset, Animator, std::string, target.Play(_presetState));
// The target type is the Component base, so this one kind serves components of different classes.
VALUE_PRESET(BehaviourEnabledPreset, Component, bool, target.SetEnabled(_presetState));
VALUE_PRESET(ObjectActivePreset, SceneObject, bool, target.SetActive(_presetState));
// Scale is set in its local form only, whereas the position and rotation presets further down
// choose by `SetLocal`.
VALUE_PRESET(TransformScalePreset, SceneObject, Vector3, target.SetLocalScale(_presetState));
// SetState is virtual, so the call reaches overrides such as ToggleAnimator::SetState, which may
// also restart an animation. Calling UpdateState instead would miss that.
VALUE_PRESET(ToggleableStatePreset, AToggleableBehaviour, bool, target.SetState(_presetState));
VALUE_PRESET(ViewBehaviourForceHiddenPreset, ABaseViewBehaviour, bool, target.SetForceHidden(_presetState));
VALUE_PRESET(SelectableInteractablePreset, Selectable, bool, target.SetInteractable(_presetState));

VALUE_PRESET(CanvasGroupAlphaPreset, CanvasGroup, float, target.SetAlpha(_presetState));
VALUE_PRESET(CanvasGroupBlockRaycastPreset, CanvasGroup, bool, target.SetBlocksRaycasts(_presetState));
VALUE_PRESET(CanvasGroupInteractablePreset, CanvasGroup, bool, target.SetInteractable(_presetState));
VALUE_PRESET(CanvasOrderInLayerPreset, Canvas, int, target.SetSortingOrder(_presetState));
VALUE_PRESET(CanvasScalerReferenceResolutionPreset, Canvas, Vector2, target.SetReferenceSize(_presetState));

VALUE_PRESET(GraphicAlphaPreset, Graphic, float, target.SetAlpha(_presetState));
VALUE_PRESET(GraphicColorPreset, Graphic, Color, target.SetColor(_presetState));
// An empty reference is handed on to SetMaterial, not skipped; the sprite presets below do the
// same.
VALUE_PRESET(GraphicMaterialPreset, Graphic, Ref<Material>, target.SetMaterial(_presetState));
// An empty style leaves the colour as it was. The colour is read from the shared style at the
// moment of applying, so a change to the style shows the next time this runs, while
// GraphicColorPreset holds a colour of its own.
VALUE_PRESET(GraphicStyleColorPreset, Graphic, Ref<ColorStylePreset>,
             if (_presetState) target.SetColor(_presetState->Color));
VALUE_PRESET(ImageFillAmountPreset, Image, float, target.SetFillAmount(_presetState));
VALUE_PRESET(AnchoredProgressBarFillStateControl, AnchoredProgressBarFill, float, target.SetFillAmount(_presetState));
VALUE_PRESET(ImageSpritePreset, Image, Ref<Sprite>, target.SetSprite(_presetState));
VALUE_PRESET(SlicedFilledImageSpritePreset, SlicedFilledImage, Ref<Sprite>, target.SetSprite(_presetState));
VALUE_PRESET(LocalizeTermPreset, Text, LocalizedString, target.SetString(_presetState));
VALUE_PRESET(StyledTextTextPreset, Text, std::string, target.SetText(_presetState));

// SetMin takes both sizes, so the height is read back from the target and passed unchanged. With a
// minimum of {100, 30} and a value of 50, the call passes {50, 30}. The width and height kinds can
// therefore be listed together in either order; the preferred and flexible pairs below work alike.
VALUE_PRESET(LayoutElementMinWidthPreset, LayoutElement, float, target.SetMin({_presetState, target.Min().y}));
VALUE_PRESET(LayoutElementMinHeightPreset, LayoutElement, float, target.SetMin({target.Min().x, _presetState}));
VALUE_PRESET(LayoutElementPreferredWidthPreset, LayoutElement, float,
             target.SetPreferred({_presetState, target.Preferred().y}));
VALUE_PRESET(LayoutElementPreferredHeightPreset, LayoutElement, float,
             target.SetPreferred({target.Preferred().x, _presetState}));
VALUE_PRESET(LayoutElementFlexibleWidthPreset, LayoutElement, float,
             target.SetFlexible({_presetState, target.Flexible().y}));
VALUE_PRESET(LayoutElementFlexibleHeightPreset, LayoutElement, float,
             target.SetFlexible({target.Flexible().x, _presetState}));
VALUE_PRESET(LayoutElementPriorityPreset, LayoutElement, int, target.SetPriority(_presetState));
VALUE_PRESET(LayoutElementIgnorePreset, LayoutElement, bool, target.SetIgnoreLayout(_presetState));
VALUE_PRESET(LayoutGroupChildAlignmentPreset, LayoutGroup, Anchor, target.SetAlignment(_presetState));
VALUE_PRESET(LayoutGroupReverseArrangementPreset, LineLayout, bool, target.SetReverse(_presetState));
VALUE_PRESET(FlowLayoutGroupSpacingPreset, FlowLayout, Vector2, target.SetSpacing(_presetState));

VALUE_PRESET(RectTransformAnchoredPositionPreset, RectTransform, Vector2, target.SetAnchoredPosition(_presetState));
VALUE_PRESET(RectTransformSizeDeltaPreset, RectTransform, Vector2, target.SetSizeDelta(_presetState));
// Changes x and keeps y: a size delta of {200, 80} and a value of 120 give {120, 80}.
// RectTransformSizeDeltaPreset writes both, so listed after this one it replaces the width again.
VALUE_PRESET(RectTransformSizeDeltaWidthPreset, RectTransform, float,
             target.SetSizeDelta({_presetState, target.SizeDelta().y}));
VALUE_PRESET(RectTransformSizeDeltaHeightPreset, RectTransform, float,
             target.SetSizeDelta({target.SizeDelta().x, _presetState}));
VALUE_PRESET(RectTransformPivotPreset, RectTransform, Vector2, target.SetPivot(_presetState));
// The model is held weakly, and if it is unset or gone the target stays as it is. Its layout is
// read each time the preset is applied, so the target gets what the model has at that moment and
// does not follow it afterwards.
VALUE_PRESET(RectTransformMatchPreset, RectTransform, Weak<RectTransform>,
             if (_presetState) Match(target, *_presetState));
// The call runs the other way round here: the stored value writes itself into the target, and no
// second rectangle has to exist.
VALUE_PRESET(RectTransformSnapshotPreset, RectTransform, RectTransformSnapshot, _presetState.ApplyTo(target));

VALUE_PRESET(RendererEnabledPreset, Renderer, bool, target.SetEnabled(_presetState));
VALUE_PRESET(RendererMaterialPreset, MeshRenderer, Ref<Material>, target.SetMaterial(_presetState));
// Changes only the alpha of the tint, so its order with SpriteRendererColorPreset matters. Alpha
// 0.5 followed by a colour whose alpha is 1 ends at 1, because the colour replaces the whole tint;
// the other way round the alpha ends at 0.5.
VALUE_PRESET(SpriteRendererAlphaPreset, SpriteRenderer, float, target.Tint.a = _presetState);
VALUE_PRESET(SpriteRendererColorPreset, SpriteRenderer, Color, target.Tint = _presetState);
VALUE_PRESET(SpriteRendererSpritePreset, SpriteRenderer, Ref<Sprite>, target.SetSprite(_presetState));
// Mask interaction, like the tint above and the trail's emission below, is a plain field of the
// target, so it is assigned directly and not through a setter.
VALUE_PRESET(SpriteRendererMaskInteractionPreset, SpriteRenderer, SpriteMaskInteraction,
             target.MaskInteraction = _presetState);
VALUE_PRESET(TrailRendererEmittingPreset, TrailRenderer, bool, target.Emitting = _presetState);

/// Sets a rectangle's lower anchor, then its upper one.
class RectTransformAnchorsPreset final : public AStateValuePreset<RectTransform, PresetAnchors> {
    REFLECTED(RectTransformAnchorsPreset);

public:
    using Anchors = PresetAnchors;

    void ApplyTo(RectTransform& target) const override {
        target.SetAnchors(_presetState._Min, target.AnchorMax());
        // The lower anchor must be read back from the target here. Passing a copy taken before the
        // first call would undo that call.
        target.SetAnchors(target.AnchorMin(), _presetState._Max);
    }
};
REFLECT(RectTransformAnchorsPreset, AStateValuePreset) {}

/// Moves the sides of a rectangle to their distances inwards from the anchors.
class RectTransformOffsetsPreset final : public AStateValuePreset<RectTransform, PresetOffsets> {
    REFLECTED(RectTransformOffsetsPreset);

public:
    using Offsets = PresetOffsets;

    void ApplyTo(RectTransform& target) const override {
        // The lower corner takes left and bottom, the upper corner right and top. The upper pair
        // is negated because inwards from the upper anchor means towards smaller coordinates. Left
        // 10, right 20, top 5 and bottom 15 become {10, 15} and {-20, -5}.
        target.SetOffsets({_presetState._Left, _presetState._Bottom}, {-_presetState._Right, -_presetState._Top});
    }
};
REFLECT(RectTransformOffsetsPreset, AStateValuePreset) {}

/// Moves a canvas to one of the SortingLayers.
class CanvasSortingLayerPreset final : public AStateValuePreset<Canvas> {
    // This kind gives its base no value type and keeps the layer name in a field of its own, so
    // ApplyTo reads `_SortingLayer` and not `_presetState`.
    REFLECTED(CanvasSortingLayerPreset);

public:
    void ApplyTo(Canvas& target) const override { target.SetSortingLayer(_SortingLayer); }

private:
    // Applied as it stands when content names no layer, so an otherwise empty preset moves the
    // canvas to the default layer.
    std::string _SortingLayer = SortingLayers::DEFAULT;
};
// The base is written with empty angle brackets for the kinds without a value type, here and at
// StatePresetApply; the kinds that have one name it plainly.
REFLECT(CanvasSortingLayerPreset, AStateValuePreset<>) {
    type.Shorthand("SortingLayer");
    FIELD(_SortingLayer);
}

/// Places an object, in the world unless `SetLocal`.
class TransformPositionPreset final : public AStateValuePreset<SceneObject, Vector3> {
    REFLECTED(TransformPositionPreset);

public:
    void ApplyTo(SceneObject& target) const override {
        // Local means relative to the parent. Under an unturned, unscaled parent at (10, 0, 0),
        // the value (1, 0, 0) puts the object at (11, 0, 0) in the world when local, and at (1, 0,
        // 0) otherwise.
        SetLocal ? target.SetLocalPosition(_presetState) : target.SetPosition(_presetState);
    }

private:
    bool SetLocal = false;
};

REFLECT(TransformPositionPreset, AStateValuePreset) {
    FIELD(SetLocal);
}

/// Turns an object to Euler angles in degrees, in the world unless `SetLocal`.
class TransformRotationPreset final : public AStateValuePreset<SceneObject, Vector3> {
    REFLECTED(TransformRotationPreset);

public:
    void ApplyTo(SceneObject& target) const override {
        // Both branches need a quaternion, so the angles are converted once. Whole turns are lost
        // in this: 450 degrees about one axis gives the same rotation as 90.
        const Quaternion rotation = FromEuler(_presetState);
        SetLocal ? target.SetLocalRotation(rotation) : target.SetRotation(rotation);
    }

private:
    bool SetLocal = false;
};

REFLECT(TransformRotationPreset, AStateValuePreset) {
    FIELD(SetLocal);
}

/// Plays particles, or stops their births.
class ParticleSystemPlayingPreset final : public AStateValuePreset<ParticleSystem, bool> {
    REFLECTED(ParticleSystemPlayingPreset);

public:
    void ApplyTo(ParticleSystem& target) const override {
        // Content stores a plain bool, while Play and Stop take the enum. The choice covers
        // stopping as well as playing, so with No the child systems are left alone in both cases.
        const WithChildren children = _WithChildren ? WithChildren::Yes : WithChildren::No;
        _presetState ? target.Play(children) : target.Stop(children);
    }

private:
    bool _WithChildren = true;
};

REFLECT(ParticleSystemPlayingPreset, AStateValuePreset) {
    FIELD(_WithChildren).With(Tooltip("Play all child ParticleSystems as well"));
}

/// Applies the preset of a StatePresetBehaviour.
class StatePresetApply final : public AStateValuePreset<StatePresetBehaviour> {
    REFLECTED(StatePresetApply);

public:
    // The other component's whole preset runs before the next value in the calling list. A chain
    // of these must not lead back to a StatePresetBehaviour that is already being applied, because
    // each level calls the next directly.
    void ApplyTo(StatePresetBehaviour& target) const override { target.Apply(); }
};

REFLECT(StatePresetApply, AStateValuePreset<>) {}

}  // namespace Korrin

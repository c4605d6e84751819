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

    float _Left = 0;
    float _Right = 0;
    float _Top = 0;
    float _Bottom = 0;
};

namespace {

void Match(RectTransform& rect, RectTransform& model) {
    rect.SetPivot(model.Pivot());
    rect.SetAnchors(model.AnchorMin(), model.AnchorMax());
    rect.SetOffsets(model.OffsetMin(), model.OffsetMax());
}

}  // namespace

/// A kind that is one statement about its `target` and its `PresetState`.
#define VALUE_PRESET(Name, Target, Value, ...)                   \
    class Name final : public AStateValuePreset<Target, Value> { \
        REFLECTED(Name);                                         \
        void Apply(Target& target) const override {              \
            __VA_ARGS__;                                         \
        }                                                        \
    };                                                           \
    REFLECT(Name, AStateValuePreset) {}                          \
    static_assert(true)

VALUE_PRESET(AnimatorPlayPreset, Animator, std::string, target.Play(PresetState));
VALUE_PRESET(BehaviourEnabledPreset, Component, bool, target.SetEnabled(PresetState));
VALUE_PRESET(ObjectActivePreset, SceneObject, bool, target.SetActive(PresetState));
VALUE_PRESET(TransformScalePreset, SceneObject, Vector3, target.SetLocalScale(PresetState));
VALUE_PRESET(ToggleableStatePreset, AToggleableBehaviour, bool, target.SetState(PresetState));
VALUE_PRESET(ViewBehaviourForceHiddenPreset, ABaseViewBehaviour, bool, target.SetForceHidden(PresetState));
VALUE_PRESET(SelectableInteractablePreset, Selectable, bool, target.SetInteractable(PresetState));

VALUE_PRESET(CanvasGroupAlphaPreset, CanvasGroup, float, target.SetAlpha(PresetState));
VALUE_PRESET(CanvasGroupBlockRaycastPreset, CanvasGroup, bool, target.SetBlocksRaycasts(PresetState));
VALUE_PRESET(CanvasGroupInteractablePreset, CanvasGroup, bool, target.SetInteractable(PresetState));
VALUE_PRESET(CanvasOrderInLayerPreset, Canvas, int, target.SetSortingOrder(PresetState));
VALUE_PRESET(CanvasScalerReferenceResolutionPreset, Canvas, Vector2, target.SetReferenceSize(PresetState));

VALUE_PRESET(GraphicAlphaPreset, Graphic, float, target.SetAlpha(PresetState));
VALUE_PRESET(GraphicColorPreset, Graphic, Color, target.SetColor(PresetState));
VALUE_PRESET(GraphicMaterialPreset, Graphic, Ref<Material>, target.SetMaterial(PresetState));
VALUE_PRESET(GraphicStyleColorPreset, Graphic, Ref<ColorStylePreset>,
             if (PresetState) target.SetColor(PresetState->Color));
VALUE_PRESET(ImageFillAmountPreset, Image, float, target.SetFillAmount(PresetState));
VALUE_PRESET(AnchoredProgressBarFillStateControl, AnchoredProgressBarFill, float, target.SetFillAmount(PresetState));
VALUE_PRESET(ImageSpritePreset, Image, Ref<Sprite>, target.SetSprite(PresetState));
VALUE_PRESET(SlicedFilledImageSpritePreset, SlicedFilledImage, Ref<Sprite>, target.SetSprite(PresetState));
VALUE_PRESET(LocalizeTermPreset, Text, LocalizedString, target.SetString(PresetState));
VALUE_PRESET(StyledTextTextPreset, Text, std::string, target.SetText(PresetState));

VALUE_PRESET(LayoutElementMinWidthPreset, LayoutElement, float, target.SetMin({PresetState, target.Min().y}));
VALUE_PRESET(LayoutElementMinHeightPreset, LayoutElement, float, target.SetMin({target.Min().x, PresetState}));
VALUE_PRESET(LayoutElementPreferredWidthPreset, LayoutElement, float,
             target.SetPreferred({PresetState, target.Preferred().y}));
VALUE_PRESET(LayoutElementPreferredHeightPreset, LayoutElement, float,
             target.SetPreferred({target.Preferred().x, PresetState}));
VALUE_PRESET(LayoutElementFlexibleWidthPreset, LayoutElement, float,
             target.SetFlexible({PresetState, target.Flexible().y}));
VALUE_PRESET(LayoutElementFlexibleHeightPreset, LayoutElement, float,
             target.SetFlexible({target.Flexible().x, PresetState}));
VALUE_PRESET(LayoutElementPriorityPreset, LayoutElement, int, target.SetPriority(PresetState));
VALUE_PRESET(LayoutElementIgnorePreset, LayoutElement, bool, target.SetIgnoreLayout(PresetState));
VALUE_PRESET(LayoutGroupChildAlignmentPreset, LayoutGroup, Anchor, target.SetAlignment(PresetState));
VALUE_PRESET(LayoutGroupReverseArrangementPreset, LineLayout, bool, target.SetReverse(PresetState));
VALUE_PRESET(FlowLayoutGroupSpacingPreset, FlowLayout, Vector2, target.SetSpacing(PresetState));

VALUE_PRESET(RectTransformAnchoredPositionPreset, RectTransform, Vector2, target.SetAnchoredPosition(PresetState));
VALUE_PRESET(RectTransformSizeDeltaPreset, RectTransform, Vector2, target.SetSizeDelta(PresetState));
VALUE_PRESET(RectTransformSizeDeltaWidthPreset, RectTransform, float,
             target.SetSizeDelta({PresetState, target.SizeDelta().y}));
VALUE_PRESET(RectTransformSizeDeltaHeightPreset, RectTransform, float,
             target.SetSizeDelta({target.SizeDelta().x, PresetState}));
VALUE_PRESET(RectTransformPivotPreset, RectTransform, Vector2, target.SetPivot(PresetState));
VALUE_PRESET(RectTransformAnchorsPreset, RectTransform, PresetAnchors,
             target.SetAnchors(PresetState._Min, PresetState._Max));
VALUE_PRESET(RectTransformOffsetsPreset, RectTransform, PresetOffsets,
             target.SetOffsets({PresetState._Left, PresetState._Bottom}, {-PresetState._Right, -PresetState._Top}));
VALUE_PRESET(RectTransformMatchPreset, RectTransform, Weak<RectTransform>,
             if (PresetState) Match(target, *PresetState));
VALUE_PRESET(RectTransformSnapshotPreset, RectTransform, RectTransformSnapshot, PresetState.ApplyTo(target));

VALUE_PRESET(RendererEnabledPreset, Renderer, bool, target.SetEnabled(PresetState));
VALUE_PRESET(RendererMaterialPreset, MeshRenderer, Ref<Material>, target.SetMaterial(PresetState));
VALUE_PRESET(SpriteRendererAlphaPreset, SpriteRenderer, float, target.Tint.a = PresetState);
VALUE_PRESET(SpriteRendererColorPreset, SpriteRenderer, Color, target.Tint = PresetState);
VALUE_PRESET(SpriteRendererSpritePreset, SpriteRenderer, Ref<Sprite>, target.SetSprite(PresetState));
VALUE_PRESET(SpriteRendererMaskInteractionPreset, SpriteRenderer, SpriteMaskInteraction,
             target.MaskInteraction = PresetState);
VALUE_PRESET(TrailRendererEmittingPreset, TrailRenderer, bool, target.Emitting = PresetState);

/// Moves a canvas to one of the SortingLayers.
class CanvasSortingLayerPreset final : public AStateValuePreset<Canvas> {
    REFLECTED(CanvasSortingLayerPreset);

    void Apply(Canvas& target) const override { target.SetSortingLayer(_SortingLayer); }

    std::string _SortingLayer = SortingLayers::DEFAULT;
};
REFLECT(CanvasSortingLayerPreset, ABaseStateValuePreset) {
    type.Shorthand("SortingLayer");
    FIELD(_SortingLayer);
}

/// Places an object, in the world unless `SetLocal`.
class TransformPositionPreset final : public AStateValuePreset<SceneObject, Vector3> {
    REFLECTED(TransformPositionPreset);

    void Apply(SceneObject& target) const override {
        SetLocal ? target.SetLocalPosition(PresetState) : target.SetPosition(PresetState);
    }

    bool SetLocal = false;
};

REFLECT(TransformPositionPreset, AStateValuePreset) {
    FIELD(SetLocal);
}

/// Turns an object to Euler angles, in the world unless `SetLocal`.
class TransformRotationPreset final : public AStateValuePreset<SceneObject, Quaternion> {
    REFLECTED(TransformRotationPreset);

public:
    TransformRotationPreset() { PresetState = IDENTITY_ROTATION; }

private:
    void Apply(SceneObject& target) const override {
        SetLocal ? target.SetLocalRotation(PresetState) : target.SetRotation(PresetState);
    }

    bool SetLocal = false;
};

REFLECT(TransformRotationPreset, AStateValuePreset) {
    FIELD(SetLocal);
}

/// Plays particles, or stops their births.
class ParticleSystemPlayingPreset final : public AStateValuePreset<ParticleSystem, bool> {
    REFLECTED(ParticleSystemPlayingPreset);

    void Apply(ParticleSystem& target) const override {
        const WithChildren children = _WithChildren ? WithChildren::Yes : WithChildren::No;
        PresetState ? target.Play(children) : target.Stop(children);
    }

    bool _WithChildren = true;
};

REFLECT(ParticleSystemPlayingPreset, AStateValuePreset) {
    FIELD(_WithChildren).With(Tooltip("Play all child ParticleSystems as well"));
}

/// Applies the preset of a StatePresetBehaviour.
class StatePresetApply final : public AStateValuePreset<StatePresetBehaviour> {
    REFLECTED(StatePresetApply);

    void Apply(StatePresetBehaviour& target) const override { target.Apply(); }
};

REFLECT(StatePresetApply, ABaseStateValuePreset) {}

}  // namespace Korrin

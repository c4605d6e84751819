/*
 * Passes a progress from a controller to displays that colour, move, turn or scale things by it.
 * The controller stores the value, within its range when constrained, and pushes it to each
 * display that still exists. A display built on AProgressTransformsDisplay first runs it through
 * its transforms and then draws the result in ApplyProgress. Nothing here polls or animates: a
 * display changes when a value is pushed, and the first frame pushes the authored one.
 */
#include "Korrin/CustomUI/Progress/ProgressDisplays.h"

#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Graphic.h"
#include "Korrin/Data/ColorGradient.h"

namespace Korrin {

REFLECT(AProgressDisplay, AViewBehaviour) {}

REFLECT(AProgressController, AViewBehaviour) {
    FIELD(_Progress);
    FIELD(_Constrain);
    FIELD(_Range);
}

REFLECT(BasicProgressController, AProgressController) {
    FIELD(_Displays);
}

REFLECT(AProgressTransform, Object) {}

REFLECT(HalvedMirroredProgressTransform, AProgressTransform) {}

REFLECT(AProgressTransformsDisplay, AProgressDisplay) {
    FIELD(_ProgressTransforms);
}

REFLECT(GradientProgressDisplay, AProgressTransformsDisplay) {
    FIELD(_Preset);
    FIELD(_Graphics);
    FIELD(_SpriteRenderers);
}

REFLECT_STRUCT(IndicatorTransformProgressDisplay::TranslationPreset) {
    FIELD(_MinPosition);
    FIELD(_MaxPosition);
    FIELD(_Target);
}

REFLECT_STRUCT(IndicatorTransformProgressDisplay::RotationPreset) {
    FIELD(_MinAngle);
    FIELD(_MaxAngle);
    FIELD(_Target);
}

REFLECT_STRUCT(IndicatorTransformProgressDisplay::ScalePreset) {
    FIELD(_MinScale);
    FIELD(_MaxScale);
    FIELD(_Target);
}

REFLECT(IndicatorTransformProgressDisplay, AProgressTransformsDisplay) {
    FIELD(_TranslationPresets);
    FIELD(_RotationPresets);
    FIELD(_ScalePresets);
}

void AProgressController::SetProgress(float progress) {
    const float delta = progress - _Progress;
    StoreProgress(progress);
    HandleProgressChanged(delta);
}

void AProgressController::StoreProgress(float progress) {
    _Progress = _Constrain ? Math::Clamp(progress, _Range.x, _Range.y) : progress;
}

// Displays get the stored value, not the delta, and they get it before the event, so listeners
// find them up to date.
void BasicProgressController::HandleProgressChanged(float delta) {
    for (const Weak<AProgressDisplay>& display : _Displays) {
        if (display) display->SetProgress(Progress());
    }
    AProgressController::HandleProgressChanged(delta);
}

float HalvedMirroredProgressTransform::ApplyTransform(float progress) const {
    // 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again. The absolute value folds an overshoot
    // back up, so 1.2 gives 0.4.
    return 2 * (progress <= 0.5f ? progress : std::abs(1 - progress));
}

void AProgressTransformsDisplay::SetProgress(float progress) {
    // The order of the list matters, as each transform gets the result of the one before. Two
    // halved mirrors turn 0.25 into 0.5 and then into 1; an empty list passes the progress on
    // unchanged.
    for (const Ref<AProgressTransform>& transform : _ProgressTransforms) {
        if (transform) progress = transform->ApplyTransform(progress);
    }
    ApplyProgress(progress);
}

void GradientProgressDisplay::SetGradient(Ref<Gradient1DPreset> preset) {
    _Preset = std::move(preset);
    // The remembered progress has already been transformed, so it goes straight to ApplyProgress;
    // SetProgress would transform it a second time.
    ApplyProgress(_currentProgress);
}

void GradientProgressDisplay::ApplyProgress(float progress) {
    // Remembered even without a preset, so that a gradient set later is drawn at the right place.
    _currentProgress = progress;
    if (!_Preset) return;
    const Color color = _Preset->Gradient()->Evaluate(Math::Clamp01(progress));
    for (const Weak<Graphic>& graphic : _Graphics) {
        if (graphic) graphic->SetColor(color);
    }
    for (const Weak<SpriteRenderer>& renderer : _SpriteRenderers) {
        if (renderer) renderer->Tint = color;
    }
}

void IndicatorTransformProgressDisplay::TranslationPreset::SetProgress(float progress) const {
    if (_Target) _Target->SetLocalPosition(Lerp(_MinPosition, _MaxPosition, progress));
}

void IndicatorTransformProgressDisplay::RotationPreset::SetProgress(float progress) const {
    if (_Target)
        _Target->SetLocalRotation(_MinAngle == _MaxAngle ? IDENTITY_ROTATION : Lerp(_MinAngle, _MaxAngle, progress));
}

void IndicatorTransformProgressDisplay::ScalePreset::SetProgress(float progress) const {
    if (_Target) _Target->SetLocalScale(Lerp(_MinScale, _MaxScale, progress));
}

// Each preset overwrites the local value of its target, so of two presets of one kind on the same
// object, the later one wins.
void IndicatorTransformProgressDisplay::ApplyProgress(float progress) {
    for (const TranslationPreset& preset : _TranslationPresets) preset.SetProgress(progress);
    for (const RotationPreset& preset : _RotationPresets) preset.SetProgress(progress);
    for (const ScalePreset& preset : _ScalePresets) preset.SetProgress(progress);
}

}  // namespace Korrin

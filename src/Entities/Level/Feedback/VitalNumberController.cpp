/*
 * Shows a number by handing its glyphs to a shader. SetValue has FormatDigits shorten the number,
 * uploads the glyphs and their count to the material that OnWake copied, and then stretches the
 * quad to fit. Without a material only the width and layout change.
 */
#include "Entities/Level/Feedback/VitalNumberController.h"

#include <algorithm>

#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Entities/Utils/HorizontalLayout3D.h"

namespace Entities {

REFLECT(VitalNumberController, Component) {
    FIELD(_LifetimeAnimation);
    FIELD(_Renderer);
    FIELD(_ModifiedTransform);
    FIELD(_CharacterWidth);
    FIELD(_Layout);
}

VitalNumberUtils::Digits VitalNumberUtils::FormatDigits(int64_t number) {
    // Negated as unsigned, because the lowest int64_t has no positive counterpart.
    uint64_t value = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    size_t divisions = 0;
    // 12345678 becomes 12345, then 12 after two divisions, giving the glyphs 1, 2, 11. The rest is
    // cut off, not rounded: 10999 shows as 10 thousands.
    for (; value >= MAGNITUDE_THRESHOLD && divisions < MAGNITUDE_SUFFIX_INDICES.size(); ++divisions) {
        value /= MAGNITUDE_DIV;
    }

    Digits digits{0, {}};
    auto& [count, glyphs] = digits;
    // The digits come last first; a value of 0 is one glyph 0.
    do {
        glyphs[count++] = static_cast<float>(value % 10);
        value /= 10;
    } while (value > 0);
    std::reverse(glyphs.begin(), glyphs.begin() + count);
    // Added after the reversal, so that the suffix stands last.
    if (divisions > 0) glyphs[count++] = static_cast<float>(MAGNITUDE_SUFFIX_INDICES[divisions - 1]);
    return digits;
}

void VitalNumberController::OnWake() {
    if (!_Renderer) _Renderer = Owner().GetComponent<MeshRenderer>();
    if (!_Renderer) return;
    // A copy, so that setting these digits doesn't change other renderers that use the same
    // material.
    _material = _Renderer->GetMaterial().Copy();
    _Renderer->SetMaterial(_material);
}

void VitalNumberController::SetValue(int64_t value) {
    const auto& [count, glyphs] = VitalNumberUtils::FormatDigits(value);
    // Glyphs of a longer earlier number stay behind these; the count keeps them from being drawn.
    std::copy_n(glyphs.begin(), count, _digits.begin());
    if (_material) {
        _material->SetFloatArray(DIGITS_PROPERTY, _digits);
        _material->SetInt(DIGIT_COUNT_PROPERTY, static_cast<int>(count));
    }
    if (_ModifiedTransform) {
        const Vector3& scale = _ModifiedTransform->LocalScale();
        // Derived from the height, not the old width, so repeated calls don't add up: height 2
        // with 3 glyphs at 0.66 gives 3.96.
        _ModifiedTransform->SetLocalScale({scale.y * _CharacterWidth * static_cast<float>(count), scale.y, scale.z});
        if (_Layout) _Layout->Recalculate();
    }
}

ClipPlayer* VitalNumberController::PlayAnimation() {
    if (_LifetimeAnimation) _LifetimeAnimation->Play();
    return _LifetimeAnimation.Get();
}

bool VitalNumberController::IsOver() const {
    return _LifetimeAnimation && !_LifetimeAnimation->IsPlaying();
}

}  // namespace Entities

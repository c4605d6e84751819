#include "Entities/Level/Feedback/VitalNumberController.h"

#include <charconv>

#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Utils/HorizontalLayout3D.h"

namespace Entities {

REFLECT(VitalNumberController, Component) {
    FIELD(_LifetimeAnimation);
    FIELD(_Label);
    FIELD(_ModifiedTransform);
    FIELD(_CharacterWidth);
    FIELD(_Layout);
    FIELD(_Prefix);
    FIELD(_Suffix);
}

VitalNumberUtils::Digits VitalNumberUtils::FormatDigits(int64_t number) {
    uint64_t value = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    size_t divisions = 0;
    for (; value >= MAGNITUDE_THRESHOLD && divisions < MAGNITUDE_SUFFIX_INDICES.size(); ++divisions) {
        value /= MAGNITUDE_DIV;
    }

    Digits digits;
    char* const first = digits.Glyphs.data();
    digits.Count = std::to_chars(first, first + MAX_DIGIT_COUNT, value).ptr - first;
    if (divisions > 0) digits.Glyphs[digits.Count++] = GLYPHS[MAGNITUDE_SUFFIX_INDICES[divisions - 1]];
    return digits;
}

void VitalNumberController::SetValue(int64_t value) {
    const VitalNumberUtils::Digits digits = VitalNumberUtils::FormatDigits(value);
    if (_Label) {
        std::string text = _Prefix;  // Short enough to stay off the heap.
        text += digits.View();
        text += _Suffix;
        _Label->SetText(std::move(text));
    }
    if (_ModifiedTransform) {
        const Vector3& scale = _ModifiedTransform->LocalScale();
        const float width = scale.y * _CharacterWidth * static_cast<float>(digits.Count);
        _ModifiedTransform->SetLocalScale({width, scale.y, scale.z});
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

#include "Entities/Level/Feedback/VitalNumberController.h"

#include <charconv>

#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"

namespace Entities {

REFLECT(VitalNumberController, Component) {
    FIELD(_LifetimeAnimation);
    FIELD(_Label);
    FIELD(_Prefix);
    FIELD(_Suffix);
}

VitalNumberUtils::Digits VitalNumberUtils::FormatDigits(int64_t number) {
    constexpr size_t LAST_DIGIT = 9;
    uint64_t value = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    size_t suffix = LAST_DIGIT;
    for (; value >= MAGNITUDE_THRESHOLD && suffix + 1 < GLYPHS.size(); ++suffix) value /= MAGNITUDE_DIV;

    Digits digits;
    char* const first = digits.Glyphs.data();
    digits.Count = std::to_chars(first, first + MAX_DIGIT_COUNT, value).ptr - first;
    if (suffix > LAST_DIGIT) digits.Glyphs[digits.Count++] = GLYPHS[suffix];
    return digits;
}

void VitalNumberController::SetValue(int64_t value) {
    if (!_Label) return;
    std::string text = _Prefix;  // Short enough to stay off the heap.
    text += VitalNumberUtils::FormatDigits(value).View();
    text += _Suffix;
    _Label->SetText(std::move(text));
}

void VitalNumberController::PlayAnimation() {
    if (_LifetimeAnimation) _LifetimeAnimation->Play();
}

bool VitalNumberController::IsOver() const {
    return _LifetimeAnimation && !_LifetimeAnimation->IsPlaying();
}

}  // namespace Entities

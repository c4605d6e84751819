/*
 * Fills the texts and toggles of one attribute from a holder's values at a level and at the level
 * after it. SetValue shows the current value and goes on to ShowNextLevel only if the attribute
 * scales and a next value exists. Both values pass through ModifyValue before they are formatted
 * or compared. The formatting methods read _Definition, which SetValue replaces on each call.
 */
#include "Korrin/Attributes/AttributeDisplay.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Attributes/AttributeSet.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/Utils/NumericUtils/Operator.h"

namespace Korrin {

REFLECT(AttributeDisplay, Component) {
    FIELD(_Definition);
    FIELD(_ValueText).Required();
    FIELD(_Visual);
    FIELD(_LevelableToggle);
    FIELD(_MaxLevelToggle);
    FIELD(_NextValueText);
    FIELD(_LevelDiffValueText);
    FIELD(_LevelUpAnimation);
    FIELD(_HideZero);
}

namespace {

std::string Write(AttributeValue value, const ABaseNumberFormatterDefinition* formatter,
                  std::string_view fallbackPattern = "0.##") {
    // The visit hands the formatter the number in its own type, int or float; the pattern counts
    // only when there is no formatter.
    return std::visit(
        [&](auto number) { return formatter ? formatter->FormatValue(number) : FormatNumber(number, fallbackPattern); },
        value);
}

// Only two values of one type have a difference to show: an override of ModifyValue may give the next level's value
// as the other number type.
std::optional<AttributeValue> Difference(AttributeValue value, AttributeValue next) {
    if (value.index() != next.index()) return std::nullopt;
    // Next minus current: going from 12 to 15 gives 3, and a value that shrinks gives a negative
    // difference.
    return std::visit([&]<class T>(T from) -> AttributeValue { return Operator::Subtract(std::get<T>(next), from); },
                      value);
}

void Switch(const Weak<AToggleableBehaviour>& toggle, bool on) {
    if (toggle) toggle->SetState(on);
}

}  // namespace

void AttributeDisplay::SetValue(AttributeDefinition& definition, IAttributeSetHolder& holder, int level) {
    // Set before anything is formatted, because FormatValue takes its formatter from here. It
    // stays set even if the holder has no value and the rest is skipped.
    _Definition = &definition;
    const std::optional<AttributeValue> current = holder.TryGetAttributeValue(definition, level);
    if (!current) return;

    _Visual.ApplyPresets(definition.Visual());
    const AttributeValue value = ModifyValue(definition, holder, *current);
    _ValueText->SetText(FormatValue(value));
    IsLevelable = holder.GetAttributeSet().IsAttributeScalable(&definition);
    Switch(_LevelableToggle, IsLevelable);
    if (!IsLevelable) return;

    const std::optional<AttributeValue> next = holder.TryGetAttributeValue(definition, level + 1);
    // No value at the next level means that this is the last one. The levelable toggle, switched
    // on just above, goes off again, while IsLevelable stays true.
    if (!next) {
        Switch(_MaxLevelToggle, true);
        return Switch(_LevelableToggle, false);
    }
    ShowNextLevel(value, ModifyValue(definition, holder, *next));
}

void AttributeDisplay::ShowNextLevel(AttributeValue value, AttributeValue next) {
    // Compared after ModifyValue, so a next level that shows the same number counts as no change.
    // The texts below are still written in that case.
    Switch(_LevelableToggle, value != next);
    Switch(_MaxLevelToggle, false);
    if (_NextValueText) _NextValueText->SetText(Unless("0", FormatValue(next)));
    if (!_LevelDiffValueText) return;
    if (const std::optional<AttributeValue> difference = Difference(value, next)) {
        _LevelDiffValueText->SetText(Unless("+0", FormatDiffValue(*difference)));
    } else {
        Debug::LogError("Unsupported value type");
    }
}

std::string AttributeDisplay::Unless(std::string_view zero, std::string text) const {
    // The comparison is with the finished text, so a formatter that writes zero in another way,
    // such as "0%", is not blanked.
    return _HideZero && text == zero ? "" : text;
}

std::string AttributeDisplay::FormatValue(AttributeValue value) const {
    if (!_Definition) {
        Debug::LogError("AttributeDefinition is null");
        return Write(value, nullptr, {});
    }
    // A missing formatter is logged but not fatal: Write falls back to its default pattern.
    if (!_Definition->DefaultFormatter()) {
        Debug::LogError("DefaultFormatter is null for attribute " + _Definition->UniqueID(), _Definition.Get());
    }
    return Write(value, _Definition->DefaultFormatter());
}

std::string AttributeDisplay::FormatDiffValue(AttributeValue value) const {
    // DiffFormatter falls back to the default formatter by itself, so null here means that the
    // definition has neither, or that there is no definition.
    return Write(value, _Definition ? _Definition->DiffFormatter() : nullptr);
}

void AttributeDisplay::PlayLevelUpAnimation() {
    if (IsLevelable && _LevelUpAnimation) _LevelUpAnimation->Play();
}

}  // namespace Korrin

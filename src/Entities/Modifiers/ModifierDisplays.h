#pragma once

#include "Engine/Scene/Component.h"
#include "Entities/Prelude.h"
#include "Korrin/Modifiers/IModifier.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin::inline Modifiers::inline Templates {
class ILevelableModifierTemplate;
class ISimpleModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Korrin {
class VisualPresetDisplay;
}  // namespace Korrin

namespace Entities {

/// Shows a levelable template's value and increment at a level. Each of its parts may be left out.
class LevelableModifierValueDisplay final : public Component {
    REFLECTED(LevelableModifierValueDisplay);

public:
    void SetValue(const ILevelableModifierTemplate& modifier, int level);

private:
    Weak<Text> _TotalValue;
    Weak<Text> _IncrementValue;
    Weak<VisualPresetDisplay> _VisualPresetDisplay;
};

/// Shows a simple template's value. Each of its parts may be left out.
class ModifierTemplateValueDisplay final : public Component {
    REFLECTED(ModifierTemplateValueDisplay);

public:
    void SetValue(const ISimpleModifierTemplate& modifier);

private:
    Weak<Text> _Value;
    Weak<VisualPresetDisplay> _VisualPresetDisplay;
};

/// Shows one modifier's value.
class ModifierValueDisplay final : public Component {
    REFLECTED(ModifierValueDisplay);

public:
    void SetValue(const IModifier<>& modifier);

private:
    Weak<Text> _ModifierValue;
    Ref<ABaseNumberFormatterDefinition> _Formatter;
};

}  // namespace Entities

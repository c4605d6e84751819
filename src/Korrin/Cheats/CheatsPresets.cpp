/*
 * Registers the colour blocks, the settings and the two looks with reflection. The fields that
 * both looks share are listed in the header, inside CheatsGUITemplates, so each look adds just its
 * own here.
 */
#include "Korrin/Cheats/CheatsPresets.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Debugging::inline Cheats {

REFLECT_STRUCT(ButtonColorBlock) {
    FIELD(Normal);
    FIELD(Highlighted);
    FIELD(Pressed);
    FIELD(Selected);
    FIELD(Disabled);
    FIELD(ColorMultiplier);
    FIELD(FadeDuration);
}

REFLECT_STRUCT(CheatsGUIColorPreset) {
    FIELD(_DefaultElementBkgColor);
    FIELD(_CorrectElementBkgColor);
    FIELD(_IncorrectElementBkgColor);
    FIELD(_BkgColorTintMultiplier);
    FIELD(_DirectColorTint);
    FIELD(_DefaultValueTextColor);
    FIELD(_DefaultNameTextColor);
    FIELD(_DefaultButtonColors);
    FIELD(_CorrectButtonColors);
    FIELD(_IncorrectButtonColors);
    FIELD(_DefaultCategoryBkgColor);
    FIELD(_CorrectCategoryBkgColor);
    FIELD(_IncorrectCategoryBkgColor);
}

REFLECT(CheatsSettings, Asset) {
    type.With(AssetMenu("Korrin/Cheats/Settings", "CheatsSettings"));
}

// Has no menu entry, unlike its neighbours: the constructor is protected, and CheatsUIPreset is
// the kind that gets made.
REFLECT(ACheatsGUIPreset, Asset) {}

REFLECT(CheatsUIPreset, CheatsGUITemplates<ACheatsGUIPreset>) {
    type.With(AssetMenu("Korrin/Debugging/Cheats/CheatsUIPreset", "CheatsUIPreset"));
    FIELD(_PanelTemplate);
}

// _view is not listed, because it refers to a container made from the template and not to an
// authored one.
REFLECT(CheatCustomPanelGUIPreset, CheatsGUITemplates<Asset>) {
    type.With(AssetMenu("Korrin/Debugging/Cheats/CheatCustomPanelGUIPreset", "CheatCustomPanelGUIPreset"));
    FIELD(_PanelContainerTemplate);
    FIELD(_PanelTemplate);
}

}  // namespace Korrin::inline Debugging::inline Cheats

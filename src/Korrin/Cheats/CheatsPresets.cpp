#include "Korrin/Cheats/CheatsPresets.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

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
    FIELD(DefaultElementBkgColor);
    FIELD(CorrectElementBkgColor);
    FIELD(IncorrectElementBkgColor);
    FIELD(BkgColorTintMultiplier);
    FIELD(DirectColorTint);
    FIELD(DefaultValueTextColor);
    FIELD(DefaultNameTextColor);
    FIELD(DefaultButtonColors);
    FIELD(CorrectButtonColors);
    FIELD(IncorrectButtonColors);
    FIELD(DefaultCategoryBkgColor);
    FIELD(CorrectCategoryBkgColor);
    FIELD(IncorrectCategoryBkgColor);
}

REFLECT(CheatsSettings, Asset) {
    type.With(AssetMenu("Korrin/Cheats/Settings", "CheatsSettings"));
}

REFLECT(ACheatsGUIPreset, Asset) {
    FIELD(ElementDisplayTemplates);
    FIELD(SubCategoryDisplayTemplate);
    FIELD(CategoryGroupDisplayTemplate);
    FIELD(MethodButtonTemplate);
    FIELD(SelectItemDisplayTemplate);
    FIELD(GUIColorPreset);
}

REFLECT(CheatsUIPreset, ACheatsGUIPreset) {
    type.With(AssetMenu("Korrin/Debugging/Cheats/CheatsUIPreset", "CheatsUIPreset"));
    FIELD(PanelTemplate);
}

REFLECT(CheatCustomPanelGUIPreset, ACheatsGUIPreset) {
    type.With(AssetMenu("Korrin/Debugging/Cheats/CheatCustomPanelGUIPreset", "CheatCustomPanelGUIPreset"));
    FIELD(PanelContainerTemplate);
    FIELD(PanelTemplate);
}

}  // namespace Korrin

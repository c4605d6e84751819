#pragma once

#include "Engine/Math/Color.h"
#include "Korrin/Cheats/CheatsViews.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// The colours of a button in each of its states.
struct ButtonColorBlock {
    REFLECTED_STRUCT(ButtonColorBlock);

    Color Normal = Color::CLEAR, Highlighted = Color::CLEAR, Pressed = Color::CLEAR;
    Color Selected = Color::CLEAR, Disabled = Color::CLEAR;
    float ColorMultiplier = 0;
    float FadeDuration = 0;
};

/// The colours of the debug panel.
struct CheatsGUIColorPreset {
    REFLECTED_STRUCT(CheatsGUIColorPreset);

    Color GetColorTint() const { return DirectColorTint * BkgColorTintMultiplier; }
    Color DefaultDirectElementBkgColor() const { return DefaultElementBkgColor * GetColorTint(); }
    Color CorrectDirectElementBkgColor() const { return CorrectElementBkgColor * GetColorTint(); }
    Color IncorrectDirectElementBkgColor() const { return IncorrectElementBkgColor * GetColorTint(); }

    Color DefaultElementBkgColor{66, 66, 66};
    Color CorrectElementBkgColor{56, 79, 46};
    Color IncorrectElementBkgColor{84, 56, 50};
    float BkgColorTintMultiplier = 1;
    Color DirectColorTint{0.26f, 0.26f, 0.26f};
    Color DefaultValueTextColor = Color::WHITE;
    Color DefaultNameTextColor = Color::WHITE;
    ButtonColorBlock DefaultButtonColors, CorrectButtonColors, IncorrectButtonColors;
    Color DefaultCategoryBkgColor = Color::CLEAR;
    Color CorrectCategoryBkgColor = Color::CLEAR;
    Color IncorrectCategoryBkgColor = Color::CLEAR;
};

/// The debug panel's settings; it has none yet.
class CheatsSettings final : public Asset {
    REFLECTED(CheatsSettings);
};

/// The templates and colours that a panel's elements are made from.
class ACheatsGUIPreset : public Asset {
    REFLECTED(ACheatsGUIPreset);

public:
    std::vector<Ref<CheatsValueDisplay>> ElementDisplayTemplates;
    Ref<CheatsSubCategoryDisplay> SubCategoryDisplayTemplate;
    Ref<CheatsCategoryGroupDisplay> CategoryGroupDisplayTemplate;
    Ref<CheatsMethodDisplay> MethodButtonTemplate;
    Ref<CheatsSelectItemDisplay> SelectItemDisplayTemplate;
    CheatsGUIColorPreset GUIColorPreset;
};

using IBaseCheatsGUIPreset = ACheatsGUIPreset;

/// The look of the main panel.
class CheatsUIPreset final : public ACheatsGUIPreset {
    REFLECTED(CheatsUIPreset);

public:
    Ref<CheatsCategoryHierarchyView> PanelTemplate;
};

/// The look of the custom panels.
class CheatCustomPanelGUIPreset final : public ACheatsGUIPreset {
    REFLECTED(CheatCustomPanelGUIPreset);

public:
    Ref<CheatsCustomPanelsContainer> PanelContainerTemplate;
    Ref<CheatsCustomPanelView> PanelTemplate;
};

}  // namespace Korrin

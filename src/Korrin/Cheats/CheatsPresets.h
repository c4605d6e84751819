/*
 * Holds the looks of the debug panel as assets: templates for its elements, and a set of colours.
 * CheatsGUITemplates stores both and implements IBaseCheatsGUIPreset, so code that needs element
 * templates can take either look through that interface. Its parameter chooses the base:
 * ACheatsGUIPreset for the main panel, plain Asset for the custom panels. Colours are handed out
 * as authored, except for the tint and the Direct backgrounds, which are calculated at each call.
 */
#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Cheats/CheatsViews.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Debugging::inline Cheats {

/// The colours of a button in each of its states.
struct ButtonColorBlock {
    REFLECTED_STRUCT(ButtonColorBlock);

    // A block that nobody fills in stays clear in every state, with a multiplier and a fade of 0.
    Color Normal = Color::CLEAR, Highlighted = Color::CLEAR, Pressed = Color::CLEAR;
    Color Selected = Color::CLEAR, Disabled = Color::CLEAR;
    float ColorMultiplier = 0;
    float FadeDuration = 0;
};

/// The colours of the debug panel.
class CheatsGUIColorPreset {
public:
    REFLECTED_STRUCT(CheatsGUIColorPreset);

    Color DefaultElementBkgColor() const { return _DefaultElementBkgColor; }
    Color CorrectElementBkgColor() const { return _CorrectElementBkgColor; }
    Color IncorrectElementBkgColor() const { return _IncorrectElementBkgColor; }
    float BkgColorTintMultiplier() const { return _BkgColorTintMultiplier; }
    Color DirectColorTint() const { return _DirectColorTint; }
    Color DefaultValueTextColor() const { return _DefaultValueTextColor; }
    Color DefaultNameTextColor() const { return _DefaultNameTextColor; }
    const ButtonColorBlock& DefaultButtonColors() const { return _DefaultButtonColors; }
    const ButtonColorBlock& CorrectButtonColors() const { return _CorrectButtonColors; }
    const ButtonColorBlock& IncorrectButtonColors() const { return _IncorrectButtonColors; }
    Color DefaultCategoryBkgColor() const { return _DefaultCategoryBkgColor; }
    Color CorrectCategoryBkgColor() const { return _CorrectCategoryBkgColor; }
    Color IncorrectCategoryBkgColor() const { return _IncorrectCategoryBkgColor; }

    /// The tint, alpha included, times its multiplier.
    Color GetColorTint() const {
        // A multiplier of exactly 1, the default, skips the multiplication and gives 0.26 a
        // channel. With 0.5 each of those channels would become 0.13.
        return _BkgColorTintMultiplier == 1 ? _DirectColorTint : _DirectColorTint * _BkgColorTintMultiplier;
    }
    // The product stays on the scale of the background: a default channel of 66 times the default
    // tint of 0.26 gives 17.16, not a fraction between 0 and 1.
    Color DefaultDirectElementBkgColor() const { return _DefaultElementBkgColor * GetColorTint(); }
    Color CorrectDirectElementBkgColor() const { return _CorrectElementBkgColor * GetColorTint(); }
    Color IncorrectDirectElementBkgColor() const { return _IncorrectElementBkgColor * GetColorTint(); }

private:
    // The backgrounds are written on the scale of 255, and kept so.
    Color _DefaultElementBkgColor{66, 66, 66};
    Color _CorrectElementBkgColor{56, 79, 46};
    Color _IncorrectElementBkgColor{84, 56, 50};
    float _BkgColorTintMultiplier = 1;
    // A fraction, unlike the backgrounds above, because it serves as a factor.
    Color _DirectColorTint{0.26f, 0.26f, 0.26f};
    Color _DefaultValueTextColor = Color::WHITE;
    Color _DefaultNameTextColor = Color::WHITE;
    ButtonColorBlock _DefaultButtonColors, _CorrectButtonColors, _IncorrectButtonColors;
    // The category backgrounds have no Direct counterpart; the tint is applied to element
    // backgrounds alone.
    Color _DefaultCategoryBkgColor = Color::CLEAR;
    Color _CorrectCategoryBkgColor = Color::CLEAR;
    Color _IncorrectCategoryBkgColor = Color::CLEAR;
};

/// The debug panel's settings; it has none yet.
class CheatsSettings final : public Asset {
    REFLECTED(CheatsSettings);
};

/// The templates that a panel's elements are made from.
class IBaseCheatsGUIPreset : public virtual Object {
public:
    virtual const std::vector<Ref<CheatsValueDisplay>>& ElementDisplayTemplates() const = 0;
    virtual const Ref<CheatsSubCategoryDisplay>& SubCategoryDisplayTemplate() const = 0;
    virtual const Ref<CheatsCategoryGroupDisplay>& CategoryGroupDisplayTemplate() const = 0;
    virtual const Ref<CheatsMethodDisplay>& MethodButtonTemplate() const = 0;
    virtual const Ref<CheatsSelectItemDisplay>& SelectItemDisplayTemplate() const = 0;
};

/// The kind of the main panel's look.
class ACheatsGUIPreset : public Asset {
    REFLECTED(ACheatsGUIPreset);

protected:
    // Protected, so that only a derived look can be constructed.
    ACheatsGUIPreset() = default;
};

/// What both looks hold: the element templates, and the colours.
template <class Base>
class CheatsGUITemplates : public Base, public IBaseCheatsGUIPreset {
    // The fields are listed inside the class because it is a template: both looks get the same
    // list, whatever their base. A new shared member needs its line here too.
    REFLECTED_TEMPLATE(CheatsGUITemplates, Base) {
        FIELD(_ElementDisplayTemplates);
        FIELD(_SubCategoryDisplayTemplate);
        FIELD(_CategoryGroupDisplayTemplate);
        FIELD(_MethodButtonTemplate);
        FIELD(_SelectItemDisplayTemplate);
        FIELD(_GUIColorPreset);
    }

    // The accessors are final, so neither look can answer differently from the stored templates.
    // They return references to members, which are valid no longer than the preset itself.
    const std::vector<Ref<CheatsValueDisplay>>& ElementDisplayTemplates() const final {
        return _ElementDisplayTemplates;
    }
    const Ref<CheatsSubCategoryDisplay>& SubCategoryDisplayTemplate() const final {
        return _SubCategoryDisplayTemplate;
    }
    const Ref<CheatsCategoryGroupDisplay>& CategoryGroupDisplayTemplate() const final {
        return _CategoryGroupDisplayTemplate;
    }
    const Ref<CheatsMethodDisplay>& MethodButtonTemplate() const final { return _MethodButtonTemplate; }
    const Ref<CheatsSelectItemDisplay>& SelectItemDisplayTemplate() const final { return _SelectItemDisplayTemplate; }
    // Not part of IBaseCheatsGUIPreset, so code that holds just the interface cannot reach the
    // colours.
    const CheatsGUIColorPreset& GUIColorPreset() const { return _GUIColorPreset; }

private:
    // The one list among the templates, because a value display comes in several kinds, such as
    // flag, number and text, while each of the others is a single class.
    std::vector<Ref<CheatsValueDisplay>> _ElementDisplayTemplates;
    Ref<CheatsSubCategoryDisplay> _SubCategoryDisplayTemplate;
    Ref<CheatsCategoryGroupDisplay> _CategoryGroupDisplayTemplate;
    Ref<CheatsMethodDisplay> _MethodButtonTemplate;
    Ref<CheatsSelectItemDisplay> _SelectItemDisplayTemplate;
    CheatsGUIColorPreset _GUIColorPreset;
};

/// The look of the main panel.
class CheatsUIPreset final : public CheatsGUITemplates<ACheatsGUIPreset> {
    REFLECTED(CheatsUIPreset);

public:
    const Ref<CheatsCategoryHierarchyView>& PanelTemplate() const { return _PanelTemplate; }

private:
    Ref<CheatsCategoryHierarchyView> _PanelTemplate;
};

/// The look of the custom panels.
class CheatCustomPanelGUIPreset final : public CheatsGUITemplates<Asset> {
    REFLECTED(CheatCustomPanelGUIPreset);

public:
    // Shares its name with the accessor of CheatsUIPreset but returns another type of view.
    // Neither is in the interface, so a caller needs the concrete preset.
    const Ref<CheatsCustomPanelView>& PanelTemplate() const { return _PanelTemplate; }

private:
    Ref<CheatsCustomPanelsContainer> _PanelContainerTemplate;
    Ref<CheatsCustomPanelView> _PanelTemplate;
    // Weak, so that the preset does not keep the container alive; test it before use.
    Weak<CheatsCustomPanelsContainer> _view;  ///< The container made from the template.
};

}  // namespace Korrin::inline Debugging::inline Cheats

#pragma once

#include <optional>
#include <vector>

#include "Entities/Base/Skins/BuildingSkinManager.h"
#include "Entities/Base/Skins/BuildingSkinRewards.h"
#include "Entities/Base/Skins/MainBuildingSkinModule.h"
#include "Entities/Base/Skins/WallSkinModule.h"
#include "Entities/Base/Views/BuildingDisplays.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Modifiers/VariableOwners.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CustomUI/DynamicButtonList.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/CustomUI/IClickableComponent.h"
#include "Korrin/Modifiers/IModifierReceiver.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class CurrencyDisplay;
class VisualPresetDisplay;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class LevelableModifierValueDisplay;
class ModifierTemplateValueDisplay;

/// One skin in a selector or as the worn one: its look, whether it is owned, worn or new, and its offer.
class BaseSkinDisplay : public Component, public IClickableComponent {
    REFLECTED(BaseSkinDisplay);

public:
    virtual void DisplaySkin(const Ref<ABaseSkinDefinition>& skin);
    void SetUnlocked(bool unlocked);
    void SetSelected(bool selected);
    void SetSelectionNotification(bool shown);
    /// Null: no offer.
    void SetOffer(const Ref<BuildingSkinOfferProvider>& offer);
    const Weak<Button>& SelectButton() const { return _SelectButton; }

protected:
    void OnWake() override;

private:
    VisualSwitcherBundle _Visuals;
    Weak<Button> _SelectButton;
    Weak<AToggleableBehaviour> _IsSelectedToggle;
    Weak<AToggleableBehaviour> _IsUnlockedToggle;
    Weak<OfferController> _OfferController;
    Weak<AToggleableBehaviour> _HasOfferToggle;
    Weak<AToggleableBehaviour> _HasSelectionNotificationToggle;
};

/// What a selector shows of one skin.
struct SkinDisplayData {
    Ref<ABaseSkinDefinition> Skin;
    bool IsUnlocked = false;
    bool IsSelected = false;
    bool HasSelectNotification = false;
};

/// A row of skins; a tap on one asks for it.
class SkinSelectorView final : public Component {
    REFLECTED(SkinSelectorView);

public:
    void DisplaySkins(const std::vector<SkinDisplayData>& skins);

    Signal<Ref<ABaseSkinDefinition>> SkinSelectedSignal;

private:
    void OnDestroy() override;
    void OnItemPicked(int index);

    Weak<SceneObject> _Container;
    Ref<SceneObject> _BaseSkinDisplayTemplate;  ///< One item of the list.

    /// Made at the first display, from the template under the container.
    std::optional<DynamicButtonList<BaseSkinDisplay>> _items;
    std::vector<Ref<ABaseSkinDefinition>> _shown;
};

/// A view of one skin module, the first of its type unless one is given; it follows the module's changes.
template <class TModule>
class ASkinModuleController : public AViewBehaviour {
    REFLECTED_TEMPLATE(ASkinModuleController, AViewBehaviour) {}

public:
    TModule* Module() const { return _module.Get(); }
    /// Shows this module rather than the skin service's first of the type.
    void SetModule(TModule* module) { _module = module; }

protected:
    virtual void Refresh() = 0;
    void OnShow() override {
        AViewBehaviour::OnShow();
        if (!_module) {
            if (const auto skins = AGame::TryGetService<BuildingSkinManager>())
                _module = skins->TryGetModule<TModule>();
        }
        if (!_module) {
            Debug::LogError(
                fmt::format("Module of type {0} not found in BuildingSkinManager.", ShortTypeName<TModule>()), this);
            return;
        }
        Refresh();
        _module->SkinChangedSignal.AddListener(this, &ASkinModuleController::Refresh);
    }
    void OnHide() override {
        if (_module) _module->SkinChangedSignal.RemoveListener(this, &ASkinModuleController::Refresh);
        AViewBehaviour::OnHide();
    }

private:
    Weak<TModule> _module;
};

/// The module's worn skin.
template <class TModule>
class ACurrentSelectedSkinController : public ASkinModuleController<TModule> {
    REFLECTED_TEMPLATE(ACurrentSelectedSkinController, ASkinModuleController<TModule>) { FIELD(_CurrentSkinDisplay); }

protected:
    void Refresh() override {
        if (!_CurrentSkinDisplay || !this->Module()) return;
        const Ref<ABaseSkinDefinition> skin = this->Module()->SelectedSkin();
        _CurrentSkinDisplay->DisplaySkin(skin);
        _CurrentSkinDisplay->SetOffer(skin ? skin->DefaultOffer() : nullptr);
        _CurrentSkinDisplay->SetSelected(true);
    }

private:
    Weak<BaseSkinDisplay> _CurrentSkinDisplay;
};

/// Every skin the module offers, and the pick of one.
template <class TModule>
class ASkinSelectorController : public ASkinModuleController<TModule> {
    REFLECTED_TEMPLATE(ASkinSelectorController, ASkinModuleController<TModule>) { FIELD(_SkinSelectorView); }

protected:
    void OnShow() override {
        ASkinModuleController<TModule>::OnShow();
        if (_SkinSelectorView) _SkinSelectorView->SkinSelectedSignal.AddListener(this, &ASkinSelectorController::Pick);
    }
    void OnHide() override {
        if (_SkinSelectorView)
            _SkinSelectorView->SkinSelectedSignal.RemoveListener(this, &ASkinSelectorController::Pick);
        ASkinModuleController<TModule>::OnHide();
    }
    void Refresh() override {
        TModule* module = this->Module();
        if (!module) return Debug::LogWarning("Module is null, cannot refresh skin selector.", this);
        std::vector<SkinDisplayData> records;
        for (const Ref<ABaseSkinDefinition>& skin : module->AvailableSkins()) {
            if (!skin) continue;
            records.push_back({skin, module->IsSkinUnlocked(skin.Get()), module->SelectedSkin() == skin,
                               module->ShouldDisplayEquipNotification(skin.Get())});
        }
        if (_SkinSelectorView) _SkinSelectorView->DisplaySkins(records);
    }

private:
    /// A locked skin is refused by the module, with a warning.
    void Pick(Ref<ABaseSkinDefinition> skin) {
        if (TModule* module = this->Module()) module->SetSelectedSkin(skin);
    }

    Weak<SkinSelectorView> _SkinSelectorView;
};

class CurrentSelectedMainBuildingSkinController final : public ACurrentSelectedSkinController<MainBuildingSkinModule> {
    REFLECTED(CurrentSelectedMainBuildingSkinController);
};
class MainBuildingSkinSelectorController final : public ASkinSelectorController<MainBuildingSkinModule> {
    REFLECTED(MainBuildingSkinSelectorController);
};
class CurrentSelectedWallSkinController final : public ACurrentSelectedSkinController<WallSkinModule> {
    REFLECTED(CurrentSelectedWallSkinController);
};
class WallSkinSelectorController final : public ASkinSelectorController<WallSkinModule> {
    REFLECTED(WallSkinSelectorController);
};

/// A skin's modifier templates, one display each.
class SkinModifiersDisplay final : public Component {
    REFLECTED(SkinModifiersDisplay);

public:
    void SetModifiers(const std::vector<Ref<ISimpleModifierTemplate>>& templates);

private:
    void OnDestroy() override { _ModifierDisplays.Dispose(); }

    Weak<AToggleableBehaviour> _HasModifiersToggle;
    DynamicObjectList<ModifierTemplateValueDisplay> _ModifierDisplays;
};

/// A great-hall skin: its hero power, element and modifiers.
class MainBuildingSkinDisplay final : public BaseSkinDisplay {
    REFLECTED(MainBuildingSkinDisplay);

public:
    void DisplaySkin(const Ref<ABaseSkinDefinition>& skin) override;

private:
    Weak<Text> _HeroPowerText;
    Weak<VisualPresetDisplay> _ElementTypeDisplay;
    Weak<SkinModifiersDisplay> _ModifiersDisplay;
};

/// What a talent list shows of one talent.
struct TalentViewData {
    Ref<ASkinTalentDefinition> Talent;
    int BuildingLevelToUnlock = 1;
    bool IsUnlocked = false;
    int CurrentLevel = 1;
    int MaxLevel = 1;
};

/// One talent: its look and description at its level, its level and from which wall level it works.
class SkinTalentDisplay final : public Component {
    REFLECTED(SkinTalentDisplay);

public:
    void DisplayTalent(const TalentViewData& record);

private:
    VisualSwitcherBundle _Visuals;
    Weak<Text> _LevelText;
    Weak<Text> _UnlockedAtLevelText;
    std::vector<Weak<Text>> _ParamLocalizeStrings;
    Weak<AToggleableBehaviour> _IsUnlockedToggle;
    Weak<AToggleableBehaviour> _IsUpgradeAvailableToggle;
};

/// What a talent button's click tells its list.
struct TalentButtonControllerEventArgs {
    Ref<ASkinTalentDefinition> Talent;
};

/// A talent of a list; a tap on it raises the list's click with this item.
class TalentButtonController final : public Component, public IClickableComponent {
    REFLECTED(TalentButtonController);

public:
    void SetData(const TalentViewData& record);
    const Ref<ASkinTalentDefinition>& Talent() const { return _record.Talent; }
    /// The arguments of its click, for the list that hears it.
    TalentButtonControllerEventArgs ClickedArgs() const { return {_record.Talent}; }

private:
    void OnWake() override;
    void OnTapped();

    Weak<SkinTalentDisplay> _TalentDisplay;
    Weak<Button> _UpgradeTalentButton;
    TalentViewData _record;
};

/// The context of the talent upgrade window.
class TalentUpgradeWindowContext final : public Object {
    REFLECTED(TalentUpgradeWindowContext);

public:
    explicit TalentUpgradeWindowContext(Ref<ASkinTalentDefinition> talent = nullptr)
        : CurrentTalent(std::move(talent)) {}

    Ref<ASkinTalentDefinition> CurrentTalent;
};

/// A wall skin's talents; a tap opens a talent's upgrade window.
class TalentListDisplay final : public Component {
    REFLECTED(TalentListDisplay);

public:
    void SetTalentDefinitions(const std::vector<TalentViewData>& records);

private:
    void OnWake() override;
    void OnDestroy() override { _DisplayList.Dispose(); }
    void OnTalentClicked(TalentButtonController& item);

    DynamicButtonList<TalentButtonController> _DisplayList;
    Ref<WindowDefinition> _TalentUpgradeWindowDefinition;
};

/// A wall skin: its element, the base's health at the wall's level, and its talents.
class WallBuildingSkinDisplay final : public BaseSkinDisplay {
    REFLECTED(WallBuildingSkinDisplay);

public:
    void DisplaySkin(const Ref<ABaseSkinDefinition>& skin) override;

private:
    Weak<TalentListDisplay> _TalentListDisplay;
    Weak<VisualPresetDisplay> _ElementTypeDisplay;
    Weak<LevelableModifierValueDisplay> _MaxHealthForNextLevelDisplay;
};

/// A talent now and at its next level, and the price of the step.
class TalentUpgradeWindowController final : public WindowController<TalentUpgradeWindowContext> {
    REFLECTED(TalentUpgradeWindowController);

    void OnWake() override;
    void PrepareToOpenWindow(TalentUpgradeWindowContext& context) override;
    void OnUpgrade();

    Weak<SkinTalentDisplay> _CurrentLevelTalentDisplay;
    Weak<SkinTalentDisplay> _NextLevelTalentDisplay;
    Weak<CurrencyDisplay> _UpgradeCostDisplay;
    Weak<AToggleableBehaviour> _CanUpgradeToggle;
    Weak<Button> _UpgradeButton;
};

/// The base's maximum health with every provider's modifiers, as a battle would start it.
class PlayerMaxHealthDisplay final : public AViewBehaviour,
                                     public IMaxHealthVariableOwner,
                                     public IPlayerVariableOwner {
    REFLECTED(PlayerMaxHealthDisplay);

public:
    FloatModifiableVariable& MaxHealth() override { return _maxHealth; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_maxHealth}; }

private:
    void OnWake() override;
    void OnShow() override;
    void OnHide() override;
    void Refresh();

    Weak<Text> _HPDisplay;
    FloatModifiableVariable _maxHealth;
};

/// A skin's look, where rewards are shown.
class BuildingSkinRewardDisplay final : public Component {
    REFLECTED(BuildingSkinRewardDisplay);

public:
    /// Nothing for no skin.
    void SetAmount(const Ref<ABaseSkinDefinition>& skin);

private:
    VisualSwitcherBundle _Visual;
    Ref<ABaseSkinDefinition> _skin;
};

/// A building skin that is a reward.
class BuildingSkinRewardInstanceDisplay final : public ARewardInstanceDisplay<BuildingSkinRewardInstance> {
    REFLECTED(BuildingSkinRewardInstanceDisplay);

    void Display(BuildingSkinRewardInstance& reward) override;

    Weak<BuildingSkinRewardDisplay> _BuildingSkinRewardDisplay;
};

/// Opens the skins of the building that it is shown with; hidden for a building that wears none.
class BuildingSkinWindowButton final : public ABaseBuildingDisplay {
    REFLECTED(BuildingSkinWindowButton);

    void OnWake() override;
    void DisplayBuilding(BuildingDefinition& building) override;
    void Open();

    Weak<Button> _Button;
    Weak<AToggleableBehaviour> _IsAvailableToggle;
    Ref<WindowDefinition> _MainBuildingSkinWindow;
    Ref<WindowDefinition> _WallSkinWindow;
    Ref<WindowDefinition> _window;
};

/// A building's badge for a skin that is owned and was never worn.
class BuildingSkinNotificationDisplay final : public ABaseBuildingModuleDisplay<BuildingSkinNotificationModule> {
    REFLECTED(BuildingSkinNotificationDisplay);

    void DisplayModule(BuildingSkinNotificationModule& module) override;
    void UnlinkBuilding() override;
    void Refresh();

    Weak<AToggleableBehaviour> _NotificationToggle;
};

}  // namespace Entities

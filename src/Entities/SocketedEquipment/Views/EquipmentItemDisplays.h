#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin::inline Utils::inline NumberFormatting {
class ABaseNumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {
class AToggleableBehaviour;
class AttributeDisplay;
class CurrencyDisplay;
}  // namespace Korrin

namespace Entities {

class EquipmentItemInstance;
class EquipmentItemTypeDefinition;
class EquipmentSetDefinition;
class EquippedGemDisplay;
class GemDisplay;
class GemInstance;
class SocketedEquipmentManager;

/// One item: its look, level, next price, sockets in the active set and attributes.
class EquipmentItemDisplay final : public AViewBehaviour {
    REFLECTED(EquipmentItemDisplay);

public:
    Entities::EquipmentItemInstance* GetEquipmentItemInstance() const { return _item.Get(); }
    void SetEquipmentInstance(Entities::EquipmentItemInstance* item);
    void RefreshDisplay();
    void UpdateLevelUpAvailabilityState();
    void PlayLevelUpAnimation();
    void SetSelectedGem(GemInstance* gem);
    void SetGemReplaceModeActive(bool active);

    Signal<GemDisplay&> SignalGemClicked;
    Signal<EquippedGemDisplay&> SignalRequestUnequipGem;

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnUnlinked() override;
    void OnDestroy() override;

private:
    void Listen(bool listen);
    Task<> LevelUpSequence(CancellationToken token);

    VisualSwitcherBundle _Visual;
    Weak<Text> _LevelText;
    std::string _LevelFormat = "{0}";
    Weak<AToggleableBehaviour> _LevelUpAvailableToggle;
    std::vector<Weak<CurrencyDisplay>> _UpgradePriceDisplays;
    std::vector<Weak<AttributeDisplay>> _AttributeDisplays;
    DynamicObjectList<EquippedGemDisplay> _EquippedGemDisplays;
    float _LevelUpAnimationDelay = 0.1f;
    float _LevelUpAnimationIntervalBetweenAttributes = 0.1f;

    Ref<Entities::EquipmentItemInstance> _item;
    Ref<GemInstance> _selectedGem;
    Weak<SocketedEquipmentManager> _equipment;
    CancellationSource _animation;
};

/// The item of one type on the hero screen; a tap opens its details.
class EquipmentItemDisplayController final : public AViewBehaviour {
    REFLECTED(EquipmentItemDisplayController);

public:
    void OpenSlotDetailsWindow();
    /// The item of its type, read when linked and again after every reset of the equipment; null before the
    /// equipment is up.
    Entities::EquipmentItemInstance* GetEquipmentItemInstance() const { return _item.Get(); }

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnUnlinked() override;
    void OnShow() override;

private:
    void OnEquipmentReset();
    void ReadItem();

    Ref<EquipmentItemTypeDefinition> _ItemType;
    Weak<EquipmentItemDisplay> _ItemDisplay;
    Weak<Button> _OpenWindowButton;

    Weak<SocketedEquipmentManager> _equipment;
    Weak<Entities::EquipmentItemInstance> _item;
};

/// A button that makes one equipment set the active one.
class EquipmentSetDisplay final : public AViewBehaviour {
    REFLECTED(EquipmentSetDisplay);

public:
    const Ref<EquipmentSetDefinition>& EquipmentSet() const { return _set; }
    void SetEquipmentSet(const Ref<EquipmentSetDefinition>& set);
    void RefreshDisplay();

protected:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnUnlinked() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnClicked();

    VisualSwitcherBundle _Visual;
    Weak<AToggleableBehaviour> _EquipmentSetActiveToggle;
    Weak<Button> _ButtonActivateEquipmentSet;

    Weak<SocketedEquipmentManager> _equipment;
    Ref<EquipmentSetDefinition> _set;
};

/// One button per equipment set, in their authored order.
class EquipmentSetButtonsLayout final : public AViewBehaviour {
    REFLECTED(EquipmentSetButtonsLayout);

private:
    void OnShow() override;

    DynamicObjectList<EquipmentSetDisplay> _EquipmentSetDisplays;
};

/// The hero's power as it stands, following every change of the equipment.
class SocketedEquipmentHeroPowerDisplay final : public AViewBehaviour {
    REFLECTED(SocketedEquipmentHeroPowerDisplay);

private:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnUnlinked() override;
    void OnShow() override;
    void Refresh();

    Weak<Text> _PowerText;
    Ref<ABaseNumberFormatterDefinition> _NumberFormatter;

    Weak<SocketedEquipmentManager> _equipment;  ///< Taken when linked.
};

}  // namespace Entities

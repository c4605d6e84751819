#pragma once

#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Entities/Modifiers/VariableOwners.h"
#include "Entities/Prelude.h"
#include "Korrin/Attributes/AttributeValue.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Modifiers/Variables/ModifiableVariables.h"

namespace Korrin::inline Attributes {
class AttributeDefinition;
}  // namespace Korrin::inline Attributes

namespace Korrin {
class ICurrencyManager;
}  // namespace Korrin

namespace Entities {

class EquipmentItemInstance;
class SocketedEquipmentManager;

/// A planned quick upgrade: levels per item and the price of them all. It receives the game's hero-power modifiers,
/// so that the power it promises is the power the player will see.
class QuickUpgradeOrder final : public IHeroPowerVariableOwner {
public:
    /// Joins the modifier service.
    static Ref<QuickUpgradeOrder> Create();
    void Dispose();

    int GetLevelAfterUpgrade(const EquipmentItemInstance& item) const;
    void AddLevel(EquipmentItemInstance& item) { AddLevels(item, 1); }
    /// A new item joins the order at its end.
    void AddLevels(EquipmentItemInstance& item, int levels);
    /// Into the entry of the same currency, or a new one at the end.
    void AddCurrency(const CurrencyAmount& amount);
    void AddCurrencies(const std::vector<CurrencyAmount>& amounts);
    std::vector<CurrencyAmount> WithAddedCurrencies(const std::vector<CurrencyAmount>& amounts) const;
    const std::vector<CurrencyAmount>& TotalCost() const { return _totalCost; }
    const OrderedMap<Ref<EquipmentItemInstance>, int>& LevelsToAdd() const { return _levelsToAdd; }
    CurrencyAmount GetSoftCurrencyAmount() const;
    /// The equipment's total of the attribute with every item at its level after the order.
    std::optional<AttributeValue> TryGetFutureAttributeValue(const AttributeDefinition& attribute) const;
    /// With every planned level, hero-power modifiers included.
    float GetFutureHeroPower();

    FloatModifiableVariable& HeroPower() override { return _heroPower; }
    std::vector<AModifiableVariable<>*> GetAllModifiableVariables() override { return {&_heroPower}; }

private:
    FloatModifiableVariable _heroPower;
    OrderedMap<Ref<EquipmentItemInstance>, int> _levelsToAdd;
    std::vector<CurrencyAmount> _totalCost;
};

/// Spends what the player holds on as many equipment levels as it buys, the cheapest level next each time.
class QuickUpgradeManager final : public ALoadableServiceManager<QuickUpgradeManager> {
    REFLECTED(QuickUpgradeManager);

public:
    /// Where the soft currency stands in a level-up price: the amount that orders the planning.
    static constexpr int SOFT_CURRENCY_INDEX = 1;

    bool IsAnyUpgradable() const;
    std::vector<Ref<EquipmentItemInstance>> FindAllUpgradable() const;
    Ref<QuickUpgradeOrder> RecalculateOrder() const;
    /// All or nothing.
    bool TryExecuteQuickUpgradeOrder(const QuickUpgradeOrder& order);

    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;

private:
    Weak<SocketedEquipmentManager> _socketedEquipmentManager;
    Weak<ICurrencyManager> _currencyManager;
};

}  // namespace Entities

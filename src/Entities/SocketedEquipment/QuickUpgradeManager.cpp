/*
 * Plans a purchase of equipment levels, cheapest first, and then carries it out. RecalculateOrder
 * prices each candidate at the level the order has already given it and adds level after level
 * while the currencies suffice. The order only holds the planned levels and their summed cost, so
 * planning leaves the items as they are. TryExecuteQuickUpgradeOrder later spends that cost in one
 * go and raises the items. For previews, the order hands the equipment service a function from
 * item to planned level.
 */
#include "Entities/SocketedEquipment/QuickUpgradeManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentEvents.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Entities {

REFLECT(QuickUpgradeManager, ALoadableServiceManager) {}

// --- Order ---

Ref<QuickUpgradeOrder> QuickUpgradeOrder::Create() {
    // Whoever receives the order ends it with Dispose, which takes it off the modifier service
    // again.
    auto order = New<QuickUpgradeOrder>();
    if (const auto modifiers = AGame::Service<ModifierManager>()) modifiers->AddReceiver(order);
    return order;
}

void QuickUpgradeOrder::Dispose() {
    if (const auto modifiers = AGame::Service<ModifierManager>()) modifiers->RemoveReceiver(this);
}

int QuickUpgradeOrder::GetLevelAfterUpgrade(const EquipmentItemInstance& item) const {
    // The map is keyed by references to non-const items, hence the cast; the item is merely looked
    // up. An item at level 4 with 2 planned levels gives 6, and one outside the order gives its
    // own level.
    const int* planned = _levelsToAdd.Find(Ref<EquipmentItemInstance>(const_cast<EquipmentItemInstance*>(&item)));
    return item.Level() + (planned ? *planned : 0);
}

void QuickUpgradeOrder::AddLevels(EquipmentItemInstance& item, int levels) {
    _levelsToAdd[&item] += levels;
}

/// The amount joins the total's entry of its currency, or follows the others as a currency of its own.
static void AddInto(std::vector<CurrencyAmount>& total, const CurrencyAmount& amount) {
    // Entries stay in the order in which their currencies first came: {A 3, B 107} plus {B 110, C
    // 2} gives {A 3, B 217, C 2}.
    const auto same = std::ranges::find(total, amount.CurrencyDefinition(), &CurrencyAmount::CurrencyDefinition);
    if (same == total.end()) {
        total.push_back(amount);
    } else {
        *same = same->Add(amount);
    }
}

void QuickUpgradeOrder::AddCurrency(const CurrencyAmount& amount) {
    AddInto(_totalCost, amount);
}

void QuickUpgradeOrder::AddCurrencies(const std::vector<CurrencyAmount>& amounts) {
    for (const CurrencyAmount& amount : amounts) AddCurrency(amount);
}

std::vector<CurrencyAmount> QuickUpgradeOrder::WithAddedCurrencies(const std::vector<CurrencyAmount>& amounts) const {
    // Works on a copy, so that the planner can test a price before it commits the order to it.
    std::vector<CurrencyAmount> total = _totalCost;
    for (const CurrencyAmount& amount : amounts) AddInto(total, amount);
    return total;
}

CurrencyAmount QuickUpgradeOrder::GetSoftCurrencyAmount() const {
    const Ref<CurrencyDefinitionInt> soft = CurrencyGlobalData::Instance()->SoftCurrency;
    const auto found =
        std::ranges::find(_totalCost, Ref<ABaseCurrencyDefinition>(soft), &CurrencyAmount::CurrencyDefinition);
    return found == _totalCost.end() ? CurrencyAmount(soft, 0) : *found;
}

std::optional<AttributeValue> QuickUpgradeOrder::TryGetFutureAttributeValue(
    const AttributeDefinition& attribute) const {
    return AGame::Service<SocketedEquipmentManager>()->TryGetAttributeValue(
        attribute, [this](const EquipmentItemInstance& item) { return GetLevelAfterUpgrade(item); });
}

float QuickUpgradeOrder::GetFutureHeroPower() {
    // The base is written anew at each call, since levels may have joined the order in between;
    // CurrentValue then applies the modifiers this order receives.
    _heroPower.SetBaseValue(AGame::Service<SocketedEquipmentManager>()->GetHeroPowerTotal(
        [this](const EquipmentItemInstance& item) { return GetLevelAfterUpgrade(item); }));
    return _heroPower.CurrentValue();
}

// --- Service ---

void QuickUpgradeManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<SocketedEquipmentManager, ICurrencyManager>();
}

Task<> QuickUpgradeManager::LoadRoutine(ProgressCallback) {
    _socketedEquipmentManager = AGame::Service<SocketedEquipmentManager>();
    _currencyManager = AGame::Service<ICurrencyManager>();
    co_return;
}

bool QuickUpgradeManager::IsAnyUpgradable() const {
    // Reads the count that the equipment service keeps, without pricing the items again.
    return _socketedEquipmentManager->AvailableUpgradeCount() > 0;
}

// Each item listed is affordable by itself; whether several are affordable together is settled in
// RecalculateOrder. The list follows the order of the type definitions, which decides between
// equal prices there.
std::vector<Ref<EquipmentItemInstance>> QuickUpgradeManager::FindAllUpgradable() const {
    SocketedEquipmentManager& equipment = *_socketedEquipmentManager;
    std::vector<Ref<EquipmentItemInstance>> upgradable;
    for (const Ref<EquipmentItemTypeDefinition>& itemType : SocketedEquipmentManager::AllEquipmentTypeDefinitions()) {
        EquipmentItemInstance& item = equipment.GetEquipmentByType(itemType);
        if (equipment.IsLevelUpAvailable(item)) upgradable.emplace_back(&item);
    }
    return upgradable;
}

Ref<QuickUpgradeOrder> QuickUpgradeManager::RecalculateOrder() const {
    const SocketedEquipmentManager& equipment = *_socketedEquipmentManager;
    const ICurrencyManager& currencies = *_currencyManager;
    const Ref<QuickUpgradeOrder> order = QuickUpgradeOrder::Create();
    std::vector<Ref<EquipmentItemInstance>> candidates = FindAllUpgradable();
    const auto priceOf = [&](const Ref<EquipmentItemInstance>& item) {
        return equipment.GetLevelUpPricing(*item, order->GetLevelAfterUpgrade(*item));
    };
    // A price list without a soft-currency entry orders as free.
    const auto softPriceOf = [&](const Ref<EquipmentItemInstance>& item) {
        const std::vector<CurrencyAmount> price = priceOf(item);
        return std::ssize(price) > SOFT_CURRENCY_INDEX ? price[SOFT_CURRENCY_INDEX].GetValue<double>() : 0.0;
    };
    // With 300 held, A costing 100 and then 130, B costing 120 and then 140: A is bought (100),
    // then B (220). A at 130 would make 350 and is dropped, B at 140 would make 360 and is
    // dropped, and the order ends with one level each for 220.
    while (!candidates.empty()) {
        // Sorted afresh each round, because the last purchase moved one item on to the price of
        // its next level.
        std::ranges::stable_sort(candidates, {}, softPriceOf);
        const Ref<EquipmentItemInstance> next = candidates.front();
        const std::vector<CurrencyAmount> price = priceOf(next);
        // A level that costs nothing would be bought for ever: it ends the item's planning instead.
        const bool free = std::ranges::all_of(price, &CurrencyAmount::IsFree);
        // Dropping an item is final: its price stays the same while the order's total does not
        // shrink, so it would not become affordable in a later round.
        if (free || !currencies.HasEnoughCurrency(order->WithAddedCurrencies(price))) {
            candidates.erase(candidates.begin());
            continue;
        }
        order->AddCurrencies(price);
        order->AddLevels(*next, 1);
    }
    return order;
}

bool QuickUpgradeManager::TryExecuteQuickUpgradeOrder(const QuickUpgradeOrder& order) {
    // Payment comes first, so a refusal leaves the items untouched. The cost is taken as planned
    // and the levels go on top of what each item has now, so an order has to be executed before
    // its items change level by other means.
    if (!_currencyManager->TrySpendCurrency(order.TotalCost(), DirtyFlag::OnEndOfFrame)) return false;
    int levelsAdded = 0;
    for (const auto& [item, levels] : order.LevelsToAdd()) {
        const int from = item->Level();
        // Raised while the item still has its old level, so listeners take the new one from the
        // event.
        AGame::GlobalEventAggregator().Trigger(EventEquipmentQuickUpgradeItemLeveledUp{item, from, from + levels});
        item->SetLevel(from + levels);
        _socketedEquipmentManager->RecordLevelsBought(*item, levels);
        levelsAdded += levels;
    }
    AGame::GlobalEventAggregator().Trigger(EventQuickUpgradeUsed{order.TotalCost(), levelsAdded});
    return true;
}

}  // namespace Entities

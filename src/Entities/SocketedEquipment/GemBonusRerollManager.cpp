/*
 * Swaps a gem's bonus for another one drawn at random, against payment. TryRerollGem goes through
 * its refusals first (rarity, remaining candidates, currency); only then does it change the gem
 * and tell the items that hold it, or the equipment manager when no item does. LoadRoutine must
 * have run before, since it fetches the equipment manager that supplies both the candidates and
 * the item instances.
 */
#include "Entities/SocketedEquipment/GemBonusRerollManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/Gems.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(GemBonusRerollManager, ALoadableServiceManager) {
    FIELD(_SupportedRarities);
    FIELD(_RerollCost);
}

void GemBonusRerollManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<SocketedEquipmentManager>();
}

Task<> GemBonusRerollManager::LoadRoutine(ProgressCallback) {
    _socketedEquipmentManager = AGame::Service<SocketedEquipmentManager>();
    co_return;
}

bool GemBonusRerollManager::IsGemSupported(const GemInstance* gem) const {
    return gem && Holds(_SupportedRarities, gem->Rarity());
}

bool GemBonusRerollManager::TryRerollGem(GemInstance& gem) {
    if (!IsGemSupported(&gem)) {
        Log::Error("Gem instance is not supported for rerolling.");
        return false;
    }
    SocketedEquipmentManager& equipment = *_socketedEquipmentManager;
    std::vector<Ref<GemBonusDefinition>> candidates = equipment.GetSupportedGemBonuses(gem.Rarity(), gem.ItemType());
    // The present bonus leaves the list so that a paid reroll does not hand it back. With three
    // fitting bonuses, the gem's own among them, two remain to draw from; if its own is the only
    // one, the list is empty and the reroll is refused below.
    if (const auto own = std::ranges::find(candidates, gem.BonusDefinition()); own != candidates.end()) {
        candidates.erase(own);
    }
    if (candidates.empty()) {
        Log::Error("No possible bonuses available for rerolling.");
        return false;
    }
    // Payment is the last step that can refuse: the checks above cost nothing, and past this line
    // the reroll goes through to the end.
    if (!AGame::Service<ICurrencyManager>()->TrySpendCurrency(_RerollCost, DirtyFlag::OnEndOfFrame)) {
        Log::Error("Not enough currency to reroll gem bonuses.");
        return false;
    }
    gem.SetBonusDefinition(RandomHelper::RandomItem(candidates));

    // A socketed gem's old modifiers would otherwise stay in battle: each item that holds it, in any set, re-applies
    // its own. A gem in no socket still changes what the better-gem check sees.
    bool socketed = false;
    for (const Ref<EquipmentItemInstance>& item : equipment.SaveData().GetAllEquipmentInstances()) {
        if (!item || !Holds(item->GetEquippedGemsAcrossAllEquipmentSets(), Ref<GemInstance>(&gem))) continue;
        item->DispatchStateChanged();
        socketed = true;
    }
    if (!socketed) equipment.OnEquipmentChanged();
    return true;
}

}  // namespace Entities

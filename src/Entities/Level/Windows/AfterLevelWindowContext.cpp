/*
 * Prepares the two bundles behind the offer to double a run's reward: one to show and one to
 * claim. Both are built from the parts of the original bundle, so a reward that is not a
 * MultiRewardInstance leaves them empty.
 */
#include "Entities/Level/Windows/AfterLevelWindowContext.h"

#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Entities {

namespace {

/// A short run's share of a small amount rounds down to this.
bool AmountsToNothing(const Ref<IRewardInstance>& reward) {
    // Rewards without an amount are kept, and so is a CurrencyDoubleRewardInstance whatever its
    // amount reads.
    const auto counted = Cast<IHasAmount>(reward);
    return counted && counted->Amount() <= 0 && !Cast<CurrencyDoubleRewardInstance>(reward);
}

/// Null for a reward that does not double.
Ref<IRewardInstance> Doubled(const Ref<IRewardInstance>& reward) {
    if (const auto currency = Cast<CurrencyIntRewardInstance>(reward)) {
        if (currency->CurrencyDefinition() == CurrencyGlobalData::Instance()->ProfileXP) return nullptr;
        return New<CurrencyIntRewardInstance>(currency->GetCurrencyAmount().Multiply(2));
    }
    if (const auto material = Cast<RedadMaterialRewardInstance>(reward)) {
        // The sum stops at the type's limit instead of overflowing.
        return New<RedadMaterialRewardInstance>(material->Redad(),
                                                Math::SaturatingAdd(material->Amount(), material->Amount()));
    }
    return nullptr;
}

}  // namespace

void AfterLevelWindowContext::SetReward(Ref<IRewardInstance> reward) {
    const auto shown = New<MultiRewardInstance>();
    const auto remainder = New<MultiRewardInstance>();
    if (const auto multi = Cast<MultiRewardInstance>(reward)) {
        // Edits the caller's own bundle, so the empty parts are gone from Reward too.
        std::erase_if(multi->Rewards(), &AmountsToNothing);
        for (const Ref<IRewardInstance>& part : multi->Rewards()) {
            const Ref<IRewardInstance> doubled = Doubled(part);
            // For 100 coins and 50 ProfileXP, the shown bundle holds 200 coins and 50 experience,
            // the remainder only 100 coins. Parts are copied so that the bundles do not share
            // reward objects with the original.
            shown->AddReward(doubled ? doubled : part->GetCopy());
            if (doubled) remainder->AddReward(part->GetCopy());
        }
    }
    Reward = std::move(reward);
    DoubleReward = shown;
    DoubleRewardRemainder = remainder;
}

}  // namespace Entities

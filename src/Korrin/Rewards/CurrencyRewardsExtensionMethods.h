#pragma once

#include <functional>

#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/RewardDefinition.h"

/// Finding, summing, removing and multiplying the currencies in a reward. Holders are opened only where it says so.
namespace Korrin::CurrencyRewardsExtensionMethods {

using Currencies = std::vector<Ref<ABaseCurrencyDefinition>>;
using CurrencyFilter = std::function<bool(const ABaseCurrencyDefinition&)>;

/// Appends what each definition creates, empty rewards included, to `multi` or a new one; a definition whose chance
/// gives nothing adds nothing. Null for no definitions.
Ref<MultiRewardInstance> ToRewardInstanceAppend(const RewardDefinitionList& definitions,
                                                Ref<MultiRewardInstance> multi = nullptr);
/// The same, but one definition gives its reward alone, and null when nothing was created.
Ref<IRewardInstance> ToRewardInstance(const RewardDefinitionList& definitions);
/// An amount beyond what a whole currency can hold gives the most it can.
Ref<ACurrencyRewardInstance> CreateCurrencyRewardInstance(const Ref<ABaseCurrencyDefinition>& currency, int64_t amount);

/// The tree's own currency rewards, in order.
CurrencyRewardList ExtractCurrencyRewards(const Ref<IRewardInstance>& reward);
/// The first of that currency, or null.
Ref<ACurrencyRewardInstance> ExtractCurrencyRewardInstance(const Ref<IRewardInstance>& reward,
                                                           const Ref<ABaseCurrencyDefinition>& currency);
/// The same; false, with `found` null, when there is none.
bool TryExtractCurrencyRewardInstance(const Ref<IRewardInstance>& reward, const Ref<ABaseCurrencyDefinition>& currency,
                                      Ref<ACurrencyRewardInstance>& found);
bool ContainsCurrency(const Ref<IRewardInstance>& reward, const Ref<ABaseCurrencyDefinition>& currency);
/// With repeats.
Currencies ExtractCurrencyDefinitions(const Ref<IRewardInstance>& reward);
CurrencyRewardList ExtractSpecificCurrencyRewards(const Ref<IRewardInstance>& reward, const Currencies& currencies);
/// The first reward of each currency, changed to carry that currency's total. For freshly generated rewards.
CurrencyRewardList ExtractAndSumUpCurrencyInstances(const Ref<IRewardInstance>& reward, bool markAsClaimed);

/// Changes multi rewards in place. What is removed, or left empty, becomes an empty reward or else vanishes.
Ref<IRewardInstance> RemoveCurrencyDefinitions(const Ref<IRewardInstance>& reward, const Currencies& currencies,
                                               bool returnEmptyReward, CurrencyRewardList* removed = nullptr);
/// In place.
void MultiplyCurrencies(const Ref<IRewardInstance>& reward, float multiplier, bool includeNestedCurrencies = true,
                        const CurrencyFilter& filter = {});

/// A copy in its simplest shape: one level, holders opened, and one reward for each currency.
Ref<IRewardInstance> FlattenAndSimplifyCurrencies(const Ref<IRewardInstance>& reward);
RewardList FlattenAndSimplifyCurrenciesToList(const Ref<IRewardInstance>& reward);
/// Merges each currency reward into the first of its currency.
void SumUpCurrencyRewardInstances(RewardList& rewards);

/// What a claim has just paid of this reward, which may be part of a larger one, is filed in the wallet's ledger under
/// the key of what it pays for: the same reward claimed on two installs is then paid once when their copies meet.
void FileInLedger(const std::string& key, const Ref<IRewardInstance>& reward);
/// False for another currency. What the two have yet to show is merged too.
bool TrySumUp(ACurrencyRewardInstance& target, const ACurrencyRewardInstance& other);
void AddOrSumUpCurrencyReward(MultiRewardInstance& multi, const CurrencyAmount& amount);
/// Adds the reward's leaves, summing currencies and dropping those of 0 or less.
void SimplifyAndAdd(MultiRewardInstance& multi, const Ref<IRewardInstance>& reward);

/// Flies in what silent claims of the reward have yet to show, one flight for each currency.
void AnimateClaimedCurrencies(const Ref<IRewardInstance>& reward, const SceneObject& source);
/// The same from a point of the world, as the main camera sees it (from the middle without one).
void AnimateClaimedCurrencies(const Ref<IRewardInstance>& reward, Vector3 fromPosition);

}  // namespace Korrin::CurrencyRewardsExtensionMethods

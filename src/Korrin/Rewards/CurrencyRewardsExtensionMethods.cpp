/*
 * Works on trees of rewards, in which multi rewards hold others and currency rewards are leaves.
 * Collect does the walking for the extracting functions and hands out the tree's own objects, so
 * summing or multiplying what it found changes the tree itself. AddInto joins two amounts, and
 * with them the changes still waiting to be shown; the flattening functions copy the reward before
 * they let it run. The animating functions go the other way, taking waiting changes out of claimed
 * rewards, merging them by currency and playing each result.
 */
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"

#include "Engine/Rendering/Camera.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/RewardUtils.h"

namespace Korrin::CurrencyRewardsExtensionMethods {
namespace {

// The depth is the number of multi levels that may still be opened: 0 takes only a currency reward
// passed in directly, 1 also the direct elements of a multi reward.
void Collect(const Ref<IRewardInstance>& reward, int depth, CurrencyRewardList& found) {
    if (const auto currencyReward = Cast<ACurrencyRewardInstance>(reward)) return found.push_back(currencyReward);
    const auto multi = Cast<IMultiRewardInstance>(reward);
    if (!multi || depth == 0) return;
    for (const Ref<IRewardInstance>& element : multi->Rewards()) Collect(element, depth - 1, found);
}

bool Lists(const Currencies& currencies, const ACurrencyRewardInstance& reward) {
    return std::ranges::find(currencies, reward.CurrencyDefinition()) != currencies.end();
}

/// Marks the currency rewards, and each multi reward in which nothing is then left to claim.
void MarkCurrenciesClaimed(const Ref<IRewardInstance>& reward) {
    if (Cast<ACurrencyRewardInstance>(reward)) return reward->SetClaimed(true);
    const auto multi = Cast<IMultiRewardInstance>(reward);
    if (!multi) return;
    // Children come first, because the check below reads the claimed state this call has just
    // given them. A multi of coins and an unclaimed item stays unclaimed although its coins are
    // marked; an empty multi counts as claimed.
    std::ranges::for_each(multi->Rewards(), MarkCurrenciesClaimed);
    if (std::ranges::all_of(multi->Rewards(), [](const auto& each) { return !each || each->IsClaimed(); }))
        multi->SetClaimed(true);
}

// No entry, an entry no longer valid and a change of nothing all give 0, which callers read as
// nothing left to show.
double PendingDelta(const ACurrencyRewardInstance& reward) {
    const Ref<IUpdateCurrencyDisplayValue>& update = reward.UpdateCurrencyDisplayValue();
    return update && update->IsValid() ? update->GetCurrencyChange().ChangeDelta : 0;
}

// The target gets a new entry, since its old one is shared with the reward that it may be a copy of.
void AddInto(ACurrencyRewardInstance& target, const CurrencyAmount& amount, double pendingDelta) {
    target.SetCurrencyAmount(target.GetCurrencyAmount().Add(amount));
    // Past this line the target is known to have a valid entry, which the code below dereferences
    // without a further check.
    if (pendingDelta == 0 || PendingDelta(target) == 0) return;
    const CurrencyChange change = target.UpdateCurrencyDisplayValue()->GetCurrencyChange();
    // Both figures move by the same step: a waiting change of 5 that ends at 105, joined by 3,
    // becomes a change of 8 that ends at 108.
    target.SetUpdateCurrencyDisplayValue(New<CurrencyPocketChangeEntry>(
        CurrencyChange{change.ChangeDelta + pendingDelta, change.CurrentValue + pendingDelta},
        *target.UpdateCurrencyDisplayValue()->GetCurrencyPocket()));
}

}  // namespace

Ref<MultiRewardInstance> ToRewardInstanceAppend(const RewardDefinitionList& definitions,
                                                Ref<MultiRewardInstance> multi) {
    // Null comes back here even if a multi reward was passed in, which is then left unchanged.
    // Otherwise the one passed in is extended in place and returned.
    if (definitions.empty()) return nullptr;
    if (!multi) multi = New<MultiRewardInstance>();
    for (const Ref<IRewardDefinition>& definition : definitions) {
        if (Ref<IRewardInstance> reward = definition ? definition->CreateReward() : nullptr) multi->AddReward(reward);
    }
    return multi;
}

Ref<IRewardInstance> ToRewardInstance(const RewardDefinitionList& definitions) {
    if (definitions.size() == 1) return definitions.front() ? definitions.front()->CreateReward() : nullptr;
    const Ref<MultiRewardInstance> multi = ToRewardInstanceAppend(definitions);
    // Several definitions may all create nothing, which leaves an empty multi reward; callers get
    // null for that as well.
    return multi && !multi->Rewards().empty() ? multi : nullptr;
}

Ref<ACurrencyRewardInstance> CreateCurrencyRewardInstance(const Ref<ABaseCurrencyDefinition>& currency,
                                                          int64_t amount) {
    // Beyond an int a whole amount is capped, not cut to its low bits, which could turn a large sum negative.
    if (currency && currency->IsWhole()) amount = Math::SaturateToInt(amount);
    // A capped int fits a double exactly. For a currency that counts in doubles the conversion is
    // exact up to 2^53 and rounds beyond that.
    return ToRewardInstance(CurrencyAmount(currency, static_cast<double>(amount)));
}

CurrencyRewardList ExtractCurrencyRewards(const Ref<IRewardInstance>& reward) {
    CurrencyRewardList found;
    Collect(reward, std::numeric_limits<int>::max(), found);
    return found;
}

Ref<ACurrencyRewardInstance> ExtractCurrencyRewardInstance(const Ref<IRewardInstance>& reward,
                                                           const Ref<ABaseCurrencyDefinition>& currency) {
    const CurrencyRewardList found = ExtractSpecificCurrencyRewards(reward, {currency});
    // A null currency would match rewards that have no definition, so whatever was found for it is
    // thrown away.
    return found.empty() || !currency ? nullptr : found.front();
}

bool TryExtractCurrencyRewardInstance(const Ref<IRewardInstance>& reward, const Ref<ABaseCurrencyDefinition>& currency,
                                      Ref<ACurrencyRewardInstance>& found) {
    found = ExtractCurrencyRewardInstance(reward, currency);
    return static_cast<bool>(found);
}

bool ContainsCurrency(const Ref<IRewardInstance>& reward, const Ref<ABaseCurrencyDefinition>& currency) {
    Ref<ACurrencyRewardInstance> found;
    return TryExtractCurrencyRewardInstance(reward, currency, found);
}

Currencies ExtractCurrencyDefinitions(const Ref<IRewardInstance>& reward) {
    Currencies currencies;
    for (const auto& each : ExtractCurrencyRewards(reward)) currencies.push_back(each->CurrencyDefinition());
    return currencies;
}

CurrencyRewardList ExtractSpecificCurrencyRewards(const Ref<IRewardInstance>& reward, const Currencies& currencies) {
    CurrencyRewardList found;
    for (const auto& each : ExtractCurrencyRewards(reward)) {
        // Each reward goes in as often as its currency is listed: not at all for 0, twice if the
        // list names it twice. The result follows the order of the tree, not that of the list.
        found.insert(found.end(), std::ranges::count(currencies, each->CurrencyDefinition()), each);
    }
    return found;
}

CurrencyRewardList ExtractAndSumUpCurrencyInstances(const Ref<IRewardInstance>& reward, bool markAsClaimed) {
    if (markAsClaimed) MarkCurrenciesClaimed(reward);
    CurrencyRewardList totals;
    for (const auto& each : ExtractCurrencyRewards(reward)) {
        const auto first =
            std::ranges::find(totals, each->CurrencyDefinition(), &ACurrencyRewardInstance::CurrencyDefinition);
        // The first reward of a currency is the tree's own object and takes the total, while later
        // ones keep their amounts. Rewards of 3 and 4 thus become 7 and 4, and a second call on
        // the same tree would arrive at 11. The 0 leaves the display entry alone.
        first == totals.end() ? totals.push_back(each) : AddInto(**first, each->GetCurrencyAmount(), 0);
    }
    return totals;
}

Ref<IRewardInstance> RemoveCurrencyDefinitions(const Ref<IRewardInstance>& reward, const Currencies& currencies,
                                               bool returnEmptyReward, CurrencyRewardList* removed) {
    // With nothing to remove the tree is not walked at all, so null elements and empty multi
    // rewards in it stay too.
    if (currencies.empty()) return reward;
    if (const auto multi = Cast<IMultiRewardInstance>(reward)) {
        // Each slot is overwritten with what is left of its element. Taking gold out of gold and
        // gems leaves gems alone, or an empty reward and gems if returnEmptyReward is set; in the
        // second case the multi reward never becomes empty through removal.
        for (auto& element : multi->Rewards())
            element = RemoveCurrencyDefinitions(element, currencies, returnEmptyReward, removed);
        std::erase(multi->Rewards(), nullptr);
        // A multi reward with no elements left falls through to the last line and is replaced just
        // like a removed currency.
        if (!multi->Rewards().empty()) return reward;
    } else {
        const auto currencyReward = Cast<ACurrencyRewardInstance>(reward);
        if (!currencyReward || !Lists(currencies, *currencyReward)) return reward;
        if (removed) removed->push_back(currencyReward);
    }
    return returnEmptyReward ? OrEmpty(nullptr) : nullptr;
}

void MultiplyCurrencies(const Ref<IRewardInstance>& reward, float multiplier, bool includeNestedCurrencies,
                        const CurrencyFilter& filter) {
    CurrencyRewardList found;
    Collect(reward, includeNestedCurrencies ? std::numeric_limits<int>::max() : 1, found);
    for (const auto& each : found) {
        // An unset filter lets every currency through. A set one is given the definition by
        // reference, so the rewards found must then have one.
        if (!filter || filter(*each->CurrencyDefinition()))
            each->SetCurrencyAmount(each->GetCurrencyAmount().Multiply(multiplier));
    }
}

Ref<IRewardInstance> FlattenAndSimplifyCurrencies(const Ref<IRewardInstance>& reward) {
    return RewardUtils::FromLeaves(FlattenAndSimplifyCurrenciesToList(reward));
}

RewardList FlattenAndSimplifyCurrenciesToList(const Ref<IRewardInstance>& reward) {
    // Copied before flattening, because the summing below writes totals into the leaves.
    RewardList leaves = RewardUtils::FlattenRewardInstanceToList(reward ? reward->GetCopy() : nullptr);
    SumUpCurrencyRewardInstances(leaves);
    return leaves;
}

void SumUpCurrencyRewardInstances(RewardList& rewards) {
    // Runs from the back, so that erasing an element moves only those already handled. It stops at
    // index 1, as the first has nothing before it, and lists of 0 or 1 are skipped. Gold 2, an
    // item, gold 3 and gold 4 become gold 6 after the first step, then gold 9 and the item.
    for (size_t i = rewards.size(); i-- > 1;) {
        const auto later = Cast<ACurrencyRewardInstance>(rewards[i]);
        const auto takesIt = [&](const Ref<IRewardInstance>& each) {
            const auto earlier = Cast<ACurrencyRewardInstance>(each);
            return earlier && TrySumUp(*earlier, *later);
        };
        const auto place = rewards.begin() + static_cast<std::ptrdiff_t>(i);
        // The search does the merging itself: it stops at the first reward that accepts the later
        // one, so an amount is added once. The test of later must come first, since takesIt
        // dereferences it.
        if (later && std::any_of(rewards.begin(), place, takesIt)) rewards.erase(place);
    }
}

bool TrySumUp(ACurrencyRewardInstance& target, const ACurrencyRewardInstance& other) {
    if (target.CurrencyDefinition() != other.CurrencyDefinition()) return false;
    AddInto(target, other.GetCurrencyAmount(), PendingDelta(other));
    return true;
}

void AddOrSumUpCurrencyReward(MultiRewardInstance& multi, const CurrencyAmount& amount) {
    if (const auto first = ExtractCurrencyRewardInstance(&multi, amount.CurrencyDefinition())) {
        // The amount is passed a second time as waiting to be shown, so that an entry the reward
        // still has to play grows by it too.
        AddInto(*first, amount, amount.GetValue<double>());
    } else if (amount) {
        multi.AddReward(ToRewardInstance(amount));
    }
}

void SimplifyAndAdd(MultiRewardInstance& multi, const Ref<IRewardInstance>& reward) {
    if (Cast<IEmptyRewardInstance>(reward)) return;
    for (const Ref<IRewardInstance>& leaf : RewardUtils::FlattenRewardInstanceToList(reward)) {
        const auto currencyReward = Cast<ACurrencyRewardInstance>(leaf);
        if (!currencyReward) {
            multi.AddReward(leaf);
        } else if (currencyReward->GetCurrencyAmount().GetValue<double>() > 0) {
            // Only the amount is handed on, so the multi reward gets a currency reward of its own
            // and later sums do not write into the source's leaf.
            AddOrSumUpCurrencyReward(multi, currencyReward->GetCurrencyAmount());
        }
    }
}

namespace {

template <typename Play>
void PlayClaimedCurrencies(const Ref<IRewardInstance>& reward, Play&& play) {
    // Each change is moved out of its own entry, so that playing the claim's result later cannot show it again.
    RewardList pending;
    for (const auto& each : RewardUtils::ExtractRewardInstanceType<ACurrencyRewardInstance>(reward)) {
        if (!each->IsClaimed() || PendingDelta(*each) == 0) continue;
        const auto copy = Cast<ACurrencyRewardInstance>(each->GetCopy());
        // Until this line the copy shares its entry with the claimed reward; from here on it holds
        // the part split off.
        copy->SetUpdateCurrencyDisplayValue(each->UpdateCurrencyDisplayValue()->Split(PendingDelta(*each)));
        pending.push_back(copy);
    }
    // Merged before playing, so that claimed rewards of 5 and 3 in one currency are shown as a
    // single change of 8.
    SumUpCurrencyRewardInstances(pending);
    for (const auto& each : pending) play(*Cast<ACurrencyRewardInstance>(each)->UpdateCurrencyDisplayValue());
}

}  // namespace

void AnimateClaimedCurrencies(const Ref<IRewardInstance>& reward, const SceneObject& source) {
    PlayClaimedCurrencies(reward, [&](IUpdateCurrencyDisplayValue& update) { update.Animate(source); });
}

void AnimateClaimedCurrencies(const Ref<IRewardInstance>& reward, Vector3 fromPosition) {
    const Camera* camera = Camera::Main();
    const std::optional<Vector2> screen =
        camera ? std::optional(Vector2(camera->WorldToScreenPoint(fromPosition))) : std::nullopt;
    PlayClaimedCurrencies(reward, [&](IUpdateCurrencyDisplayValue& update) { update.Animate(screen); });
}

void FileInLedger(const std::string& key, const Ref<IRewardInstance>& reward) {
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    // Nothing is filed without a currency manager, a reward or a key.
    if (!currencies || !reward || key.empty()) return;
    OrderedMap<std::string, double> paid;
    for (const Ref<ACurrencyRewardInstance>& currency : ExtractCurrencyRewards(reward)) {
        const CurrencyAmount amount = currency->GetCurrencyAmount();
        // Rewards of the same currency add up under its save id, so 2 and 3 are filed as 5. Those
        // without a definition have no id and are left out.
        if (amount.CurrencyDefinition()) paid[amount.CurrencyDefinition()->SaveID()] += amount.GetValue<double>();
    }
    currencies->MoveToLedgerKey(key, paid);
}

}  // namespace Korrin::CurrencyRewardsExtensionMethods

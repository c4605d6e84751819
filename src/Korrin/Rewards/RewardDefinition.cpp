/*
 * Turns authored reward definitions into reward instances. CreateReward() and TryCreateReward()
 * both roll ShouldPass() and then call GetRewardInstance(), which for amount-based definitions
 * draws a number of units and builds each one with GetSingleRewardInstance(). A multi definition
 * builds a unit from its entries' own rolls plus one pick among the weighted entries. The variant
 * with guarantees keeps counters inside the definition, so its result depends on how many units
 * that same object has created before.
 */
#include "Korrin/Rewards/RewardDefinition.h"

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Random/RandomDistribution.h"

namespace Korrin {

REFLECT(ARandomRewardDefinition, Object) {
    FIELD(_randomMode).Json("RM").Alias("RandomMode").Alias("_randomMode");
    FIELD(_probability).Json("Prob").Alias("Probability").Alias("_probability");
}

REFLECT(ABaseRandomAmountRewardDefinition, ARandomRewardDefinition) {
    FIELD(RandomAmountMode).Json("RndAmMode");
    FIELD(Min).Json("Min");
    FIELD(Max).Json("Max");
}

REFLECT(MultiRewardDefinition, ABaseRandomAmountRewardDefinition) {
    type.JsonName("MultiRewDef");
    FIELD(RewardDefinitions).Json("Rews");
}

REFLECT(MultiRewardDefinitionWithGuarantee, MultiRewardDefinition) {
    type.JsonName("MultiRewDefWithGuarantee");
    FIELD(GuaranteedRewards).Json("Guarantees");
}

namespace {

// Walks the running sum until it reaches a draw between 0 and the total. With weights 1 and 3 and
// a draw of 2.5, the sum is 1 after the first candidate and 4 after the second, so the second
// wins. The caller passes positive weights only; an empty list gives null.
IRandomRewardDefinition* PickByWeight(const std::vector<IRandomRewardDefinition*>& candidates) {
    float total = 0;
    for (const IRandomRewardDefinition* candidate : candidates) total += candidate->Probability();
    const float draw = Engine::Random::Range(0.0f, total);
    float sum = 0;
    for (IRandomRewardDefinition* candidate : candidates) {
        if ((sum += candidate->Probability()) >= draw) return candidate;
    }
    return nullptr;
}

}  // namespace

Ref<IRewardInstance> ARewardDefinition::CreateReward(bool noConditionalCheck) {
    // With noConditionalCheck set, ShouldPass() is not called at all, so no random number is used.
    // A failed roll and a null from GetRewardInstance() both become an empty reward.
    return OrEmpty(noConditionalCheck || ShouldPass() ? GetRewardInstance() : nullptr);
}

bool ARandomRewardDefinition::ShouldPass() const {
    const auto roll = [this](float maximum) {
        // A probability at or above the maximum passes without a draw, so certainty cannot be lost
        // to a draw at the very top. Below it the comparison is strict: 25 out of 100 passes on a
        // draw of 24.9 and fails on 25, and 0 does not pass.
        return _probability >= maximum || Engine::Random::Range(0.0f, maximum) < _probability;
    };
    switch (_randomMode) {
        case Korrin::RandomMode::WithoutRandom: return true;
        case Korrin::RandomMode::PercentChance: return roll(100);
        case Korrin::RandomMode::ZeroToOneChance: return roll(1);
        // Failing here is what leaves the entry for MultiRewardDefinition to collect; the pick
        // then gets past this with CreateReward(true).
        case Korrin::RandomMode::WeightedChance: return false;
    }
    throw std::out_of_range("Unknown RandomMode");
}

ABaseRandomAmountRewardDefinition::ABaseRandomAmountRewardDefinition(int min, int max, Korrin::RandomMode randomMode,
                                                                     float probability)
    : Min(min), Max(max) {
    SetRandomMode(randomMode);
    SetProbability(probability);
}

int ABaseRandomAmountRewardDefinition::GetAmount() const {
    using enum Korrin::RandomAmountMode;
    if (RandomAmountMode == One) return 1;
    // Equal bounds need no draw, and this comes before the mode is checked.
    if (Min == Max) return Min;
    // The upper bound of the integer range is exclusive, hence the added 1: Min 1 and Max 3 draw
    // from 1 up to, but not including, 4. The sum is made in 64 bits and then saturated so that
    // the largest int does not overflow.
    if (RandomAmountMode == Linear) return Engine::Random::Range(Min, Math::SaturateToInt(Max + int64_t{1}));
    if (RandomAmountMode < Normal_60 || RandomAmountMode > Normal_999)
        throw std::out_of_range("Unknown RandomAmountMode");

    using namespace RandomFromDistribution;
    // The mode's distance from Normal_60 is used as the confidence level, so Normal_90 becomes
    // level 2. The normal modes must therefore stay contiguous and in the same order as
    // ConfidenceLevel_e.
    const auto level = static_cast<ConfidenceLevel_e>(static_cast<int>(RandomAmountMode) - static_cast<int>(Normal_60));
    return Math::RoundToInt(RandomRangeNormalDistribution(static_cast<float>(Min), static_cast<float>(Max), level));
}

Ref<IRewardInstance> ARandomAmountRewardDefinition::GetRewardInstance() {
    RewardList rewards;
    // Each unit is created afresh, with its own rolls. Units that come out null are left out, so
    // an amount of 3 with one null gives a multi reward of two; an amount of zero or less gives
    // null.
    for (int left = GetAmount(); left > 0; --left) {
        if (Ref<IRewardInstance> reward = GetSingleRewardInstance()) rewards.push_back(std::move(reward));
    }
    return rewards.empty() ? nullptr : SingleOrMulti(std::move(rewards));
}

MultiRewardDefinition::MultiRewardDefinition(const Ref<IRewardDefinition>& definition) {
    if (const auto multi = Cast<MultiRewardDefinition>(definition)) {
        // Only the list of entries is taken over. Mode, probability and amount keep their
        // defaults, unlike in CopyValuesTo().
        RewardDefinitions = multi->RewardDefinitions;
    } else if (definition) {
        RewardDefinitions = {definition};
    }
}

Ref<MultiRewardDefinition> MultiRewardDefinition::GetCopy() const {
    const auto copy = New<MultiRewardDefinition>();
    CopyValuesTo(*copy);
    return copy;
}

// GetCopy() and the constructor with guarantees both depend on this, so a field added to this
// class or its bases is lost in them unless it is copied here too.
void MultiRewardDefinition::CopyValuesTo(MultiRewardDefinition& target) const {
    target.RewardDefinitions = RewardDefinitions;
    target.SetRandomMode(RandomMode());
    target.SetProbability(Probability());
    target.RandomAmountMode = RandomAmountMode;
    target.Min = Min;
    target.Max = Max;
}

Ref<IRewardInstance> MultiRewardDefinition::GetSingleRewardInstance() {
    const Ref<MultiRewardInstance> result = GetNewMultiRewardInstance();
    std::vector<IRandomRewardDefinition*> weighted;
    for (const Ref<IRewardDefinition>& entry : RewardDefinitions) {
        if (!entry) {
            Debug::LogErrorFormat("[{}] null reward!", TypeName());
        } else if (Ref<IRewardInstance> reward = entry->TryCreateReward()) {
            result->AddReward(std::move(reward));
        } else if (auto* random = Cast<IRandomRewardDefinition>(entry.Get())) {
            // An entry that gave nothing may simply have failed its roll, so the mode is checked
            // to keep only weighted ones. Zero weights are left out because a draw of 0 could
            // otherwise pick them.
            if (random->RandomMode() == Korrin::RandomMode::WeightedChance && random->Probability() > 0)
                weighted.push_back(random);
        }
    }
    if (!weighted.empty()) {
        // A list of one entry takes no draw.
        IRandomRewardDefinition* pick = RewardDefinitions.size() == 1 ? weighted.front() : PickByWeight(weighted);
        // The check must be skipped, since a weighted definition fails its own roll by design.
        if (Ref<IRewardInstance> picked = pick ? pick->CreateReward(true) : nullptr)
            result->AddReward(std::move(picked));
    }
    // Null rather than an empty multi reward lets GetRewardInstance() leave this unit out.
    return result->Rewards().empty() ? nullptr : result;
}

MultiRewardDefinitionWithGuarantee::MultiRewardDefinitionWithGuarantee(const MultiRewardDefinition& base,
                                                                       RewardDefinitionList guarantees)
    : GuaranteedRewards(std::move(guarantees)) {
    base.CopyValuesTo(*this);
}

// The ordinary draw is made first, even while guarantees remain. With guarantees X and Y and
// ordinary draws of {A, B}, the first unit is {X, B}, the second {Y, B}, and later ones are {A,
// B}. The counters advance per unit, so one reward with an amount of 2 uses up both.
Ref<IRewardInstance> MultiRewardDefinitionWithGuarantee::GetSingleRewardInstance() {
    const Ref<IRewardInstance> normal = MultiRewardDefinition::GetSingleRewardInstance();
    if (_guaranteeClaimedCounter >= GuaranteedRewards.size()) return normal;

    const Ref<MultiRewardInstance> result = GetNewMultiRewardInstance();
    if (_currentGuaranteeIndex < GuaranteedRewards.size()) {
        // CreateReward() gives an empty reward instead of null, so a guarantee takes up one place
        // and counts as claimed whatever its own roll says.
        result->AddReward(GuaranteedRewards[_currentGuaranteeIndex]->CreateReward());
        ++_guaranteeClaimedCounter;
    }
    ++_currentGuaranteeIndex;
    if (const auto drawn = Cast<MultiRewardInstance>(normal)) {
        // The guarantee takes the place of the draw's first rewards, one for one.
        const size_t held = result->Rewards().size();
        for (const Ref<IRewardInstance>& reward : drawn->Rewards() | std::views::drop(held)) result->AddReward(reward);
    }
    return result;
}

}  // namespace Korrin

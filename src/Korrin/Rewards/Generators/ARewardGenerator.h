#pragma once

#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {

/// What a caller can tell a generator, such as a tier. Wherever one is passed it may be null.
class IRewardGeneratorContext : public virtual Object {};

using GeneratorContext = Ref<IRewardGeneratorContext>;

/// The context of rewards that grow with a level, a stage or a floor.
class TieredBundleGeneratorContext : public IRewardGeneratorContext {
    REFLECTED(TieredBundleGeneratorContext);

public:
    /// Content may author one, such as the tier that a bubble lists.
    explicit TieredBundleGeneratorContext(int tier = 0) : Tier(tier) {}

    int Tier;
};

class TieredScaledRewardContext : public TieredBundleGeneratorContext {
    REFLECTED(TieredScaledRewardContext);

public:
    explicit TieredScaledRewardContext(int tier = 0, float scalingFactor = 1)
        : TieredBundleGeneratorContext(tier), ScalingFactor(scalingFactor) {}

    float ScalingFactor;
};

/// Whatever makes rewards.
class IRewardGenerator : public virtual Object {};

/// An authored source of fresh rewards. It claims nothing. With `simplify`, a reward comes in one level and with one
/// entry for each currency.
class ARewardGenerator : public SavedDefinition, public IRewardGenerator {
    REFLECTED(ARewardGenerator);

public:
    /// Never null: a failure is an empty reward.
    Ref<IRewardInstance> GenerateReward(bool simplify = true, const GeneratorContext& context = nullptr);
    /// All of them, or none.
    RewardList GenerateRewards(int count, bool simplify = true, const GeneratorContext& context = nullptr);

    /// Null when it fails.
    virtual Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) = 0;
    /// As many as it could make; fewer than `count` is a failure.
    virtual RewardList TryGenerateRewards(int count, bool simplify, const GeneratorContext& context);
    /// Whether generating from this one could reach that one.
    virtual bool ContainsReference(const ARewardGenerator& reference) const { return false; }
    /// When the context will not do, false, with the name of the class that would in `targetContextName`.
    virtual bool IsContextUsable(const GeneratorContext& context, std::string& targetContextName) const {
        targetContextName.clear();
        return true;
    }
    bool IsContextUsable(const GeneratorContext& context) const {
        std::string targetContextName;
        return IsContextUsable(context, targetContextName);
    }

    /// The context as a Context; otherwise null, and an error in the log.
    template <class Context>
    static Context* ValidateContext(const GeneratorContext& context) {
        Context* typed = Cast<Context>(context.Get());
        if (!typed) ReportInvalidContext(ShortTypeName<Context>());
        return typed;
    }

    /// A generator that pays itself out, through however many others, is a mistake of its authors.
    virtual void CheckForCycle(ContentCheck& check) const;

    /// Every generator that saves can name, for the lists that authors choose from; none before content is loaded.
    static std::vector<Ref<ARewardGenerator>> AllGenerators();

private:
    static void ReportInvalidContext(const std::string& wanted);
};

}  // namespace Korrin

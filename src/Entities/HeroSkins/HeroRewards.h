#pragma once

#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Entities {

class HeroDefinition;

/// A hero, as a reward.
class HeroSkinRewardInstance final : public ARewardInstance {
    REFLECTED(HeroSkinRewardInstance);

public:
    explicit HeroSkinRewardInstance(Ref<HeroDefinition> hero = nullptr) : _skin(std::move(hero)) {}

    const Ref<HeroDefinition>& Skin() const { return _skin; }
    /// The same hero, deep or not: a hero has nothing to copy.
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

private:
    Ref<HeroDefinition> _skin;
};

/// Gives one hero, inside a generator.
class HeroSkinRewardPreset final : public ARewardPreset {
    REFLECTED(HeroSkinRewardPreset);

public:
    /// Nothing without a hero.
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    Ref<HeroDefinition> _skin;
};

/// Gives one hero on its own; the hero offers make one each.
class HeroSkinRewardGenerator final : public ARewardGenerator {
    REFLECTED(HeroSkinRewardGenerator);

public:
    const Ref<HeroDefinition>& GetHeroDefinition() const { return _HeroDefinition; }
    void SetHeroDefinition(Ref<HeroDefinition> hero) { _HeroDefinition = std::move(hero); }
    /// Nothing, and an error, without a hero.
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    Ref<HeroDefinition> _HeroDefinition;
};

/// Unlocks heroes. A hero that the player owns already counts as claimed, so that it holds up nothing it came with.
class HeroSkinRewardClaimer final : public ARewardClaimer<HeroSkinRewardInstance> {
    REFLECTED(HeroSkinRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

protected:
    /// Only while the hero service is up.
    bool CanClaim(const HeroSkinRewardInstance& reward) const override;
    bool Claim(HeroSkinRewardInstance& reward, ClaimResultContext& context) override;
};

/// Sells one hero through the game's offers. Its reward is a generator of that hero, made once and kept.
class HeroSkinOfferProvider final : public AGameOfferDefinitionProvider {
    REFLECTED(HeroSkinOfferProvider);

public:
    const Ref<HeroDefinition>& SkinDefinition() const { return _SkinDefinition; }
    const Ref<OfferVisualBundle>& VisualBundle() const { return _VisualBundle; }
    const Ref<HeroSkinRewardGenerator>& RewardGenerator() const { return _rewardGenerator; }
    /// The base offer as the game's kind.
    Ref<OfferDefinition> BaseDefinition() const { return Cast<OfferDefinition>(BaseOfferDefinition()); }

protected:
    Ref<Economy::IOfferDefinition> CreateBaseDefinition() override;

private:
    Ref<HeroDefinition> _SkinDefinition;
    Ref<OfferVisualBundle> _VisualBundle;
    Ref<IClaimMetaData> _ClaimMetaData;

    Ref<HeroSkinRewardGenerator> _rewardGenerator;
};

}  // namespace Entities

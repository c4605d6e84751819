#pragma once

#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Entities {

class ABaseSkinDefinition;

/// A building skin, as a reward.
class BuildingSkinRewardInstance final : public ARewardInstance {
    REFLECTED(BuildingSkinRewardInstance);

public:
    explicit BuildingSkinRewardInstance(Ref<ABaseSkinDefinition> skin = nullptr) : _skin(std::move(skin)) {}

    const Ref<ABaseSkinDefinition>& Skin() const { return _skin; }
    /// The same skin, deep or not: a skin has nothing to copy.
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

private:
    Ref<ABaseSkinDefinition> _skin;
};

/// Gives one skin, inside a generator.
class BuildingSkinRewardPreset final : public ARewardPreset {
    REFLECTED(BuildingSkinRewardPreset);

public:
    /// Nothing without a skin.
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    Ref<ABaseSkinDefinition> _skin;
};

/// Gives one skin on its own; the skin offers make one each.
class BuildingSkinRewardGenerator final : public ARewardGenerator {
    REFLECTED(BuildingSkinRewardGenerator);

public:
    const Ref<ABaseSkinDefinition>& GetABaseSkinDefinition() const { return _ABaseSkinDefinition; }
    void SetABaseSkinDefinition(Ref<ABaseSkinDefinition> skin) { _ABaseSkinDefinition = std::move(skin); }
    /// Nothing, and an error, without a skin.
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    Ref<ABaseSkinDefinition> _ABaseSkinDefinition;
};

/// Unlocks a skin in the first skin module that takes it. A skin that no module takes is refused, so that a purchase
/// of it is never reported as paid.
class BuildingSkinRewardClaimer final : public ARewardClaimer<BuildingSkinRewardInstance> {
    REFLECTED(BuildingSkinRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

private:
    bool CanClaim(const BuildingSkinRewardInstance& reward) const override;
    bool Claim(BuildingSkinRewardInstance& reward, ClaimResultContext& context) override;
};

/// Sells one skin through the game's offers. Its reward is a generator of that skin, made once and kept.
class BuildingSkinOfferProvider final : public AGameOfferDefinitionProvider {
    REFLECTED(BuildingSkinOfferProvider);

public:
    const Ref<ABaseSkinDefinition>& SkinDefinition() const { return _SkinDefinition; }
    const Ref<OfferVisualBundle>& VisualBundle() const { return _VisualBundle; }
    const Ref<BuildingSkinRewardGenerator>& RewardGenerator() const { return _rewardGenerator; }
    /// The base offer as the game's kind.
    Ref<OfferDefinition> BaseDefinition() const { return Cast<OfferDefinition>(BaseOfferDefinition()); }
    /// The offer of the skin, whose reward is the generator made at the first call and kept.
    Ref<Economy::IOfferDefinition> CreateBaseDefinition() override;

private:
    Ref<ABaseSkinDefinition> _SkinDefinition;
    Ref<OfferVisualBundle> _VisualBundle;
    Ref<IClaimMetaData> _ClaimMetaData;

    Ref<BuildingSkinRewardGenerator> _rewardGenerator;
};

}  // namespace Entities

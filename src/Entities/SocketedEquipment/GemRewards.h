#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Entities {

class EquipmentItemTypeDefinition;
class GemBonusDefinition;
class GemInstance;
class RarityDefinition;
class ScalingValueDefinition;

/// A random gem within a rarity window, given so many times.
class GemRewardPreset final : public AModifiedRewardPreset {
    REFLECTED(GemRewardPreset);

public:
    int Amount() const { return _Amount; }
    /// The authored bounds, or else the lowest and the highest rarity: what displays show.
    Ref<RarityDefinition> MinRarity() const;
    Ref<RarityDefinition> MaxRarity() const;
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    int _Amount = 1;
    Ref<RarityDefinition> _MinRarity;
    Ref<RarityDefinition> _MaxRarity;
    Ref<EquipmentItemTypeDefinition> _SpecificEquipmentItemType;
    Ref<GemBonusDefinition> _SpecificBonusDefinition;
};

/// Copies of one gem. The gem it holds is a pattern: the claim stores fresh copies.
class GemRewardInstance final : public ARewardInstance, public IHasAmount {
    REFLECTED(GemRewardInstance);

public:
    GemRewardInstance() = default;
    GemRewardInstance(Ref<GemInstance> gem, int amount) : _Gem(std::move(gem)), _Amount(amount) {}
    /// A new gem, with a fresh id.
    GemRewardInstance(Ref<GemBonusDefinition> bonus, Ref<EquipmentItemTypeDefinition> itemType,
                      Ref<RarityDefinition> rarity);

    const Ref<GemInstance>& Gem() const { return _Gem; }
    void SetGem(Ref<GemInstance> gem) { _Gem = std::move(gem); }
    int Amount() const override { return _Amount; }
    void SetAmount(int amount) { _Amount = amount; }
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    /// One gem, whatever the amount.
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

private:
    Ref<GemInstance> _Gem;
    int _Amount = 1;
};

/// Puts the copies of a gem reward into the player's collection, each marked new.
class GemRewardClaimer final : public ARewardClaimer<GemRewardInstance> {
    REFLECTED(GemRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

protected:
    bool CanClaim(const GemRewardInstance& reward) const override;
    bool Claim(GemRewardInstance& reward, ClaimResultContext& context) override;
};

/// Blueprints of one item type, drawn at random.
class ARandomBlueprintRewardPreset : public AModifiedRewardPreset {
    REFLECTED(ARandomBlueprintRewardPreset);

public:
    virtual int GenerateAmount(const GeneratorContext& context) const = 0;
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;
};

/// A fixed amount.
class RandomBlueprintRewardPreset final : public ARandomBlueprintRewardPreset {
    REFLECTED(RandomBlueprintRewardPreset);

public:
    int GenerateAmount(const GeneratorContext&) const override { return _Amount; }

private:
    int _Amount = 0;
};

/// An amount by the tier of the bundle it comes in; 1 outside a tiered bundle.
class ScalingRandomBlueprintRewardPreset final : public ARandomBlueprintRewardPreset {
    REFLECTED(ScalingRandomBlueprintRewardPreset);

public:
    int GenerateAmount(const GeneratorContext& context) const override;

private:
    Ref<ScalingValueDefinition> _ValueScaling;
};

}  // namespace Entities

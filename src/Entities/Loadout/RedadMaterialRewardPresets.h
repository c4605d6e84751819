#pragma once

#include <vector>

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"

namespace Entities {

class RedadCategoryDefinition;
class ScalingValueDefinition;

/// A preset that pays tower materials.
class IRedadMaterialRewardPreset : public virtual Object {
public:
    /// How many it stands for, over all towers.
    virtual int GenerateAmount(const GeneratorContext& context) const = 0;
};

/// So many materials of one tower.
class RedadMaterialRewardPreset final : public AModifiedRewardPreset, public IRedadMaterialRewardPreset {
    REFLECTED(RedadMaterialRewardPreset);

public:
    const Ref<ARedadDefinition<>>& Redad() const { return _Redad; }
    int GenerateAmount(const GeneratorContext&) const override { return _Amount; }
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    Ref<ARedadDefinition<>> _Redad;
    int _Amount = 0;
};

/// Spreads a total, in uneven shares, over some of the unlocked towers.
class ARandomRedadMaterialRewardPreset : public AModifiedRewardPreset, public IRedadMaterialRewardPreset {
    REFLECTED(ARandomRedadMaterialRewardPreset);

public:
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

protected:
    explicit ARandomRedadMaterialRewardPreset(int maxTowers) : _MaxNumberOfTowersInReward(maxTowers) {}

    /// The likeliest of the shares that a tower may draw.
    virtual int GetPlainShare(int total, int shareCount) const = 0;

    int _MaxNumberOfTowersInReward;  ///< Below 1: every tower of the allowed categories.

private:
    std::vector<Ref<ARedadDefinition<>>> ChooseTowers() const;
    int DrawShare(int total, int shareCount) const;

    std::vector<Ref<RedadCategoryDefinition>> _AllowedRedadCategories;  ///< None: all.
};

/// A fixed total.
class RedadMaterialRandomRewardPreset final : public ARandomRedadMaterialRewardPreset {
    REFLECTED(RedadMaterialRandomRewardPreset);

public:
    RedadMaterialRandomRewardPreset() : ARandomRedadMaterialRewardPreset(3) {}

    int GenerateAmount(const GeneratorContext&) const override { return _Amount; }

private:
    int GetPlainShare(int total, int shareCount) const override { return total / shareCount; }

    int _Amount = 0;
};

/// A total that grows with the context's tier. It fails without one.
class ScalingRedadMaterialRandomRewardPreset final : public ARandomRedadMaterialRewardPreset {
    REFLECTED(ScalingRedadMaterialRandomRewardPreset);

public:
    ScalingRedadMaterialRandomRewardPreset() : ARandomRedadMaterialRewardPreset(2) {}

    int GenerateAmount(const GeneratorContext& context) const override;
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    int GetPlainShare(int total, int) const override { return total; }

    Ref<ScalingValueDefinition> _ValueScaling;
};

/// Up to `count` different unlocked towers, in the order drawn.
std::vector<Ref<ARedadDefinition<>>> DrawUnlockedTowers(int count);

}  // namespace Entities

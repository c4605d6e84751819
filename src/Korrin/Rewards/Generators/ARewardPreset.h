#pragma once

#include "Korrin/Rewards/Generators/ARewardGenerator.h"

namespace Korrin {

/// The recipe of one record's reward.
class ARewardPreset : public virtual Object {
    REFLECTED(ARewardPreset);

public:
    virtual bool IsAvailable(const GeneratorContext& context) const { return true; }
    virtual bool ContainsReference(const ARewardGenerator& reference) const { return false; }
    /// Null when it fails.
    virtual Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) = 0;
};

class EmptyRewardPreset final : public ARewardPreset {
    REFLECTED(EmptyRewardPreset);

public:
    Ref<IRewardInstance> TryGenerateReward(bool, const GeneratorContext&) override { return OrEmpty(nullptr); }
};

/// Changes a reward that a preset has made.
class ARewardModifier : public virtual Object {
    REFLECTED(ARewardModifier);

public:
    virtual void ModifyReward(const Ref<IRewardInstance>& reward, const GeneratorContext& context) const = 0;
    /// Sets an amount to what this modifier would make of it, for a view. The answer is false all the same: views show
    /// the value and ignore it.
    virtual bool TryModifyDisplayValue(int& /*baseValue*/) const { return false; }
};

/// A preset with an optional modifier.
class AModifiedRewardPreset : public ARewardPreset {
    REFLECTED(AModifiedRewardPreset);

public:
    const Ref<ARewardModifier>& Modifier() const { return _Modifier; }
    /// Nothing happens without a modifier.
    void ModifyReward(const Ref<IRewardInstance>& reward, const GeneratorContext& context) const;

protected:
    /// Modifies the reward, and gives an empty one in its place if its amount is then 0 or less. Null stays null.
    Ref<IRewardInstance> Finish(const Ref<IRewardInstance>& reward, const GeneratorContext& context) const;

private:
    Ref<ARewardModifier> _Modifier;
};

}  // namespace Korrin

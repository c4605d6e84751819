#pragma once

#include "Korrin/Rewards/RewardDefinition.h"
#include "Korrin/Rewards/Views/MinMaxDisplay.h"
#include "Korrin/Rewards/Views/RewardDisplayPreset.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {

/// Shows what one reward definition can give.
class ABaseRewardDefinitionDisplay : public ParentViewBehaviour, public IRewardDisplay {
    REFLECTED(ABaseRewardDefinitionDisplay);

public:
    virtual bool CanDisplay(const IRewardDefinition& definition) const = 0;
    /// `totalWeight` is that of the table in which the definition is a weighted entry.
    void SetRewardDefinition(IRewardDefinition& definition, float totalWeight);
    void ReleaseToPool() override { Release(Owner()); }

protected:
    virtual void DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) = 0;
};

/// A template that shows reward definitions.
class RewardDefinitionDisplayPreset
    : public ATypedRewardDisplayPreset<RewardDefinitionDisplayPreset, ABaseRewardDefinitionDisplay, IRewardDefinition> {
    REFLECTED(RewardDefinitionDisplayPreset);
};

/// The presets that a controller may use. The first that can show a definition wins.
class AvailableRewardDefinitionDisplays final : public Asset {
    REFLECTED(AvailableRewardDefinitionDisplays);

public:
    RewardDefinitionDisplayPreset* GetDisplayPresetForDefinition(const IRewardDefinition& definition) const {
        return RewardDefinitionDisplayPreset::FindFor(Displays, definition);
    }
    ABaseRewardDefinitionDisplay* GetDisplayForDefinition(const IRewardDefinition& definition) const;

    RewardDefinitionDisplayPreset::List Displays;
};

/// Shows a definition's chance.
class RandomRewardDefinitionDisplay : public ABaseRewardDefinitionDisplay {
    REFLECTED(RandomRewardDefinitionDisplay);

public:
    /// "12.5 %"
    static std::string GetPercentageFormat(float percent);

    bool CanDisplay(const IRewardDefinition& definition) const override;
    float NormalizedProbability() const { return _normalizedProbability; }
    void SetNormalizedProbability(float probability);
    /// There is no chance to show: the definition is always given, or its table has no weight.
    bool IsRandomTurnedOff() const { return _isRandomTurnedOff; }

protected:
    void DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) override;

private:
    Weak<Text> _ProbabilityText;
    Weak<AToggleableBehaviour> _ProbabilityToggle;

    float _normalizedProbability = 1;
    bool _isRandomTurnedOff = false;
};

/// Also shows how many times it is given.
class RandomAmountRewardDefinitionDisplay : public RandomRewardDefinitionDisplay {
    REFLECTED(RandomAmountRewardDefinitionDisplay);

public:
    bool CanDisplay(const IRewardDefinition& definition) const override;

protected:
    void DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) override;

private:
    FloatMinMaxDisplay _Display;
};

/// A display that lays out other definition displays.
class IRewardDefinitionDisplayContainer : public virtual Object {
public:
    /// If not, its template stands in for it, and the entries go straight into the parent.
    virtual bool ShouldCreateInstance() const = 0;
    virtual void DisplayDefinition(IRewardDefinition& definition, SceneObject& parent,
                                   const RewardDefinitionDisplayPreset::List& presets, float totalWeight) = 0;
};

/// Lays out a multi definition: first the entries that roll for themselves, then those of which one is drawn.
class MultiRewardDefinitionDisplay : public RandomAmountRewardDefinitionDisplay,
                                     public IRewardDefinitionDisplayContainer {
    REFLECTED(MultiRewardDefinitionDisplay);

public:
    /// Gives a definition a display under `parent`; false when no preset takes it.
    static bool ShowDefinition(IRewardDefinition& definition, SceneObject& parent,
                               const RewardDefinitionDisplayPreset::List& presets, float totalWeight);

    bool CanDisplay(const IRewardDefinition& definition) const override;
    bool ShouldCreateInstance() const override { return _CustomMainTransform || _CustomWeightedTransform; }
    void DisplayDefinition(IRewardDefinition& definition, SceneObject& parent,
                           const RewardDefinitionDisplayPreset::List& presets, float totalWeight) override;
    void ReleaseToPool() override;

private:
    Weak<SceneObject> _CustomMainTransform;
    Weak<SceneObject> _CustomWeightedTransform;
    Weak<AToggleableBehaviour> _WeightedContainerToggle;
    bool _UseNestedWeights = false;  ///< Shows each chance within the whole outer table.
    Ref<SceneObject> _WeightedDivider;

    std::vector<Weak<SceneObject>> _dividers;
};

}  // namespace Korrin

#pragma once

#include "Korrin/Rewards/RewardDefinition.h"
#include "Korrin/Rewards/Views/MinMaxDisplay.h"
#include "Korrin/Rewards/Views/RewardDisplayPreset.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {

class RewardDefinitionDisplayPreset;

/// Shows what one reward definition can give.
class ABaseRewardDefinitionDisplay : public ParentViewBehaviour, public IRewardDisplay {
    REFLECTED(ABaseRewardDefinitionDisplay);

public:
    virtual bool CanDisplay(const IRewardDefinition& definition) const = 0;
    /// `totalWeight` is that of the table in which the definition is a weighted entry.
    void SetRewardDefinition(IRewardDefinition& definition, float totalWeight);
    /// Unlike a reward's display, it keeps its placement.
    void ReleaseToPool() override;
    /// The preset that made it, to which it is released.
    const Weak<RewardDefinitionDisplayPreset>& DisplayPreset() const { return _displayPreset; }
    void SetDisplayPreset(RewardDefinitionDisplayPreset* preset);
    void DispatchDisplayChanged() { OnDisplayChanged.Dispatch(); }

protected:
    virtual void DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) = 0;
    /// Lets go of the listeners and of the preset once the view has gone.
    void OnDestroy() override;

private:
    Weak<RewardDefinitionDisplayPreset> _displayPreset;
};

/// A template that shows reward definitions.
class RewardDefinitionDisplayPreset
    : public ATypedRewardDisplayPreset<RewardDefinitionDisplayPreset, ABaseRewardDefinitionDisplay, IRewardDefinition> {
    REFLECTED(RewardDefinitionDisplayPreset);

public:
    /// Asks the template's own display, so nothing is made.
    virtual bool CanDisplayRewardDefinition(const IRewardDefinition& definition) const {
        return TemplateCanDisplay(definition);
    }
    /// From the pool when the preset is pooled; null when the template has no display.
    virtual ABaseRewardDefinitionDisplay* GetRewardDefinitionDisplay(SceneObject* parent, bool worldPositionStays) {
        ABaseRewardDefinitionDisplay* display = PooledDisplay(parent, worldPositionStays);
        return display ? display : GetNewRewardDefinitionDisplay(parent, worldPositionStays);
    }
    virtual ABaseRewardDefinitionDisplay* GetNewRewardDefinitionDisplay(SceneObject* parent, bool worldPositionStays) {
        return NewDisplay(parent, worldPositionStays);
    }
    virtual ABaseRewardDefinitionDisplay* GetRewardDefinitionDisplayInTemplate() const { return DisplayInTemplate(); }
    SceneObject* InstantiateForPool() override {
        ABaseRewardDefinitionDisplay* display = GetNewRewardDefinitionDisplay(nullptr, false);
        return display ? &display->Owner() : nullptr;
    }
};

/// The first preset of the list that can display the definition, or null.
RewardDefinitionDisplayPreset* GetDisplayPresetForDefinition(const RewardDefinitionDisplayPreset::List& presets,
                                                             const IRewardDefinition& definition);
/// A display of that preset under `parent`, or null.
ABaseRewardDefinitionDisplay* GetDisplayForDefinition(const RewardDefinitionDisplayPreset::List& presets,
                                                      const IRewardDefinition& definition,
                                                      SceneObject* parent = nullptr, bool worldPositionStays = false);

/// The presets that a controller may use. The first that can show a definition wins.
class AvailableRewardDefinitionDisplays final : public Asset {
    REFLECTED(AvailableRewardDefinitionDisplays);

public:
    /// The parent and the flag are not looked at.
    RewardDefinitionDisplayPreset* GetDisplayPresetForDefinition(const IRewardDefinition& definition,
                                                                 SceneObject* /*parent*/ = nullptr,
                                                                 bool /*worldPositionStays*/ = false) const {
        return Korrin::GetDisplayPresetForDefinition(Displays, definition);
    }
    /// Always made with no parent, whatever is given.
    ABaseRewardDefinitionDisplay* GetDisplayForDefinition(const IRewardDefinition& definition,
                                                          SceneObject* /*parent*/ = nullptr,
                                                          bool /*worldPositionStays*/ = false) const {
        return Korrin::GetDisplayForDefinition(Displays, definition);
    }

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

    Weak<Text> ProbabilityText;
    Weak<AToggleableBehaviour> ProbabilityToggle;

protected:
    void DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) override;

private:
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

public:
    FloatMinMaxDisplay Display;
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
    static bool DisplayRewardDefinition(IRewardDefinition& definition, SceneObject& parent,
                                        const RewardDefinitionDisplayPreset::List& presets, float totalWeight);
    /// Releases the definition displays that are children of `parent`, last first; the other children stay.
    static void ReleaseToPool(const Weak<SceneObject>& parent);

    bool CanDisplay(const IRewardDefinition& definition) const override;
    bool ShouldCreateInstance() const override { return CustomMainTransform || CustomWeightedTransform; }
    void DisplayDefinition(IRewardDefinition& definition, SceneObject& parent,
                           const RewardDefinitionDisplayPreset::List& presets, float totalWeight) override;
    void ReleaseToPool() override;

    Weak<SceneObject> CustomMainTransform;
    Weak<SceneObject> CustomWeightedTransform;
    Weak<AToggleableBehaviour> WeightedContainerToggle;
    bool UseNestedWeights = false;  ///< Shows each chance within the whole outer table.
    Ref<SceneObject> WeightedDivider;

protected:
    /// Its own chance and amount range, then the typed hook.
    void DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) override;
    /// What a kind of container shows of the whole besides that; this one shows nothing more.
    virtual void DisplayRewardDefinition(MultiRewardDefinition&, float /*totalWeight*/) {}
    /// Where the entries that roll for themselves go; null for the parent.
    virtual SceneObject* GetParentTransformForReward(const IRewardDefinition&) const {
        return CustomMainTransform.Get();
    }
    /// Where the entries of which one is drawn go; null for the parent.
    virtual SceneObject* GetWeightedTransformForReward(const IRewardDefinition&) const {
        return CustomWeightedTransform.Get();
    }
    virtual void DisplayWeightedRewards(const std::vector<IRandomRewardDefinition*>& entries,
                                        const RewardDefinitionDisplayPreset::List& presets, SceneObject& parent,
                                        float totalWeight);
    /// One entry, by the same lookup.
    virtual void DisplaySubDefinition(IRewardDefinition& definition, SceneObject& parent,
                                      const RewardDefinitionDisplayPreset::List& presets, float totalWeight) {
        DisplayRewardDefinition(definition, parent, presets, totalWeight);
    }

private:
    void AddDivider(SceneObject& parent);

    std::vector<Weak<SceneObject>> _dividers;
};

}  // namespace Korrin

#pragma once

#include "Entities/Prelude.h"
#include "Entities/Rewards/Tiered/TieredRewardPresets.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}

namespace Entities {

/// How many times an incrementing bundle has been claimed.
class IncrementingBundleSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(IncrementingBundleSO);

public:
    int Index() const { return _index; }
    /// Never below 0.
    void SetIndex(int index);

private:
    int _index = 0;
};

class IncrementingBundleDataVariable final : public APersistentVariableDirty<IncrementingBundleSO> {
    REFLECTED(IncrementingBundleDataVariable);
};

/// Makes a generation look past the saved position.
class IncrementingBundleGenerationContext final : public IRewardGeneratorContext {
public:
    IncrementingBundleGenerationContext(GeneratorContext inner, int counter)
        : InnerContext(std::move(inner)), IncrementCounter(counter) {}

    GeneratorContext InnerContext;
    int IncrementCounter;
};

/// What follows the last record: the first, or the last again.
enum class RewardGenMode { Modulo, Max };

/// One step of an incrementing bundle: the record at its index pays on the claim that reaches it.
struct IncrementingBundleRecord : ARangeIndexBundleRecord {
    REFLECTED_STRUCT(IncrementingBundleRecord);

    IncrementingBundleRecord() = default;
    explicit IncrementingBundleRecord(Ref<ARewardPreset> preset) : ARangeIndexBundleRecord(std::move(preset)) {}
    IncrementingBundleRecord(int index, Ref<ARewardPreset> preset)
        : ARangeIndexBundleRecord(index, std::move(preset)) {}

    int IncrementingIndex() const { return Index(); }
    void SetIncrementingIndex(int index) { SetIndex(index); }
};

/// Walks through its records, one for each claim. Generating moves nothing: claiming the reward's hidden part does.
class IncrementingBundleDefinition final : public ARangeIndexBundleDefinition<IncrementingBundleRecord> {
    REFLECTED(IncrementingBundleDefinition);

public:
    int MinIndex() const override { return 0; }
    int MaxIndex() const override { return std::max(_MaxIndex, 0); }
    const Ref<IncrementingBundleDataVariable>& DataVariable() const { return _DataVariable; }
    IncrementingBundleSO& Data() const { return _DataVariable->Data(); }
    /// The current one included.
    int RecordsLeftInCycle() const;

    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;
    void Increment();

private:
    int64_t CycleLength() const { return MaxIndex() + int64_t{1}; }

    RewardGenMode _RewardGenMode = RewardGenMode::Modulo;
    int _MaxIndex = 0;
    Ref<IncrementingBundleDataVariable> _DataVariable;
};

/// The hidden part that advances its bundle.
class IncrementingBundleRewardInstance final : public ARewardInstance, public IHiddenRewardInstance {
    REFLECTED(IncrementingBundleRewardInstance);

public:
    explicit IncrementingBundleRewardInstance(Ref<IncrementingBundleDefinition> bundle = nullptr)
        : _bundleDefinition(std::move(bundle)) {}

    bool HasBundle() const { return static_cast<bool>(_bundleDefinition); }
    bool TryIncrement();
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;

private:
    Ref<IncrementingBundleDefinition> _bundleDefinition;
};

class IncrementingBundleRewardClaimer final : public ARewardClaimer<IncrementingBundleRewardInstance> {
    REFLECTED(IncrementingBundleRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

private:
    bool CanClaim(const IncrementingBundleRewardInstance& reward) const override { return reward.HasBundle(); }
    bool Claim(IncrementingBundleRewardInstance& reward, ClaimResultContext&) override { return reward.TryIncrement(); }
};

/// So many consecutive records.
class IncrementingBundleRewardPreset final : public AAmountRewardPreset<IncrementingBundleDefinition> {
    REFLECTED(IncrementingBundleRewardPreset);

    GeneratorContext ContextOfPass(int pass, const GeneratorContext& context) const override {
        return New<IncrementingBundleGenerationContext>(context, pass);
    }
};

/// Shows how many records are left before the cycle starts again.
class IncrementingBundleProgressDisplay final : public AViewBehaviour {
    REFLECTED(IncrementingBundleProgressDisplay);

public:
    /// Writes what is left of the cycle.
    void OnBundleDataChanged(IVariable<>& variable);

private:
    void OnShow() override;
    void OnHide() override;

    Ref<IncrementingBundleDefinition> _BundleDefinition;
    bool _UseLocalizedString = false;
    Weak<Text> _TextDisplay;  ///< Shows the number as it is.
    /// Takes the number into its localized string, as the variable of this name:
    Weak<Text> _LocalizeStringEvent;
    std::string _ParamName;
};

}  // namespace Entities

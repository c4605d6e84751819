#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Rewards/Claiming/ClaimResultContext.h"
#include "Korrin/Rewards/RewardInstance.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {
class RollTableDefinition;
class WindowDefinition;
class WindowDetail;
}  // namespace Korrin

namespace Entities {

class ALuckyWheelTypeDefinition;

/// The value is the number of segments that win.
enum class LuckyWheelCountType { Single = 1, Triple = 3, Quintuple = 5 };

enum class LuckyWheelType { Abilities, Coins };

/// A draw that has been made, for the wheel's window to present.
class LuckyWheelContext {
public:
    LuckyWheelContext() = default;
    /// Keeps a copy of the currency amount.
    LuckyWheelContext(Ref<ALuckyWheelTypeDefinition> definition, LuckyWheelCountType countType, RewardList rewards,
                      const CurrencyAmount& currencyReward = {})
        : _Definition(std::move(definition)),
          _LuckyWheelCountType(countType),
          _Rewards(std::move(rewards)),
          _CurrencyReward(currencyReward) {}

    const Ref<ALuckyWheelTypeDefinition>& Definition() const { return _Definition; }
    LuckyWheelCountType GetLuckyWheelCountType() const { return _LuckyWheelCountType; }
    /// The won ones first.
    const RewardList& Rewards() const { return _Rewards; }
    /// Optional: a total that is counted up during the spin.
    const CurrencyAmount& CurrencyReward() const { return _CurrencyReward; }
    void SetCurrencyReward(const CurrencyAmount& amount) { _CurrencyReward = amount; }
    /// The first rewards, as many as the count type says.
    RewardList WonRewards() const;

    /// Optional: what the caller already claimed, shown in the wallet as the spin ends.
    Ref<ClaimResultContext> Claim;
    /// The tap that opened the wheel asked for the spin, which starts as soon as the wheel has lit.
    bool SpinAtOnce = false;

private:
    Ref<ALuckyWheelTypeDefinition> _Definition;
    LuckyWheelCountType _LuckyWheelCountType = LuckyWheelCountType::Single;
    RewardList _Rewards;
    CurrencyAmount _CurrencyReward;
};

/// A kind of wheel.
class ALuckyWheelTypeDefinition : public SavedDefinition {
    REFLECTED(ALuckyWheelTypeDefinition);

public:
    virtual LuckyWheelType GetType() const = 0;
    /// One for each slot, or none.
    virtual RewardList GenerateRewards(LuckyWheelCountType countType) const = 0;
    virtual void HandleRewardClaim(IRewardInstance& reward) const = 0;
    Ref<WindowDetail> OpenWindow(LuckyWheelContext context) const;

protected:
    int _SlotCount = 16;

private:
    Ref<WindowDefinition> _WindowDefinition;
};

/// A wheel that is filled from a roll table.
class LuckyWheelCoinsTypeDefinition final : public ALuckyWheelTypeDefinition {
    REFLECTED(LuckyWheelCoinsTypeDefinition);

public:
    LuckyWheelType GetType() const override { return LuckyWheelType::Coins; }
    RewardList GenerateRewards(LuckyWheelCountType countType) const override;
    void HandleRewardClaim(IRewardInstance& reward) const override;
    const Ref<RollTableDefinition>& PossibleRewards() const { return _PossibleRewards; }
    // For views that size a reward's look by its share; none does yet.
    float MediumVisualThreshold() const { return _MediumVisualThreshold; }
    float LargeVisualThreshold() const { return _LargeVisualThreshold; }

private:
    Ref<RollTableDefinition> _PossibleRewards;
    float _MediumVisualThreshold = 0.3f;
    float _LargeVisualThreshold = 0.6f;
};

}  // namespace Entities

#pragma once

#include "Entities/BattlePass/BattlePassTemplate.h"
#include "Entities/Level/GameplayEvents.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class CurrencyPocket;
struct CurrencyChange;
}  // namespace Korrin

namespace Entities {

struct ChallengeRunStartedEvent;

/// Points for every paid challenge attempt that starts.
class ChallengeRunStartedPointsListener final : public ABattlePassPointsListener {
    REFLECTED(ChallengeRunStartedPointsListener);

public:
    void Initialize() override;
    void Terminate() override;
    Ref<ABattlePassPointsListener> GetCopy() const override;
    void OnRunStarted(const ChallengeRunStartedEvent& started);

private:
    int _PointsPerRun = 1;
};

/// Points for each challenge floor won on the way through an attempt: only for floors below the highest ever reached,
/// or with `OnlyForMaxReached` only for the floor at it.
class ChallengeRunCompletedPointsListener final : public ABattlePassPointsListener {
    REFLECTED(ChallengeRunCompletedPointsListener);

public:
    void Initialize() override;
    void Terminate() override;
    Ref<ABattlePassPointsListener> GetCopy() const override;
    void OnChallengeFloorCompleted(const GameplayEvents::ChallengeFloorCompletedEvent& evt);

private:
    int _PointsPerRun = 1;
    bool _OnlyForMaxReached = false;
};

/// Points for what is spent of one currency, at a rate, rounded to nearest with halves to even.
class CurrencySpentPointsListener final : public ABattlePassPointsListener {
    REFLECTED(CurrencySpentPointsListener);

public:
    void Initialize() override;
    void Terminate() override;
    Ref<ABattlePassPointsListener> GetCopy() const override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnCurrencySpent(CurrencyPocket& pocket, CurrencyChange change);

private:
    Ref<ABaseCurrencyDefinition> _CurrencyDefinition;
    float _CurrencyMultiplier = 1;
};

}  // namespace Entities

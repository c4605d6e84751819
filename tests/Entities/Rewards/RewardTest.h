/*
 * Gives reward tests static shortcuts that look up the claimer and the balances through the game's
 * services and build money rewards to hand over. The game has to be booted first, since Claimer,
 * Pocket and Balance dereference what they look up.
 */
#pragma once

#include "Entities/GameTest.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Entities {

/// The game, with short ways to its claimer and balances.
class RewardTest : public GameTest {
public:
    static GlobalRewardClaimer& Claimer() { return *AGame::Service<GlobalRewardClaimer>(); }
    static auto Currency(const std::string& name) {
        return Assets::Load<ABaseCurrencyDefinition>("Currencies/" + name);
    }
    static auto Pocket(const std::string& name) {
        return AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Currency(name));
    }
    static int Balance(const std::string& name) { return Pocket(name)->Value(); }
    static Ref<IRewardInstance> Money(const std::string& name, int amount) {
        return New<CurrencyIntRewardInstance>(CurrencyAmount(Currency(name), amount));
    }
    static Ref<IRewardInstance> All(RewardList rewards) { return New<MultiRewardInstance>(std::move(rewards)); }

    // Waiting first, with 10 as the limit, lets a button that appears some frames later still be
    // tapped.
    void Press(std::string_view button) {
        Play().WaitFor(button, 10);
        Play().Tap(button);
    }
};

}  // namespace Entities

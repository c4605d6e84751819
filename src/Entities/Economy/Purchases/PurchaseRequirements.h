#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/CurrencySystem/CurrencyPocket.h"
#include "Korrin/Rewards/Generators/ARewardPreset.h"
#include "Korrin/TaskQueue/QueueableTasks.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"

namespace Korrin {
class OfferManager;
}

// Small pieces around the game's purchases.
namespace Entities {

class OfferDefinitionProvider;

/// Holds once the offer has been bought, whatever resets came after. A purchase of the offer announces the change.
class OfferPurchasedRequirement final : public ABoolRequirement {
    REFLECTED(OfferPurchasedRequirement);

public:
    OfferPurchasedRequirement() = default;
    explicit OfferPurchasedRequirement(Ref<OfferDefinitionProvider> offer) : _Offer(std::move(offer)) {}

    void RegisterListeners() override;
    void UnregisterListeners() override;
    /// A purchase of the offer, or of one of its sales, announces the change.
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    bool GetValue() const override;

private:
    void OnServiceReady(Weak<OfferManager> offers);

    Ref<OfferDefinitionProvider> _Offer;
};

/// Holds while the wallet pays the offer's current currency price in full; an offer for money always holds, one
/// without a current offer never does.
class OfferAffordableRequirement final : public ABoolRequirement {
    REFLECTED(OfferAffordableRequirement);

public:
    OfferAffordableRequirement() = default;
    explicit OfferAffordableRequirement(Ref<OfferDefinitionProvider> offer) : _Offer(std::move(offer)) {}

    void RegisterListeners() override;
    void UnregisterListeners() override;

protected:
    bool GetValue() const override;

private:
    void OnCurrencyChanged(CurrencyPocket&, CurrencyChange) { DispatchStateChanged(); }

    Ref<OfferDefinitionProvider> _Offer;
};

/// Shows an amount multiplied, and pays it as it is: a badge that promises more than the claim grants.
class FakeRewardMultiplierModifier final : public ARewardModifier {
    REFLECTED(FakeRewardMultiplierModifier);

public:
    void ModifyReward(const Ref<IRewardInstance>&, const GeneratorContext&) const override {}
    /// Toward zero.
    bool TryModifyDisplayValue(int& baseValue) const override;
    std::string ToString() const override { return "Fake Multiplier"; }

private:
    double _Multiplier = 1;
};

/// Asks the store to deliver again what the player has bought and not yet received.
class TryToApplyPurchasesTask final : public AQueueableTask {
    REFLECTED(TryToApplyPurchasesTask);

public:
    Task<> Execute(CancellationToken token) override;
};

}  // namespace Entities

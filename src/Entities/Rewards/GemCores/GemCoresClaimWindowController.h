#pragma once

#include "Engine/Tasks/Cancellation.h"
#include "Entities/Rewards/Claiming/ClaimWindowController.h"
#include "Entities/Rewards/GemCores/GemDropChanceWindowController.h"
#include "Korrin/Conditions/IRequirement.h"

namespace Korrin {
class IBaseOffer;
class OfferManager;
inline namespace View {
inline namespace Window {
inline namespace Util {
class OpenWindowButton;
}  // namespace Util
}  // namespace Window
}  // namespace View
class PurchaseContext;
}  // namespace Korrin

namespace Entities {

class InlineBehaviour;
class OfferController;
class OfferDefinitionProvider;

/// What the gem core's claim window offers once the core is open. The chest's claim metadata carries it.
class GemCoresClaimWindowData final : public Object {
    REFLECTED(GemCoresClaimWindowData);

public:
    const std::vector<Ref<OfferDefinitionProvider>>& Offers() const { return _Offers; }
    const Ref<IRequirement>& CoreCurrencyRequirement() const { return _CoreCurrencyRequirement; }
    const Ref<IRequirement>& CoreCurrency10xRequirement() const { return _CoreCurrency10xRequirement; }
    GemDropChanceTabType HintTabType() const { return _HintTabType; }

private:
    std::vector<Ref<OfferDefinitionProvider>> _Offers;
    Ref<IRequirement> _CoreCurrencyRequirement;
    Ref<IRequirement> _CoreCurrency10xRequirement;
    GemDropChanceTabType _HintTabType = GemDropChanceTabType::Common;
};

/// The claim window of a gem core: the core arrives and opens, and after its summary the window sells more cores. A
/// core bought meanwhile opens in place, through `Reinitialize`.
class GemCoresClaimWindowController final : public ClaimWindowController {
    REFLECTED(GemCoresClaimWindowController);

public:
    static constexpr const char* STATE_INITIAL = "Initial";
    static constexpr const char* STATE_REPURCHASE = "Repurchase";
    static constexpr const char* ANIM_STATE_CHEST_ARRIVAL = "ChestArrival";
    static constexpr const char* ANIM_STATE_OPENING_CHEST = "OpeningChest";
    static constexpr const char* TRIGGER_CHEST_ARRIVAL = "ChestArrival";

    /// Shows the new core's rewards and opens it, without a second arrival.
    void Reinitialize(const Ref<ClaimWindowContext>& context);
    bool IsOpeningChest() const { return _openingChest; }
    /// Whether the last offer bought while the window was open is one that it shows.
    bool BoughtAShownOffer() const { return _boughtAShownOffer; }

    void OnWindowClosed(bool onPreload) override;
    void OnWindowClosing() override;
    void PrepareToOpenWindow(ClaimWindowContext& context) override;
    /// Always the core's own flow, whatever the claim asked for.
    bool TryInitializeWindowBehavior() override;
    void OnContinueClicked() override;
    void StartWindowFlow() override;

private:
    void InitializeContext(ClaimWindowContext& context);
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    void SetChestTrigger(const char* trigger);
    Task<> StartChestArrival(bool openAfterwards, CancellationToken token);
    Task<> OpenChest(CancellationToken token);
    Task<> GoToRepurchase(CancellationToken token);

    std::vector<Weak<OfferController>> _OfferControllers;
    Ref<InlineBehaviour> _1xOfferSwitch;
    Ref<InlineBehaviour> _10xOfferSwitch;
    Weak<OpenWindowButton> _OpenDropChancesButton;

    Weak<OfferManager> _offerManager;  ///< Heard from the preparation to the closed step.
    CancellationSource _cts;
    bool _openingChest = false;  ///< From the open trigger until the summary, which a tap brings at once.
    bool _boughtAShownOffer = false;
};

}  // namespace Entities

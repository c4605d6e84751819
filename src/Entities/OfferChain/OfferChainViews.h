#pragma once

#include "Entities/Prelude.h"
#include "Korrin/TaskQueue/QueueableTasks.h"
#include "Korrin/UniversalOffers/Definitions/OfferProviderTemplates.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class ContentCheck;
}

namespace Korrin {
class AMultiStateBehaviour;
class SimpleTimerView;
}  // namespace Korrin

namespace Entities {

class OfferChainManager;
class OfferController;

/// How an offer of the chain stands: the next to buy, bought, or behind one that is not bought yet.
enum class OfferChainEntryState { ReadyToPurchase = 0, Purchased = 1, Locked = 2 };

/// One offer of the chain, with the state it is in.
class OfferChainEntryDisplay final : public Component {
    REFLECTED(OfferChainEntryDisplay);

public:
    void SetOffer(const Ref<ABaseOfferDefinitionProvider<>>& provider, OfferChainEntryState state);

private:
    /// A locked or bought offer must not be bought from here: those two states must take the tap from its button.
    void CheckStatesDisableButton(ContentCheck& check) const;

    Weak<OfferController> _OfferController;
    Weak<AMultiStateBehaviour> _MultiState;
};

/// Shows the current track of the chain as a row of entries, and marks it seen.
class OfferChainController final : public AViewBehaviour {
    REFLECTED(OfferChainController);

public:
    void Refresh();

private:
    void OnLinked(IParentViewBehaviour& parent) override;
    void OnShow() override;
    void OnHide() override;

    std::vector<Weak<OfferChainEntryDisplay>> _OfferChainEntries;
    Weak<SimpleTimerView> _ExpirationTimer;

    Weak<OfferChainManager> _manager;
};

/// Opens the chain's window once for each new track.
class OfferChainPopupTask final : public AWindowPopupTask {
    REFLECTED(OfferChainPopupTask);

public:
    Task<> Execute(CancellationToken token) override;

private:
    Ref<WindowDefinition> _OfferChainWindow;
};

}  // namespace Entities

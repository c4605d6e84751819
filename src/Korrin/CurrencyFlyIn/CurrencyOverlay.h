#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

class ABaseCurrencyDefinition;
class ACurrencyController;

/// Gives a gain somewhere visible to land. Where a currency's counter is covered it shows a twin over it, and where
/// there is none it shows one in a tray; both fade when they are no longer needed.
class CurrencyOverlay final : public Component {
    REFLECTED(CurrencyOverlay);

public:
    /// The controller to fly to. One of the overlay's own stays for at least that many unscaled seconds.
    ACurrencyController& Reveal(const Ref<ABaseCurrencyDefinition>& currency, float seconds);

private:
    struct StandIn {
        Weak<ACurrencyController> Counter;
        float SecondsLeft = 0;
    };

    void OnFrameUpdate() override;
    ACurrencyController& AddStandIn(const Ref<ABaseCurrencyDefinition>& currency, ACurrencyController* covered,
                                    float seconds);

    Ref<ACurrencyController> _CounterTemplate;
    Weak<SceneObject> _Tray;
    float _FadeTime = 0.2f;
    float _LingerTime = 0.7f;  ///< So that the player can read the new balance.

    std::vector<StandIn> _standIns;
};

}  // namespace Korrin

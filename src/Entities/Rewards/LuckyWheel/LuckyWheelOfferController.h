#pragma once

#include "Entities/Rewards/LuckyWheel/LuckyWheelDefinitions.h"
#include "Korrin/Timer/TimerHandler.h"
#include "Korrin/View/Windows/WindowController.h"

namespace Engine {
class Button;
}

namespace Korrin {
class AToggleableBehaviour;
class GlobalNotificationHolder;
class PurchaseWithCurrencyButton;
}  // namespace Korrin

namespace Entities {

class DropChanceTabDisplay;

/// Follows the wait for the next free spin, which comes each midnight.
class FreeSpinWatch final : public Component {
    REFLECTED(FreeSpinWatch);

public:
    bool IsReady() const { return _Timer->Enabled() && !_Timer->IsRunning(); }
    void Use();

private:
    void OnEnable() override;
    void OnDisable() override { _Timer->Disable(); }
    void Refresh(TimerState state);

    Ref<TimerHandler> _Timer = New<TimerHandler>();
    Weak<AToggleableBehaviour> _ReadyToggle;
    Ref<GlobalNotificationHolder> _Notification;
};

/// How often a spin wins so many segments.
struct LuckyWheelCountWeight {
    REFLECTED_STRUCT(LuckyWheelCountWeight);

    LuckyWheelCountType Count = LuckyWheelCountType::Single;
    float Weight = 1;
};

/// Sells spins, and gives the free one. A spin is drawn and paid out before the wheel opens, so leaving the game can
/// neither lose its prizes nor draw them again.
class LuckyWheelOfferController final : public WindowController<> {
    REFLECTED(LuckyWheelOfferController);

    void OnWake() override;
    void PrepareToOpenWindow() override;
    void OnFreeSpin();
    void OnPaidSpin();
    bool TrySpin();

    Ref<ALuckyWheelTypeDefinition> _Wheel;
    std::vector<LuckyWheelCountWeight> _Counts;
    Weak<FreeSpinWatch> _FreeSpin;
    Weak<Button> _FreeButton;
    Weak<PurchaseWithCurrencyButton> _PaidButton;
    Weak<DropChanceTabDisplay> _Prizes;  ///< What a spin can win, on the wedges of a picture of the wheel.
};

}  // namespace Entities

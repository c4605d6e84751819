#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Data/UTimeSpan.h"

namespace Korrin {
class IRequirement;
class PersistentFloatVariable;
}  // namespace Korrin

namespace Entities {

/// Keeps the countdown of the extra game speed that a video earns. It runs down only while a battle does.
class BonusSpeedupManager final : public AService<BonusSpeedupManager> {
    REFLECTED(BonusSpeedupManager);

public:
    /// What is added to the fastest speed.
    float BonusSpeedup() const { return _BonusSpeedup; }
    bool IsAvailable() const;
    bool IsBonusSpeedupActive() const { return RemainingSeconds() > 0 && IsAvailable(); }
    float RemainingSeconds() const;
    void SetRemainingSeconds(float seconds);
    void StartBonusSpeedup();

    Signal<> SignalBonusSpeedupStateChanged;

protected:
    void OnApplicationPause(bool paused) override { Store(); }
    void OnApplicationQuit() override { Store(); }

private:
    void Store();

    float _BonusSpeedup = 0.5f;
    UTimeSpan _BonusSpeedupDuration = TimeSpan::FromMinutes(10);
    Ref<PersistentFloatVariable> _RemainingSecondsVariable;
    Ref<IRequirement> _AvailibilityRequirement;

    float _unsavedSeconds = 0;  ///< Drained since the variable was last written.
};

}  // namespace Entities

#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Data/Variables/AVariable.h"

namespace Korrin {
class ObjectPools;
class PlayerPrefsBoolVariable;
class ScreenDefinition;
}  // namespace Korrin

namespace Entities {

/// Marks each tap on the screen with a sparkle, unless the player has switched that off.
class TapParticleController final : public Component {
    REFLECTED(TapParticleController);

public:
    bool TapParticleEnabled() const;
    void SetTapParticleEnabled(bool enabled);

private:
    static constexpr const char* _tapParticlePoolId = "tapParticle";

    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnPreferenceChanged(IVariable<>& variable);
    /// Runs the tap check while the preference is on, and only one of it.
    void ToggleTapCheck(bool enabled);
    Task<> TapCheckRoutine(CancellationToken token);
    bool CountsAsTap(int finger) const;
    Task<> ProcessTap(int finger, Vector2 start, CancellationToken token);

    Ref<SceneObject> _TapParticleTemplate;
    Weak<SceneObject> _Parent;
    Ref<PlayerPrefsBoolVariable> _TapParticleEnabledVariable;
    std::vector<Ref<ScreenDefinition>>
        _ScreensWithOnlyOverUI;  ///< There, as under a window, only the interface counts.

    Ref<ObjectPools> _pools;
    CancellationSource _tapCheck;
    bool _checking = false;
};

}  // namespace Entities

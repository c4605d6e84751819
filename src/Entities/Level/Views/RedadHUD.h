#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Korrin {
class AToggleableBehaviour;
class ParentAtomicDisplay;
}  // namespace Korrin

namespace Entities {

class CellController;
class IWeaponWithCooldown;
class RedadController;
class RedadInstance;

/// Shows the tower on one cell of the wall: its look, its reloading and its upgrades. Every part is optional.
class RedadHUD final : public Component {
    REFLECTED(RedadHUD);

public:
    void LinkCell(CellController& cell);
    void UnlinkCell();
    /// May be null.
    void LinkRedad(RedadController* redad);
    void UnlinkRedad();

private:
    void OnWake() override;
    void OnFrameUpdate() override;
    void OnDisable() override { _isLinkDue = true; }
    void LinkSlot();
    /// Once a frame, until the tower is gone.
    Task<> ReloadBarRoutine(Weak<RedadController> redad, CancellationToken token);
    void OnOccupantChanged();
    void ShowLevel();

    int _RedadSlotIndex = 0;  ///< Among the cells that the run may use.
    Weak<AToggleableBehaviour> _ToggleActive;
    Weak<AToggleableBehaviour> _ToggleShowLevel;
    Weak<Image> _CooldownMeterFill;
    Weak<Text> _RedadLevelDisplay;
    VisualSwitcherBundle _RedadVisuals;
    Weak<ParentAtomicDisplay> _InstanceDisplay;  ///< Is handed the tower's RedadInstance.

    Weak<CellController> _cell;
    Ref<RedadInstance> _instance;
    CancellationSource _reloadBar;
    bool _isLinkDue = true;  ///< A window may be kept, and be opened again in another run.
};

}  // namespace Entities

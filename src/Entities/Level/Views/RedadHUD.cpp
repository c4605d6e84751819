/*
 * Ties one HUD slot to a cell of the grid and, through it, to the tower that stands there. The
 * first frame update after the HUD is created or enabled again turns the slot index into a cell,
 * the cell's signal then reports its occupant, and the occupant's instance feeds the look, the
 * level text and the reload bar. Linking at either level first undoes the link before it, so a
 * change of cell or tower leaves no second listener behind.
 */
#include "Entities/Level/Views/RedadHUD.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/Attachments/AWeaponController.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CustomUI/AtomicDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(RedadHUD, Component) {
    FIELD(_RedadSlotIndex);
    FIELD(_ToggleActive);
    FIELD(_ToggleShowLevel);
    FIELD(_CooldownMeterFill);
    FIELD(_RedadLevelDisplay);
    FIELD(_RedadVisuals);
    FIELD(_InstanceDisplay);
}

void RedadHUD::OnWake() {
    // UnlinkRedad returns early while nothing is linked, so it would not switch off a slot that
    // never had a tower.
    if (_ToggleActive) _ToggleActive->SetState(false, true);
}

void RedadHUD::OnFrameUpdate() {
    // The flag is cleared before linking, so a slot that cannot be linked is tried once, not every
    // frame, until the HUD is disabled again.
    if (std::exchange(_isLinkDue, false)) LinkSlot();
}

Task<> RedadHUD::ReloadBarRoutine(Weak<RedadController> redad, CancellationToken token) {
    while (redad) {
        // Looked up anew each frame, so no raw pointer to the attachment is held across the wait.
        auto* weapon = Cast<IWeaponWithCooldown>(redad->Attachment());
        const float cooldown = weapon ? weapon->GetCooldown() : 0;
        // A current cooldown of 1 out of 4 fills 0.75. Without a cooldown the bar is full, which
        // also avoids dividing by zero.
        if (_CooldownMeterFill)
            _CooldownMeterFill->SetFillAmount(cooldown > 0 ? 1 - weapon->GetCurrentCooldown() / cooldown : 1);
        co_await NextFrame(token);
    }
}

void RedadHUD::LinkSlot() {
    const Weak<LevelSceneHandler> scene = LevelSceneHandler::Current();
    if (!scene) return UnlinkCell();
    const auto cells = scene->GetGridController()->CellControllers();
    if (_RedadSlotIndex >= 0 && _RedadSlotIndex < std::ssize(cells)) return LinkCell(*cells[_RedadSlotIndex]);
    UnlinkCell();
    // A run that allows fewer towers than the grid has cells, such as a challenge, leaves the slots beyond its limit
    // empty; only a slot beyond every cell is a mistake.
    const Ref<RunInstance>& run = AGame::Service<LevelManager>()->CurrentRunInstance();
    if (run && run->LevelContext() && _RedadSlotIndex >= run->LevelContext()->RedadCountLimit()) return;
    Debug::LogError("Redad slot index out of range", this);
}

void RedadHUD::LinkCell(CellController& cell) {
    UnlinkCell();
    _cell = &cell;
    cell.SignalOccupiedRedadChanged.AddListener(this, &RedadHUD::OnOccupantChanged);
    // The signal reports only later changes, so a tower that already stands here has to be fetched
    // by hand.
    OnOccupantChanged();
}

void RedadHUD::UnlinkCell() {
    UnlinkRedad();
    if (_cell) _cell->SignalOccupiedRedadChanged.RemoveListener(this, &RedadHUD::OnOccupantChanged);
    _cell = nullptr;
}

void RedadHUD::OnOccupantChanged() {
    LinkRedad(_cell->OccupiedRedad());
}

void RedadHUD::LinkRedad(RedadController* redad) {
    // Comes before the null check, so an emptied cell clears the slot as well.
    UnlinkRedad();
    if (!redad) return;
    _instance = &redad->GetRedadInstance();
    if (_ToggleActive) _ToggleActive->SetState(true);
    if (_CooldownMeterFill) ReloadBarRoutine(redad, _reloadBar.Restart(DestroyToken()));
    _RedadVisuals.ApplyPresets(_instance->GetVisuals());
    if (_InstanceDisplay) _InstanceDisplay->DisplayObject(_instance.Get());
    _instance->SignalNumActiveSkillUpgradesChanged.AddListener(this, &RedadHUD::ShowLevel);
    ShowLevel();
}

void RedadHUD::UnlinkRedad() {
    // _instance doubles as the mark that a tower is linked, which makes a repeated call harmless.
    if (!_instance) return;
    _reloadBar.Cancel();
    _instance->SignalNumActiveSkillUpgradesChanged.RemoveListener(this, &RedadHUD::ShowLevel);
    _instance = nullptr;
    if (_ToggleActive) _ToggleActive->SetState(false);
}

void RedadHUD::ShowLevel() {
    const int upgrades = _instance->NumActiveSkillUpgrades();
    if (_ToggleShowLevel) _ToggleShowLevel->SetState(upgrades > 0);
    if (_RedadLevelDisplay) _RedadLevelDisplay->SetText(std::to_string(upgrades));
}

}  // namespace Entities

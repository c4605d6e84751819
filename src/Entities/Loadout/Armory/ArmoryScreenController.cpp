/*
 * Builds a screen of towers when it is prepared and tears it down when it closes. The screen picks
 * and sorts the towers and puts a section for each into the owned or the locked container. A
 * section fills itself from its tower and gives each button in use an instance of one tier.
 * Sections read the tower's state as they are built, and nothing here listens for later changes.
 */
#include "Entities/Loadout/Armory/ArmoryScreenController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/Views/RedadDisplays.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Entities {

REFLECT(ArmoryRedadButton, AViewBehaviour) {
    FIELD(_RedadDisplay).Required();
    FIELD(_Button).Required();
    FIELD(_LockedStatePreset).Required();
}

REFLECT(ArmoryRedadSection, AViewBehaviour) {
    FIELD(_Visual);
    FIELD(_RedadButtons);
    FIELD(_LevelUnlockText).Required();
    FIELD(_LockedStatePreset).Required();
    FIELD(_NotificationToggleState).Required();
}

REFLECT(ArmoryScreenController, ScreenController) {
    FIELD(_OwnedContainer).Required();
    FIELD(_LockedContainer).Required();
    FIELD(_ArmoryRedadSectionTemplate).Required();
}

void ArmoryRedadButton::SetRedad(RedadInstance& redadInstance) {
    _RedadDisplay->SetRedad(redadInstance);
    // With a highest seen stage of 2, tiers 1 and 2 are unlocked and can be pressed, while tier 3
    // is locked.
    const bool seen = redadInstance.Definition()->MaxSeenStage() >= redadInstance.Tier();
    _LockedStatePreset->ApplyState(seen ? UNLOCKED_STATE : LOCKED_STATE);
    _Button->SetInteractable(seen);
}

void ArmoryRedadSection::DisplayRedad(ARedadDefinition<>& redad) {
    _redad = &redad;
    _Visual.ApplyPresets(redad.Visual());
    _LockedStatePreset->ApplyState(redad.IsUnlocked() ? UNLOCKED_STATE : LOCKED_STATE);
    _NotificationToggleState->SetState(redad.IsNew());
    // Tiers count from 1 and buttons from 0. With five buttons and a highest tier of 3, buttons 0
    // to 2 are filled and the other two are hidden without creating an instance.
    for (int tier = 1; tier <= std::ssize(_RedadButtons); ++tier) {
        ArmoryRedadButton& button = *_RedadButtons[tier - 1];
        button.Owner().SetActive(tier <= redad.MaxTier());
        if (tier <= redad.MaxTier()) button.SetRedad(*redad.CreateInstance(tier));
    }
    _LevelUnlockText->SetVariable("level", redad.UnlockProfileLevel.value_or(1));
}

void ArmoryScreenController::PrepareScreen(const ScreenParams& paramList) {
    ScreenController::PrepareScreen(paramList);
    InstantiateRedadSections();
}

void ArmoryScreenController::OnScreenClosing() {
    DestroyRedadSections();
    // Cleared on closing, not on opening, because the sections read IsNew while they are built.
    // This covers towers without an unlock level too, although they get no section.
    for (const Ref<ARedadDefinition<>>& redad : LoadoutManager::AllTowers()) redad->SetIsNew(false);
    ScreenController::OnScreenClosing();
}

void ArmoryScreenController::InstantiateRedadSections() {
    LoadoutManager::Towers towers = LoadoutManager::AllTowers();
    // Must come before the sort, which dereferences the level. Levels 5, none, 2, 5 become 2, 5,
    // 5, and the two towers at 5 keep their order.
    std::erase_if(towers, [](const auto& redad) { return !redad->UnlockProfileLevel; });
    std::ranges::stable_sort(towers, {}, [](const auto& redad) { return *redad->UnlockProfileLevel; });
    for (const Ref<ARedadDefinition<>>& redad : towers)
        InstantiateRedadSection(redad->IsUnlocked() ? *_OwnedContainer : *_LockedContainer, *redad);
}

void ArmoryScreenController::InstantiateRedadSection(SceneObject& parent, ARedadDefinition<>& redad) {
    Instantiate(*_ArmoryRedadSectionTemplate, &parent).DisplayRedad(redad);
}

void ArmoryScreenController::DestroyRedadSections() {
    // Removes whatever the containers hold, so they should have no children but the sections.
    TransformExtensions::DestroyChildren(*_OwnedContainer);
    TransformExtensions::DestroyChildren(*_LockedContainer);
}

}  // namespace Entities

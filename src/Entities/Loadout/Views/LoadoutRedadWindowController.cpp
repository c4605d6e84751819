/*
 * Runs the window for one tower. Opening it hands the tower to each card, and from then on every
 * handler reads the tower back through CurrentRedad(). Upgrade and equip taps go to the
 * LoadoutManager, after which UpdateDisplays() sets the toggles again from the tower itself, so
 * the window keeps no copy of its level or equipped state. A refused tap on the upgrade button
 * changes nothing and can only bring up a hint. The button listeners are added on wake and removed
 * on destroy, in matching pairs.
 */
#include "Entities/Loadout/Views/LoadoutRedadWindowController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/Loadout/Views/LoadoutRedadDisplay.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(LoadoutRedadWindowController, AWindowController) {
    FIELD(_RedadDisplays);
    FIELD(_UpgradeButton).Required();
    FIELD(_EquipButton).Required();
    FIELD(_CanUpgradeToggle);
    FIELD(_HasEnoughMaterialToUpgradeToggle);
    FIELD(_IsEquippedToggle);
    FIELD(_MaxLevelToggle);
    FIELD(_RedadCategoryState);
    FIELD(_UpgradeAnimation);
    FIELD(_CardsMissingText);
    FIELD(_CardsAndCoinsMissingText);
}

void LoadoutRedadWindowController::OnWake() {
    _UpgradeButton->ClickedSignal.AddListener(this, &LoadoutRedadWindowController::OnUpgradeClicked);
    _UpgradeButton->RefusedSignal.AddListener(this, &LoadoutRedadWindowController::OnUpgradeRefused);
    _EquipButton->ClickedSignal.AddListener(this, &LoadoutRedadWindowController::OnEquipClicked);
    WindowController::OnWake();
}

// The buttons are weak references and may be gone before the window is, so each is checked before
// its listeners are removed.
void LoadoutRedadWindowController::OnDestroy() {
    if (_UpgradeButton) {
        _UpgradeButton->ClickedSignal.RemoveListener(this, &LoadoutRedadWindowController::OnUpgradeClicked);
        _UpgradeButton->RefusedSignal.RemoveListener(this, &LoadoutRedadWindowController::OnUpgradeRefused);
    }
    if (_EquipButton) _EquipButton->ClickedSignal.RemoveListener(this, &LoadoutRedadWindowController::OnEquipClicked);
    WindowController::OnDestroy();
}

void LoadoutRedadWindowController::PrepareToOpenWindow(ARedadDefinition<>& redad) {
    for (const Weak<LoadoutRedadDisplay>& card : _RedadDisplays) {
        if (card) card->SetRedad(&redad);
    }
    // UpdateDisplays() reads the window's context and not the argument, so the context must
    // already be this tower by the time this method is called.
    UpdateDisplays();
}

// Pulls everything from the tower on each call, so it can be run after any change, or after none.
// Each toggle is optional: a layout that lacks one simply doesn't show that fact.
void LoadoutRedadWindowController::UpdateDisplays() {
    ARedadDefinition<>& redad = CurrentRedad();
    if (_CanUpgradeToggle) _CanUpgradeToggle->SetState(redad.HasEnoughCurrencyForNextUpgrade());
    if (_HasEnoughMaterialToUpgradeToggle)
        _HasEnoughMaterialToUpgradeToggle->SetState(redad.HasEnoughMaterialForNextUpgrade());
    if (_MaxLevelToggle) _MaxLevelToggle->SetState(redad.IsAtMaxLoadoutLevel());
    if (_IsEquippedToggle) _IsEquippedToggle->SetState(redad.IsEquipped());
    if (_RedadCategoryState) _RedadCategoryState->ApplyState(redad.Category()->UniqueID());
}

void LoadoutRedadWindowController::OnUpgradeClicked() {
    ARedadDefinition<>& redad = CurrentRedad();
    const auto loadout = AGame::TryGetService<LoadoutManager>();
    // The conditions are tested again at the moment of the tap, since the button may still show an
    // older state.
    if (loadout && !redad.IsAtMaxLoadoutLevel() && redad.HasEnoughCurrencyForNextUpgrade()) {
        loadout->UpgradeRedad(redad);
        // The cards already hold this tower, so a refresh is enough. It follows the upgrade so
        // that they read the tower as it is afterwards.
        for (const Weak<LoadoutRedadDisplay>& card : _RedadDisplays) {
            if (card) card->RefreshDisplay();
        }
        PlayUpgradeAnimation();
    }
    // Also runs when nothing was bought, which brings toggles that had fallen behind back in line
    // with the tower.
    UpdateDisplays();
}

void LoadoutRedadWindowController::OnUpgradeRefused() {
    ARedadDefinition<>& redad = CurrentRedad();
    // Only a lack of materials is explained: with enough of them, or with no text authored, the
    // tap gets no message.
    if (_CardsMissingText.IsEmpty() || redad.HasEnoughMaterialForNextUpgrade()) return;
    const auto [price, materials] = redad.GetNextUpgradePrice();
    const int missing = materials.Value() - redad.MaterialCount();
    const Weak<CurrencyPocket> coins =
        AGame::Service<ICurrencyManager>()->GetCurrencyPocket(price.CurrencyDefinition());
    // Without a pocket the player counts as having 0 coins. A price of 500 against 200 coins gives
    // 300; a surplus gives a negative number, which leads to the text about cards alone.
    const int coinsMissing = price.Value() - (coins ? coins->Value() : 0);
    const LocalizedString why = coinsMissing > 0 && !_CardsAndCoinsMissingText.IsEmpty()
                                    ? _CardsAndCoinsMissingText.With("cards", missing).With("coins", coinsMissing)
                                    : _CardsMissingText.With("cards", missing);
    // Just above the button, as every refused tap is answered: a toast along the top would cover the tower's name.
    const Weak<MessagesManager> messages = AGame::Service<MessagesManager>();
    messages->SpawnHintPopupMessage(why.ToString(), Color::WHITE, &_UpgradeButton->Owner(), messages->WarningIcon());
}

void LoadoutRedadWindowController::OnEquipClicked() {
    const auto loadout = AGame::TryGetService<LoadoutManager>();
    // A tap on a tower that is still locked equips nothing and only refreshes the toggles.
    if (loadout && CurrentRedad().IsUnlocked()) loadout->SetRedadEquipped(0, CurrentRedad());
    UpdateDisplays();
}

void LoadoutRedadWindowController::PlayUpgradeAnimation() {
    if (_UpgradeAnimation) _UpgradeAnimation->Play();
    for (const Weak<LoadoutRedadDisplay>& card : _RedadDisplays) {
        if (card) card->PlayLevelUpAnimation();
    }
}

}  // namespace Entities

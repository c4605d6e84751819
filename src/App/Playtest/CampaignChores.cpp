#include "App/Playtest/CampaignChores.h"

#include "App/Playtest/GameDriver.h"
#include "App/Playtest/GameState.h"
#include "App/Playtest/Reachable.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/Views/LoadoutController.h"
#include "Entities/Loadout/Views/LoadoutRedadDisplay.h"
#include "Entities/Loadout/Views/LoadoutRedadWindowController.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"

namespace App::CampaignChores {

using namespace Entities;

namespace {

bool TryTap(GameDriver& game, std::string_view button) {
    if (!FindButton(button)) return false;
    game.Tap(button);
    return true;
}

bool IsOnMenu() {
    return FindButton("Play").has_value();
}

bool CanUpgrade(ARedadDefinition& tower) {
    return !tower.IsAtMaxLoadoutLevel() && tower.HasEnoughCurrencyForNextUpgrade();
}

Ref<ARedadDefinition> EquippedHero() {
    const auto& heroes = RedadCategoryDefinitionTranslator::Instance()->HeroRedad();
    return AGame::Service<LoadoutManager>()->GetRedadInCategory(*heroes, 0);
}

bool IsBetterHero(const ARedadDefinition& tower) {
    const Ref<ARedadDefinition> hero = EquippedHero();
    return tower.Category() == hero->Category() && tower.CurrentLoadoutLevel() > hero->CurrentLoadoutLevel();
}

Ref<ARedadDefinition> NextTowerToTend() {
    if (CanUpgrade(*EquippedHero())) return EquippedHero();
    for (const Ref<ARedadDefinition>& tower : LoadoutManager::UnlockedTowers()) {
        if (CanUpgrade(*tower) || IsBetterHero(*tower)) return tower;
    }
    return nullptr;
}

std::optional<Vector2> FindCard(const ARedadDefinition& tower) {
    for (const ReachableButton& button : ReachableButtons()) {
        if (!button.Name.starts_with("Card")) continue;
        for (LoadoutRedadDisplay* card : Scene::FindComponents<LoadoutRedadDisplay>()) {
            if (card->RedadDefinition() != &tower) continue;
            if (RectTransform::Of(card->Owner()).ContainsScreenPoint(button.Point)) return button.Point;
        }
    }
    return std::nullopt;
}

void OpenOrScrollTo(GameDriver& game, const ARedadDefinition& tower) {
    if (const std::optional<Vector2> card = FindCard(tower)) return game.Tap(Screen::Driver::ToWindow(*card));
    const LoadoutController& roster = *AGame::Service<LoadoutController>();
    const bool below = roster.GetElementIndex(tower) > roster.Owner().GetComponent<ListView>()->FirstVisibleIndex();
    const Vector2 from = Screen::Driver::ToWindow(Vector2(Screen::Size()) / 2.0f);
    game.Drag(from, from + Vector2(0, below ? -150 : 150), 0.6);
}

}  // namespace

bool CollectStarChests(GameDriver& game) {
    if (!GameState::Shows("MainMenu") || !FindButton("Normal")) return false;
    WorldManager& world = *AGame::Service<WorldManager>();
    const Ref<StageInstance> stage = world.GetCurrentStage();
    for (const StageDiffMode mode : STAGE_DIFF_MODES) {
        const Ref<StageModeWrapper> chests = stage->GetModeInstance(mode);
        for (int star = 0; star < std::ssize(chests->Stars()); ++star) {
            if (!chests->IsStarRewardClaimable(star)) continue;
            return TryTap(game, mode == world.CurrentStageDiffMode ? fmt::format("Chest{}", star + 1) : EnumName(mode));
        }
    }
    if (TryTap(game, "Earlier/Waiting") || TryTap(game, "Next")) return true;
    return world.CurrentStageDiffMode != StageDiffMode::Normal && TryTap(game, "Normal");
}

bool TendTowers(GameDriver& game) {
    if (GameState::Shows("Tower")) {
        ARedadDefinition& tower = Scene::FindComponents<LoadoutRedadWindowController>().front()->CurrentRedad();
        return TryTap(game, "Upgrade") || (IsBetterHero(tower) && TryTap(game, "Equip")) || TryTap(game, "Close");
    }
    const bool onRoster = FindButton("OpenArmory").has_value();
    const Ref<ARedadDefinition> tower = onRoster || IsOnMenu() ? NextTowerToTend() : nullptr;
    if (!tower) return false;
    if (!onRoster) return TryTap(game, "Towers");
    OpenOrScrollTo(game, *tower);
    return true;
}

}  // namespace App::CampaignChores

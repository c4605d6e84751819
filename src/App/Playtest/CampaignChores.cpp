#include "App/Playtest/CampaignChores.h"

#include "App/Playtest/GameDriver.h"
#include "App/Playtest/GameState.h"
#include "App/Playtest/Reachable.h"
#include "Engine/Assets/Assets.h"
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
#include "Entities/Shop/DailyShop.h"
#include "Entities/View/ViewExtensions.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Notifications/NotificationHolders.h"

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

constexpr int MOST_TAPS = 3;    ///< On one free offer, between two runs.
constexpr int MOST_WAITS = 20;  ///< For the shop window to show the supplies.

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

bool FreeOffers::Take(GameDriver& game) {
    CountGains();
    // A new player's shop opens later; until then its offers are out of reach.
    const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>();
    if (!views || !views->IsShopAvailable()) return false;
    const Weak<DailyShopManager> deals = AGame::TryGetService<DailyShopManager>();
    const bool onShop = GameState::Field("screen") == Engine::Json("Shop");
    const bool windowOpen = !GameState::Field("windows").Items().empty();
    if (Assets::Load<GlobalNotificationHolder>("Badges/EnergySupplies")->OwnNotificationEnabled() &&
        _attempts["supplies"] < MOST_TAPS) {
        if (FindButton("energy_supplies/Buy")) return TryTake(game, "supplies", "energy_supplies/Buy");
        // The energy counter opens the shop at the supplies, which scroll into view.
        if (!windowOpen) return IsOnMenu() && TryTake(game, "supplies-open", "Energy");
        return GameState::Field("windows").Items().front() == Engine::Json("Shop") &&
               ++_attempts["supplies-wait"] <= MOST_WAITS;
    }
    if (windowOpen && GameState::Field("windows").Items().front() == Engine::Json("Shop") && TryTap(game, "Close"))
        return true;
    std::optional<std::string> deal;
    if (deals) {
        const auto offers = deals->CurrentOffers();
        for (size_t index = 0; index < offers.size() && !deal; ++index) {
            if (offers[index] && offers[index]->GetPricingType() == PricingType::Free && offers[index]->IsAvailable())
                deal = fmt::format("Deal{}/Buy", index + 1);
        }
    }
    const bool video = !deal && deals && deals->IsRefreshForAdAvailable();
    if (!deal && !video) return onShop && TryTap(game, "Battle");
    if (!onShop) return IsOnMenu() && TryTake(game, "shop", "Shop");
    return deal ? TryTake(game, *deal, *deal) : TryTake(game, "deals-video", "Daily/RefreshVideo");
}

Engine::Json FreeOffers::TakeGains() {
    CountGains();
    _attempts.clear();
    return std::exchange(_gains, Engine::Json::MakeObject());
}

bool FreeOffers::TryTake(GameDriver& game, const std::string& key, std::string_view button) {
    // An offer that a few taps did not take waits for the next run, so that the player never loops on it.
    if (++_attempts[key] > MOST_TAPS || !FindButton(button)) return false;
    _walletBefore = GameState::Field("wallet");
    game.Tap(button);
    return true;
}

void FreeOffers::CountGains() {
    if (!_walletBefore) return;
    const Engine::Json wallet = GameState::Field("wallet");
    for (const Engine::Json::Member& member : wallet.Members()) {
        const Engine::Json* before = _walletBefore->Find(member.Name);
        const int gained = member.Value.AsInt() - (before ? before->AsInt() : 0);
        if (gained <= 0) continue;
        const Engine::Json* counted = _gains.Find(member.Name);
        _gains.Set(member.Name, (counted ? counted->AsInt() : 0) + gained);
    }
    _walletBefore.reset();
}

}  // namespace App::CampaignChores

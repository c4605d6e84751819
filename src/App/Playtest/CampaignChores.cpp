/*
 * Does the errands between battles one move at a time. A chore reads the game's state and the
 * buttons in reach, makes at most one tap or drag, and answers true when it moved or is waiting
 * for the shop. The chores keep no memory of their own: the caller repeats them, and the next step
 * is worked out afresh from the screen. FreeOffers and Ledger do remember, and both compare two
 * readings of the wallet, so what a tap brought is seen at a later call.
 */
#include "App/Playtest/CampaignChores.h"

#include "App/Playtest/GameDriver.h"
#include "App/Playtest/GameState.h"
#include "App/Playtest/Reachable.h"
#include "App/StandIns/LocalStore.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Base/MapBuildingManager.h"
#include "Entities/Base/Modules/ConstructionModule.h"
#include "Entities/Base/Modules/CurrencyGeneratorModule.h"
#include "Entities/Base/Modules/OfflineEarningsModule.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Views/PlayCurrentLevelButton.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/Views/LoadoutController.h"
#include "Entities/Loadout/Views/LoadoutRedadDisplay.h"
#include "Entities/Loadout/Views/LoadoutRedadWindowController.h"
#include "Entities/Shop/DailyShop.h"
#include "Entities/Talents/TalentManager.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Entities/View/ViewExtensions.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"

namespace App::CampaignChores {

using namespace Entities;

namespace {

// A missing button is an answer here, not an error. Chained with `||`, the first button in reach
// wins and the rest are not tried, which keeps a chore to one tap per call.
bool TryTap(GameDriver& game, std::string_view button) {
    if (!FindButton(button)) return false;
    game.Tap(button);
    return true;
}

bool IsOnMenu() {
    return FindButton("Play").has_value();
}

// Counted per key in `_attempts`: the third try still taps, the fourth is refused until TakeGains
// clears the counts.
constexpr int MOST_TAPS = 3;    ///< On one free offer, between two runs.
// Counts calls of Take, not seconds.
constexpr int MOST_WAITS = 20;  ///< For the shop window to show the supplies.

bool CanUpgrade(ARedadDefinition<>& tower) {
    return !tower.IsAtMaxLoadoutLevel() && tower.HasEnoughCurrencyForNextUpgrade();
}

// The hero in slot 0 of the category. Callers dereference the result at once, so they rely on a
// hero being equipped.
Ref<ARedadDefinition<>> EquippedHero() {
    const auto& heroes = RedadCategoryDefinitionTranslator::Instance()->HeroRedad();
    return AGame::Service<LoadoutManager>()->GetRedadInCategory(*heroes, 0);
}

// The level must be strictly higher, so the player never swaps back and forth: with level 4
// equipped, a hero of level 5 is better, and once it is equipped the old one is not.
bool IsBetterHero(const ARedadDefinition<>& tower) {
    const Ref<ARedadDefinition<>> hero = EquippedHero();
    return tower.Category() == hero->Category() && tower.CurrentLoadoutLevel() > hero->CurrentLoadoutLevel();
}

// The equipped hero comes first, so coins go to it before the other towers. Null means that
// nothing can be upgraded and no better hero waits.
Ref<ARedadDefinition<>> NextTowerToTend() {
    if (CanUpgrade(*EquippedHero())) return EquippedHero();
    for (const Ref<ARedadDefinition<>>& tower : LoadoutManager::UnlockedTowers()) {
        if (CanUpgrade(*tower) || IsBetterHero(*tower)) return tower;
    }
    return nullptr;
}

// A button's name does not tell which tower it stands for, so the match is by place: the button's
// point must lie within the card that shows this very definition. Empty when the card is out of
// reach, as when it is scrolled away.
std::optional<Vector2> FindCard(const ARedadDefinition<>& tower) {
    for (const ReachableButton& button : ReachableButtons()) {
        if (!button.Name.starts_with("Card")) continue;
        for (LoadoutRedadDisplay* card : Scene::FindComponents<LoadoutRedadDisplay>()) {
            if (card->RedadDefinition() != &tower) continue;
            if (RectTransform::Of(card->Owner()).ContainsScreenPoint(button.Point)) return button.Point;
        }
    }
    return std::nullopt;
}

// Makes one move, a tap or a drag of 150. One drag may not bring the card into reach; the next
// call looks for it again and drags further if need be.
void OpenOrScrollTo(GameDriver& game, const ARedadDefinition<>& tower) {
    if (const std::optional<Vector2> card = FindCard(tower)) return game.TapScreenPoint(*card);
    const LoadoutController& roster = *AGame::Service<LoadoutController>();
    // A tower at the first visible index itself counts as not below, so a card cut off at that
    // edge is pulled back into view.
    const bool below = roster.GetElementIndex(tower) > roster.Owner().GetComponent<ListView>()->FirstVisibleIndex();
    const Vector2 from = Vector2(Screen::Size()) / 2.0f;
    game.Drag(from, from + Vector2(0, below ? -150 : 150), 0.6);
}

bool HasBadge(std::string_view holder) {
    return Assets::Load<GlobalNotificationHolder>(holder)->OwnNotificationEnabled();
}

bool IsUnlocked(std::string_view screen) {
    return Assets::Load<NavigationScreenDefinition>(screen)->IsUnlocked();
}

bool OnScreen(std::string_view screen) {
    return GameState::Field("screen") == Engine::Json(screen);
}

bool NoWindow() {
    return GameState::Field("windows").Items().empty();
}

/// A building of the base with something to do: one that is ready to build and paid for, or one with coins to collect.
Ref<BuildingDefinition> BuildingWithWork() {
    const auto map = AGame::TryGetService<MapBuildingManager>();
    if (!map) return nullptr;
    for (const Ref<BuildingDefinition>& building : map->Buildings()) {
        if (!building) continue;
        const auto* construction = building->TryGetBuildingModule<ConstructionModule>();
        const auto* generator = building->TryGetBuildingModule<CurrencyGeneratorModule>();
        const auto* offline = building->TryGetBuildingModule<OfflineEarningsModule>();
        // A building that yields nothing is passed over, even when it is ready to be built.
        if (!generator && !offline) continue;
        // Building goes before collecting. One without a construction module counts as standing
        // and goes straight to the check of its yields.
        if (construction && construction->IsNotificationEnabled()) return building;
        // What a building makes is collected once it stands.
        if (construction && construction->CurrentState() != ConstructionState::Constructed) continue;
        if ((generator && generator->GeneratedStorageCount() > 0) || (offline && offline->GeneratedIntervals() > 0))
            return building;
    }
    return nullptr;
}

// Without a local store the pack counts as bought, so BuyFirstGemPack never sets out for it.
bool HasBoughtFirstGemPack() {
    const LocalStore* store = LocalStore::Current();
    return !store || std::ranges::any_of(store->Transactions(), [](const LocalStore::Transaction& transaction) {
        return transaction.Product == "gems_100";
    });
}

// The cost is that of the stage selected now, so the answer can change when another stage is
// chosen.
bool HasEnergyForARun() {
    const Ref<StageInstance> stage = AGame::Service<WorldManager>()->GetCurrentStage();
    return AGame::Service<ICurrencyManager>()->HasEnoughCurrency(PlayCurrentLevelButton::GetEnergyCost(*stage));
}

CurrencyAmount PriceOf(std::string_view offer) {
    return Assets::Load<OfferDefinitionProvider>(offer)->BaseDefinition()->Price();
}

bool CanPayForEnergy() {
    return AGame::Service<ICurrencyManager>()->HasEnoughCurrency(PriceOf("Shop/Offers/EnergyRefill"));
}

// Keeps the price of an energy refill in reserve when both are paid in the same currency. If the
// sack cost 60 and the refill 50, a wallet of 100 would be refused and one of 120 accepted.
bool CanSpareGemsForCoins() {
    const CurrencyAmount sack = PriceOf("Shop/Offers/CoinsSack");
    const CurrencyAmount refill = PriceOf("Shop/Offers/EnergyRefill");
    const ICurrencyManager& wallet = *AGame::Service<ICurrencyManager>();
    if (sack.CurrencyDefinition() != refill.CurrencyDefinition()) return wallet.HasEnoughCurrency(sack);
    return wallet.HasEnoughCurrency(CurrencyAmount(sack.CurrencyDefinition(), sack.Value() + refill.Value()));
}

// True when the price is all that stands in the way. With no talent left to upgrade it is false,
// and no gems go into coins without a use.
bool IsShortOfCoinsForATalent() {
    const TalentManager& talents = *AGame::Service<TalentManager>();
    return IsUnlocked("Screens/Talents") && talents.AnyUpgradableTalents() &&
           !AGame::Service<ICurrencyManager>()->HasEnoughCurrency(talents.GetCurrentPrice());
}

/// Only a window: a button of that name does not count, as it would for GameState::Shows.
bool IsWindowOpen(std::string_view window) {
    const Engine::Json windows = GameState::Field("windows");
    return std::ranges::count(windows.Items(), Engine::Json(window)) > 0;
}

bool IsShopOpen() {
    return IsWindowOpen("Shop");
}

bool ShopIsAvailable() {
    const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>();
    return views && views->IsShopAvailable();
}

}  // namespace

// Walks to the target stage first and switches to Hard there. False once the target is shown in
// Hard, which ends the chore.
bool ChooseHardStage(GameDriver& game) {
    if (!GameState::Shows("MainMenu") || !IsOnMenu() || !NoWindow()) return false;
    WorldManager& world = *AGame::Service<WorldManager>();
    int target = -1;
    // Stops at the first stage without a best health on Hard, or else keeps the last one unlocked.
    // With stages 0 to 2 open and best healths of 40, 0 and 0, the target is 1; with all three
    // above zero it is 2. It stays at -1 when Hard is locked from the start.
    for (int index = 0; world.IsStageDiffModeUnlocked(StageDiffMode::Hard, index); ++index) {
        target = index;
        if (world.GetOrCreateStageInstance(index)->GetModeInstance(StageDiffMode::Hard)->BestHealth() <= 0) break;
    }
    if (target < 0) return false;
    const int current = world.GetCurrentStage()->StageIndex();
    if (current != target) return TryTap(game, current > target ? "Previous" : "Next");
    return world.CurrentStageDiffMode != StageDiffMode::Hard && TryTap(game, "Hard");
}

bool ClaimQuests(GameDriver& game) {
    const bool waiting = HasBadge("Badges/DailyQuests") || HasBadge("Badges/Achievements");
    if (OnScreen("Quests")) {
        if (!NoWindow()) return false;
        // Goes back to battle when no badge is lit, and also when one is lit but no Claim is in
        // reach, so the player does not stay here waiting.
        return (waiting && TryTap(game, "Claim")) || TryTap(game, "Battle");
    }
    return waiting && IsUnlocked("Screens/Quests") && IsOnMenu() && TryTap(game, "Quests");
}

// Claims for as long as the badge is lit and a claim button is in reach, then closes the window.
// The badge is asked again at each call, since new tiers may still wait after a claim.
bool ClaimPassTiers(GameDriver& game) {
    if (IsWindowOpen("BattlePass")) {
        if (HasBadge("Badges/PassRewards") && (TryTap(game, "ClaimAll") || TryTap(game, "Free/Claim"))) return true;
        return TryTap(game, "BattlePass/Close");
    }
    return HasBadge("Badges/PassRewards") && IsOnMenu() && NoWindow() && TryTap(game, "Pass");
}

bool CollectBaseYields(GameDriver& game) {
    const Ref<BuildingDefinition> building = BuildingWithWork();
    if (!OnScreen("Base")) {
        return building && IsUnlocked("Screens/Base") && IsOnMenu() && NoWindow() && TryTap(game, "Base");
    }
    // A building's window: build it, or take what it made, and the mine's cart of the day for a video; the hearth's
    // coins come in a window of their own.
    if (!NoWindow()) {
        // The order matters: yields are taken first, Build is tried only while some building has
        // work, and Close comes last because it would leave the rest undone.
        return TryTap(game, "Collect") || TryTap(game, "ClaimAll") || TryTap(game, "Gather") ||
               TryTap(game, "WatchToDig") || (building && TryTap(game, "Build")) || TryTap(game, "Close");
    }
    // The face of a building opens its window, which the branch above handles at the next call. If
    // the face is out of reach, the player leaves the base.
    return (building && TryTap(game, building->UniqueID() + "/Face")) || TryTap(game, "Battle");
}

// Ends by itself, since `wanted` turns false once a run can be paid for or a refill cannot. The
// shop is then left open; FreeOffers::Take is what taps its Close.
bool BuyEnergy(GameDriver& game) {
    const bool wanted = !HasEnergyForARun() && CanPayForEnergy() && ShopIsAvailable();
    if (IsShopOpen()) {
        // The shop scrolls to the offer before it can be tapped, and the player waits for it.
        if (wanted) TryTap(game, "energy_refill/Buy");
        // True even when nothing was tapped, so that the caller keeps calling while the shop
        // scrolls.
        return wanted;
    }
    return wanted && IsOnMenu() && NoWindow() && TryTap(game, "Energy");
}

bool BuyCoins(GameDriver& game) {
    // Worked out anew at each call, so sacks are bought until the talent can be paid for or the
    // reserve for energy would be touched.
    const bool wanted = ShopIsAvailable() && IsShortOfCoinsForATalent() && CanSpareGemsForCoins();
    if (IsShopOpen()) {
        // The shop scrolls to the offer before it can be tapped, and the player waits for it.
        if (wanted) TryTap(game, "coins_sack/Buy");
        return wanted;
    }
    return wanted && IsOnMenu() && NoWindow() && TryTap(game, "Coins");
}

bool BuyFirstGemPack(GameDriver& game) {
    const bool wanted = !HasBoughtFirstGemPack() && ShopIsAvailable();
    // The payment sheet is looked at before the shop, because the shop may still be open beneath
    // it. A sheet that is not wanted is left untouched.
    if (const LocalStore* store = LocalStore::Current(); store && store->IsSheetOpen()) {
        return wanted && TryTap(game, "Sheet/Buy");
    }
    if (IsShopOpen()) {
        // The shop scrolls to the offer before it can be tapped, and the player waits for it.
        if (wanted) TryTap(game, "gems_100/Buy");
        return wanted;
    }
    return wanted && IsOnMenu() && NoWindow() && TryTap(game, "Gems");
}

// Works through the selected stage in all modes, then moves on to other stages, and ends in Normal
// mode.
bool CollectStarChests(GameDriver& game) {
    if (!GameState::Shows("MainMenu") || !FindButton("Normal")) return false;
    WorldManager& world = *AGame::Service<WorldManager>();
    const Ref<StageInstance> stage = world.GetCurrentStage();
    for (const StageDiffMode mode : STAGE_DIFF_MODES) {
        const Ref<StageModeWrapper> chests = stage->GetModeInstance(mode);
        for (int star = 0; star < std::ssize(chests->Stars()); ++star) {
            if (!chests->IsStarRewardClaimable(star)) continue;
            // Chests are numbered from 1 and stars from 0, so star 0 is Chest1. A chest of a mode
            // not shown takes two calls: the first taps the mode's button, named like its enum
            // value, the second the chest.
            return TryTap(game, mode == world.CurrentStageDiffMode ? fmt::format("Chest{}", star + 1) : EnumName(mode));
        }
    }
    if (TryTap(game, "Earlier/Waiting") || TryTap(game, "Next")) return true;
    // Reached when no chest is claimable here and neither way onward is in reach. It undoes a
    // switch to another mode made for a chest.
    return world.CurrentStageDiffMode != StageDiffMode::Normal && TryTap(game, "Normal");
}

bool TendTowers(GameDriver& game) {
    if (GameState::Shows("Tower")) {
        // Relies on a window controller being in the scene whenever the state shows "Tower".
        ARedadDefinition<>& tower = Scene::FindComponents<LoadoutRedadWindowController>().front()->CurrentRedad();
        // Upgrading goes before equipping, and the window closes when neither is left. The next
        // call then picks the next tower.
        return TryTap(game, "Upgrade") || (IsBetterHero(tower) && TryTap(game, "Equip")) || TryTap(game, "Close");
    }
    const bool onRoster = FindButton("OpenArmory").has_value();
    const Ref<ARedadDefinition<>> tower = onRoster || IsOnMenu() ? NextTowerToTend() : nullptr;
    if (!tower) return false;
    if (!onRoster) return TryTap(game, "Towers");
    OpenOrScrollTo(game, *tower);
    return true;
}

// Counts what the last tap brought before anything else, then goes for the supplies, the free
// daily deals and the video that refreshes them, in that order. False when nothing is left to take
// or it has given up.
bool FreeOffers::Take(GameDriver& game) {
    CountGains();
    // A new player's shop opens later; until then its offers are out of reach.
    const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>();
    if (!views || !views->IsShopAvailable()) return false;
    const Weak<DailyShopManager> deals = AGame::TryGetService<DailyShopManager>();
    // "Shop" names two things: a screen with the daily deals, and a window that lies over other
    // screens and holds the supplies.
    const bool onShop = GameState::Field("screen") == Engine::Json("Shop");
    const bool windowOpen = !GameState::Field("windows").Items().empty();
    // Opening the shop, waiting in it and buying have separate counts, so failed openings do not
    // use up the tries to buy.
    if (Assets::Load<GlobalNotificationHolder>("Badges/EnergySupplies")->OwnNotificationEnabled() &&
        _attempts["supplies"] < MOST_TAPS) {
        if (FindButton("energy_supplies/Buy")) return TryTake(game, "supplies", "energy_supplies/Buy");
        // The energy counter opens the shop at the supplies, which scroll into view.
        if (!windowOpen) return IsOnMenu() && TryTake(game, "supplies-open", "Energy");
        return GameState::Field("windows").Items().front() == Engine::Json("Shop") &&
               ++_attempts["supplies-wait"] <= MOST_WAITS;
    }
    // The window has to go before the shop screen can be opened from the menu.
    if (windowOpen && GameState::Field("windows").Items().front() == Engine::Json("Shop") && TryTap(game, "Close"))
        return true;
    std::optional<std::string> deal;
    if (deals) {
        const auto offers = deals->CurrentOffers();
        // Takes the first deal that is both free and available. Buttons count from 1, so index 0
        // becomes "Deal1/Buy".
        for (size_t index = 0; index < offers.size() && !deal; ++index) {
            if (offers[index] && offers[index]->GetPricingType() == PricingType::Free && offers[index]->IsAvailable())
                deal = fmt::format("Deal{}/Buy", index + 1);
        }
    }
    const bool video = !deal && deals && deals->IsRefreshForAdAvailable();
    // With nothing left to take, the player leaves the shop screen; from elsewhere this ends the
    // errand.
    if (!deal && !video) return onShop && TryTap(game, "Battle");
    if (!onShop) return IsOnMenu() && TryTake(game, "shop", "Shop");
    return deal ? TryTake(game, *deal, *deal) : TryTake(game, "deals-video", "Daily/RefreshVideo");
}

// Counts once more, or the gain of the last tap would be lost. Clearing the attempts gives offers
// that were given up a new chance.
Engine::Json FreeOffers::TakeGains() {
    CountGains();
    _attempts.clear();
    return std::exchange(_gains, Engine::Json::MakeObject());
}

// A try is counted even when the button is missing, so an offer that never comes into reach is
// given up as well.
bool FreeOffers::TryTake(GameDriver& game, const std::string& key, std::string_view button) {
    // An offer that a few taps did not take waits for the next run, so that the player never loops on it.
    if (++_attempts[key] > MOST_TAPS || !FindButton(button)) return false;
    // Must be read before the tap, as CountGains measures the gain from here.
    _walletBefore = GameState::Field("wallet");
    game.Tap(button);
    return true;
}

void FreeOffers::CountGains() {
    if (!_walletBefore) return;
    const Engine::Json wallet = GameState::Field("wallet");
    for (const Engine::Json::Member& member : wallet.Members()) {
        const Engine::Json* before = _walletBefore->Find(member.Name);
        // A currency that was not in the wallet before counts from 0. Rises alone are added: 120
        // to 150 adds 30, while a fall, such as a price paid, is left out.
        const int gained = member.Value.AsInt() - (before ? before->AsInt() : 0);
        if (gained <= 0) continue;
        const Engine::Json* counted = _gains.Find(member.Name);
        _gains.Set(member.Name, (counted ? counted->AsInt() : 0) + gained);
    }
    // Without this the same gain would be counted again at the next call, and later earnings would
    // pass for gifts.
    _walletBefore.reset();
}

// Sorts a change by its currency and sign first, and by the last move otherwise. Energy that rises
// after a move other than "battles" or "waiting" is thus credited to that move.
std::string Ledger::Cause(const std::string& currency, int change) const {
    // Energy leaves for battles alone, and experience for the keeper's levels alone, whatever came before; energy
    // that grows during a battle or a wait has come back with time.
    if (currency == "Energy" && change < 0) return "battles";
    if (currency == "Energy" && (_move == "battles" || _move == "waiting")) return "time";
    if (currency == "ProfileXP" && change < 0) return "level-ups";
    return _move;
}

// Call it before a move is made, with that move's name: the change since the last reading belongs
// to the move before, still held in `_move`. The first call has nothing to compare with and only
// takes a reading.
void Ledger::Count(std::string_view move) {
    Engine::Json wallet = GameState::Field("wallet");
    if (_wallet) {
        for (const Engine::Json::Member& member : wallet.Members()) {
            // The coins and experience of a battle are the battle's own, and leave with it.
            if (member.Name.starts_with("Run")) continue;
            const Engine::Json* before = _wallet->Find(member.Name);
            const int change = member.Value.AsInt() - (before ? before->AsInt() : 0);
            if (change == 0) continue;
            // Both sums are kept positive: coins that fall from 200 to 150 add 50 to `out`, and a
            // later rise does not cancel it.
            auto& [in, out] = _moves[Cause(member.Name, change)][member.Name];
            (change > 0 ? in : out) += std::abs(change);
        }
    }
    _wallet = std::move(wallet);
    // Set last, because Cause still needs the previous move in the loop above.
    _move = move;
}

// Gives each currency of a move as a pair, in before out. The last wallet and move stay, so
// counting goes on without a gap; changes since the last Count are not in the answer yet.
Engine::Json Ledger::Take() {
    Engine::Json moves = Engine::Json::MakeObject();
    for (const auto& [move, currencies] : _moves) {
        Engine::Json changes = Engine::Json::MakeObject();
        for (const auto& [currency, inOut] : currencies)
            changes.Set(currency, Engine::Json::MakeArray({inOut.first, inOut.second}));
        moves.Set(move, std::move(changes));
    }
    _moves.clear();
    return moves;
}

}  // namespace App::CampaignChores

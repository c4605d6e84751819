#include "App/Playtest/AutoPlayer.h"

#include "App/Playtest/CampaignChores.h"
#include "App/Playtest/GameDriver.h"
#include "App/Playtest/GameState.h"
#include "App/Playtest/Reachable.h"
#include "App/StandIns/LocalOfferWall.h"
#include "App/StandIns/LocalStore.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Enum.h"
#include "Engine/Time/Clock.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/BoostAbility/BoostAbilityController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Statistics/AggregativeStats.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Level/Views/PlayCurrentLevelButton.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Entities/Skills/SkillInstances.h"
#include "Entities/Skills/Views/SkillChoicePurchaseController.h"
#include "Entities/Skills/Views/SkillDisplay.h"
#include "Entities/Talents/TalentManager.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/TaskQueue/TaskQueueDefinition.h"
#include "Korrin/Tutorials/TutorialOverlay.h"
#include "Korrin/Tutorials/TutorialsManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace App {

using namespace Entities;

namespace {

constexpr double REACTION_SECONDS = 0.5;
constexpr double SETTLING_SECONDS = 3;
constexpr double LONGEST_RUN_SECONDS = 30 * 60;
constexpr double ENERGY_BREAK_SECONDS = 10 * 60;
constexpr size_t CROWD = 3;                 // Enemies that are worth a boost.
constexpr int PATIENCE_WITH_A_WINDOW = 20;  // Looks; longer than a video or a chest takes.
constexpr int MOST_CHORE_MOVES = 40;        // Of one chore between two runs: more means it is going round in circles.

Ref<RunInstance> CurrentRun() {
    const auto levels = AGame::TryGetService<LevelManager>();
    return levels ? levels->CurrentRunInstance() : nullptr;
}

WindowDetail* TopWindow() {
    const auto windows = AGame::TryGetService<WindowManager>();
    return windows && !windows->OpenedWindows().empty() ? windows->OpenedWindows().back().Get() : nullptr;
}

bool HasUnclaimedLevel() {
    const ILevelableProfileManager& profile = *AGame::Service<ILevelableProfileManager>();
    return !profile.IsLvlUpRewardClaimed(profile.Level());
}

bool HasBadge(std::string_view holder) {
    return Assets::Load<GlobalNotificationHolder>(holder)->OwnNotificationEnabled();
}

bool CanBuyTalent() {
    const TalentManager& talents = *AGame::Service<TalentManager>();
    return Assets::Load<NavigationScreenDefinition>("Screens/Talents")->IsUnlocked() &&
           talents.AnyUpgradableTalents() &&
           AGame::Service<ICurrencyManager>()->HasEnoughCurrency(talents.GetCurrentPrice());
}

/// The menu's popups, and its lessons after them, wait for a moment in which the player touches nothing.
bool MenuAwaitsAQuietMoment() {
    return !CurrentRun() && !TopWindow() && Assets::Load<TaskQueueDefinition>("Menu/Popups/MainQueue")->IsExecuting();
}

bool IsTutorialRunning() {
    const auto tutorials = AGame::TryGetService<ITutorialsManager>();
    return tutorials && tutorials->IsTutorialRunning();
}

Json DamageByTower(const RunEndedEvent& event) {
    Json damage = Json::MakeObject();
    for (const Ref<RedadInstance>& tower : event.Run->GridTowers()) {
        const ARedadDefinition<>& kind = *tower->Definition();
        damage.Set(kind.AssetName(), Math::RoundToInt(event.Stats->GetRedadDamageDealt(kind)));
    }
    return damage;
}

/// What a move on the screen shown is for, as the ledger counts it; `otherwise` where the screen says nothing.
std::string MoveOnScreen(const std::string& otherwise) {
    static const std::pair<std::string_view, std::string_view> PLACES[] = {
        {"Level", "battles"},   {"Base", "base"},     {"Towers", "towers"},   {"Armory", "towers"},
        {"Talents", "talents"}, {"Quests", "quests"}, {"Shop", "shop gifts"}, {"Hero", "hero"},
    };
    const Json screen = GameState::Field("screen");
    for (const auto& [place, move] : PLACES) {
        if (screen == Json(place)) return std::string(move);
    }
    return otherwise;
}

constexpr int64_t TICKS_PER_SECOND = 10'000'000;
constexpr int64_t TICKS_PER_HOUR = 3600 * TICKS_PER_SECOND;

/// When the session that is under way began, or the last one that did.
int64_t SessionStart(int64_t now) {
    const int64_t midnight = now - now % (24 * TICKS_PER_HOUR);
    int64_t start =
        midnight - (24 - AutoPlayer::SESSION_HOURS[std::size(AutoPlayer::SESSION_HOURS) - 1]) * TICKS_PER_HOUR;
    for (const int hour : AutoPlayer::SESSION_HOURS) {
        if (midnight + hour * TICKS_PER_HOUR <= now) start = midnight + hour * TICKS_PER_HOUR;
    }
    return start;
}

/// From now until the next session of the day begins.
double SecondsUntilNextSession() {
    const int64_t now = Clock::UtcNow().Ticks();
    const int64_t midnight = now - now % (24 * TICKS_PER_HOUR);
    int64_t next = midnight + (24 + AutoPlayer::SESSION_HOURS[0]) * TICKS_PER_HOUR;
    for (const int hour : AutoPlayer::SESSION_HOURS | std::views::reverse) {
        if (midnight + hour * TICKS_PER_HOUR > now) next = midnight + hour * TICKS_PER_HOUR;
    }
    return static_cast<double>(next - now) / TICKS_PER_SECOND;
}

bool IsSessionOver() {
    const int64_t now = Clock::UtcNow().Ticks();
    return now - SessionStart(now) >= AutoPlayer::SESSION_MINUTES * 60 * TICKS_PER_SECOND;
}

}  // namespace

AutoPlayer::AutoPlayer(GameDriver& game, Upgrades upgrades, std::function<void()> beforeTutorialMove, Choices choices,
                       Economy economy, StageDiffMode mode, Boosting boosting)
    : _game(game),
      _upgrades(upgrades),
      _beforeTutorialMove(std::move(beforeTutorialMove)),
      _choices(choices),
      _economy(economy),
      _mode(mode),
      _boosting(boosting),
      _random(game.Seed()) {}

Json AutoPlayer::PlayRuns(GameDriver& game, int count, Upgrades upgrades, std::function<void()> beforeTutorialMove,
                          Choices choices, Economy economy, StageDiffMode mode, Boosting boosting) {
    game.RunUntil(&AGame::IsLoaded);
    const auto player =
        New<AutoPlayer>(game, upgrades, std::move(beforeTutorialMove), choices, economy, mode, boosting);
    IGlobalEventAggregator* listened = &AGame::GlobalEventAggregator();
    listened->Register(player.Get(), &AutoPlayer::OnRunEnded);
    for (double seconds = 0; seconds == 0 || !player->IsDone(count); seconds += REACTION_SECONDS) {
        if (seconds > LONGEST_RUN_SECONDS * (player->_finished + 1)) {
            throw Exception("stuck after {} runs at {}", player->_finished, GameState::Describe().Dump());
        }
        // A soft reboot, such as the start that takes in a copy merged with another phone's, puts a new game in place
        // of the one played: the player waits for it to load, as at the loading screen, and follows its runs.
        if (!AGame::IsLoaded() || &AGame::GlobalEventAggregator() != listened) {
            game.RunUntil(&AGame::IsLoaded);
            listened = &AGame::GlobalEventAggregator();
            listened->Register(player.Get(), &AutoPlayer::OnRunEnded);
            continue;
        }
        player->Act(player->_finished < count);
        game.Wait(REACTION_SECONDS);
        // The run that has just ended stays current through its last screens: its wall belongs to its own summary.
        if (const Ref<RunInstance> run = CurrentRun(); run && run != player->_endedRun) {
            player->_lowestWall = std::min(player->_lowestWall, run->LevelContext()->RemainingPlayerHpPct);
        }
        // A popup or a tutorial may yet come, and what still flies to its counter would be counted among the objects.
        if (player->IsDone(count)) game.Wait(SETTLING_SECONDS);
    }
    if (player->TakesEverything() && !player->_runs.Items().empty()) {
        player->_ledger.Count(player->_move);
        player->_runs.Items().back().Set("ledger", player->_ledger.Take());
    }
    return player->_runs;
}

bool AutoPlayer::IsDone(int count) const {
    return _finished >= count && !CurrentRun() && !TopWindow() && !IsTutorialRunning() && FindButton("Play") &&
           !HasUnclaimedLevel();
}

void AutoPlayer::Act(bool mayStart) {
    if (TakesEverything()) _ledger.Count(_move);
    if (CurrentRun() && !TopWindow()) _move = "battles";
    // What has just come up takes no tap yet; a player looks at it first.
    if (Engine::EventSystem::TapsHeldFor(nullptr) > 0) return;
    // The paying player buys its one gem pack; otherwise a store sheet that some tap opened is cancelled.
    if (_economy == Economy::FirstGemPack && Do("gem pack", &CampaignChores::BuyFirstGemPack)) return;
    if (const LocalStore* store = LocalStore::Current(); store && store->IsSheetOpen() && TapFirst({"Cancel"})) return;
    // Nor does it do the offer wall's tasks: a wall that a random tap opened is closed.
    if (const LocalOfferWall* wall = LocalOfferWall::Current(); wall && wall->IsShowing() && TapFirst({"Close"}))
        return;
    if (FollowTutorial()) return;
    // Back on the menu, a player who follows the lessons looks before tapping: a tap would hold them back.
    if (MenuAwaitsAQuietMoment()) return;
    const bool preparing = mayStart && !CurrentRun() && !IsTutorialRunning();
    if (preparing && _mode == StageDiffMode::Hard && Do("battles", &CampaignChores::ChooseHardStage)) return;
    if (preparing && _mode == StageDiffMode::Normal && Tend("star chests", &CampaignChores::CollectStarChests)) return;
    if (preparing && BuysUpgrades() && !CanBuyTalent() && Tend("towers", &CampaignChores::TendTowers)) return;
    // Before the shop's gifts, which close a shop that they find open.
    if (preparing && TakesEverything() && DoEconomyChores()) return;
    if (preparing && _freeOffers.Take(_game)) {
        _move = "shop gifts";
        return;
    }
    if (TopWindow()) return AnswerWindow();
    _unanswered = 0;
    if (IsTutorialRunning()) return;
    if (CurrentRun()) {
        if (!TapFirst({"Fight"})) UseBoost();
    } else if (FindButton("Play")) {
        if (HasUnclaimedLevel()) {
            _move = "level-ups";
            TapFirst({"Keeper"});
        } else if (mayStart && OpenGift()) {
            _move = "daily gifts";
        } else if (mayStart) {
            _move = BuysUpgrades() && CanBuyTalent() ? "talents" : "battles";
            BuysUpgrades() && CanBuyTalent() ? _game.Tap("Talents") : StartRun();
        }
    } else if (mayStart && BuysUpgrades() && CanBuyTalent() && GameState::Field("screen") == Json("Talents")) {
        _move = "talents";
        TapFirst({"Kindle"});
    } else if (GameState::Shows("MainMenu")) {
        TapFirst({"Normal"});  // A hard mode that is still locked cannot be played.
    } else if (!TapFirst({"Battle"})) {
        _game.Back();
    }
}

bool AutoPlayer::FollowTutorial() {
    if (!IsTutorialRunning()) return false;
    if (_beforeTutorialMove) _beforeTutorialMove();
    if (!IsTutorialRunning()) return true;
    // What a tutorial leads to is counted with the place where it leads.
    _move = MoveOnScreen(_move);
    for (const TutorialHandGuideController* hand : Scene::FindComponents<TutorialHandGuideController>()) {
        if (!hand->IsActiveAndEnabled()) continue;
        _game.TapScreenPoint(RectTransform::Of(hand->Owner()).ScreenRect().Center());
        return true;
    }
    return TapFirst({"Tutorial/Continue"});
}

bool AutoPlayer::Tend(std::string_view move, bool (*chore)(GameDriver&)) {
    if (!chore(_game)) return false;
    _move = move;
    return true;
}

bool AutoPlayer::Do(std::string_view move, bool (*chore)(GameDriver&)) {
    int& moves = _choreMoves[std::string(move)];
    if (moves >= MOST_CHORE_MOVES || !chore(_game)) return false;
    ++moves;
    _move = move;
    return true;
}

bool AutoPlayer::DoEconomyChores() {
    return Do("energy for gems", &CampaignChores::BuyEnergy) || Do("coins for gems", &CampaignChores::BuyCoins) ||
           Do("quests", &CampaignChores::ClaimQuests) || Do("pass", &CampaignChores::ClaimPassTiers) ||
           Do("base", &CampaignChores::CollectBaseYields);
}

void AutoPlayer::AnswerWindow() {
    // A player who takes every video doubles what a battle paid, and watches the video to its end.
    if (TakesEverything() && TapFirst({"Double"})) {
        _move = "videos";
        _unanswered = 0;
        return;
    }
    if (_move == "videos" && FindButton("SkipAd")) return;
    if (CurrentRun()) _move = "battles";
    const bool answered = ChooseSkill() || TapFirst({"Rebuild", "Claim", "Continue", "Resume", "Ok"}) || TakeGift();
    _unanswered = answered ? 0 : _unanswered + 1;
    if (_unanswered > PATIENCE_WITH_A_WINDOW && !TapFirst({"GiveUp", "Close"})) _game.Back();
}

bool AutoPlayer::OpenGift() {
    return (HasBadge("Badges/DailyRewards") && TapFirst({"Daily"})) ||
           (HasBadge("Badges/LuckyWheel") && TapFirst({"Wheel"}));
}

bool AutoPlayer::TakeGift() {
    return TapFirst({"FreeSpin", "Spin", "Collect"});
}

/// More towers before better ones, and healing when the wall needs it.
int AutoPlayer::Appeal(const ASkillInstance& skill) {
    if (!AGame::Service<ICurrencyManager>()->HasEnoughCurrency(skill.GetPrice())) return -1;
    // Each card is weighed once a window, so the choice stays uniform.
    if (_choices == Choices::AtRandom) return _random.Range(0, 1000);
    if (skill.IsHeal()) return CurrentRun()->LevelContext()->RemainingPlayerHpPct < 0.5f ? 4 : 0;
    if (Cast<SpawnNewRedadSkillInstance>(&skill)) return 3;
    return Cast<UpgradeRedadSkillInstance>(&skill) ? 2 : 1;
}

bool AutoPlayer::ChooseSkill() {
    const SceneObject* window = TopWindow()->RootObject();
    if (!window || !CurrentRun()) return false;
    const std::vector<ReachableButton> buttons = ReachableButtons();
    std::optional<Vector2> choice;
    int best = -1;
    for (const SkillDisplay* card : window->GetComponentsInChildren<SkillDisplay>()) {
        if (!card->GetComponentInParent<SkillChoicePurchaseController>()) continue;
        // No button leaves the cards untaken, so this player alone closes the window behind the screen's back.
        if (_choices == Choices::KeepAlone) return AGame::Service<WindowManager>()->CloseWindow(*TopWindow());
        if (!card->Skill()) continue;
        const int appeal = Appeal(*card->Skill());
        if (appeal <= best) continue;
        const auto button = std::ranges::find_if(buttons, [&](const ReachableButton& reachable) {
            return RectTransform::Of(card->Owner()).ContainsScreenPoint(reachable.Point);
        });
        if (button == buttons.end()) continue;
        best = appeal;
        choice = button->Point;
    }
    if (choice) _game.TapScreenPoint(*choice);
    return choice.has_value();
}

void AutoPlayer::StartRun() {
    const Ref<StageInstance> stage = AGame::Service<WorldManager>()->GetCurrentStage();
    const bool hasEnergy =
        AGame::Service<ICurrencyManager>()->HasEnoughCurrency(PlayCurrentLevelButton::GetEnergyCost(*stage));
    if (TakesEverything() && (!hasEnergy || IsSessionOver())) {
        // A player of the whole economy ends the session here, and comes back at the next.
        _waitedForEnergy = _waitedForEnergy || !hasEnergy;
        _move = "waiting";
        _game.SkipTime(SecondsUntilNextSession());
    } else if (hasEnergy) {
        _game.Tap("Play");
    } else {
        _waitedForEnergy = true;
        _game.SkipTime(ENERGY_BREAK_SECONDS);
    }
}

void AutoPlayer::UseBoost() {
    const Weak<LevelSceneHandler> scene = LevelSceneHandler::Current();
    if (!scene || CurrentRun()->TargetableEnemies().size() < CROWD || !FindButton("Boost")) return;
    const BoostAbilityController& boost = *scene->GetBoostAbilityController();
    const float left = boost.RemainingDuration();
    if (_boosting == Boosting::InEveryCrowd ? left <= 0 : left < boost.TotalDuration() / 2) return;
    _game.Hold("Boost", boost.RemainingDuration() / std::max(Time::TimeScale(), 1.0f));
}

bool AutoPlayer::TapFirst(std::initializer_list<std::string_view> buttons) {
    const auto found =
        std::ranges::find_if(buttons, [](std::string_view name) { return FindButton(name).has_value(); });
    if (found != buttons.end()) _game.Tap(*found);
    return found != buttons.end();
}

void AutoPlayer::OnRunEnded(const RunEndedEvent& event) {
    const RunInstance& run = *event.Run;
    const int reached = run.WaveIndex() + 1;
    Json summary = Json::MakeObject();
    summary.Set("stage", run.LevelContext()->StageNumber());
    summary.Set("result", EnumName(run.Result()));
    summary.Set("waves", run.WaveCount() == RunInstance::ENDLESS ? reached : std::min(reached, run.WaveCount()));
    summary.Set("seconds", Math::RoundToInt(run.ElapsedTime()));
    summary.Set("stars", event.AchievedStars);
    summary.Set("lowestWall", std::min(std::exchange(_lowestWall, 1.0f), run.LevelContext()->RemainingPlayerHpPct));
    _endedRun = event.Run;
    summary.Set("damage", DamageByTower(event));
    summary.Set("waitedForEnergy", std::exchange(_waitedForEnergy, false));
    summary.Set("shop", _freeOffers.TakeGains());
    if (TakesEverything()) {
        summary.Set("mode", EnumName(AGame::Service<WorldManager>()->CurrentStageDiffMode));
        summary.Set("endedAt", Clock::UtcNow().Ticks() / TICKS_PER_SECOND);
    }
    _choreMoves.clear();
    _runs.Append(std::move(summary));
    ++_finished;
}

}  // namespace App

#pragma once

#include <functional>
#include <map>
#include <string>

#include "App/Playtest/CampaignChores.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Json/Json.h"
#include "Engine/Math/Random.h"
#include "Entities/WorldProgress/StageDiffMode.h"

namespace Entities {
class ASkillInstance;
class RunInstance;
struct RunEndedEvent;
}  // namespace Entities

namespace App {

class GameDriver;

/// Plays runs as a sensible player would. It reads what the screen offers, and acts by taps alone.
class AutoPlayer final : public Engine::Object {
public:
    /// Whether it buys tower levels and talents between runs.
    enum class Upgrades { Buy, Never };
    /// How it picks among the cards of a level-up: as it likes best, at random as a player who does not read them, or
    /// not at all, so that the keep fights alone and as it is.
    enum class Choices { Best, AtRandom, KeepAlone };
    /// What it takes besides the battles: the shop's gifts alone; everything that is free (quests, the pass's tiers,
    /// the base's coins, videos), with gems spent on energy and play in sessions of the day; or that and the first gem
    /// pack, bought for money.
    enum class Economy { ShopGifts, Free, FirstGemPack };
    /// When it holds Boost: in a crowd while at least half of it is left, or in every crowd for as long as any is left,
    /// as a player who keeps a finger on it.
    enum class Boosting { WhenCharged, InEveryCrowd };

    /// When the player of a whole economy plays: sessions that begin at these hours of the day (UTC, as the virtual
    /// clock keeps it), each played until the energy runs out or it has lasted its minutes. A run that has begun is
    /// played to its end.
    static constexpr int SESSION_HOURS[] = {8, 13, 19};
    static constexpr int SESSION_MINUTES = 40;

    /// From any screen, window or run, until that many have ended and the menu is back. Answers with the stage,
    /// result, waves, seconds, stars, the lowest health of the wall and damage of each, and what the shop gave for free
    /// before it; a player of a whole economy adds each run's `mode` and the clock's `endedAt`, and on the last run the
    /// `ledger` of the wallet over the call (see CampaignChores::Ledger). Throws when it is stuck. Before each move
    /// that a tutorial asks for, it lets `beforeTutorialMove` look at the screen, and run frames if it likes.
    static Engine::Json PlayRuns(GameDriver& game, int count, Upgrades upgrades = Upgrades::Buy,
                                 std::function<void()> beforeTutorialMove = {}, Choices choices = Choices::Best,
                                 Economy economy = Economy::ShopGifts,
                                 Entities::StageDiffMode mode = Entities::StageDiffMode::Normal,
                                 Boosting boosting = Boosting::WhenCharged);

    AutoPlayer(GameDriver& game, Upgrades upgrades, std::function<void()> beforeTutorialMove = {},
               Choices choices = Choices::Best, Economy economy = Economy::ShopGifts,
               Entities::StageDiffMode mode = Entities::StageDiffMode::Normal,
               Boosting boosting = Boosting::WhenCharged);

private:
    bool BuysUpgrades() const { return _upgrades == Upgrades::Buy; }
    bool TakesEverything() const { return _economy != Economy::ShopGifts; }
    /// One move of a chore of the campaign, which always comes to an end.
    bool Tend(std::string_view move, bool (*chore)(GameDriver&));
    /// One move of a chore of the economy, which gives up on it until the next run after too many.
    bool Do(std::string_view move, bool (*chore)(GameDriver&));
    bool DoEconomyChores();
    bool IsDone(int count) const;
    void Act(bool mayStart);
    /// False when no tutorial asks for anything just now.
    bool FollowTutorial();
    void AnswerWindow();
    /// The daily pass and the wheel, while they have something for free.
    bool OpenGift();
    bool TakeGift();
    bool ChooseSkill();
    /// Below zero for a card that it will not take.
    int Appeal(const Entities::ASkillInstance& skill);
    void StartRun();
    void UseBoost();
    bool TapFirst(std::initializer_list<std::string_view> buttons);
    void OnRunEnded(const Entities::RunEndedEvent& event);

    GameDriver& _game;
    Upgrades _upgrades;
    std::function<void()> _beforeTutorialMove;
    Choices _choices;
    Economy _economy;
    Entities::StageDiffMode _mode;
    Boosting _boosting;
    Engine::RandomGenerator _random;
    float _lowestWall = 1;                          ///< In the current run.
    Engine::Weak<Entities::RunInstance> _endedRun;  ///< The last run summed up, which may still be current.
    bool _waitedForEnergy = false;                  ///< Since the last run.
    CampaignChores::FreeOffers _freeOffers;
    CampaignChores::Ledger _ledger;
    std::string _move = "battles";           ///< What the last move was for, which the ledger counts by.
    std::map<std::string, int> _choreMoves;  ///< Since the last run.
    Engine::Json _runs = Engine::Json::MakeArray();
    int _finished = 0;
    int _unanswered = 0;  ///< Looks at a window that offered nothing to tap.
};

}  // namespace App

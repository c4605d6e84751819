#pragma once

#include <functional>

#include "App/Playtest/CampaignChores.h"
#include "Engine/Core/Object.h"
#include "Engine/Json/Json.h"

namespace Entities {
struct RunEndedEvent;
}

namespace App {

class GameDriver;

/// Plays runs as a sensible player would. It reads what the screen offers, and acts by taps alone.
class AutoPlayer final : public Engine::Object {
public:
    /// Whether it buys tower levels and talents between runs.
    enum class Upgrades { Buy, Never };

    /// From any screen, window or run, until that many have ended and the menu is back. Answers with the stage,
    /// result, waves, seconds, stars and damage of each, and what the shop gave for free before it. Throws when it is
    /// stuck. Before each move that a tutorial asks for, it lets `beforeTutorialMove` look at the screen, and run
    /// frames if it likes.
    static Engine::Json PlayRuns(GameDriver& game, int count, Upgrades upgrades = Upgrades::Buy,
                                 std::function<void()> beforeTutorialMove = {});

    AutoPlayer(GameDriver& game, Upgrades upgrades, std::function<void()> beforeTutorialMove = {})
        : _game(game), _upgrades(upgrades), _beforeTutorialMove(std::move(beforeTutorialMove)) {}

private:
    bool BuysUpgrades() const { return _upgrades == Upgrades::Buy; }
    bool IsDone(int count) const;
    void Act(bool mayStart);
    /// False when no tutorial asks for anything just now.
    bool FollowTutorial();
    void AnswerWindow();
    /// The daily pass and the wheel, while they have something for free.
    bool OpenGift();
    bool TakeGift();
    bool ChooseSkill();
    void StartRun();
    void UseBoost();
    bool TapFirst(std::initializer_list<std::string_view> buttons);
    void OnRunEnded(const Entities::RunEndedEvent& event);

    GameDriver& _game;
    Upgrades _upgrades;
    std::function<void()> _beforeTutorialMove;
    bool _waitedForEnergy = false;  ///< Since the last run.
    CampaignChores::FreeOffers _freeOffers;
    Engine::Json _runs = Engine::Json::MakeArray();
    int _finished = 0;
    int _unanswered = 0;  ///< Looks at a window that offered nothing to tap.
};

}  // namespace App

#pragma once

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
    /// From any screen, window or run, until that many have ended and the menu is back. Answers with the stage,
    /// result, waves, seconds and stars of each. Throws when it is stuck.
    static Engine::Json PlayRuns(GameDriver& game, int count);

    explicit AutoPlayer(GameDriver& game) : _game(game) {}

private:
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
    Engine::Json _runs = Engine::Json::MakeArray();
    int _finished = 0;
    int _unanswered = 0;  ///< Looks at a window that offered nothing to tap.
};

}  // namespace App

/*
 * Boots the game with a stage whose waves the test supplies, taps its way from the menu into a
 * battle, and gives short names to that battle's objects. OpenLevel stops once the Fight button is
 * there; StartBattle goes on until the level state is Battle. The static accessors dereference
 * whatever they look up, so they need a running level, and a test starts the battle before it uses
 * them.
 */
#pragma once

#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/GameTest.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Entities {

/// The real game, with waves of the test's own on its first stage.
///
///     StartBattle("[{Duration: 100}]");
///     EnemyController& gloom = Spawn("Enemies/Gloom", {0, 0, 10});
class BattleTest : public GameTest {
public:
    BattleTest() { LeaveOutMetaBonuses(); }

    /// Waves in which nothing comes.
    static constexpr const char* QUIET = "[{Duration: 600}, {Duration: 600}]";

    /// Boots, and presses Play.
    void OpenLevel(std::string_view waves) {
        // The stage has to be in place before Boot(). Doubled braces are fmt's escape for one
        // brace, so with "[]" as waves the last line reads "Flow: {WavePresets: []}".
        AddContent("Stages/WhisperingPines", fmt::format(R"(!CampaignStageDefinition
use: Stages/_Stage
Visual: {{Name: Battle/WhisperingPines, Arena: Arenas/Pines}}
UnitPresets: [{{EnemyID: Roles/Walker}}, {{EnemyID: Roles/Splitter}}]
Flow: {{WavePresets: {}}})",
                                                         waves));
        Boot().Tap("Play");
        Play().WaitFor("Fight");
    }

    void StartBattle(std::string_view waves = QUIET) {
        OpenLevel(waves);
        Play().Tap("Fight");
        // A failed ASSERT leaves this function only; the calling test still runs on.
        ASSERT_TRUE(Play().RunUntil([] { return State() == LevelStateType::Battle; }));
    }

    static LevelManager& Levels() { return *AGame::Service<LevelManager>(); }
    static RunInstance& CurrentRun() { return *Levels().CurrentRunInstance(); }
    static LevelSceneHandler& Level() { return *Levels().GetLevelSceneHandler(); }
    static PlayerController& Base() { return *CurrentRun().Player(); }
    static LevelStateType State() { return Levels().LevelStates()->CurrentStateType(); }

    static EnemyController& Spawn(std::string_view definition, Vector3 position) {
        return *Level().GetEnemySpawnerController()->SpawnEnemy(
            CurrentRun(), *Assets::Load<EnemyDefinition>(std::string(definition)), position, nullptr, false);
    }

    static int Balance(const Ref<ABaseCurrencyDefinition>& currency) {
        return AGame::Service<ICurrencyManager>()->GetCurrencyPocket(currency)->Value();
    }
    static int Coins() { return Balance(CurrencyGlobalData::Instance()->SoftCurrency); }
};

}  // namespace Entities

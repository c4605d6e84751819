/*
 * Brings the game up to a running fight and then quiets it, so that the enemies a test spawns are
 * the only thing happening. The constructor does this for each test, and the static helpers look
 * the level's objects up anew at every call. Spawning, effects and attacks go through the level's
 * own services, while definitions and effect data can be written as YAML in the test.
 */
#pragma once

#include "Entities/GameTest.h"
#include "Entities/Level/Attachments/AttackInfo.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Level/Units/Effects/EffectWithData.h"
#include "Entities/Level/Units/Effects/EffectsController.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

/// The real level, with its waves stopped and its towers idle, for a test to put enemies on.
class FieldTest : public GameTest {
public:
    FieldTest() {
        LeaveOutMetaBonuses();
        Boot().Tap("Play");
        // The level's objects are looked up only after the fight has come up, since Scene() and
        // Player() dereference what they find.
        Play().WaitFor("Fight");
        Scene().StateController()->Terminate();
        // Without critical hits the damage of an attack does not depend on chance.
        Player().CriticalChance().SetBaseValue(0);
    }

    static LevelManager& Level() { return *AGame::Service<LevelManager>(); }
    static LevelSceneHandler& Scene() { return *Level().GetLevelSceneHandler(); }
    static EnemySpawnerController& Spawner() { return *Scene().GetEnemySpawnerController(); }
    static PlayerController& Player() { return *Scene().GetPlayerController(); }
    // This is the run's live list. Copy it before a loop that terminates enemies.
    static const std::vector<Ref<EnemyController>>& Enemies() { return Level().CurrentRunInstance()->Enemies(); }
    /// The receiver for a test's own lambdas.
    static Object* Self() { return &Level(); }

    void Wait(double seconds) { Play().Wait(seconds); }

    /// The object that a tagged mapping describes.
    template <class T>
    Ref<T> Load(const std::string& yaml) {
        return Cast<T>(LoadObject(yaml));
    }

    // The result is weak: it turns null once the enemy is gone, so check it after a wait that the
    // enemy may not outlast.
    static Weak<EnemyController> Spawn(EnemyDefinition& definition, Vector3 position = {0, 0, 15}) {
        return Spawner().SpawnEnemy(*Level().CurrentRunInstance(), definition, position, nullptr, false);
    }

    static Weak<EnemyController> Spawn(const std::string& name, Vector3 position = {0, 0, 15}) {
        return Spawn(*Assets::Load<EnemyDefinition>("Enemies/" + name), position);
    }

    /// An enemy of 100 health that pays nothing, and stands still unless it is given modules.
    Weak<EnemyController> SpawnDummy(const std::string& behaviours = "[]") {
        return Spawn(*Load<EnemyDefinition>(
            "!EnemyDefinition {use: Enemies/_Enemy, with: {Xp: 0}, Health: 100, Behaviours: " + behaviours + "}"));
    }

    /// `Apply(unit, "Freeze", "!FreezeEffectData {Duration: 2}")`
    AEffectInstance<>* Apply(IUnit& unit, const std::string& effect, const std::string& data) {
        // The unit gets a copy, so its clock never runs on the loaded data. Null comes back when
        // the effect is refused, as for a dead or immune unit.
        return unit.GetEffectsController()->ApplyEffect(*Effect(effect), Load<AEffectData>(data)->GetCopy());
    }

    static Ref<AEffectTypeDefinition<>> Effect(const std::string& name) {
        return Assets::Load<AEffectTypeDefinition<>>("Effects/" + name);
    }

    /// Gives the health that the target lost.
    static float Hit(IUnit* attacker, IUnit& target, float damage) {
        // Only damage dealt before InitiateAttack returns is counted.
        const float before = target.CurrentHealth();
        AttackInfo attack;
        attack.BaseDamage = damage;
        Level().InitiateAttack(attacker, target, attack);
        return before - target.CurrentHealth();
    }

private:
    // The text is placed behind a key on the same line, so it should be a single inline value.
    Ref<Object> LoadObject(const std::string& yaml);

    int _valueCount = 0;
};

}  // namespace Entities

/*
 * Times whole frames of the real game while a fixed crowd walks and is shot at. Battle's
 * constructor goes through the menu into a level, stops its waves and spawns the crowd; each
 * RunFrame then asks the weapon for a share of the shots and advances the game. Crowd warms the
 * battle up, resets the hit count and only then starts timing. The layout and the frame counts
 * come from CrowdLayout, which CrowdFloor uses too, so the two results can be set side by side.
 */
#include <benchmark/benchmark.h>

#include "App/Playtest/GameDriver.h"
#include "CrowdLayout.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Level/Attachments/RangedWeaponController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Projectiles/AProjectile.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/EnemySpawnerController.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Korrin/Core/AGame.h"

namespace {

using namespace Entities;
using namespace CrowdLayout;

/// The real level with its waves stopped, and the crowd in it. No wall has towers enough for so many shots, so the
/// hero's weapon makes them where they are wanted, as it does when a shot splits.
class Battle {
public:
    explicit Battle(int count) {
        _game.WaitFor("Play");
        _game.Tap("Play");
        _game.WaitFor("Fight");
        LevelManager& levels = *AGame::Service<LevelManager>();
        _scene = levels.GetLevelSceneHandler();
        _scene->StateController()->Terminate();
        _weapon = _scene->Owner().Root().GetComponentInChildren<RangedWeaponController>();
        // The speed and size below are set on an instance made for this battle, not on the
        // projectile that the weapon's config refers to.
        _muzzle = InstantiateInactive(_weapon->Config().Projectile()->Owner()).GetComponent<AProjectile>();
        _muzzle->ProjectileSpeed = SHOT_SPEED;
        _muzzle->SetProjectileSize(1);

        // Over 120 warm-up and 600 measured frames each enemy is shot at 720 / 15 = 48 times, so a
        // shot would have to deal more than 20,000 damage before the crowd thinned out.
        Assets::AddText("Tough", "!EnemyDefinition {use: Enemies/Gloom, Health: 1000000}");
        const auto tough = Assets::Load<EnemyDefinition>("Tough");
        for (int index = 0; index < count; ++index) {
            const Weak<EnemyController> enemy = _scene->GetEnemySpawnerController()->SpawnEnemy(
                *levels.CurrentRunInstance(), *tough, Start(index, count), nullptr, false);
            _enemies.push_back(enemy);
        }
        levels.RedadDamageDealtSignal.AddListener(&levels, [this](const auto&...) { ++Hits; });
    }

    void RunFrame() {
        // Spreads the shots evenly over the frames. With 100 enemies, frame 0 shoots at 0, 15, ...
        // 90 and frame 1 at 1, 16, ... 91; after 15 frames each enemy has had one shot.
        for (size_t index = _frame++ % FRAMES_BETWEEN_SHOTS; index < _enemies.size(); index += FRAMES_BETWEEN_SHOTS) {
            _muzzle->Owner().SetPosition(_enemies[index]->Position() + SHOT_OFFSET);
            // One muzzle serves all the shots, so it has to be moved to its place before each
            // request.
            _weapon->OnNewProjectileRequested({*_muzzle, {}, IDENTITY_ROTATION, 1});
        }
        _game.RunFrames();
    }

    int64_t LiveEnemies() const {
        return std::ranges::count_if(_enemies, [](const auto& enemy) { return enemy && enemy->IsAlive(); });
    }
    int64_t ShotsInFlight() const {
        return std::ranges::count_if(_scene->ProjectileRoot()->GetComponentsInChildren<AProjectile>(),
                                     &AProjectile::IsFlying);
    }

    // Stands before _game, so it is destroyed after it: the damage listener writes here through
    // `this`.
    int64_t Hits = 0;

private:
    App::GameDriver _game;
    Weak<LevelSceneHandler> _scene;
    Weak<RangedWeaponController> _weapon;
    Weak<AProjectile> _muzzle;
    std::vector<Weak<EnemyController>> _enemies;
    size_t _frame = 0;
};

/// One whole frame of the game, without drawing.
void Crowd(benchmark::State& state) {
    constexpr int FRAMES_PER_COUNT = 20;
    // Taken before the battle is built, so that errors while the level loads count as well.
    const int errorsBefore = Log::ErrorCount();
    Battle battle(static_cast<int>(state.range()));
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) battle.RunFrame();

    battle.Hits = 0;
    int64_t frame = 0, enemies = 0, projectiles = 0;
    for (auto _ : state) {
        battle.RunFrame();
        // Counting walks the whole crowd and the projectiles' objects, so it is done on every 20th
        // frame with the clock stopped. Each sample is weighted by 20 to stand for the frames
        // between: 600 frames give 30 samples, and kAvgIterations divides their sum by 600. The
        // iterations must stay a multiple of 20 for that average to be right.
        if (++frame % FRAMES_PER_COUNT != 0) continue;
        state.PauseTiming();
        enemies += battle.LiveEnemies() * FRAMES_PER_COUNT;
        projectiles += battle.ShotsInFlight() * FRAMES_PER_COUNT;
        state.ResumeTiming();
    }
    state.counters["enemies"] = {static_cast<double>(enemies), benchmark::Counter::kAvgIterations};
    state.counters["projectiles"] = {static_cast<double>(projectiles), benchmark::Counter::kAvgIterations};
    state.counters["hits"] = {static_cast<double>(battle.Hits), benchmark::Counter::kAvgIterations};
    if (Log::ErrorCount() != errorsBefore) state.SkipWithError("The game logged an error");
}

// The iterations are fixed because the crowd walks on with each frame; a count chosen by the
// library would measure different stretches of the battle.
BENCHMARK(Crowd)->Arg(100)->Arg(500)->Arg(2000)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace

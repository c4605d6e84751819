/*
 * Brings the enemies of a wave onto the field and announces when they appear, die or are all gone.
 * SpawnWave runs one task for each group beside a delay for the wave's duration; each group
 * spreads its enemies over a series of releases, and every spawn ends in CreateEnemyInstance. A
 * stock of copies, sized from the current and the next wave, is refilled on the frame hook, which
 * sleeps when there is nothing left to do. The flag _isSpawning keeps Remove from announcing an
 * empty field while a wave is still being released.
 */
#include "Entities/Level/Spawning/EnemySpawnerController.h"

#include <algorithm>
#include <numeric>

#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Tasks/Countdown.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/Feedback/WorldUIController.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Spawning/SpawnPoints.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/EnemyID.h"
#include "Entities/Level/Views/EnemyWarningUIController.h"
#include "Entities/View/Camera/CameraService.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/Utils/Random/RandomSources.h"

namespace Entities {

// The warning parent is not required, which is why SpawnWave tests for it before it shows a
// warning.
REFLECT(EnemySpawnerController, Component) {
    FIELD(_SpawnPointController).Required();
    FIELD(_SpawnRoot).Required();
    FIELD(_EnemiesSetTargetableBound);
    FIELD(_EnemyWarningParent);
}

namespace {

constexpr float DEATH_SHAKE_SECONDS = 0.05f;

// Gives each enemy a tick of its own, so count must not exceed ticks. With 2 enemies, 5 ticks and
// an order that begins 3, 0, the result is 1, 0, 0, 1, 0.
std::vector<int> SpreadThinly(int count, int ticks, IRandom& seeded) {
    std::vector<int> order(ticks);
    std::iota(order.begin(), order.end(), 0);
    // Shuffles all ticks even for few enemies, so the number of draws taken from the source
    // depends on the ticks alone.
    for (int place = 0; place < ticks; ++place) std::swap(order[place], order[seeded.NextInt(place, ticks)]);
    std::vector<int> releases(ticks);
    for (int enemy = 0; enemy < count; ++enemy) releases[order[enemy]] = 1;
    return releases;
}

// Needs at least one enemy for each tick and room for all under the cap, that is count <= ticks *
// cap; otherwise no open tick would be left to choose from. Unlike the thin spread it draws from
// the engine's random source, so it does not follow the seed.
std::vector<int> SpreadThickly(int count, int ticks, int cap) {
    std::vector<int> releases(ticks, 1);
    std::vector<int> open(ticks);
    std::iota(open.begin(), open.end(), 0);
    // Every tick already holds one enemy, so only the remainder is dealt out: 7 enemies on 3 ticks
    // leave 4 to place.
    for (int left = count - ticks; left > 0; --left) {
        // Full ticks are dropped before the draw, so every draw lands on a tick with room.
        std::erase_if(open, [&](int tick) { return releases[tick] >= cap; });
        ++releases[open[Engine::Random::Index(open.size())]];
    }
    return releases;
}

}  // namespace

// A stage always gets the same seed, so what a group draws from it repeats on every attempt. All
// challenges share -1; any other context, or none, gives 0.
int EnemySpawnerController::SpreadSeed(const ALevelContext* context) {
    if (const auto* stage = dynamic_cast<const StageLevelContext*>(context)) return stage->StageIndex();
    return dynamic_cast<const ChallengeLevelContext*>(context) ? -1 : 0;
}

int EnemySpawnerController::LargestRelease(const EnemyDispersion& group, float tick) {
    const float span = group.Range().y - group.Range().x;
    // Must stay the same as the formula in Distribute, or the stock is sized for another spread. A
    // range from 0 to 10 with a tick of 3 gives 4 steps and so 5 releases. A tick of zero or a
    // range shorter than one tick gives a single release, which also avoids dividing by zero.
    const int ticks = tick <= 0 || span < tick ? 1 : Math::CeilToInt(span / tick) + 1;
    if (group.Count() <= 0) return 0;
    if (group.Count() < ticks) return 1;

    // As Distribute spreads it: one in each release, the rest at random up to the cap, which a group without a limit
    // reaches in theory only. Twice the even share covers what such a spread gives in practice; a release beyond the
    // stock copies the rest in its frame.
    const int preferred = Math::CeilToInt(group.PreferableMaxSize() * static_cast<float>(group.Count()));
    // Division rounded up in whole numbers: 10 enemies in 4 releases make 3.
    const int even = (group.Count() + ticks - 1) / ticks;
    const int cap = group.LimitMaxSizeOfWave() ? std::max(preferred, even) : group.Count();
    // The middle bound is what one release can hold when all the others have a single enemy. For
    // 20 enemies in 5 releases without a limit, the bounds are 20, 16 and 8, so 8 are kept.
    return std::min({cap, group.Count() - ticks + 1, ticks == 1 ? group.Count() : 2 * even});
}

CopyStock::Counts EnemySpawnerController::CountsFor(const RunInstance& run) const {
    const Ref<ALevelFlowDefinition> flow = run.LevelContext()->LevelFlowDefinition();
    CopyStock::Counts counts;
    if (!flow || !flow->HasWaves()) return counts;
    // Looks one wave ahead, so that copies for the next wave can be prepared during this one.
    // Indexes outside the flow are skipped.
    for (int index = run.WaveIndex(); index <= run.WaveIndex() + 1; ++index) {
        if (index < 0 || (run.WaveCount() != RunInstance::ENDLESS && index >= run.WaveCount())) continue;
        const Ref<WavePreset> wave = flow->GetWavePreset(index);
        for (const EnemyDispersion& group : wave ? wave->Enemies() : std::vector<EnemyDispersion>{}) {
            const auto definition =
                ALevelFlowDefinition::FindUnit(run.Stage()->Definition()->UnitPresets(), group.EnemyType());
            // Leaves out the units that would not be spawned, so no copies are made for them.
            if (!definition || definition->ForceSpawningDisabled() || !definition->Template()) continue;
            // Copies are counted by template object, so groups whose definitions share a template
            // also share one entry.
            const SceneObject* original = &definition->Template()->Owner();
            const int count = LargestRelease(group, flow->DefaultSpawnTick());
            const auto kept = std::ranges::find(counts, original, &CopyStock::Counts::value_type::first);
            if (kept == counts.end()) {
                counts.emplace_back(original, count);
            } else {
                // The largest single release decides, not the sum: groups that need 4 and 6 copies
                // at once give 6.
                kept->second = std::max(kept->second, count);
            }
        }
    }
    return counts;
}

void EnemySpawnerController::StockUp(const RunInstance& run) {
    _stock.Keep(CountsFor(run));
}

void EnemySpawnerController::OnWake() {
    // Nothing needs refilling yet; SpawnWave and each new enemy wake the hook again.
    SleepHook(FRAME_UPDATE);
}

void EnemySpawnerController::OnFrameUpdate() {
    if (!_stock.Restock()) SleepHook(FRAME_UPDATE);
}

// Returns one entry for each tick, and the entries add up to the size of the group. An empty group
// gives zeros only.
std::vector<int> EnemySpawnerController::Distribute(const EnemyDispersion& group, float tick, IRandom& seeded) {
    const float span = group.Range().y - group.Range().x;
    const int ticks = tick <= 0 || span < tick ? 1 : Math::CeilToInt(span / tick) + 1;
    if (group.Count() < ticks) return SpreadThinly(group.Count(), ticks, seeded);

    const int preferred = Math::CeilToInt(group.PreferableMaxSize() * static_cast<float>(group.Count()));
    const int even = (group.Count() + ticks - 1) / ticks;
    // The cap never falls below the even share, or the enemies would not fit. With 10 enemies and
    // a preferred size of 0.25 the wish is 3; over 5 ticks that holds, but over 2 ticks the cap
    // rises to 5.
    return SpreadThickly(group.Count(), ticks, group.LimitMaxSizeOfWave() ? std::max(preferred, even) : group.Count());
}

Task<> EnemySpawnerController::SpawnWave(Ref<RunInstance> run, Ref<WavePreset> wave, CancellationToken token) {
    _currentWave = wave;
    // Set before any group starts, so that an enemy killed early does not announce the field as
    // empty between releases.
    _isSpawning = true;
    _stock.KeepLater(CountsFor(*run));
    WakeHook(FRAME_UPDATE);
    // Ends the groups and the delay when the caller cancels or when this component is destroyed.
    const CancellationToken linked = CancellationSource(token, DestroyToken()).Token();

    std::vector<Task<>> parts;
    for (const EnemyDispersion& group : wave->Enemies()) {
        const auto definition =
            ALevelFlowDefinition::FindUnit(run->Stage()->Definition()->UnitPresets(), group.EnemyType());
        if (!definition) {
            Log::Error("Unit preset not found for enemy type: {}",
                       group.EnemyType() ? group.EnemyType()->ToString() : "");
        } else if (!definition->ForceSpawningDisabled()) {
            parts.push_back(SpawnEnemyGroup(run, group, definition, linked));
        }
    }
    // The task is not awaited, so the warning does not hold up the wave.
    if (const auto warning = wave->EnemyClassWarningController(); warning && _EnemyWarningParent) ShowWarning(warning);
    // Keeps the wave going for its full duration even when the groups are done sooner; groups that
    // take longer extend it.
    parts.push_back(Delay(wave->Duration(), linked));
    co_await WhenAll(std::move(parts));
    _isSpawning = false;
}

// The arguments are taken by value so that they stay alive in the coroutine across its waits.
Task<> EnemySpawnerController::SpawnEnemyGroup(Ref<RunInstance> run, EnemyDispersion group,
                                               Ref<EnemyDefinition> definition, CancellationToken token) {
    // Each release is counted from the moment that the last was due, so a group keeps its authored pace.
    Countdown release(group.Range().x);
    co_await release.UntilDone(token);
    const Ref<ALevelFlowDefinition> flow = run->LevelContext()->LevelFlowDefinition();
    // Each group starts its own source from the same seed, so its draws do not depend on the other
    // groups or their order.
    const Ref<IRandom> seeded = New<StandaloneRandom>(SpreadSeed(run->LevelContext().Get()));
    const std::vector<int> releases = Distribute(group, flow->DefaultSpawnTick(), *seeded);
    // Drawn once and used for the whole group: a tick of 1 with a deviation of 0.2 gives one
    // steady interval between 0.8 and 1.2. It follows Distribute on the same source, so swapping
    // the two would change both results.
    const float interval =
        flow->DefaultSpawnTick() + seeded->NextFloat(-flow->RandomTickDeviation(), flow->RandomTickDeviation());
    const Vector3 offset = Vectors::FORWARD * (group.SpawnInLine() ? 0 : definition->SpawnDistanceOffset());

    for (const int count : releases) {
        // Shared by the enemies of one release and empty again for the next.
        std::vector<int> used;
        for (int index = 0; index < count; ++index) {
            const Vector3 point =
                _SpawnPointController->GetSpawnPoint(definition->SpawnPointType(), used, group.SpawnInLine());
            CreateEnemyInstance(*run, *definition, point + offset, group.EnemyType()->Rank(), true);
        }
        // A release of zero enemies waits as well, which keeps the gaps of a thin spread: 1, 0, 1
        // puts two intervals between the enemies.
        release.Restart(interval);
        co_await release.UntilDone(token);
    }
}

Task<> EnemySpawnerController::ShowWarning(Ref<EnemyWarningUIController> warningTemplate) {
    // Held weakly because the scene may destroy the warning while it plays; hence the test after
    // the wait.
    const Weak<EnemyWarningUIController> warning = &Instantiate(*warningTemplate, _EnemyWarningParent.Get());
    co_await warning->Play();
    if (warning) warning->Owner().Destroy();
}

Task<> EnemySpawnerController::WaitForAllEnemiesToDie(Ref<RunInstance> run, CancellationToken token) {
    // Asked between hits, not inside the last one: what that hit still spawns or ends has happened by then.
    return Until([run] { return run->Enemies().empty(); }, CancellationSource(token, DestroyToken()).Token());
}

EnemyController* EnemySpawnerController::SpawnEnemy(RunInstance& run, EnemyDefinition& definition,
                                                    ASpawnPointController& spawnPoints,
                                                    Ref<EnemyClassDefinition> spawnRank,
                                                    std::vector<int>& spawnPointsUsed, bool inLine,
                                                    bool playSpawnAnimation) {
    const Vector3 position = spawnPoints.GetSpawnPoint(definition.SpawnPointType(), spawnPointsUsed, inLine);
    return CreateEnemyInstance(run, definition, position, std::move(spawnRank), playSpawnAnimation);
}

EnemyController* EnemySpawnerController::SpawnEnemy(RunInstance& run, EnemyDefinition& definition,
                                                    const Vector3& position, Ref<EnemyClassDefinition> spawnRank,
                                                    bool playSpawnAnimation) {
    return CreateEnemyInstance(run, definition, position, std::move(spawnRank), playSpawnAnimation);
}

// The common end of all spawning. It returns null for a definition without a template, before the
// run or any listener has heard of the enemy, so callers must expect that.
EnemyController* EnemySpawnerController::CreateEnemyInstance(RunInstance& run, EnemyDefinition& definition,
                                                             const Vector3& position,
                                                             Ref<EnemyClassDefinition> spawnRank,
                                                             bool playSpawnAnimation) {
    if (!definition.Template()) {
        Log::Error("[EnemySpawnerController] {} has no template", definition.ToString());
        return nullptr;
    }
    if (!spawnRank) spawnRank = EnemyClassDefinition::Default();
    SceneObject& object =
        _stock.Instantiate(definition.Template()->Owner(), position, FromEuler(0, 180, 0), _SpawnRoot.Get());
    // A copy may just have left the stock, so the hook is woken to refill it.
    WakeHook(FRAME_UPDATE);
    EnemyController& enemy = *object.GetComponent<EnemyController>();
    // The enemy joins the run before it is initialized and enabled, so code that runs from there
    // already finds it in the list.
    run.AddEnemy(enemy);
    enemy.InitializeEnemy(definition, run, _EnemiesSetTargetableBound, spawnRank.Get(), playSpawnAnimation);
    enemy.EnableBehaviour();

    enemy.DiedSignal.AddListener(this, [this, &enemy] {
        Remove(enemy, EnemyDiedSignal);
        if (const auto shake = AGame::Service<CameraShakeController>()) shake->Shake(DEATH_SHAKE_SECONDS);
    });
    // Termination leaves the field in the same way as death, but with its own signal and without
    // the camera shake.
    enemy.TerminatedSignal.AddListener(this, [this, &enemy] { Remove(enemy, EnemyTerminatedSignal); });
    if (const auto worldUI = AGame::Service<WorldUIController>()) {
        worldUI->ShowHpDisplay(&enemy, enemy.HealthBarPosition() ? *enemy.HealthBarPosition() : object, 1,
                               spawnRank.Get());
    }
    // Comes last, so listeners get an enemy that is initialized, enabled and part of the run.
    EnemySpawnedSignal.Dispatch(enemy, spawnRank.Get());
    return &enemy;
}

void EnemySpawnerController::Remove(EnemyController& enemy, Signal<EnemyController&>& signal) {
    const Ref<RunInstance> run = enemy.GetRunInstance();
    if (!run) return;
    // Taken out before the signal, so listeners see the list without it. The test for an empty
    // field comes after the signal, so an enemy that a listener adds in response still counts.
    run->RemoveEnemy(enemy);
    signal.Dispatch(enemy);
    if (!_isSpawning && run->Enemies().empty()) AllEnemiesDiedSignal.Dispatch();
}

// Destroys the scene objects under the root; the run's list is separate and is emptied by
// RunInstance::ClearEnemies.
void EnemySpawnerController::ClearSpawnedEnemies() {
    TransformExtensions::DestroyChildren(*_SpawnRoot);
}

}  // namespace Entities

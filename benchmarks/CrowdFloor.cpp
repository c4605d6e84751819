/*
 * Times a crowd of plain vectors as a yardstick for the frame of the whole game. Each PlainBattle
 * frame fires, moves enemies and shots, rebuilds a hashed grid of the enemies, and then removes
 * the shots that strike. The grid must be rebuilt between moving and striking, since it is only
 * right for the positions it was built from. CrowdFloor uses the same warm-up, crowd sizes and
 * iterations as Crowd.
 */
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "CrowdLayout.h"
#include "Engine/Math/Math.h"

namespace {

using namespace Engine;
using namespace CrowdLayout;

/// The same crowd in plain arrays: it moves, is sorted into a grid, and loses health. Nothing else happens.
class PlainBattle {
public:
    // Two cells for each enemy keep the cells short, and one more entry closes the last cell: 100
    // enemies give 200 cells and 201 entries.
    explicit PlainBattle(int count) : Health(count, 1e6f), _byCell(count), _cellStarts(2 * count + 1) {
        for (int index = 0; index < count; ++index) Enemies.push_back(Start(index, count));
    }

    void RunFrame() {
        for (size_t index = _frame++ % FRAMES_BETWEEN_SHOTS; index < Enemies.size(); index += FRAMES_BETWEEN_SHOTS) {
            // The shot starts 4.6 + 1.6 + 0.8 = 7 behind the enemy's z. They close in at 6.2 a
            // second, so after one second 0.8 is left, which is the hit distance.
            Shots.push_back(Enemies[index] + SHOT_OFFSET);
        }
        for (Vector3& enemy : Enemies) enemy.z -= WALKING_SPEED * FRAME;
        for (Vector3& shot : Shots) shot.z += SHOT_SPEED * FRAME;
        SortEnemies();
        // The predicate also takes the health, and a shot that strikes is erased at once, so it
        // hits a single time.
        Hits += std::erase_if(Shots, [this](const Vector3& shot) { return Strikes(shot); });
    }

    std::vector<Vector3> Enemies;
    std::vector<Vector3> Shots;
    std::vector<float> Health;
    int64_t Hits = 0;

private:
    // Grid squares are 1.6 wide, and the 1000 added keeps coordinates above -1600 positive for the
    // unsigned conversion: x = 2 gives 1001.25, so step 1001. Distant squares can share a cell
    // after the remainder, so a cell only suggests candidates.
    size_t CellOf(float x, float z) const {
        const auto step = [](float along) { return Math::TruncateTo<uint32_t>(along / (2 * HIT_DISTANCE) + 1000); };
        return (step(x) * 7919 + step(z)) % static_cast<uint32_t>(_cellStarts.size() - 1);
    }

    // A counting sort. Sums turn the counts into each cell's end, and placing an enemy moves that
    // end down until it is the start. With three cells, counts 2, 0, 1, 0 become 2, 2, 3, 3 and
    // finish as 0, 2, 2, 3.
    void SortEnemies() {
        std::ranges::fill(_cellStarts, 0);
        for (const Vector3& enemy : Enemies) ++_cellStarts[CellOf(enemy.x, enemy.z)];
        std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
        for (int index = 0; const Vector3& enemy : Enemies) _byCell[--_cellStarts[CellOf(enemy.x, enemy.z)]] = index++;
    }

    // The four corners span exactly one square's width, so their cells hold every enemy within
    // reach. Height is ignored, and the first enemy found takes the hit, not the nearest.
    bool Strikes(const Vector3& shot) {
        for (const float x : {shot.x - HIT_DISTANCE, shot.x + HIT_DISTANCE}) {
            for (const float z : {shot.z - HIT_DISTANCE, shot.z + HIT_DISTANCE}) {
                const size_t cell = CellOf(x, z);
                for (int place = _cellStarts[cell]; place < _cellStarts[cell + 1]; ++place) {
                    const Vector3 offset = Enemies[_byCell[place]] - shot;
                    if (offset.x * offset.x + offset.z * offset.z > HIT_DISTANCE * HIT_DISTANCE) continue;
                    Health[_byCell[place]] -= 10;
                    return true;
                }
            }
        }
        return false;
    }

    std::vector<int> _byCell;
    std::vector<int> _cellStarts;
    size_t _frame = 0;
};

void CrowdFloor(benchmark::State& state) {
    PlainBattle battle(static_cast<int>(state.range()));
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) battle.RunFrame();

    battle.Hits = 0;
    int64_t projectiles = 0;
    for (auto _ : state) {
        battle.RunFrame();
        projectiles += battle.Shots.size();
    }
    // Keeps the compiler from dropping the health writes, which nothing else reads.
    benchmark::DoNotOptimize(battle.Health.data());
    state.counters["enemies"] = static_cast<double>(battle.Enemies.size());
    state.counters["projectiles"] = {static_cast<double>(projectiles), benchmark::Counter::kAvgIterations};
    state.counters["hits"] = {static_cast<double>(battle.Hits), benchmark::Counter::kAvgIterations};
}

BENCHMARK(CrowdFloor)->Arg(100)->Arg(500)->Arg(2000)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace

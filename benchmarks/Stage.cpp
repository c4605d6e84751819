#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <numeric>

#include "App/Playtest/AutoPlayer.h"
#include "App/Playtest/GameDriver.h"
#include "Engine/Application/FrameStep.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Korrin/Core/AGame.h"

namespace {

using namespace Entities;

/// Of this thread's own work, so that a busy machine and the save writer do not count.
double Milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

bool InBattle() {
    const auto levels = AGame::TryGetService<LevelManager>();
    return levels && levels->CurrentRunInstance() && levels->LevelStates() &&
           levels->LevelStates()->CurrentStateType() == LevelStateType::Battle;
}

std::vector<double>* battleFrames = nullptr;
double frameStart = 0;
/// The saves that each battle frame ends with, which the saving manager takes at its own step.
std::vector<double>* battleSaves = nullptr;
double saveStart = 0;

const FrameStep startTiming{Phase::Input, -1000, [] {
                                if (battleFrames) frameStart = Milliseconds();
                            }};
const FrameStep stopTiming{Phase::FrameEnd, 100000, [] {
                               if (battleFrames && InBattle()) battleFrames->push_back(Milliseconds() - frameStart);
                           }};
const FrameStep startSaveTiming{Phase::FrameEnd, 99, [] {
                                    if (battleSaves) saveStart = Milliseconds();
                                }};
const FrameStep stopSaveTiming{Phase::FrameEnd, 101, [] {
                                   if (battleSaves && InBattle()) battleSaves->push_back(Milliseconds() - saveStart);
                               }};

/// The first runs of a new player. The counters are of the battles' frames, skill choices included.
void Stage(benchmark::State& state) {
    constexpr double BUDGET_MS = 4;
    App::GameDriver game;
    std::vector<double> frames, saves;
    battleFrames = &frames;
    battleSaves = &saves;
    for (auto _ : state) App::AutoPlayer::PlayRuns(game, 1);
    battleFrames = nullptr;
    battleSaves = nullptr;

    state.counters["timesRealTime"] = {frames.size() * App::GameDriver::FRAME, benchmark::Counter::kIsRate};
    state.counters["meanMs"] = std::reduce(frames.begin(), frames.end()) / frames.size();
    state.counters["worstMs"] = std::ranges::max(frames);
    state.counters["over4Ms"] = std::ranges::count_if(frames, [](double ms) { return ms > BUDGET_MS; });
    state.counters["worstSaveMs"] = std::ranges::max(saves);
    // Every battle frame's time, one a line, for benchmarks/stage-frames to compare frame by frame across processes.
    if (const char* path = std::getenv("STAGE_FRAMES")) {
        std::ofstream file(path);
        for (const double ms : frames) file << ms << '\n';
    }
}

/// From the start of the engine to the menu, for a player who has played.
void StartUp(benchmark::State& state) {
    App::GameDriver game;
    App::AutoPlayer::PlayRuns(game, 2);
    for (auto _ : state) {
        game.Restart();
        game.WaitFor("MainMenu");
    }
}

BENCHMARK(Stage)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

/*
 * Starts an engine for each test and, when the test ends, stops it and checks that no error was
 * left untaken and no object left alive. A listener that outlasts the engine gathers log entries
 * under a lock, so errors from the shutdown count too. Added content is also kept aside, so that
 * Restart can give it to the new engine.
 */
#include "Support/EngineTest.h"

#include <cstdlib>

#include "Engine/Core/BuildInfo.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Time/Clock.h"

namespace Engine {

EngineTest::EngineTest(bool gameContent)
    : _options{.ContentDirectory = gameContent ? BuildInfo::SourceDirectory() / "content" : "",
               .SaveDirectory = _saves.Path(),
               .Seed = 1,
               .VirtualClock = true},
      _logListener([this](const LogEntry& entry) {
          const std::lock_guard lock(_logMutex);
          if (entry.IsError()) _errors.push_back(entry.Message);
          if (entry.Type == LogType::Warning) _warnings.push_back(entry.Message);
      }) {
    Log::SetEcho(std::getenv("LANTERNKEEP_TEST_LOG") != nullptr);
    // What earlier tests left behind without an engine is not this one's leak.
    _application.emplace(ApplicationOptions{.VirtualClock = true});
    _application.reset();
    _objectsBefore = Object::LiveCount();
    _application.emplace(_options);
}

EngineTest::~EngineTest() {
    StopEngine();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "Errors were logged.";
    EXPECT_EQ(Object::LiveCount(), _objectsBefore) << "Objects outlived the engine: " << Object::DescribeLive();
}

void EngineTest::Restart() {
    const DateTime now = Clock::UtcNow();
    StopEngine();
    _application.emplace(_options);
    Clock::UseVirtual(now);
    // Not through AddContent, which would append to the list being walked and invalidate the loop.
    for (const auto& [key, yaml] : _addedContent) Assets::AddText(key, yaml);
}

void EngineTest::StopEngine() {
    // Released first, since it would otherwise outlive the engine and be counted as a leak. Self
    // makes another when next asked.
    _self = nullptr;
    _application.reset();
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) App().RunFrame(FRAME);
}

void EngineTest::RunSeconds(double seconds) {
    // Rounded, because the division can land just under a whole number and a plain cast would then
    // lose a frame: 0.5 s gives 30 frames, and 0.01 s gives 0.6, so one.
    RunFrames(static_cast<int>(std::lround(seconds / FRAME)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before the first frame and again after the last, so one that already
    // holds costs no frame. The limit counts frame time, not real time.
    for (double elapsed = 0; !condition(); elapsed += FRAME) {
        if (elapsed >= seconds) return false;
        RunFrames();
    }
    return true;
}

void EngineTest::AddContent(const std::string& key, const std::string& yaml) {
    _addedContent.emplace_back(key, yaml);
    Assets::AddText(key, yaml);
}

std::string EngineTest::AddUnnamedContent(const std::string& yaml) {
    const std::string key = fmt::format("Test{}", _addedContent.size());
    AddContent(key, yaml);
    return key;
}

SceneObject& EngineTest::Spawn(const std::string& yaml, SceneObject* parent) {
    return Instantiate(*LoadText<SceneObject>(yaml), parent);
}

Object* EngineTest::Self() {
    if (!_self) _self = New<Object>();
    return _self.Get();
}

std::vector<std::string> EngineTest::TakeErrors() {
    const std::lock_guard lock(_logMutex);
    return std::exchange(_errors, {});
}

std::vector<std::string> EngineTest::TakeWarnings() {
    const std::lock_guard lock(_logMutex);
    return std::exchange(_warnings, {});
}

}  // namespace Engine

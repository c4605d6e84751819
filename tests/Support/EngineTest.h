#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Application/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Prelude.h"
#include "Engine/Storage/ScratchFolder.h"

namespace Engine {

/// Runs a test inside a fresh engine, on the virtual clock, with an empty save folder and no content. The test fails
/// if it logs an error that it does not take, or if any object outlives the engine.
/// Set LANTERNKEEP_TEST_LOG in the environment to see the log.
class EngineTest : public testing::Test {
public:
    static constexpr double FRAME = 1.0 / 60;

    /// A fixture calls it with true to read the game's own content/.
    explicit EngineTest(bool gameContent = false);
    ~EngineTest() override;

    Application& App() { return *_application; }
    /// Quits and starts again with the same saves, the same added content and the clock where it stood.
    /// Let go of every handle first.
    void Restart();
    const std::filesystem::path& SaveDirectory() const { return _options.SaveDirectory; }

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    /// Runs frames until the condition holds; false when it has not after that many seconds.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 30);
    /// Runs frames until the task is done, and gives its result.
    template <class T>
    T Await(const Task<T>& task) {
        RunUntil([&] { return task.IsDone(); });
        return task.Result();
    }

    /// Adds a content file.
    void AddContent(const std::string& key, const std::string& yaml);
    /// Adds a content file and loads it.
    template <class T>
    Ref<T> LoadText(const std::string& yaml) {
        return Assets::Load<T>(AddUnnamedContent(yaml));
    }
    /// Instantiates the template that the text describes.
    SceneObject& Spawn(const std::string& yaml, SceneObject* parent = nullptr);

    /// The receiver for a test's own lambdas: `signal.AddListener(Self(), [&] { ... });`
    Object* Self();

    /// The messages logged since they were last taken.
    std::vector<std::string> TakeErrors();
    std::vector<std::string> TakeWarnings();

private:
    std::string AddUnnamedContent(const std::string& yaml);
    void StopEngine();

    ScratchFolder _saves;
    ApplicationOptions _options;
    std::vector<std::pair<std::string, std::string>> _addedContent;
    std::mutex _logMutex;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
    Log::Listener _logListener;
    size_t _objectsBefore = 0;
    std::optional<Application> _application;
    Ref<Object> _self;
};

}  // namespace Engine

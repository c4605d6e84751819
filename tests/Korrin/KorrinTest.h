#pragma once

#include "Engine/Scene/Scene.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/DefaultGame.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Loader/LoaderUtils.h"
#include "Support/EngineTest.h"

namespace Korrin {

/// An EngineTest with a root object awake. Its loop starts with the first frame that the test runs.
class KorrinTest : public EngineTest {
public:
    explicit KorrinTest(bool gameContent = false) : EngineTest(gameContent) { StartRoot(); }

    /// Quits and starts again, with a new root and no services.
    void Restart() {
        EngineTest::Restart();
        StartRoot();
    }

    /// Call it after adding the content that the registry is to find.
    void LoadGlobalData() { Await(GlobalData::Load()); }

    /// Instantiates a template and loads its loadable components, as start-up does.
    SceneObject& LoadTemplate(const std::string& yaml) {
        SceneObject& object = Spawn(yaml);
        std::vector<Task<>> loads;
        for (ILoadable* loadable : LoaderUtils::GetLoadableComponents<ILoadable>(&object)) {
            loads.push_back(loadable->Load({}));
        }
        Await(WhenAll(std::move(loads)));
        return object;
    }

    /// Brings up one service of a described class: `AddService<TimerManager>("{TickInterval: 2}")`.
    template <class T>
    T& AddService(const std::string& fields = "{}") {
        return *LoadTemplate("components:\n  - !" + TypeOf<T>().Name() + " " + fields).template GetComponent<T>();
    }

private:
    static void StartRoot() { SceneObject::Create("Game").AddComponent<DefaultGame>(); }
};

}  // namespace Korrin

#include "Engine/Pooling/PoolGroup.h"

#include "Engine/Reflection/Reflect.h"
#include "Support/EngineTest.h"

namespace Engine {

class PoolProbe final : public Component, public IPooledObject {
    REFLECTED(PoolProbe);

public:
    void OnSpawned() override { Heard += IsActiveAndEnabled() ? "S" : "s"; }
    void OnDespawned() override { Heard += IsActiveAndEnabled() ? "D" : "d"; }

    std::string Heard;
};

REFLECT(PoolProbe, Component) {}

namespace {

class PoolGroupTest : public EngineTest {
protected:
    Ref<SceneObject> original = LoadText<SceneObject>("components: [!PoolProbe {}]");
    PoolGroup& group = SceneObject::Create("LevelPool").AddComponent<PoolGroup>();

    SceneObject& Take(SceneObject* parent = nullptr) {
        return group.Spawn(*original, Vectors::UP, IDENTITY_ROTATION, parent);
    }
};

TEST_F(PoolGroupTest, ReusesEachInstanceForOneUserAtATime) {
    group.AddTemplatePool({original, 1});
    EXPECT_EQ(group.ParkedCount(), 1);
    SceneObject& first = Take();
    first.SetLocalScale(Vectors::ZERO);
    group.Despawn(first);
    group.Despawn(first);
    EXPECT_FALSE(first.ActiveSelf());

    EXPECT_EQ(&Take(), &first);
    EXPECT_NE(&Take(), &first);
    EXPECT_EQ(first.LocalScale(), Vectors::ONE);
    EXPECT_EQ(first.GetComponent<PoolProbe>()->Heard, "SDS");

    group.Despawn(SceneObject::Create("Stranger"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(PoolGroupTest, ParkedInstancesOutliveTheirLastParentButNotTheGroup) {
    SceneObject& level = SceneObject::Create("Level");
    const Weak<SceneObject> parked = &Take(&level);
    Take(&level);
    group.Despawn(*parked);
    level.DestroyImmediately();
    EXPECT_EQ(group.SpawnedCount(), 0);
    EXPECT_EQ(parked, &Take(&SceneObject::Create("NextLevel")));

    std::string destroyed;
    PoolGroup::DestroyedSignal().AddListener(Self(), [&](PoolGroup& gone) { destroyed = gone.PoolName(); });
    group.Owner().Destroy();
    RunFrames(2);
    EXPECT_FALSE(parked);
    EXPECT_EQ(destroyed, "LevelPool");
}

}  // namespace
}  // namespace Engine

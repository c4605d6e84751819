/*
 * Checks that a pool hands out, takes back and reuses instances, and that it survives their
 * deaths. A probe on the template adds a letter whenever the pool calls it, so its string shows
 * how often and in what state an instance was told. The fixture's Take spawns from one shared
 * template, and tests that need other listeners load their own.
 */
#include "Engine/Pooling/PoolGroup.h"

#include "Engine/Reflection/Reflect.h"
#include "Support/EngineTest.h"

namespace Engine {

class PoolProbe final : public Component, public IPooledObject {
    REFLECTED(PoolProbe);

public:
    void OnSpawned() override {
        // A capital means the object was active during the call, so the strings also pin down when
        // the pool switches it on and off.
        Heard += IsActiveAndEnabled() ? "S" : "s";
        if (Told) *Told += Name + "S";
    }
    void OnDespawned() override {
        Heard += IsActiveAndEnabled() ? "D" : "d";
        if (Told) *Told += Name + "D";
    }

    std::string Heard;
    std::string Name;
    std::string* Told = nullptr;  ///< Shared by the probes of one instance, in the order they hear.
};

// Name is registered so that template text can set it; Told is a plain pointer that a test sets by
// hand.
REFLECT(PoolProbe, Component) {
    FIELD(Name);
}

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
    // Spoils the scale so that the check for ONE below proves reuse restores it.
    first.SetLocalScale(Vectors::ZERO);
    group.Despawn(first);
    // The second call must change nothing: one D is expected in "SDS", not two.
    group.Despawn(first);
    EXPECT_FALSE(first.ActiveSelf());

    EXPECT_EQ(&Take(), &first);
    // The first instance is in use again, so this call has to make another.
    EXPECT_NE(&Take(), &first);
    EXPECT_EQ(first.LocalScale(), Vectors::ONE);
    EXPECT_EQ(first.GetComponent<PoolProbe>()->Heard, "SDS");

    group.Despawn(SceneObject::Create("Stranger"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(PoolGroupTest, ParkedInstancesOutliveTheirLastParentButNotTheGroup) {
    SceneObject& level = SceneObject::Create("Level");
    // A weak reference lets the test see whether the instance died without keeping it alive.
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

TEST_F(PoolGroupTest, EachOfAnInstancesListenersHearsInTheirOrder) {
    const Ref<SceneObject> three =
        LoadText<SceneObject>("components: [!PoolProbe {Name: a}, !PoolProbe {Name: b}, !PoolProbe {Name: c}]");
    std::string told;
    SceneObject& instance = group.Spawn(*three, Vectors::ZERO, IDENTITY_ROTATION);
    // Set after the first spawn, so the log starts with the despawn: "aDbDcD", then "aSbScS" on
    // reuse.
    for (PoolProbe* probe : instance.GetComponents<PoolProbe>()) probe->Told = &told;
    group.Despawn(instance);
    EXPECT_EQ(&group.Spawn(*three, Vectors::ZERO, IDENTITY_ROTATION), &instance);
    EXPECT_EQ(told, "aDbDcDaSbScS");
}

TEST_F(PoolGroupTest, TellsItsOwnInstancesFromOthersAfterTheDeadAreSwept) {
    // Enough instances die with their level for the next one made to sweep them out of the group's list.
    SceneObject& level = SceneObject::Create("Level");
    for (int index = 0; index < 70; ++index) Take(&level);
    SceneObject& kept = Take();
    level.DestroyImmediately();
    RunFrames(1);
    SceneObject& made = Take();
    EXPECT_TRUE(group.IsSpawned(kept));
    EXPECT_TRUE(group.IsSpawned(made));
    // Of the 72 taken, 70 died with the level, so parking this one leaves a single spawned
    // instance.
    group.Despawn(kept);
    EXPECT_FALSE(group.IsSpawned(kept));
    EXPECT_EQ(group.SpawnedCount(), 1);
    EXPECT_EQ(kept.GetComponent<PoolProbe>()->Heard, "SD");

    // Another group's first instance lies at the same place in its own list as this group's first.
    PoolGroup& other = SceneObject::Create("OtherPool").AddComponent<PoolGroup>();
    SceneObject& stranger = other.Spawn(*original, Vectors::UP, IDENTITY_ROTATION);
    EXPECT_FALSE(group.IsSpawned(stranger));
    // A foreign instance is refused with one logged error and stays active in its own group.
    group.Despawn(stranger);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(other.IsSpawned(stranger));
    EXPECT_TRUE(stranger.ActiveSelf());
}

}  // namespace
}  // namespace Engine

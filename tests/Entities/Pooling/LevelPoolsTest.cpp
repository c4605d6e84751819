#include <gmock/gmock.h>

#include "Engine/Pooling/PoolGroup.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Pooling/LevelPools.h"
#include "Entities/Pooling/PoolRegistry.h"

namespace Entities {
namespace {

constexpr const char* EFFECTS = R"(assets:
  Short: {components: [!ParticleSystem {Duration: 0.2, Burst: 1}]}
  Long: {components: [!ParticleSystem {Duration: 1, Burst: 1}]}
)";

void PlayEffect(const std::string& name, Vector3 position = {}) {
    const auto effect = Assets::Load<SceneObject>("Tests/Effects/" + name);
    LevelPools::Current()->PlayEffect(*effect->GetComponent<ParticleSystem>(), position, IDENTITY_ROTATION);
}

/// Plays an effect in a physics step, as a hit does, and again in the tenth step after, 0.2 s later by the steps'
/// clock. The first step is one whose time no frame's can equal, so that the frame of the second ends the first.
class StepEffect : public Component {
    REFLECTED(StepEffect);

public:
    std::string Name;
    std::vector<Vector3> Places;
    std::vector<double> PlayedAt;  ///< The steps' times.

private:
    void OnPhysicsStep() override {
        const double now = Time::GameTime();
        const auto step = [](double time) { return std::llround(time / Time::FIXED_DELTA_TIME); };
        const bool due = PlayedAt.empty() ? step(now) % 5 == 2
                                          : PlayedAt.size() < Places.size() && step(now) - step(PlayedAt.back()) >= 10;
        if (!due) return;
        PlayEffect(Name, Places[PlayedAt.size()]);
        PlayedAt.push_back(now);
    }
};

REFLECT(StepEffect, Component) {}

class LevelPoolsTest : public BattleTest {
protected:
    static const PoolGroup& Group() { return *AGame::Service<PoolRegistry>()->GetOrCreatePool(PoolIDs::LEVEL_POOL_ID); }
    /// The effect's instances, out of the pool or on its shelf.
    static std::vector<SceneObject*> Instances(std::string_view name) {
        std::vector<SceneObject*> found;
        for (const Ref<SceneObject>& child : Group().Owner().Children()) {
            if (child->Name() == name) found.push_back(child.Get());
        }
        return found;
    }
    /// Those of the effect's instances that are out of the pool.
    static int Playing(std::string_view name) {
        return static_cast<int>(
            std::ranges::count_if(Instances(name), [](SceneObject* child) { return Group().IsSpawned(*child); }));
    }
};

TEST_F(LevelPoolsTest, EachEffectGoesBackAtItsOwnEndInWhateverOrderTheyEnd) {
    AddContent("Tests/Effects", EFFECTS);
    StartBattle();

    // Played in the order that they end.
    PlayEffect("Short");
    PlayEffect("Short");
    PlayEffect("Long");
    Play().Wait(0.4);
    EXPECT_EQ(Playing("Short"), 0);
    EXPECT_EQ(Playing("Long"), 1);
    Play().Wait(1);
    EXPECT_EQ(Playing("Long"), 0);

    // A short one played after a long one ends first, and the order that ends are in is found again after.
    PlayEffect("Long");
    PlayEffect("Short");
    Play().Wait(0.4);
    EXPECT_EQ(Playing("Short"), 0);
    EXPECT_EQ(Playing("Long"), 1);
    PlayEffect("Short");
    Play().Wait(0.4);
    EXPECT_EQ(Playing("Short"), 0);
    EXPECT_EQ(Playing("Long"), 1);
    Play().Wait(0.5);
    EXPECT_EQ(Playing("Long"), 0);
}

TEST_F(LevelPoolsTest, AnEffectAskedForInAStepTakesTheInstanceThatOneEndingInItsFrameLeaves) {
    AddContent("Tests/Effects", EFFECTS);
    StartBattle();
    auto& asker = SceneObject::Create("Asker").AddComponent<StepEffect>();
    asker.Name = "Short";
    asker.Places = {{1, 0, 2}, {3, 0, 4}};
    ASSERT_TRUE(Play().RunUntil([&] { return asker.PlayedAt.size() == 1; }));
    ASSERT_EQ(Instances("Short").size(), 1u);
    SceneObject* first = Instances("Short").front();
    EXPECT_EQ(first->Position(), Vector3(1, 0, 2));

    // The second is asked for in a step of the frame in which the first ends: it is played once the first has gone
    // back, from the first's instance.
    ASSERT_TRUE(Play().RunUntil([&] { return asker.PlayedAt.size() == 2; }));
    EXPECT_EQ(Instances("Short"), std::vector{first});
    EXPECT_EQ(Playing("Short"), 1);
    EXPECT_EQ(first->Position(), Vector3(3, 0, 4));

    // It goes back in the first frame 0.2 s after the step that asked for it.
    ASSERT_TRUE(Play().RunUntil([] { return Playing("Short") == 0; }));
    EXPECT_GE(Time::GameTime(), asker.PlayedAt.back() + 0.2);
    EXPECT_LT(Time::GameTime() - App::GameDriver::FRAME, asker.PlayedAt.back() + 0.2);
}

TEST_F(LevelPoolsTest, AClearedPoolIsANewEmptyGroupInPlaceOfTheOld) {
    StartBattle();
    PoolRegistry& registry = *AGame::Service<PoolRegistry>();
    PoolGroup* old = registry.GetOrCreatePool("Sparks");
    ASSERT_NE(old, nullptr);
    SceneObject& spark = SceneObject::Create("Spark");
    old->AddTemplatePool({&spark, 2});
    const Weak<SceneObject> oldGroup = &old->Owner();
    ASSERT_EQ(oldGroup->Children().size(), 2u);

    PoolGroup* fresh = registry.GetClearPool("Sparks");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(&fresh->Owner(), oldGroup.Get());
    EXPECT_TRUE(fresh->Owner().Children().empty());
    EXPECT_TRUE(oldGroup->IsDoomed()) << "the old group goes at the end of the frame, its instances with it";
    EXPECT_EQ(registry.TryGetPool("Sparks"), fresh);

    EXPECT_TRUE(registry.DestroyPool("Sparks"));
    EXPECT_FALSE(registry.ContainsPool("Sparks"));
    EXPECT_FALSE(registry.DestroyPool("Sparks"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Cannot destroy the pool 'Sparks'")));
    EXPECT_EQ(registry.GetOrCreatePool("  "), nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Pool with empty name is not allowed!"));
}

}  // namespace
}  // namespace Entities

#include "Engine/Pooling/PoolGroup.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Pooling/LevelPools.h"
#include "Entities/Pooling/PoolRegistry.h"

namespace Entities {
namespace {

constexpr const char* EFFECTS = R"(assets:
  Short: {components: [!ParticleSystem {Duration: 0.2, Burst: 1}]}
  Long: {components: [!ParticleSystem {Duration: 1, Burst: 1}]}
)";

class LevelPoolsTest : public BattleTest {
protected:
    static void PlayEffect(const std::string& name) {
        const auto effect = Assets::Load<SceneObject>("Tests/Effects/" + name);
        LevelPools::Current()->PlayEffect(*effect->GetComponent<ParticleSystem>(), {}, IDENTITY_ROTATION);
    }
    /// Those of the effect's instances that are out of the pool.
    static int Playing(std::string_view name) {
        const PoolGroup& group = *AGame::Service<PoolRegistry>()->GetOrCreatePool(PoolIDs::LEVEL_POOL_ID);
        return static_cast<int>(std::ranges::count_if(group.Owner().Children(), [&](const Ref<SceneObject>& child) {
            return child->Name() == name && group.IsSpawned(*child);
        }));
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

}  // namespace
}  // namespace Entities

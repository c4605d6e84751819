#include "Engine/Physics/ContactProbe.h"

#include "Engine/Assets/Settings.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/PhysicsTest.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"

namespace Engine {
namespace {

/// Moves the balls given to it, and finds their contacts itself, each as the solid that its collider stands as.
class Runner final : public Component, public ContactProbe {
public:
    void FindContacts(PhysicsWorld& world) override {
        if (Moves) Moves->SetPosition(MoveTo);
        Met.clear();
        for (size_t i = 0; i < Balls.size(); ++i) {
            Collider* ball = Balls[i];
            ball->Owner().SetPosition(ball->Owner().Position() + Step);
            const Solid& solid = ball->WorldSolid();
            const LayerMask layers = LooksIn.value_or(world.CollidesWith(ball->Owner().Layer()) & world.FilledLayers());
            bool meets = false;
            for (uint32_t bits = layers.Bits; bits != 0; bits &= bits - 1) {
                world.ForEachInGrid(std::countr_zero(bits), solid.GetBounds(),
                                    [&](Collider& other) { meets |= world.Meet(*ball, Ids[i], solid, other); });
            }
            Met.push_back(meets);
        }
    }
    void Take(Collider& ball) {
        ball.SetProbed(true);
        Balls.push_back(&ball);
        Ids.push_back(PhysicsWorld::IdOf(ball));
    }

    std::vector<Collider*> Balls;
    std::vector<ColliderId> Ids;  ///< Taken as the balls were.
    Vector3 Step{0, 0, 0.2f};
    /// The layers to look in, instead of those that each ball's layer meets.
    std::optional<LayerMask> LooksIn;
    /// Placed before the balls are looked up, after the grids are filled.
    SceneObject* Moves = nullptr;
    Vector3 MoveTo;
    std::vector<bool> Met;  ///< In the last step, ball by ball: whether it met anything.

private:
    void OnEnable() override { PhysicsWorld::Current().Add(*this); }
    void OnDisable() override { PhysicsWorld::Current().Remove(*this); }
};

TEST_F(PhysicsTest, AProbeFindsTheContactsOfItsBallsAndTheyAreHeardInTheWorldsOrder) {
    Settings::Get<PhysicsSettings>().Collisions = {{"Default", {"Default"}}};
    Sensor& wall = Spawn("{name: Wall, position: [0, 0, 3], scale: [10, 1, 1], components: [!BoxCollider {}]}")
                       .AddComponent<Sensor>();
    Runner& runner = Spawn("{}").AddComponent<Runner>();
    // Named by the order of their enabling; the probed ones have bodies that stand still, as the probe moves them.
    Sensor& first = Shot();
    Sensor& second = Shot();
    Sensor& third = Shot();
    first.GetComponentInChildren<Collider>()->Owner().SetName("First");
    second.GetComponentInChildren<Collider>()->Owner().SetName("Second");
    third.GetComponentInChildren<Collider>()->Owner().SetName("Third");
    // Side by side, apart from each other, they reach the wall in the same step.
    first.Owner().SetPosition({-2, 0, 0});
    third.Owner().SetPosition({2, 0, 0});
    for (Sensor* probed : {&first, &third}) {
        probed->GetComponent<Rigidbody>()->SetEnabled(false);
        runner.Take(*probed->GetComponentInChildren<Collider>());
    }
    second.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});

    RunSeconds(0.5f);
    EXPECT_EQ(wall.Heard, "+First+Second+Third-First-Second-Third");
    EXPECT_EQ(first.Heard, "+Wall-Wall") << "found once, by its probe alone";
    EXPECT_EQ(third.Heard, "+Wall-Wall");

    runner.Balls.clear();
    runner.Ids.clear();
    third.GetComponentInChildren<Collider>()->Owner().SetPosition({2, 0, 3});
    RunFrames(3);
    EXPECT_EQ(third.Heard, "+Wall-Wall") << "the world does not look for a probed ball";
}

TEST_F(PhysicsTest, AProbedBallIsHeardAsItselfAfterTheWorldHasMovedItsRecords) {
    Settings::Get<PhysicsSettings>().Collisions = {{"Default", {"Default"}}};
    Sensor& wall = Spawn("{name: Wall, position: [0, 0, 3], scale: [10, 1, 1], components: [!BoxCollider {}]}")
                       .AddComponent<Sensor>();
    Runner& runner = Spawn("{}").AddComponent<Runner>();
    std::vector<Collider*> balls;
    for (const auto& [name, z] : {std::pair("Near", 2.5f), std::pair("Far", -20.0f)}) {
        Sensor& shot = Shot();
        shot.Owner().SetPosition({0, 0, z});
        shot.GetComponent<Rigidbody>()->SetEnabled(false);
        balls.push_back(shot.GetComponentInChildren<Collider>());
        balls.back()->Owner().SetName(name);
        runner.Take(*balls.back());
    }
    // Enabled again in the order in which they were disabled, each takes the other's record.
    for (const bool enabled : {false, true}) {
        for (Collider* ball : balls) ball->SetEnabled(enabled);
    }
    ASSERT_EQ(PhysicsWorld::IdOf(*balls[0]), runner.Ids[1]);

    RunSeconds(0.5f);
    EXPECT_EQ(wall.Heard, "+Near-Near");
    EXPECT_EQ(runner.Ids[0], PhysicsWorld::IdOf(*balls[0])) << "the query gives the id back as it stands";
}

TEST_F(PhysicsTest, AProbeMeetsCollidersWhereTheyStandWhenItLooks) {
    Settings::Get<PhysicsSettings>().Collisions = {{"Default", {"Default"}}};
    SceneObject& wall = Spawn("{name: Wall, scale: [4, 1, 1], components: [!BoxCollider {}]}");
    Runner& runner = Spawn("{}").AddComponent<Runner>();
    runner.Step = Vectors::ZERO;
    Sensor& shot = Shot();
    shot.GetComponent<Rigidbody>()->SetEnabled(false);
    runner.Take(*shot.GetComponentInChildren<Collider>());
    RunFrames(2);
    EXPECT_EQ(shot.Heard, "+Wall") << "nothing has moved since the grids were filled";

    // The grids found the wall where the ball is, but it has gone when the ball is looked up.
    runner.Moves = &wall;
    runner.MoveTo = {0, 0, 50};
    RunFrames(1);
    EXPECT_EQ(shot.Heard, "+Wall-Wall");
}

TEST_F(PhysicsTest, ContactsFoundInAnyOrderAreHeardInTheOrderOfEnabling) {
    Settings::Get<PhysicsSettings>().Collisions = {{"Default", {"Default"}}};
    Sensor& wall = Spawn("{name: Wall, position: [0, 0, 3], scale: [20, 1, 1], components: [!BoxCollider {}]}")
                       .AddComponent<Sensor>();
    Runner& runner = Spawn("{}").AddComponent<Runner>();
    std::vector<Collider*> balls;
    for (int index = 0; index < 7; ++index) {
        Sensor& shot = Shot();
        shot.Owner().SetPosition({2.0f * index - 6, 0, 0});
        shot.GetComponent<Rigidbody>()->SetEnabled(false);
        balls.push_back(shot.GetComponentInChildren<Collider>());
        balls.back()->Owner().SetName(fmt::format("S{}", index));
    }
    // The probe finds them in an order of its own: a cycle of four, one in its place and a pair.
    for (int index : {3, 0, 1, 2, 4, 6, 5}) runner.Take(*balls[index]);

    RunSeconds(0.5f);
    EXPECT_EQ(wall.Heard, "+S0+S1+S2+S3+S4+S5+S6-S0-S1-S2-S3-S4-S5-S6");
}

TEST_F(PhysicsTest, AListenerThatJoinsAContactThatStandsIsFoundInTheNextStep) {
    const std::string shot =
        "components: [!Rigidbody {}]\nchildren: [{name: Tip, components: [!SphereCollider {IsTrigger: true}]}]";
    // Two contacts that nobody hears: one that the world finds, and one that a probe does.
    SceneObject& a = Ball("A", 0);
    SceneObject& searched = Spawn(shot);
    Ball("B", 5);
    SceneObject& probed = Spawn(shot);
    probed.SetPosition({0, 0, 5});
    probed.GetComponent<Rigidbody>()->SetEnabled(false);
    Runner& runner = Spawn("{}").AddComponent<Runner>();
    runner.Step = {};
    runner.Take(*probed.GetComponentInChildren<Collider>());
    RunFrames(3);

    // Listeners on the bodies' objects, above the colliders, hear the contacts begin.
    Sensor& first = searched.AddComponent<Sensor>();
    Sensor& second = probed.AddComponent<Sensor>();
    RunFrames(2);
    EXPECT_EQ(first.Heard, "+A");
    EXPECT_EQ(second.Heard, "+B");
    // One that joins the other side of a contact that is heard already hears it end.
    Sensor& onA = a.AddComponent<Sensor>();
    RunFrames(2);
    searched.SetPosition({0, 0, -5});
    RunFrames(2);
    EXPECT_EQ(onA.Heard, "-Tip");
    EXPECT_EQ(first.Heard, "+A-A");
}

// The world tells a probe whether its collider meets anything: touching counts, and a layer that the probe leaves out
// is not looked in.
TEST_F(PhysicsTest, AProbeIsToldWhetherItsColliderMeetsAnythingInTheLayersThatItLooksIn) {
    Settings::Get<PhysicsSettings>().Collisions = {{"Default", {"Default"}}};
    Sensor& wall = Spawn("{name: Wall, scale: [2, 2, 2], components: [!BoxCollider {}]}").AddComponent<Sensor>();
    struct Case {
        float X;  ///< Of the ball's centre; the wall reaches from -1 to 1.
        float Radius;
        std::optional<LayerMask> LooksIn;
        bool Meets;
    };
    const Case cases[] = {
        {1.5f, 0.5f, std::nullopt, true},
        {1.5f, 0.49f, std::nullopt, false},
        {1, 0, std::nullopt, true},
        {0, 0.5f, LayerMask::Of(Layers::UI), false},
        {0, 0.5f, LayerMask::Everything(), true},
    };
    for (const Case& test : cases) {
        Runner& runner = Spawn("{}").AddComponent<Runner>();
        runner.Step = Vectors::ZERO;
        runner.LooksIn = test.LooksIn;
        Sensor& shot = Shot();
        shot.Owner().SetPosition({test.X, 0, 0});
        shot.GetComponent<Rigidbody>()->SetEnabled(false);
        auto& ball = *shot.GetComponentInChildren<SphereCollider>();
        ball.SetRadius(test.Radius);
        runner.Take(ball);
        wall.Heard.clear();
        RunFrames(2);
        const std::string where = fmt::format("at {}, radius {}", test.X, test.Radius);
        EXPECT_THAT(runner.Met, testing::ElementsAre(test.Meets)) << where;
        EXPECT_EQ(wall.Heard, test.Meets ? "+Tip" : "") << where;
        runner.Owner().DestroyImmediately();
        shot.Owner().DestroyImmediately();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Engine

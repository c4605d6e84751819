#include "Engine/Physics/BodyWalk.h"

#include "Engine/Physics/PhysicsTest.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"

namespace Engine {
namespace {

/// Steers its body by its walk in each physics step, through the world's records. One that hands its walk to the world
/// does so after each step that leaves it short of the walk's end, and pauses its step until the walk comes back.
class Walker final : public Component {
public:
    Rigidbody* Body = nullptr;
    bool Hands = false;
    BodyWalk Walk = BodyWalk::Along(Vectors::BACK, 5, 0.5f, 0);
    int Steps = 0;
    int HandedBack = 0;

private:
    void OnPhysicsStep() override {
        ++Steps;
        uint32_t place = 0;
        BodyInWorld body = PhysicsWorld::Find(*Body, place);
        if (!body) return;
        body.SetVelocity(Walk.Steer(body.Velocity()));
        if (!Hands || Walk.Reached(body.Position())) return;
        if (PhysicsWorld::Current().HandWalk(*Body, Walk, *this, &Back)) PauseHook(PHYSICS_STEP);
    }
    static void Back(Component& component) {
        auto& walker = static_cast<Walker&>(component);
        ++walker.HandedBack;
        walker.ResumeHook(PHYSICS_STEP);
    }
};

Task<> PushInTheNextStep(Weak<Rigidbody> body, Vector3 impulse) {
    co_await NextPhysicsStep();
    if (body) body->AddImpulse(impulse);
}

// A walk steers towards its speed along its way by at most its change a step, and has reached its end at the plane
// across the way; one towards a target ends short of it by what it was given, and one to where it stands has ended.
TEST(BodyWalkTest, SteersAlongItsWayAndEndsAtThePlaneAcrossIt) {
    const BodyWalk along = BodyWalk::Along({0, 3, 4}, 10, 2, 5);
    EXPECT_EQ(along.Direction, Vector3(0, 0.6f, 0.8f));
    EXPECT_EQ(along.Steer(Vectors::ZERO), Vector3(0, 1.2f, 1.6f));
    EXPECT_EQ(along.Steer({0, 5.8f, 8}), Vector3(0, 6, 8)) << "within a change of its speed it takes it";
    EXPECT_FALSE(along.Reached({100, 3, 1.9f}));
    EXPECT_TRUE(along.Reached({-100, 5, 5})) << "only the way along it counts";
    EXPECT_TRUE(along.Reached(Vector3(std::numeric_limits<float>::quiet_NaN())));

    const Vector3 from{1, 0, 1};
    const BodyWalk towards = BodyWalk::Towards(from, {1, 0, 7}, 3, 1, 2);
    EXPECT_EQ(towards.Direction, Vectors::FORWARD);
    EXPECT_FALSE(towards.Reached(from));
    EXPECT_FALSE(towards.Reached({1, 0, 4.9f}));
    EXPECT_TRUE(towards.Reached({1, 0, 5}));
    EXPECT_TRUE(BodyWalk::Towards(from, from, 3, 1, 0).Reached(from - Vector3(50)));
}

// A walk handed to the world moves its body exactly as its owner's own step would have, and goes back as the body
// comes to the walk's end and whenever anything else touches the body: between frames, from a task in the middle of a
// step (whose walk the world takes first, as the owner's step came before the task), or by disabling it. The same for
// walks along the world's axes, one along a slant, and one towards a target.
TEST_F(PhysicsTest, AWalkHandedToTheWorldGoesAsItsOwnersStepsAndComesBackWhenTouched) {
    const Vector3 start{0, 0, 10};
    const std::pair<std::string, BodyWalk> walks[] = {
        {"down the z axis", BodyWalk::Along(Vectors::BACK, 5, 0.5f, -4)},
        {"leftwards along the x axis", BodyWalk::Along(Vectors::LEFT, 5, 0.5f, 7)},
        {"along a slant", BodyWalk::Along({1, 2, -2}, 5, 0.5f, Dot(start, Normalized({1, 2, -2})) + 7)},
        {"towards a target", BodyWalk::Towards(start, {3, -4, 4}, 5, 0.5f, 1)},
    };
    for (const auto& [name, walk] : walks) {
        std::array<Walker*, 2> walkers{};
        for (const bool hands : {false, true}) {
            SceneObject& object =
                Spawn("{position: [0, 0, 10], components: [!Rigidbody {Interpolate: true, Drag: 0.5}]}");
            Walker& walker = object.AddComponent<Walker>();
            walker.Body = object.GetComponent<Rigidbody>();
            walker.Hands = hands;
            walker.Walk = walk;
            walkers[hands] = &walker;
        }
        auto& [own, handing] = walkers;
        std::vector<Task<>> pushes;
        int arrived = -1;  // The first frame after which it stands at the walk's end.
        for (int frame = 0; frame < 150; ++frame) {
            for (Walker* walker : walkers) {
                if (frame == 20) walker->Body->SetVelocity({0, 0, 1});
                if (frame == 40) pushes.push_back(PushInTheNextStep(Weak<Rigidbody>(walker->Body), {0.5f, 0, 2}));
                if (frame == 60) walker->Body->MovePosition(walker->Body->Position() - walk.Direction * 0.5f);
                if (frame == 70) walker->Body->SetEnabled(false);
                if (frame == 72) walker->Body->SetEnabled(true);
            }
            App().RunFrame(0.02);
            // Asking the body for its velocity would take the walk back.
            uint32_t ownPlace = 0;
            uint32_t handingPlace = 0;
            const BodyInWorld ownRecord = PhysicsWorld::Find(*own->Body, ownPlace);
            const BodyInWorld handingRecord = PhysicsWorld::Find(*handing->Body, handingPlace);
            ASSERT_EQ(handing->Body->Position(), own->Body->Position()) << name << ", frame " << frame;
            ASSERT_EQ(static_cast<bool>(handingRecord), static_cast<bool>(ownRecord));
            if (ownRecord) ASSERT_EQ(handingRecord.Velocity(), ownRecord.Velocity()) << name << ", frame " << frame;
            if (arrived < 0 && walk.Reached(own->Body->Position())) arrived = frame;
        }
        EXPECT_TRUE(walk.Reached(own->Body->Position())) << name;
        EXPECT_EQ(own->Steps, 150);
        EXPECT_EQ(handing->HandedBack, 5)
            << name << ": set, pushed in a step, sent somewhere, disabled, then at its end";
        EXPECT_GT(arrived, 72) << name;
        EXPECT_GT(own->Steps - handing->Steps, 70) << name << ": the world took most of its steps on its way";
        for (Walker* walker : walkers) walker->Owner().DestroyImmediately();
    }
}

// Bodies whose walks are the same share what the world keeps of them: one that comes back, changes and is handed again,
// or leaves, takes nothing from the walks of the others, each beside a twin that takes its own steps; nor does a
// velocity set in the world's records, or a drag, once a walk has settled at its speed.
TEST_F(PhysicsTest, WalksHandedAlikeAndThenApartEachGoAsTheirOwnersSteps) {
    constexpr std::array<float, 3> SPEEDS{5, 5, 3};
    const Vector3 slant = Normalized({-1, 0.5f, -1});
    std::array<std::array<Walker*, 2>, SPEEDS.size()> twins{};
    for (size_t index = 0; index < SPEEDS.size(); ++index) {
        for (const bool hands : {false, true}) {
            SceneObject& object = Spawn("{position: [0, 0, 10], components: [!Rigidbody {}]}");
            Walker& walker = object.AddComponent<Walker>();
            walker.Body = object.GetComponent<Rigidbody>();
            walker.Hands = hands;
            walker.Walk = {slant, SPEEDS[index], 0.5f, 100};
            twins[index][hands] = &walker;
        }
    }
    for (int frame = 0; frame < 60; ++frame) {
        for (Walker* walker : twins[1]) {
            if (frame == 10) walker->Body->SetVelocity(walker->Body->Velocity());
            if (frame == 10) walker->Walk.Speed = 1;
            if (frame == 30) walker->Body->SetEnabled(false);
        }
        // Set in the world's records, or a drag set, which leave the walk handed.
        for (Walker* walker : twins[2]) {
            uint32_t place = 0;
            if (frame == 40) PhysicsWorld::Find(*walker->Body, place).SetVelocity({0, 0, 1});
        }
        for (Walker* walker : twins[0]) {
            if (frame == 50) walker->Body->SetDrag(10);
        }
        App().RunFrame(0.02);
        for (size_t index = 0; index < twins.size(); ++index) {
            const auto& [own, handing] = twins[index];
            ASSERT_EQ(handing->Body->Owner().Position(), own->Body->Owner().Position())
                << "walker " << index << ", frame " << frame;
        }
    }
    EXPECT_EQ(twins[1][true]->HandedBack, 2) << "touched, then disabled";
    EXPECT_LT(twins[0][true]->Steps, 5) << "the world took the others' steps";
    EXPECT_LT(twins[2][true]->Steps, 5);
}

// Its object placed by hand at the walk's end or beyond, the body still takes its move, with the velocity that it
// has, and the walk goes back untaken.
TEST_F(PhysicsTest, AHandedWalkGoesBackUntakenOnceItsBodyIsPlacedNearerByHand) {
    SceneObject& object = Spawn("{position: [0, 0, 10], components: [!Rigidbody {}]}");
    Walker& walker = object.AddComponent<Walker>();
    walker.Body = object.GetComponent<Rigidbody>();
    walker.Hands = true;
    walker.Walk = BodyWalk::Along(Vectors::BACK, 5, 0.5f, -4);
    App().RunFrame(0.02);
    App().RunFrame(0.02);
    ASSERT_EQ(walker.Steps, 1) << "the world took the second step";
    uint32_t place = 0;
    const Vector3 velocity = PhysicsWorld::Find(*walker.Body, place).Velocity();
    EXPECT_FLOAT_EQ(velocity.z, -1);
    object.SetPosition({0, 0, 3});
    App().RunFrame(0.02);
    EXPECT_EQ(walker.HandedBack, 1);
    EXPECT_EQ(PhysicsWorld::Find(*walker.Body, place).Velocity(), velocity);
    EXPECT_FLOAT_EQ(object.Position().z, 3 + velocity.z * Time::FIXED_DELTA_TIME);
    App().RunFrame(0.02);
    EXPECT_EQ(walker.Steps, 2);
}

}  // namespace
}  // namespace Engine

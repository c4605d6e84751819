#include "Engine/Physics/Physics.h"

#include <set>

#include "Engine/Assets/Settings.h"
#include "Engine/Math/Random.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/FlatGrid.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/PhysicsTest.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Time/Time.h"

namespace Engine {
namespace {

using testing::ElementsAre;

TEST_F(PhysicsTest, ABodyHearsWhatItPassesOnCollidingLayers) {
    Settings::Get<PhysicsSettings>().Collisions = {{"Default", {"Default"}}};
    Ball("A", 2);
    Ball("Ghost", 4, "layer: UI");
    Ball("B", 6);
    Sensor& trigger = Shot();
    trigger.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    RunSeconds(1);
    EXPECT_EQ(trigger.Heard, "+A-A+B-B");

    Sensor& solid = Shot("false");
    solid.GetComponent<Rigidbody>()->MovePosition({0, 0, 2});
    RunFrames(5);
    EXPECT_EQ(solid.Heard, "!A");
}

TEST_F(PhysicsTest, ContactsEndWithDeactivationAndDestruction) {
    SceneObject& a = Ball("A", 0);
    SceneObject& b = Ball("B", 0);
    Sensor& shot = Shot();
    RunFrames(3);
    a.SetActive(false);
    a.SetActive(true);
    b.DestroyImmediately();
    RunFrames(3);
    EXPECT_EQ(shot.Heard, "+A+B-A-B+A");
}

TEST_F(PhysicsTest, AContactFollowsEveryChangeOfAnEnabledCollider) {
    Settings::Get<PhysicsSettings>().Collisions = {{"Default", {"Default"}}};
    Sensor& sensor = Ball("Still", 3).AddComponent<Sensor>();
    SceneObject& mover = Spawn("{name: Mover, components: [!Rigidbody {}, !SphereCollider {IsTrigger: true}]}");
    auto& ball = *mover.GetComponent<SphereCollider>();
    const auto heardAfter = [&](auto change) {
        sensor.Heard.clear();
        change();
        RunFrames(2);
        return sensor.Heard;
    };
    EXPECT_EQ(heardAfter([] {}), "");
    EXPECT_EQ(heardAfter([&] { ball.SetRadius(2.6f); }), "+Mover");
    EXPECT_EQ(heardAfter([&] { ball.SetCenter({0, 0, -2}); }), "-Mover");
    EXPECT_EQ(heardAfter([&] { ball.SetCenter({}), ball.SetIsTrigger(false); }), "!Mover");
    EXPECT_EQ(heardAfter([&] { ball.SetIsTrigger(true), mover.SetLayer(Layers::UI); }), "");
    EXPECT_EQ(heardAfter([&] { mover.SetLayer(Layers::DEFAULT); }), "+Mover");
    // A contact that goes on and changes its kind is heard neither to end nor to begin.
    EXPECT_EQ(heardAfter([&] { ball.SetIsTrigger(false); }), "");
    // It ends as what it has become: the end of a collision is not heard.
    EXPECT_EQ(heardAfter([&] { ball.SetCenter({0, 0, -2}); }), "");
    EXPECT_EQ(heardAfter([&] { ball.SetCenter({}); }), "!Mover");
    EXPECT_EQ(heardAfter([&] { ball.SetIsTrigger(true); }), "");
    // With its body gone neither has one, and they make no contact; a new body makes one again.
    EXPECT_EQ(heardAfter([&] { mover.GetComponent<Rigidbody>()->DestroyComponentImmediately(); }), "-Mover");
    EXPECT_EQ(heardAfter([&] { mover.AddComponent<Rigidbody>(); }), "+Mover");
    // A listener that joins while the collider is away is heard when it comes back.
    Sensor* joined = nullptr;
    EXPECT_EQ(heardAfter([&] {
                  mover.SetActive(false);
                  joined = &mover.AddComponent<Sensor>();
                  mover.SetActive(true);
              }),
              "-Mover+Mover");
    EXPECT_EQ(joined->Heard, "-Still+Still");
    // A body that goes while the collider is away leaves it with none when it comes back; one that comes is found.
    EXPECT_EQ(heardAfter([&] {
                  mover.SetActive(false);
                  mover.GetComponent<Rigidbody>()->DestroyComponentImmediately();
                  mover.SetActive(true);
              }),
              "-Mover");
    EXPECT_EQ(heardAfter([&] {
                  mover.SetActive(false);
                  mover.AddComponent<Rigidbody>();
                  mover.SetActive(true);
              }),
              "+Mover");
    EXPECT_EQ(heardAfter([&] { mover.SetLocalScale(Vector3(0.1f)); }), "-Mover");
}

TEST_F(PhysicsTest, AColliderThatOnlyMovesKeepsItsMeasuresAndOneThatTurnsIsMeasuredAgain) {
    Settings::Get<PhysicsSettings>().Collisions = {{"Default", {"Default"}}};
    Sensor& sensor = Ball("Still", 0).AddComponent<Sensor>();
    SceneObject& bar = Spawn(
        "{name: Bar, position: [3, 0, 0], components: [!Rigidbody {}, !BoxCollider {Size: [6, 0.2, 0.2], IsTrigger: "
        "true}]}");
    const auto heardAfter = [&](auto change) {
        sensor.Heard.clear();
        change();
        RunFrames(2);
        return sensor.Heard;
    };
    const Quaternion across = FromEuler(0, 90, 0);
    // Each place below meets the ball with the bar's length one way, and misses it the other way.
    EXPECT_EQ(heardAfter([] {}), "+Bar");
    EXPECT_EQ(heardAfter([&] { bar.SetPosition({3.2f, 0, 0}); }), "");
    EXPECT_EQ(heardAfter([&] { bar.SetLocalRotation(across); }), "-Bar");
    EXPECT_EQ(heardAfter([&] { bar.SetPosition({0.3f, 0, 2.9f}); }), "+Bar");
    EXPECT_EQ(heardAfter([&] { bar.SetPosition({0.3f, 0, 9}); }), "-Bar");
    EXPECT_EQ(heardAfter([&] {
                  bar.SetLocalRotation(IDENTITY_ROTATION);
                  bar.SetPosition({3.2f, 0, 0.3f});
              }),
              "+Bar");
    EXPECT_EQ(heardAfter([&] { bar.SetPosition({0.3f, 0, 2.9f}); }), "-Bar");
}

TEST_F(PhysicsTest, AContactThatBeginsBeforeOneThatGoesOnIsHeardOnceAndEndsInItsOrder) {
    Ball("A", 0);
    Ball("B", 1.5f);
    Sensor& shot = Shot();
    shot.Owner().SetPosition({0, 0, 2.2f});
    RunFrames(3);
    EXPECT_EQ(shot.Heard, "+B");
    // The contact with A comes before the one with B, which goes on.
    shot.Owner().SetPosition({0, 0, 0.75f});
    RunFrames(3);
    EXPECT_EQ(shot.Heard, "+B+A");
    RunFrames(3);
    EXPECT_EQ(shot.Heard, "+B+A") << "both go on";
    shot.Owner().SetPosition({0, 0, 10});
    RunFrames(3);
    EXPECT_EQ(shot.Heard, "+B+A-A-B");
}

TEST_F(PhysicsTest, ADestroyedColliderOutlastsTheFrameUntilItsContactsEndIsTold) {
    Ball("A", 0);
    SceneObject& b = Ball("B", 0);
    Sensor& shot = Shot();
    RunFrames(3);
    const size_t live = Object::LiveCount();
    b.DestroyImmediately();
    // As the end of a frame with no step in it would.
    Object::FreeReleased();
    EXPECT_EQ(Object::LiveCount(), live) << "held for the next step";
    RunFrames(3);
    EXPECT_EQ(shot.Heard, "+A+B-B");
    EXPECT_LT(Object::LiveCount(), live) << "and let go after it";
}

TEST_F(PhysicsTest, AColliderNoLongerProbedIsSearchedAgainJustOnce) {
    Ball("A", 0);
    Sensor& shot = Shot();
    Collider& tip = *shot.GetComponentInChildren<Collider>();
    tip.Owner().SetActive(false);
    tip.SetProbed(true);
    tip.Owner().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(shot.Heard, "") << "it came in probed, and no probe moves it";
    tip.SetProbed(false);
    RunFrames(3);
    EXPECT_EQ(shot.Heard, "+A");
    tip.SetProbed(true);
    tip.SetProbed(false);
    RunFrames(3);
    shot.Owner().SetPosition({0, 0, 10});
    RunFrames(3);
    EXPECT_EQ(shot.Heard, "+A-A");
}

TEST_F(PhysicsTest, CollidersThatComeAndGoAreFoundWhereverTheirPlacesHaveMoved) {
    std::vector<SceneObject*> balls;
    for (int index = 0; index < 12; ++index) balls.push_back(&Ball(fmt::format("B{}", index), 2 + 2 * index));
    // One at a time, with a step between: the gaps that they leave stay open a while, and are closed now and then.
    for (int index : {5, 0, 9, 2, 7, 11, 4, 1, 3}) {
        balls[index]->SetActive(false);
        RunFrames(1);
    }
    for (int index : {0, 4, 2}) {
        balls[index]->SetActive(true);
        RunFrames(1);
    }
    balls[4]->SetActive(false);
    Sensor& shot = Shot();
    shot.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    RunSeconds(3);
    EXPECT_EQ(shot.Heard, "+B0-B0+B2-B2+B6-B6+B8-B8+B10-B10");
}

TEST_F(PhysicsTest, AListenerThatLeavesHearsNoFurtherContactBegin) {
    Ball("A", 0);
    Ball("B", 0);
    Sensor& shot = Shot();
    shot.DeactivatesItself = true;
    RunFrames(5);
    EXPECT_EQ(shot.Heard, "+A-A");
}

TEST_F(PhysicsTest, BodiesTakeImpulsesDragAndMoves) {
    auto& body = *Spawn("components: [!Rigidbody {Mass: 2, Drag: 5}]").GetComponent<Rigidbody>();
    body.AddImpulse({20, 0, 0});
    App().RunFrame(0.021);
    EXPECT_NEAR(body.Velocity().x, 9, 1e-4);
    EXPECT_NEAR(body.Owner().Position().x, 0.18, 1e-4);

    body.SetKinematic(true);
    body.SetInterpolate(true);
    body.MovePosition(body.Position() + Vectors::UP);
    App().RunFrame(0.024);
    EXPECT_NEAR(body.Velocity().y, 50, 1e-3);
    EXPECT_EQ(body.Position().y, 1);
    EXPECT_NEAR(body.Owner().Position().y, 0.25, 1e-3);

    body.Owner().SetPosition(Vectors::BACK);
    App().RunFrame(0.02);
    EXPECT_EQ(body.Owner().Position(), Vectors::BACK);
}

TEST_F(PhysicsTest, BodiesGlideBetweenStepsUntilTakenAway) {
    auto& kept = *Spawn("components: [!Rigidbody {Interpolate: true}]").GetComponent<Rigidbody>();
    SceneObject& gone = Spawn("components: [!Rigidbody {Interpolate: true}]");
    SceneObject& halted = Spawn("components: [!Rigidbody {Interpolate: true}]");
    for (SceneObject* object : {&kept.Owner(), &gone, &halted})
        object->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    App().RunFrame(0.021);
    gone.DestroyImmediately();
    halted.GetComponent<Rigidbody>()->SetEnabled(false);
    halted.SetPosition({1, 0, 0});
    App().RunFrame(0.005);
    EXPECT_NEAR(kept.Owner().Position().z, 0.06, 1e-4);
    EXPECT_EQ(halted.Position(), Vector3(1, 0, 0));
}

TEST_F(PhysicsTest, EachBodyBetweenStepsIsWhereItsOwnStepLeftItWhileOthersComeAndGo) {
    std::vector<Rigidbody*> bodies;
    for (int index = 0; index < 3; ++index) {
        bodies.push_back(Spawn("components: [!Rigidbody {Interpolate: true}]").GetComponent<Rigidbody>());
        bodies.back()->SetVelocity({0, 0, 10.0f * static_cast<float>(index + 1)});
    }
    App().RunFrame(0.021);
    bodies[0]->SetEnabled(false);
    Rigidbody& late =
        *Spawn("{position: [5, 0, 0], components: [!Rigidbody {Interpolate: true}]}").GetComponent<Rigidbody>();
    late.SetVelocity({0, 0, 50});
    App().RunFrame(0.005);
    EXPECT_NEAR(bodies[0]->Position().z, 0.01, 1e-4);
    EXPECT_FLOAT_EQ(bodies[1]->Position().z, 0.4f);
    EXPECT_FLOAT_EQ(bodies[2]->Position().z, 0.6f);
    EXPECT_EQ(late.Position(), Vector3(5, 0, 0));

    // The next step starts each from its own end, the one that has left among them too.
    bodies[0]->SetEnabled(true);
    bodies[0]->SetVelocity({0, 0, 10});
    App().RunFrame(0.02);
    EXPECT_NEAR(bodies[0]->Position().z, 0.21, 1e-4);
    EXPECT_FLOAT_EQ(bodies[1]->Position().z, 0.8f);
    EXPECT_FLOAT_EQ(bodies[2]->Position().z, 1.2f);
    EXPECT_FLOAT_EQ(late.Position().z, 1.0f);
}

// Bodies of the same drag share what the world keeps of it: one whose drag changes, or that leaves, and one that comes
// after, change nothing of the others'.
TEST_F(PhysicsTest, EachBodyKeepsItsOwnDragWhileOthersOfTheSameDragChangeComeAndGo) {
    std::vector<Rigidbody*> bodies;
    std::vector<float> drags;
    const auto add = [&](float drag) {
        bodies.push_back(Spawn(fmt::format("components: [!Rigidbody {{Drag: {}}}]", drag)).GetComponent<Rigidbody>());
        bodies.back()->SetVelocity({0, 0, 10});
        drags.push_back(drag);
    };
    for (const float drag : {3.0f, 3.0f, 1.0f, 3.0f}) add(drag);
    std::vector<float> speeds(bodies.size(), 10);
    const auto step = [&] {
        App().RunFrame(0.02);
        for (size_t index = 0; index < bodies.size(); ++index) {
            if (!bodies[index]->Enabled()) continue;
            speeds[index] *= 1 - drags[index] * Time::FIXED_DELTA_TIME;
            EXPECT_FLOAT_EQ(bodies[index]->Velocity().z, speeds[index]) << "body " << index;
        }
    };
    App().RunFrame(0.001);
    step();
    bodies[1]->SetDrag(drags[1] = 0.5f);
    bodies[3]->SetEnabled(false);
    add(7);
    speeds.push_back(10);
    step();
    step();
    bodies[3]->SetEnabled(true);
    bodies[3]->SetVelocity({0, 0, speeds[3] = 10});
    step();
}

// Bodies that leave in one frame, in any order of their places, leave the others to move as their own steps say.
TEST_F(PhysicsTest, BodiesThatLeaveTogetherInAnyOrderLeaveTheOthersTheirOwnMoves) {
    const std::vector<std::vector<int>> leavings{{0, 2}, {2, 0}, {3, 1}, {1, 2, 3}};
    for (const std::vector<int>& leaving : leavings) {
        std::vector<Rigidbody*> bodies;
        for (int index = 0; index < 5; ++index) {
            bodies.push_back(Spawn("components: [!Rigidbody {}]").GetComponent<Rigidbody>());
            bodies.back()->SetVelocity({0, 0, 10.0f * static_cast<float>(index + 1)});
        }
        App().RunFrame(0.021);
        for (const int index : leaving) bodies[index]->SetEnabled(false);
        App().RunFrame(0.02);
        for (int index = 0; index < 5; ++index) {
            const bool left = std::ranges::find(leaving, index) != leaving.end();
            const float steps = left ? 1 : 2;
            EXPECT_FLOAT_EQ(bodies[index]->Owner().Position().z, 0.2f * steps * static_cast<float>(index + 1))
                << "body " << index << " of leavings starting with " << leaving.front();
            BodyId id;
            const BodyInWorld found = PhysicsWorld::Current().Find(*bodies[index], id);
            EXPECT_EQ(static_cast<bool>(found), !left);
            if (found) EXPECT_EQ(found.Velocity(), bodies[index]->Velocity());
        }
        for (Rigidbody* body : bodies) body->Owner().DestroyImmediately();
    }
}

TEST_F(PhysicsTest, ABodyFoundInTheWorldsRecordsIsTheBodyItselfWhereverItsRecordMoves) {
    Rigidbody& first = *Spawn("components: [!Rigidbody {Interpolate: true}]").GetComponent<Rigidbody>();
    Rigidbody& body = *Spawn("components: [!Rigidbody {Interpolate: true}]").GetComponent<Rigidbody>();
    first.SetVelocity({0, 0, 10});
    BodyId id;  // the first body's: an id that no longer holds is looked up again
    BodyInWorld found = PhysicsWorld::Current().Find(body, id);
    ASSERT_TRUE(found);
    EXPECT_EQ(id.Place, 1u);
    found.SetVelocity({0, 0, 20});
    EXPECT_EQ(body.Velocity(), Vector3(0, 0, 20));
    EXPECT_EQ(first.Velocity(), Vector3(0, 0, 10));

    // The first one leaves: the next step moves the other's record, velocity and all, and a change of the body's own
    // fields reaches the record.
    first.SetEnabled(false);
    body.SetDrag(5);
    App().RunFrame(0.021);
    found = PhysicsWorld::Current().Find(body, id);
    ASSERT_TRUE(found);
    EXPECT_EQ(id.Place, 0u);
    EXPECT_FLOAT_EQ(found.Velocity().z, 18);
    EXPECT_EQ(found.Position(), body.Position());
    EXPECT_FLOAT_EQ(body.Position().z, 0.36f);

    body.SetKinematic(true);
    PhysicsWorld::Current().Find(body, id).SetVelocity({0, 0, 5});
    EXPECT_EQ(body.Velocity(), Vectors::ZERO) << "a kinematic body moves only by MovePosition";
    body.SetEnabled(false);
    EXPECT_FALSE(PhysicsWorld::Current().Find(body, id));
    first.SetEnabled(true);
    EXPECT_EQ(first.Velocity(), Vectors::ZERO) << "what it left with is gone, as from a pool";
}

// A body moves to the bit as it would in the world's own store wherever its record is kept, and the record goes from
// store to store as it stands, on its way between steps too: a twin kept in the world's own store all along is the
// measure.
TEST_F(PhysicsTest, ABodyInAnOwnersStoreMovesAsInTheWorldsOwnAndTakesItsWayFromStoreToStore) {
    BodyStore store;
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Add(store);
    const auto spawn = [&] {
        Rigidbody& body = *Spawn("components: [!Rigidbody {Interpolate: true, Drag: 2}]").GetComponent<Rigidbody>();
        body.SetVelocity({0, 0, 10});
        return &body;
    };
    Rigidbody& kept = *spawn();
    Rigidbody& twin = *spawn();
    const auto same = [&](const char* when) {
        EXPECT_EQ(kept.Owner().Position(), twin.Owner().Position()) << when;
        EXPECT_EQ(kept.Position(), twin.Position()) << when;
        EXPECT_EQ(kept.Velocity(), twin.Velocity()) << when;
    };
    kept.KeepIn(&store);
    EXPECT_TRUE(store.Keeps(kept));
    BodyId id;
    BodyInWorld found = store.Find(kept, id);
    ASSERT_TRUE(found);
    EXPECT_EQ(id.Place, 0u);
    EXPECT_EQ(store.Find(twin, id).Position(), twin.Position()) << "one of another store is found there";
    BodyId stale{7};
    EXPECT_TRUE(store.FindHere(kept, stale));
    EXPECT_EQ(stale.Place, 0u);
    EXPECT_FALSE(store.FindHere(twin, stale)) << "one of another store is not looked for there";
    App().RunFrame(0.021);
    App().RunFrame(0.005);
    same("shown between steps");

    // Taken back to the world's own half-way between steps, and then enabled again, which keeps its store.
    kept.KeepIn(nullptr);
    EXPECT_FALSE(store.Keeps(kept));
    App().RunFrame(0.01);
    same("back in the world's own store");
    kept.KeepIn(&store);
    kept.SetEnabled(false);
    twin.SetEnabled(false);
    kept.SetEnabled(true);
    twin.SetEnabled(true);
    EXPECT_TRUE(store.Keeps(kept));
    kept.AddImpulse({0, 0, 5});
    twin.AddImpulse({0, 0, 5});
    App().RunFrame(0.02);
    same("enabled again");

    // The store goes while its body glides: the body goes on in the world's own, and stays there.
    App().RunFrame(0.005);
    world.Remove(store);
    EXPECT_FALSE(store.Keeps(kept));
    EXPECT_TRUE(world.Find(kept, id));
    App().RunFrame(0.02);
    same("after the store went");
    kept.SetEnabled(false);
    kept.SetEnabled(true);
    EXPECT_FALSE(store.Keeps(kept));
}

TEST_F(PhysicsTest, ABodyRestsOnlyWhileItStandsAndIsSteppedAgainOnceMoved) {
    auto body = [&](const std::string& fields) -> Rigidbody& {
        return *Spawn("components: [!Rigidbody {" + fields + "}]").GetComponent<Rigidbody>();
    };
    Rigidbody& loose = body("");
    Rigidbody& bound = body("IsKinematic: true");
    Rigidbody& gliding = body("IsKinematic: true, Interpolate: true");
    Rigidbody& neighbour = body("");
    neighbour.SetVelocity({10, 0, 0});
    gliding.MovePosition(Vectors::UP);
    EXPECT_FALSE(gliding.Rest()) << "on its way to a place";
    App().RunFrame(0.021);
    EXPECT_FALSE(loose.Rest());
    EXPECT_FALSE(gliding.Rest()) << "still shown on its way";
    ASSERT_TRUE(bound.Rest());

    // Placed by hand, it stays; the others step on as before.
    bound.Owner().SetPosition({0, 0, 3});
    App().RunFrame(0.02);
    EXPECT_TRUE(bound.IsResting());
    EXPECT_EQ(bound.Position(), Vector3(0, 0, 3));
    EXPECT_EQ(bound.Velocity(), Vectors::ZERO);
    EXPECT_NEAR(neighbour.Position().x, 0.4f, 1e-5);

    bound.MovePosition({0, 0, 4});
    EXPECT_FALSE(bound.IsResting());
    App().RunFrame(0.02);
    EXPECT_EQ(bound.Position(), Vector3(0, 0, 4));
    EXPECT_NEAR(bound.Velocity().z, 50, 1e-3);

    App().RunFrame(0.02);
    ASSERT_TRUE(bound.Rest());
    bound.SetKinematic(false);
    bound.SetVelocity({0, 10, 0});
    App().RunFrame(0.02);
    EXPECT_NEAR(bound.Position().y, 0.2f, 1e-5);

    // Disabling ends the rest, and the body comes back on the steps when enabled.
    bound.SetKinematic(true);
    App().RunFrame(0.02);
    ASSERT_TRUE(bound.Rest());
    bound.SetEnabled(false);
    EXPECT_FALSE(bound.IsResting());
    bound.SetEnabled(true);
    bound.MovePosition({1, 0, 0});
    App().RunFrame(0.02);
    EXPECT_EQ(bound.Position(), Vector3(1, 0, 0));
    EXPECT_NEAR(neighbour.Position().x, 1.4f, 1e-5);
}

TEST_F(PhysicsTest, QueriesSeeCollidersWhereTheyAreNow) {
    Spawn("{position: [0, 0, 8], scale: [4, 4, 0], components: [!BoxCollider {}]}");
    SceneObject& ball = Ball("Ball", 100, "layer: UI");
    Ball("AroundTheStart", 0);
    RunFrames(2);
    ball.SetPosition({0, 0, 4});

    const Ray ray({0, 0, 0}, Vectors::FORWARD);
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].Distance, 3.5, 1e-3);
    EXPECT_TRUE(Approximately(hits[1].Point, {0, 0, 8}));
    EXPECT_TRUE(Approximately(hits[1].Normal, Vectors::BACK));
    EXPECT_FALSE(Physics::Raycast(ray, 7, LayerMask::Of(Layers::DEFAULT)));

    const Ray beside({0.9f, 0, 2}, Vectors::FORWARD);
    EXPECT_FALSE(Physics::Raycast(beside, 5));
    EXPECT_NEAR(Physics::SphereCast(beside, 1, 5).value().Distance, 0.8, 1e-3);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 5}, 0.6f), ElementsAre(ball.GetComponent<Collider>()));
    EXPECT_EQ(Physics::OverlapCapsule({0.9f, 0, 2}, {0.9f, 0, 7.6f}, 0.5f).size(), 2u);
}

TEST_F(PhysicsTest, AQueryByLayerFindsAColliderInTheLayerThatItIsInNow) {
    SceneObject& ball = Ball("Ball", 0);
    SceneObject& other = Ball("Other", 5);
    const LayerMask ui = LayerMask::Of(Layers::UI);
    const LayerMask plain = LayerMask::Of(Layers::DEFAULT);
    const auto found = [](LayerMask mask) { return Physics::OverlapSphere(Vectors::ZERO, 1, mask).size(); };
    RunFrames(2);
    ball.SetLayer(Layers::UI);
    RunFrames(2);
    EXPECT_EQ(found(ui), 1u);
    EXPECT_EQ(found(plain), 0u);
    // The step that closes the gap that the other leaves, which moves the ball's place in the list, finds it back.
    other.SetActive(false);
    ball.SetLayer(Layers::DEFAULT);
    RunFrames(2);
    EXPECT_EQ(found(ui), 0u);
    EXPECT_EQ(found(plain), 1u);
    // A query between steps finds it in the layer that it is in now.
    ball.SetLayer(Layers::UI);
    EXPECT_EQ(found(ui), 1u);
    EXPECT_EQ(found(plain), 0u);
}

TEST_F(PhysicsTest, BoundsFollowTheObjectAboveAndAChangeOfShape) {
    SceneObject& parent = Spawn("{position: [1, 0, 0]}");
    auto& box = *Spawn("{position: [0, 0, 2], components: [!BoxCollider {Size: [2, 2, 2]}]}", &parent)
                     .GetComponent<BoxCollider>();
    EXPECT_EQ(box.GetBounds(), Bounds({1, 0, 2}, Vector3(1)));
    parent.SetPosition({5, 0, 0});
    EXPECT_EQ(box.GetBounds(), Bounds({5, 0, 2}, Vector3(1)));
    parent.SetLocalScale({2, 2, 2});
    EXPECT_EQ(box.GetBounds(), Bounds({5, 0, 4}, Vector3(2)));
    box.SetSize({1, 1, 1});
    EXPECT_EQ(box.GetBounds(), Bounds({5, 0, 4}, Vector3(1)));
    // A move alone keeps the size; a turn after it does not.
    parent.SetPosition({6, 0, 0});
    EXPECT_EQ(box.GetBounds(), Bounds({6, 0, 4}, Vector3(1)));
    parent.SetLocalRotation(FromEuler(0, 45, 0));
    EXPECT_TRUE(Approximately(box.GetBounds().extents, {std::sqrt(2.0f), 1, std::sqrt(2.0f)}));
}

TEST_F(PhysicsTest, AShapeTakesNothingFromOneThatTheWorldKeptInItsPlaceBefore) {
    Settings::Get<PhysicsSettings>().Collisions = {{"Default", {"Default"}}};
    SceneObject& wall = Spawn("{position: [0, 0, 10], components: [!BoxCollider {Size: [4, 4, 4]}]}");
    RunFrames(3);
    wall.SetActive(false);
    // The ball takes the wall's place in the world. A shot within the wall's reach but beyond the ball's meets nothing.
    Ball("Ball", 10);
    Sensor& shot = Shot();
    shot.Owner().SetPosition({0, 0, 11.5f});
    RunFrames(2);
    EXPECT_EQ(shot.Heard, "");
    shot.Owner().SetPosition({0, 0, 10.9f});
    RunFrames(2);
    EXPECT_EQ(shot.Heard, "+Ball");
}

TEST_F(PhysicsTest, AColliderFindsItsBodyAgainAfterAMove) {
    SceneObject& carrier = Spawn("components: [!Rigidbody {}]");
    SceneObject& bare = Spawn("{}");
    auto& tip = *Spawn("components: [!SphereCollider {}]", &carrier).GetComponent<SphereCollider>();
    auto& shot = *Spawn("components: [!Rigidbody {}, !SphereCollider {}]", &bare).GetComponent<SphereCollider>();
    EXPECT_EQ(tip.AttachedBody(), carrier.GetComponent<Rigidbody>());
    EXPECT_EQ(shot.AttachedBody(), shot.Owner().GetComponent<Rigidbody>());

    tip.Owner().SetParent(&bare);
    shot.Owner().SetParent(&carrier);
    EXPECT_EQ(tip.AttachedBody(), nullptr) << "its body was left behind";
    EXPECT_EQ(shot.AttachedBody(), shot.Owner().GetComponent<Rigidbody>()) << "its own body goes with it";
    tip.Owner().SetParent(&carrier);
    EXPECT_EQ(tip.AttachedBody(), carrier.GetComponent<Rigidbody>());
}

TEST(SolidTest, OverlapsAreExactForTurnedAndFlatShapes) {
    const Solid plate{{0, 0, 0}, FromEuler(0, 45, 0), {2, 1, 0}, 0};
    const Vector3 normal = plate.Rotation * Vectors::FORWARD;
    for (const float gap : {-0.02f, 0.02f}) {
        const Vector3 near = normal * (0.5f + gap);
        EXPECT_EQ(plate.Overlaps(Solid::Sphere(near, 0.5f)), gap < 0);
        EXPECT_EQ(plate.Overlaps(Solid::Capsule(near, near + Vectors::UP * 3.0f, 0.5f)), gap < 0);
        EXPECT_EQ(plate.Overlaps({near, plate.Rotation, Vector3(0.5f), 0}), gap < 0);
        EXPECT_EQ(Solid::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f)
                      .Overlaps(Solid::Capsule({0, 1 + gap, -1}, {0, 1 + gap, 1}, 0.5f)),
                  gap < 0);
    }
    EXPECT_TRUE(plate.Overlaps(plate));
}

TEST(FlatGridTest, FindsExactlyWhatComparingEveryPairFinds) {
    // A few boxes are looked through without the cells. Boxes added after a search join those already put in order.
    for (const uint32_t count : {300u, 6u}) {
        RandomGenerator random(7);
        FlatGrid grid;
        std::vector<FlatGrid::Entry> added;
        for (const uint32_t more : {count, count / 2}) {
            for (uint32_t i = 0; i < more; ++i) {
                const Vector3 low = random.InsideUnitSphere() * 15.0f;
                const auto id = static_cast<uint32_t>(added.size());
                added.push_back({low, low + random.Range(0.0f, id == 0 ? 20.0f : 3.0f), id});
                grid.Add(added.back());
            }
            for (const FlatGrid::Entry& probe : grid.Entries()) {
                std::multiset<uint32_t> found, expected;
                grid.ForEachOverlap(probe, [&](const FlatGrid::Entry& entry) { found.insert(entry.Id); });
                for (const FlatGrid::Entry& entry : added) {
                    if (Bounds::FromMinMax(probe.Min, probe.Max).Intersects(Bounds::FromMinMax(entry.Min, entry.Max)))
                        expected.insert(entry.Id);
                }
                ASSERT_EQ(found, expected) << count;
            }
            std::multiset<uint32_t> held;
            for (const FlatGrid::Entry& entry : grid.Entries()) held.insert(entry.Id);
            ASSERT_EQ(held.size(), added.size());
            ASSERT_EQ(std::set<uint32_t>(held.begin(), held.end()).size(), added.size()) << "each box once";
        }
    }
}

TEST(FlatGridTest, BoxesBetweenWallsFindWhatComparingWithEachWallFinds) {
    // Walls about a room, as the world's bounds stand about the arena: a box strictly inside meets none of them.
    const auto box = [](Vector3 center, Vector3 size) -> FlatGrid::Entry {
        return {center - size * 0.5f, center + size * 0.5f, 0};
    };
    FlatGrid grid;
    for (const auto& [center, size] : std::vector<std::pair<Vector3, Vector3>>{{{0, -3, 14}, {30, 4, 52}},
                                                                               {{0, 14, 14}, {30, 4, 52}},
                                                                               {{-13, 5, 14}, {4, 22, 52}},
                                                                               {{13, 5, 14}, {4, 22, 52}},
                                                                               {{0, 5, 38}, {30, 22, 4}},
                                                                               {{0, 5, -10}, {30, 22, 4}}}) {
        FlatGrid::Entry wall = box(center, size);
        wall.Id = static_cast<uint32_t>(grid.Entries().size());
        grid.Add(wall);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<FlatGrid::Entry> probes{
        box({0, 5, 14}, Vector3(1)),         // in the middle
        box({10.4f, 0, 35.4f}, Vector3(1)),  // in a corner, near three walls
        {{10, 0, 0}, {11, 1, 1}, 0},         // touching a wall's face
        {{-11, 0, 0}, {-10, 1, 1}, 0},       // and the other's
        {{-11, -1, -8}, {-10, 0, -7}, 0},    // touching three
        box({0, 5, 14}, {23, 1, 1}),         // through two walls
        box({0, 30, 14}, Vector3(1)),        // beyond the walls
        {{nan, 0, 0}, {nan, 1, 1}, 0},       // nowhere
        box({0, 5, 14}, {1, 1, std::numeric_limits<float>::infinity()}),
    };
    for (size_t i = 0; i < probes.size(); ++i) {
        std::set<uint32_t> found, expected;
        grid.ForEachOverlap(probes[i], [&](const FlatGrid::Entry& entry) { found.insert(entry.Id); });
        for (const FlatGrid::Entry& wall : grid.Entries()) {
            const FlatGrid::Entry& probe = probes[i];
            if (probe.Min.x <= wall.Max.x && wall.Min.x <= probe.Max.x && probe.Min.y <= wall.Max.y &&
                wall.Min.y <= probe.Max.y && probe.Min.z <= wall.Max.z && wall.Min.z <= probe.Max.z)
                expected.insert(wall.Id);
        }
        EXPECT_EQ(found, expected) << i;
    }

    // A wall added later may stand in the room, and one with NaN stands nowhere.
    grid.Add({{nan, nan, nan}, {nan, nan, nan}, 6});
    grid.Add({{-1, 4, 13}, {1, 6, 15}, 7});
    std::set<uint32_t> found;
    grid.ForEachOverlap(probes[0], [&](const FlatGrid::Entry& entry) { found.insert(entry.Id); });
    EXPECT_EQ(found, std::set<uint32_t>{7});
    FlatGrid few;
    few.Add({{nan, nan, nan}, {nan, nan, nan}, 0});
    few.Add({{0, 0, 0}, {1, 1, 1}, 1});
    found.clear();
    few.ForEachOverlap({{0.5f, 0.5f, 0.5f}, {2, 2, 2}, 0},
                       [&](const FlatGrid::Entry& entry) { found.insert(entry.Id); });
    EXPECT_EQ(found, std::set<uint32_t>{1});
}

}  // namespace
}  // namespace Engine

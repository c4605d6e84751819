#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AnimationTest : public EngineTest {
protected:
    Animator& SpawnUnit() {
        auto& animator = *Spawn(R"(
components:
  - !Animator
    Controller:
      Parameters: {Hit: Trigger, Walking: Bool}
      Layers:
        - States:
            Idle: {}
            Walk: {Clip: {Loop: true, Tracks: {Body.position.y: {0: 0, 1 Linear: 10}}, Events: {Step: 0}}}
            Attack: {Clip: {Length: 0.5, Tracks: {Body.position.y: 4}, Events: {Done: 0.5, Strike: 0.2}}, Next: Idle, Fade: 0}
          Transitions:
            - {To: Attack, When: [Hit]}
            - {From: Idle, To: Walk, When: [Walking]}
            - {From: Walk, To: Idle, When: [not Walking], AtEnd: true}
        - {Name: Lean, Weight: 0, States: {Lean: {Clip: {Tracks: {Body.position.x: 2}}}}}
children: [{name: Body, position: [0, 1, 0]}]
)")
                              .GetComponent<Animator>();
        animator.EventSignal.AddListener(Self(), [this](const std::string& name) { events.push_back(name); });
        return animator;
    }
    static Vector3 Body(const Animator& animator) { return animator.Owner().Child(0).LocalPosition(); }

    std::vector<std::string> events;
};

TEST_F(AnimationTest, ParametersLeadFromStateToState) {
    Animator& animator = SpawnUnit();
    animator.SetBool("Walking", true);
    RunFrames(30);
    EXPECT_TRUE(animator.GetCurrentState().IsName("Base Layer.Walk"));
    EXPECT_NEAR(Body(animator).y, 6, 0.01);
    animator.Advance(2);
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("Step", "Step", "Step"));

    animator.SetBool("Walking", false);
    animator.SetTrigger("Hit");
    ASSERT_TRUE(RunUntil([&] { return !animator.GetBool("Hit") && animator.GetCurrentState().NormalizedTime >= 1; }));
    EXPECT_EQ(animator.GetCurrentState().Name, "Attack");
    EXPECT_THAT(events, ElementsAre("Strike", "Done"));
    RunFrames();
    EXPECT_EQ(animator.GetCurrentState().Name, "Idle");
    EXPECT_EQ(Body(animator).y, 1);
}

TEST_F(AnimationTest, FadesAndLayersBlend) {
    Animator& animator = SpawnUnit();
    animator.SetLayerWeight(1, 0.5f);
    animator.CrossFade("Attack", 0.8f);
    animator.Advance(0.1f);
    EXPECT_TRUE(Approximately(Body(animator), {1, 2, 0}));

    // An interrupted fade goes on from where it stood.
    animator.CrossFade("Walk", 0.5f);
    animator.Advance(0);
    EXPECT_TRUE(Approximately(Body(animator), {1, 2, 0}));

    animator.Play("Nonsense");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("no state 'Nonsense'")));
}

TEST_F(AnimationTest, ACrowdThatSharesAClipShowsEachItsOwnPhase) {
    Assets::AddText("Stride", "!AnimationClip {Loop: true, Tracks: {Body.position.y: {0: 0, 1 Linear: 10}}}");
    std::vector<ClipPlayer*> crowd;
    for (int index = 0; index < 3; ++index) {
        crowd.push_back(
            Spawn("components: [!ClipPlayer {Clip: Stride}]\nchildren: [{name: Body}]").GetComponent<ClipPlayer>());
    }
    // The first two walk in step, the third half a stride behind; posed in turns, none takes another's pose.
    crowd[0]->Advance(0.2f);
    crowd[2]->Advance(0.7f);
    crowd[1]->Advance(0.2f);
    crowd[2]->Advance(0);
    const auto height = [](const ClipPlayer* player) { return player->Owner().Child(0).LocalPosition().y; };
    EXPECT_NEAR(height(crowd[0]), 2, 0.001);
    EXPECT_NEAR(height(crowd[1]), 2, 0.001);
    EXPECT_NEAR(height(crowd[2]), 7, 0.001);
}

TEST_F(AnimationTest, WhatAFadeLeavesBehindReturnsToRest) {
    Assets::AddText("Sway", "!AnimationClip {Loop: true, Tracks: {Body.position.x: 4}}");
    Assets::AddText("Bob", "!AnimationClip {Loop: true, Tracks: {Body.scale.y: {0: 1, 1 Linear: 3}}}");
    auto* player = Spawn("components: [!ClipPlayer {Clip: Sway}]\nchildren: [{name: Body, position: [1, 0, 0]}]")
                       .GetComponent<ClipPlayer>();
    player->AddClip(Assets::Load<AnimationClip>("Bob"), "Bob");
    const SceneObject& body = player->Owner().Child(0);
    player->Advance(0.1f);
    EXPECT_EQ(body.LocalPosition().x, 5);

    // Halfway through the fade the sway is half gone; after it, and in every frame from then on, it is all gone.
    player->CrossFade("Bob", 0.4f);
    player->Advance(0.2f);
    EXPECT_NEAR(body.LocalPosition().x, 3, 0.001);
    for (const float seconds : {0.2f, 0.1f, 0.1f}) {
        player->Advance(seconds);
        EXPECT_EQ(body.LocalPosition().x, 1);
    }
    EXPECT_NEAR(body.LocalScale().y, 2.2f, 0.001);
}

TEST(TimeInLoopTest, IsTheRemainderToTheBit) {
    // Lengths that a binary fraction misses, as floats and as doubles, times that land on and right beside whole
    // rounds, and long runs.
    for (const double length :
         {double{0.26f}, double{0.56f}, double{1.1f}, double{1.6f}, double{0.3f}, 0.1, 1.0 / 3, 0.7}) {
        double time = 0;
        for (int frame = 0; frame < 20000; ++frame) {
            time += 0.016666668f * 1.3f;
            ASSERT_EQ(TimeInLoop(time, length), std::fmod(time, length)) << time << " over " << length;
        }
        for (const double rounds : {1.0, 2.0, 3.0, 7.0, 1000.0, 123456.0}) {
            for (const double time :
                 {rounds * length, std::nextafter(rounds * length, 0.0), std::nextafter(rounds * length, 1e300)}) {
                ASSERT_EQ(TimeInLoop(time, length), std::fmod(time, length)) << time << " over " << length;
            }
        }
    }
    EXPECT_EQ(TimeInLoop(0, 0.5), 0);
}

TEST_F(AnimationTest, AListenerMayDeactivateTheAnimatorWhichThenStartsOver) {
    Animator& animator = SpawnUnit();
    animator.EventSignal.AddListener(Self(), [&] { animator.Owner().SetActive(false); });
    animator.Play("Attack");
    animator.Advance(1);
    EXPECT_THAT(events, ElementsAre("Strike"));
    animator.Owner().SetActive(true);
    RunFrames();
    EXPECT_EQ(animator.GetCurrentState().Name, "Idle");
    EXPECT_EQ(Body(animator).y, 1);
}

TEST_F(AnimationTest, AClipDrivesTheInterfaceWhileTheGameIsStopped) {
    Time::SetTimeScale(0);
    SceneObject& card = Spawn(R"(
scale: 2
components:
  - !RectTransform {Position: [5, 5]}
  - !CanvasGroup {}
  - !ClipPlayer
    Unscaled: true
    Clip:
      Length: 1
      Tracks: {.alpha: [0, 1, 0.5], .scale: [0, 1], .position.x: [0, 10], Shine.active: {0: false, 0.9: true}, Gone.scale: 0}
children: [{name: Shine}]
)");
    RunFrames(30);
    EXPECT_NEAR(card.GetComponent<CanvasGroup>()->Alpha(), 1, 0.001);
    EXPECT_NEAR(card.LocalScale().x, 1, 0.001);
    EXPECT_FALSE(card.Child(0).ActiveSelf());
    RunFrames(40);
    EXPECT_FALSE(card.GetComponent<ClipPlayer>()->IsPlaying());
    EXPECT_EQ(RectTransform::Of(card).AnchoredPosition(), Vector2(15, 5));
    EXPECT_TRUE(card.Child(0).ActiveSelf());
}

TEST_F(AnimationTest, MistakesInContentAreReported) {
    LoadText<AnimationClip>(
        "!AnimationClip\nTracks:\n  Body.size: 1\n  Body.scale: {0 Wobbly: 1}\n  Body.alpha: [0, 1]");
    LoadText<AnimatorController>(
        "!AnimatorController\nLayers: [{States: {A: {Next: B}}, Transitions: [{To: A, When: [Go]}]}]");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr(":3: AnimationClip.Tracks: 'Body.size'"), HasSubstr("Wobbly"),
                            HasSubstr("needs a Length"), HasSubstr("no state 'B'"), HasSubstr("no parameter 'Go'")));
}

}  // namespace
}  // namespace Engine

#include <array>
#include <set>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tweens.h"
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

/// Animators whose lean is faded, each beside a twin whose lean a tween sets in every frame: a fade must show its
/// twin's weight and pose to the bit in every frame, however long the frames, whatever comes in between.
class WeightFadeTest : public AnimationTest {
protected:
    struct Twins {
        Animator* Faded;
        Animator* Tweened;
    };

    Twins SpawnTwins() { return {&SpawnUnit(), &SpawnUnit()}; }
    static void Fade(const Twins& twins, float to, float seconds, Ease ease) {
        twins.Faded->FadeLayerWeight(1, to, seconds, ease);
        Animator& tweened = *twins.Tweened;
        Tweens::Value(&tweened, tweened.GetLayerWeight(1), to, seconds, [&tweened](float weight) {
            tweened.SetLayerWeight(1, weight);
        }).SetEase(ease);
    }
    static void ExpectSame(const Twins& twins, int frame) {
        EXPECT_EQ(twins.Faded->GetLayerWeight(1), twins.Tweened->GetLayerWeight(1)) << "frame " << frame;
        EXPECT_EQ(Body(*twins.Faded), Body(*twins.Tweened)) << "frame " << frame;
    }
};

TEST_F(WeightFadeTest, EveryFrameShowsWhatTheTweenGives) {
    const Twins twins = SpawnTwins();
    Fade(twins, 1, 1, Ease::OutCubic);
    // Frames of uneven lengths, a slowed clock, a stopped one, and fades that interrupt one another.
    const std::vector<double> lengths = {1.0 / 60, 1.0 / 7, 0.013, 1.0 / 30, 0.3, 1.0 / 60};
    for (int frame = 0; frame < 200; ++frame) {
        if (frame == 20) Time::SetTimeScale(0.37f);
        if (frame == 30) Fade(twins, 0.2f, 0.45f, Ease::InOutSine);
        if (frame == 31) Fade(twins, 0.9f, 0.6f, Ease::OutBack);
        if (frame == 50) Time::SetTimeScale(0);
        if (frame == 60) Time::SetTimeScale(1);
        if (frame == 120) Fade(twins, 0, 0, Ease::OutCubic);
        if (frame == 140) Fade(twins, 1, 1, Ease::OutCubic);
        // Set by hand, the weight holds until the next frame, where the tween sets it again.
        if (frame == 150) twins.Tweened->SetLayerWeight(1, 0.5f), twins.Faded->SetLayerWeight(1, 0.5f);
        ExpectSame(twins, frame);
        App().RunFrame(lengths[frame % lengths.size()]);
        ExpectSame(twins, frame);
    }
    EXPECT_EQ(twins.Faded->GetLayerWeight(1), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(WeightFadeTest, OneThatNothingReadsForAWhileEndsWhereTheTweenDoes) {
    // Through more frames than the fades' ticks remember, the clock stopped for most of them.
    const Twins twins = SpawnTwins();
    for (Animator* animator : {twins.Faded, twins.Tweened}) animator->SetEnabled(false);
    Fade(twins, 1, 0.5f, Ease::OutCubic);
    RunFrames(7);
    Time::SetTimeScale(0);
    RunFrames(290);
    Time::SetTimeScale(1);
    RunFrames(5);
    ExpectSame(twins, 302);
    EXPECT_GT(twins.Faded->GetLayerWeight(1), 0);
    EXPECT_LT(twins.Faded->GetLayerWeight(1), 1);
    RunFrames(30);
    ExpectSame(twins, 332);
    EXPECT_EQ(twins.Faded->GetLayerWeight(1), 1);
}

TEST_F(WeightFadeTest, ThroughADeactivationItStartsTheAnimatorAgainAsTheTweenDoes) {
    // A deactivated animator stops; the fade's next tick starts it again, with its weights, and it comes back as it
    // was left. Once the fade has ended, the next activation starts it from its controller's weights.
    const Twins twins = SpawnTwins();
    Fade(twins, 1, 1, Ease::OutCubic);
    RunFrames(10);
    for (const int inactiveFrames : {3, 80, 3}) {
        for (Animator* animator : {twins.Faded, twins.Tweened}) animator->Owner().SetActive(false);
        RunFrames(inactiveFrames);
        for (Animator* animator : {twins.Faded, twins.Tweened}) animator->Owner().SetActive(true);
        for (int frame = 0; frame < 5; ++frame) {
            RunFrames();
            ExpectSame(twins, frame);
        }
    }
    EXPECT_EQ(twins.Faded->GetLayerWeight(1), 0);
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

/// Two units that are told the same, one of them culled out of view, beside the picture of a camera that looks along
/// +z.
class AnimationCullingTest : public EngineTest {
protected:
    AnimationCullingTest() {
        eye = &Spawn("position: [0, 0, -10]\ncomponents: [!Camera {}]");
        AddContent("Unit", R"(
components:
  - !Animator
    Controller:
      Parameters: {Hit: Trigger}
      Layers:
        - States:
            Walk: {Clip: {Loop: true, Tracks: {Body.position.y: {0: 0, 1 Linear: 10}}, Events: {Step: 0.5}}}
            Attack: {Clip: {Length: 0.5, Tracks: {Body.rotation.x: 40}, Events: {Strike: 0.2}}, Next: Walk, Fade: 0.3}
          Transitions: [{To: Attack, When: [Hit], Fade: 0.2}]
        - {Name: Lean, Weight: 0.5, States: {Lean: {Clip: {Loop: true, Length: 2, Tracks: {Body.scale.x: [1, 2, 1]}}}}}
children: [{name: Body, position: [0, 1, 0]}]
)");
        for (const auto& [unit, heard] : {std::pair{&culled, &culledHeard}, std::pair{&posed, &posedHeard}}) {
            *unit = Spawn("use: Unit\nposition: [100, 0, 0]").GetComponent<Animator>();
            (*unit)->EventSignal.AddListener(Self(), [heard](const std::string& name) { heard->push_back(name); });
        }
        culled->SetCulling(AnimationCulling::OutOfView);
    }

    static const SceneObject& Body(const Animator* unit) { return unit->Owner().Child(0); }
    void ExpectTheSamePose() const {
        EXPECT_EQ(Body(culled).LocalPosition(), Body(posed).LocalPosition());
        EXPECT_EQ(Body(culled).LocalRotation(), Body(posed).LocalRotation());
        EXPECT_EQ(Body(culled).LocalScale(), Body(posed).LocalScale());
    }
    void Tell(const std::function<void(Animator&)>& what) const {
        what(*culled);
        what(*posed);
    }
    /// The frames in which a culled twin heard its events, against those of its twin that is never culled: each at
    /// most a turn late, and none left out but the last, which may still be owed.
    static void ExpectLateAtMostATurn(const std::vector<int64_t>& late, const std::vector<int64_t>& onTime,
                                      size_t heardAtLeast) {
        ASSERT_GE(onTime.size(), heardAtLeast);
        ASSERT_GE(late.size() + 1, onTime.size());
        for (size_t event = 0; event < late.size(); ++event) {
            EXPECT_GE(late[event], onTime[event]);
            EXPECT_LT(late[event], onTime[event] + AAnimationPlayer::CULLED_TURN);
        }
    }

    SceneObject* eye = nullptr;
    Animator* culled = nullptr;
    Animator* posed = nullptr;
    std::vector<std::string> culledHeard, posedHeard;
};

TEST_F(AnimationCullingTest, OutOfViewItPlaysOnUnposedAndInViewItShowsTheSamePoseAtOnce) {
    RunFrames(20);
    EXPECT_EQ(Body(culled).LocalPosition(), Vector3(0, 1, 0));
    EXPECT_NE(Body(posed).LocalPosition(), Vector3(0, 1, 0));

    // It comes into view in the middle of a fade; then, out of view, it fades from the attack into the walk, and that
    // fade is itself cut short by the next attack as it comes into view again.
    Tell([](Animator& unit) { unit.SetTrigger("Hit"); });
    RunFrames(6);
    EXPECT_TRUE(culled->IsInTransition());
    EXPECT_EQ(Body(culled).LocalPosition(), Vector3(0, 1, 0));
    culled->Owner().SetPosition({0, 0, 5});
    RunFrames();
    ExpectTheSamePose();
    culled->Owner().SetPosition({100, 0, 0});
    RunFrames(30);
    EXPECT_TRUE(culled->IsInTransition());
    EXPECT_TRUE(culled->GetCurrentState().IsName("Walk"));
    Tell([](Animator& unit) { unit.SetTrigger("Hit"); });
    culled->Owner().SetPosition({0, 0, 5});
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames();
        ExpectTheSamePose();
    }
    EXPECT_EQ(culledHeard, posedHeard);
    EXPECT_THAT(culledHeard, testing::Contains("Strike"));
}

TEST_F(AnimationCullingTest, OnlyTheMainCameraCountsAndWithoutOneItIsPosed) {
    // One that draws later, and sees the units, is not the main camera.
    SceneObject& aside = Spawn("position: [100, 0, -10]\ncomponents: [!Camera {Depth: 1}]");
    RunFrames(5);
    EXPECT_NE(Body(culled).LocalPosition(), Body(posed).LocalPosition());

    // Just beside the main camera's picture, out of it until its object grows enough for the bound to reach in.
    culled->Owner().SetPosition({5.5f, 0, 0});
    RunFrames();
    EXPECT_NE(Body(culled).LocalPosition(), Body(posed).LocalPosition());
    culled->Owner().SetLocalScale(Vector3(3));
    RunFrames();
    ExpectTheSamePose();

    culled->Owner().SetLocalScale(Vector3(1));
    culled->Owner().SetPosition({100, 0, 0});
    RunFrames();
    EXPECT_NE(Body(culled).LocalPosition(), Body(posed).LocalPosition());
    eye->SetActive(false);
    RunFrames();
    ExpectTheSamePose();
    aside.SetActive(false);
    RunFrames(5);
    ExpectTheSamePose();
}

TEST_F(AnimationCullingTest, DisabledOutOfViewItShowsWhereItStopped) {
    RunFrames(13);
    Tell([](Animator& unit) { unit.SetEnabled(false); });
    ExpectTheSamePose();
    RunFrames(5);
    culled->Owner().SetPosition({0, 0, 5});
    RunFrames();
    ExpectTheSamePose();
}

TEST_F(AnimationCullingTest, OutOfViewACrowdStepsInTurnsAQuarterAFrameAndHearsEveryEventLateAtMostATurn) {
    // A crowd of four beside the two units, each with a twin in view that steps every frame.
    std::vector<std::pair<Animator*, std::vector<int64_t>>> crowd(2 * AAnimationPlayer::CULLED_TURN);
    for (size_t index = 0; index < crowd.size(); ++index) {
        auto& [unit, heard] = crowd[index];
        unit = Spawn("use: Unit\nposition: [100, 0, 0]").GetComponent<Animator>();
        unit->SetCulling(index % 2 ? AnimationCulling::Never : AnimationCulling::OutOfView);
        unit->EventSignal.AddListener(Self(), [&heard](const std::string&) { heard.push_back(Time::FrameCount()); });
    }
    RunFrames(200);
    std::set<int64_t> turns;
    for (size_t index = 0; index < crowd.size(); index += 2) {
        const std::vector<int64_t>& late = crowd[index].second;
        ASSERT_NO_FATAL_FAILURE(ExpectLateAtMostATurn(late, crowd[index + 1].second, 3));
        for (const int64_t frame : late) {
            EXPECT_EQ(frame % AAnimationPlayer::CULLED_TURN, late[0] % AAnimationPlayer::CULLED_TURN);
        }
        turns.insert(late[0] % AAnimationPlayer::CULLED_TURN);
    }
    EXPECT_EQ(turns.size(), size_t{AAnimationPlayer::CULLED_TURN});
    // Asked, it answers as if it had stepped every frame.
    for (size_t index = 0; index < crowd.size(); index += 2) {
        EXPECT_EQ(crowd[index].first->GetCurrentState().NormalizedTime,
                  crowd[index + 1].first->GetCurrentState().NormalizedTime);
        EXPECT_EQ(crowd[index].second.size(), crowd[index + 1].second.size());
    }
}

TEST_F(AnimationCullingTest, OutOfViewALargeCrowdStepsInRunsOfNeighboursAndEachFrameAnEvenShare) {
    // Enough for the longest runs.
    constexpr size_t COUNT = 1000, SHARE = COUNT / AAnimationPlayer::CULLED_TURN;
    std::vector<int64_t> heard(COUNT, -1);
    for (size_t index = 0; index < COUNT; ++index) {
        auto& unit = *Spawn("use: Unit\nposition: [100, 0, 0]").GetComponent<Animator>();
        unit.SetCulling(AnimationCulling::OutOfView);
        unit.EventSignal.AddListener(Self(), [&heard, index](const std::string&) {
            if (heard[index] < 0) heard[index] = Time::FrameCount();
        });
    }
    RunFrames(40);
    std::array<size_t, AAnimationPlayer::CULLED_TURN> shares{};
    size_t withTheOneBefore = 0;
    for (size_t index = 0; index < COUNT; ++index) {
        ASSERT_GE(heard[index], 0) << index;
        ++shares[heard[index] % AAnimationPlayer::CULLED_TURN];
        if (index > 0 && heard[index] == heard[index - 1]) ++withTheOneBefore;
    }
    for (const size_t share : shares) EXPECT_NEAR(share, SHARE, SHARE / 8);
    EXPECT_GE(withTheOneBefore, COUNT * 3 / 4);
}

TEST_F(AnimationCullingTest, BetweenItsTurnsItCatchesUpWhenItComesIntoViewIsToldOrIsDisabled) {
    // In each frame of its turn, in the midst of an attack and a fade that it has passed unposed.
    const std::vector<std::pair<std::string, std::function<void()>>> happenings{
        {"comes into view", [this] { culled->Owner().SetPosition({0, 0, 5}); }},
        {"is disabled", [this] { Tell([](Animator& unit) { unit.SetEnabled(false); }); }},
        {"is told to attack, and comes into view",
         [this] {
             Tell([](Animator& unit) { unit.SetTrigger("Hit"); });
             culled->Owner().SetPosition({0, 0, 5});
         }},
    };
    for (int offset = 0; offset < AAnimationPlayer::CULLED_TURN; ++offset) {
        for (const auto& [what, happen] : happenings) {
            SCOPED_TRACE(testing::Message() << "it " << what << " " << offset << " frames on");
            culled->Owner().SetPosition({100, 0, 0});
            Tell([](Animator& unit) { unit.SetEnabled(true); });
            Tell([](Animator& unit) { unit.SetTrigger("Hit"); });
            // Every place in its turn is met, whichever frame of the turn is its own.
            RunFrames(40);
            while (Time::FrameCount() % AAnimationPlayer::CULLED_TURN != offset) RunFrames();
            happen();
            RunFrames();
            ExpectTheSamePose();
            EXPECT_EQ(culledHeard, posedHeard);
        }
    }
}

TEST_F(AnimationCullingTest, AListenerThatDeactivatesItInItsCatchUpLeavesTheRestUnstepped) {
    for (Animator* unit : {culled, posed}) {
        unit->EventSignal.AddListener(Self(), [unit](const std::string& name) {
            if (name == "Step") unit->Owner().SetActive(false);
        });
    }
    RunFrames(80);
    EXPECT_FALSE(culled->Owner().ActiveSelf());
    EXPECT_EQ(culledHeard, posedHeard);
    Tell([](Animator& unit) { unit.Owner().SetActive(true); });
    culled->Owner().SetPosition({0, 0, 5});
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames();
        ExpectTheSamePose();
        EXPECT_EQ(culled->GetCurrentState().NormalizedTime, posed->GetCurrentState().NormalizedTime);
    }
}

TEST_F(AnimationCullingTest, WithNoRulesAndNoEventsACrowdStepsItsFramesTogetherAndShowsWhatEveryFrameWouldHave) {
    // Nothing can act between the frames that such a unit owes, so it steps through them together, layer by layer.
    AddContent("Walker", R"(
components:
  - !Animator
    Controller:
      Layers:
        - States:
            Walk: {Clip: {Loop: true, Length: 0.7, Tracks: {Body.position.y: {0: 0, 0.7 Linear: 3}}}}
            Run: {Speed: 1.5, Clip: {Loop: true, Length: 0.3, Tracks: {Body.rotation.x: {0: 0, 0.3 Linear: 30}}}}
        - {Name: Lean, Weight: 0.5, States: {Lean: {Clip: {Loop: true, Length: 2, Tracks: {Body.scale.x: [1, 2, 1]}}}}}
children: [{name: Body, position: [0, 1, 0]}]
)");
    std::vector<std::pair<Animator*, Animator*>> twins(AAnimationPlayer::CULLED_TURN);
    for (auto& [out, in] : twins) {
        out = Spawn("use: Walker\nposition: [100, 0, 0]").GetComponent<Animator>();
        in = Spawn("use: Walker\nposition: [100, 0, 0]").GetComponent<Animator>();
        out->SetCulling(AnimationCulling::OutOfView);
    }
    // Asked, an unseen one answers as if it had stepped every frame; seen, it shows the same pose too.
    const auto expectTwinsAlike = [&](bool seen) {
        for (const auto& [out, in] : twins) {
            EXPECT_EQ(out->GetCurrentState().NormalizedTime, in->GetCurrentState().NormalizedTime);
            EXPECT_EQ(out->IsInTransition(), in->IsInTransition());
            if (!seen) continue;
            EXPECT_EQ(Body(out).LocalPosition(), Body(in).LocalPosition());
            EXPECT_EQ(Body(out).LocalRotation(), Body(in).LocalRotation());
            EXPECT_EQ(Body(out).LocalScale(), Body(in).LocalScale());
        }
    };
    RunFrames(37);
    EXPECT_NE(Body(twins[0].first).LocalPosition(), Body(twins[0].second).LocalPosition());
    // Told between its turns, each catches up, and then fades unposed into a state of another speed.
    for (const auto& [out, in] : twins) {
        out->CrossFade("Run", 0.9f);
        in->CrossFade("Run", 0.9f);
    }
    RunFrames(2);
    expectTwinsAlike(false);
    for (const auto& [out, in] : twins) EXPECT_TRUE(out->IsInTransition());
    RunFrames(9);
    for (const auto& [out, in] : twins) out->Owner().SetPosition({0, 0, 5});
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames();
        expectTwinsAlike(true);
    }
}

TEST_F(AnimationCullingTest, AQuietOneThatStartsAClipWithEventsHearsThemLateAtMostATurn) {
    // Out of view with nothing that can happen between its frames, it may wait longer than a turn; a clip with events
    // ends that.
    AddContent("Stomper", R"(
components:
  - !Animator
    Controller:
      Layers:
        - States:
            Walk: {Clip: {Loop: true, Length: 0.7, Tracks: {Body.position.y: {0: 0, 0.7 Linear: 3}}}}
            Stomp: {Clip: {Loop: true, Length: 0.3, Tracks: {Body.position.y: 1}, Events: {Step: 0.1}}}
children: [{name: Body, position: [0, 1, 0]}]
)");
    std::vector<std::pair<Animator*, std::vector<int64_t>>> twins(2 * AAnimationPlayer::CULLED_TURN);
    for (size_t index = 0; index < twins.size(); ++index) {
        auto& [unit, heard] = twins[index];
        unit = Spawn("use: Stomper\nposition: [100, 0, 0]").GetComponent<Animator>();
        if (index % 2 == 0) unit->SetCulling(AnimationCulling::OutOfView);
        unit->EventSignal.AddListener(Self(), [&heard](const std::string&) { heard.push_back(Time::FrameCount()); });
    }
    RunFrames(3 * AAnimationPlayer::QUIET_TURN);
    for (auto& [unit, heard] : twins) unit->CrossFade("Stomp", 0.5f);
    RunFrames(100);
    for (size_t index = 0; index < twins.size(); index += 2) {
        ExpectLateAtMostATurn(twins[index].second, twins[index + 1].second, 5);
    }
}

TEST_F(AnimationCullingTest, AClipPlayerOutOfViewEndsEachClipAtItsOwnSpeedInTheFrameItsTwinInViewDoes) {
    Assets::AddText("Rise", "!AnimationClip {Length: 0.5, Tracks: {Body.position.y: {0: 0, 0.5 Linear: 5}}}");
    Assets::AddText("Spin", "!AnimationClip {Loop: true, Length: 0.3, Tracks: {Body.scale.x: {0: 1, 0.3 Linear: 2}}}");
    std::array<ClipPlayer*, 2> twins{};
    for (ClipPlayer*& player : twins) {
        player = Spawn(
                     "position: [100, 0, 0]\ncomponents: [!ClipPlayer {Clip: Rise, PlayOnEnable: false}]\n"
                     "children: [{name: Body}]")
                     .GetComponent<ClipPlayer>();
        player->AddClip(Assets::Load<AnimationClip>("Spin"), "Spin");
        player->SetClipSpeed("Spin", 3);
    }
    ClipPlayer& culledPlayer = *twins[0];
    const ClipPlayer& posedPlayer = *twins[1];
    culledPlayer.SetCulling(AnimationCulling::OutOfView);

    // The speed of a clip, set before it plays and changed on the way at its fifth frame; Spin's, set for it alone.
    struct Case {
        float Speed;
        float Then;
        int Frames;  ///< Until it ends, as its speeds have it.
    };
    for (const Case& rise : {Case{1.5f, 1.5f, 20}, Case{0.5f, 2, 19}, Case{2, 0.25f, 85}}) {
        SCOPED_TRACE(rise.Speed);
        for (ClipPlayer* player : twins) {
            player->SetClipSpeed("Rise", rise.Speed);
            player->Play();
        }
        int frames = 0;
        while (posedPlayer.IsPlaying() && frames < 100) {
            RunFrames();
            if (++frames == 5) {
                for (ClipPlayer* player : twins) player->SetClipSpeed("Rise", rise.Then);
            }
            ASSERT_EQ(culledPlayer.IsPlaying(), posedPlayer.IsPlaying()) << frames;
        }
        EXPECT_NEAR(frames, rise.Frames, 1);
    }
    for (ClipPlayer* player : twins) player->Play("Spin");
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames();
        ASSERT_TRUE(culledPlayer.IsPlaying());
    }
    EXPECT_EQ(culledPlayer.ClipTime(), posedPlayer.ClipTime());
    EXPECT_NEAR(TimeInLoop(posedPlayer.ClipTime(), 0.3), 0.2, 0.001);
}

TEST_F(AnimationCullingTest, MovedUnderAnotherParentItGoesByWhereThatOneStands) {
    SceneObject& stage = Spawn("position: [-100, 0, 5]");
    RunFrames(10);
    EXPECT_NE(Body(culled).LocalPosition(), Body(posed).LocalPosition());
    // Its own placement stays what it was, and so beneath the stage it stands in view.
    culled->Owner().SetParent(&stage, Keep::LocalPlacement);
    RunFrames();
    ExpectTheSamePose();
}

TEST_F(AnimationCullingTest, WhateverBringsItsBoundIntoViewPosesItInThatFrame) {
    // Beneath a holder beside the main camera's picture, one change between two frames reaches into it.
    const std::vector<std::pair<std::string, std::function<void(SceneObject & holder)>>> changes{
        {"the holder moves", [](SceneObject& holder) { holder.SetPosition({0, 0, 5}); }},
        {"its own object moves", [this](SceneObject&) { culled->Owner().SetLocalPosition({-5.5f, 0, 0}); }},
        {"its own object turns",
         [this](SceneObject&) {
             culled->SetCullingCenter({0, 0, -4});
             culled->Owner().SetLocalRotation(AngleAxis(90, Vector3(0, 1, 0)));
         }},
        {"the holder grows", [](SceneObject& holder) { holder.SetLocalScale(Vector3(3)); }},
        {"its own object grows", [this](SceneObject&) { culled->Owner().SetLocalScale(Vector3(3)); }},
        {"its own object grows on one axis", [this](SceneObject&) { culled->Owner().SetLocalScale({3, 1, 1}); }},
        {"its bound's centre moves", [this](SceneObject&) { culled->SetCullingCenter({-5.5f, 0, 0}); }},
        {"its bound grows", [this](SceneObject&) { culled->SetCullingRadius(5); }},
        {"it is culled by a player that has to read its object, as another one watches it",
         [this](SceneObject&) {
             culled->SetEnabled(false);
             culled->Owner().AddComponent<ClipPlayer>().SetCulling(AnimationCulling::OutOfView);
             culled->SetEnabled(true);
             culled->SetCullingRadius(5);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        SceneObject& holder = Spawn("position: [5.5, 0, 0]");
        culled->Owner().SetParent(&holder, Keep::LocalPlacement);
        culled->Owner().SetLocalPosition({0, 0, 0});
        RunFrames(7);
        ASSERT_NE(Body(culled).LocalPosition(), Body(posed).LocalPosition());
        change(holder);
        RunFrames();
        ExpectTheSamePose();

        culled->Owner().SetParent(nullptr, Keep::LocalPlacement);
        culled->Owner().SetLocalRotation(IDENTITY_ROTATION);
        culled->Owner().SetLocalScale(Vector3(1));
        culled->SetCullingCenter({0, 0, 0});
        culled->SetCullingRadius(1);
        holder.Destroy();
    }
}

TEST_F(AnimationCullingTest, PlayersWithTheSameBoundAreEachPosedByTheirOwn) {
    // Four like units beside the picture, each beneath a holder of its own: their bounds are the same until one
    // changes.
    std::vector<SceneObject*> holders;
    std::vector<Animator*> crowd;
    for (int index = 0; index < 4; ++index) {
        holders.push_back(&Spawn("position: [100, 0, 0]"));
        crowd.push_back(Spawn("use: Unit").GetComponent<Animator>());
        crowd.back()->Owner().SetParent(holders.back(), Keep::LocalPlacement);
        crowd.back()->SetCulling(AnimationCulling::OutOfView);
    }
    RunFrames(7);
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"none is in view", [] {}},
        {"one holder moves into view", [&] { holders[1]->SetPosition({0, 0, 5}); }},
        {"one bound grows into view", [&] { crowd[2]->SetCullingRadius(200); }},
        {"that one shrinks back and another grows",
         [&] {
             crowd[2]->SetCullingRadius(1);
             crowd[3]->SetCullingRadius(200);
         }},
        {"the grown one is enabled again, and the first grows on one axis",
         [&] {
             crowd[3]->SetEnabled(false);
             crowd[3]->SetEnabled(true);
             crowd[0]->Owner().SetLocalScale({1, 1, 300});
         }},
        // The rest move up in the table over the gap, and each still hears of its own object.
        {"the first is disabled", [&] { crowd[0]->SetEnabled(false); }},
        {"the second steps off its holder, out of view", [&] { crowd[1]->Owner().SetLocalPosition({100, 0, 0}); }},
    };
    const std::vector<std::vector<bool>> seen{
        {false, false, false, false}, {false, true, false, false}, {false, true, true, false},
        {false, true, false, true},   {true, true, false, true},   {false, true, false, true},
        {false, false, false, true},
    };
    for (size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(steps[step].first);
        steps[step].second();
        std::vector<Vector3> before;
        for (const Animator* unit : crowd) before.push_back(Body(unit).LocalPosition());
        // A unit out of view leaves its pose as it stands; one in view shows the walk on.
        RunFrames();
        for (size_t index = 0; index < crowd.size(); ++index) {
            EXPECT_EQ(Body(crowd[index]).LocalPosition() != before[index], seen[step][index]) << "unit " << index;
        }
    }
}

TEST_F(AnimationCullingTest, PlayersWithMoreBoundsThanTheTableKeepsAreCulledByTheirOwnObjects) {
    // Each stands a little apart from the others, beside the picture, so that no two share a bound.
    std::vector<Animator*> crowd;
    for (int index = 0; index < 600; ++index) {
        crowd.push_back(
            Spawn(fmt::format("use: Unit\nposition: [{}, 0, 0]", 100 + index / 16.0)).GetComponent<Animator>());
        crowd.back()->SetCulling(AnimationCulling::OutOfView);
    }
    RunFrames(7);
    for (const size_t index : {size_t{0}, crowd.size() / 2, crowd.size() - 1}) {
        SCOPED_TRACE(index);
        SceneObject& unit = crowd[index]->Owner();
        const Vector3 before = Body(crowd[index]).LocalPosition();
        RunFrames();
        EXPECT_EQ(Body(crowd[index]).LocalPosition(), before);
        // Moved into view, it shows the walk on at once; moved out again, it leaves its pose as it stands.
        unit.SetPosition({0, 0, 5});
        RunFrames();
        const Vector3 seen = Body(crowd[index]).LocalPosition();
        EXPECT_NE(seen, before);
        unit.SetPosition({100, 0, 0});
        RunFrames();
        EXPECT_EQ(Body(crowd[index]).LocalPosition(), seen);
    }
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

/*
 * Plays two short clips through an animator and checks when the finish callback comes, that it
 * comes once, and that a new clip cancels the callback of the one before. The clips come in by
 * name from the spawned object's text and are registered before anything plays. Waver notes starts
 * and stops as text, so their order can be compared.
 */
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Animations/ASimpleAnimator.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

/// Notes when each clip starts and stops.
class Waver final : public ASimpleAnimator<> {
    REFLECTED(Waver);

public:
    std::vector<Ref<AnimationClipDefinition>> Clips;
    std::vector<std::string> Heard;

private:
    void OnAnimClipStartedPlaying(AnimationClipDefinition& clip) override { Heard.push_back("start " + clip.Name()); }
    void OnAnimClipStopPlaying(AnimationClipDefinition& clip) override { Heard.push_back("stop " + clip.Name()); }
};
// Reflecting Clips lets the spawned object's text fill it by name.
REFLECT(Waver, ABaseSimpleAnimator) {
    FIELD(Clips);
}

class SimpleAnimatorTest : public KorrinTest {
protected:
    SimpleAnimatorTest() {
        // The clips are added before the spawn, because its text refers to them as Rise and Sway.
        AddContent("Rise", "!AnimationClip {Length: 1, Tracks: {Body.position.y: {0: 0, 1 Linear: 10}}}");
        AddContent("Sway", "!AnimationClip {Length: 1, Tracks: {Body.position.x: {0: 0, 1 Linear: 10}}}");
        // Rise plays twice as fast, so that half of it is played after a quarter of a second.
        Animator = Spawn(R"(
components:
  - !ClipPlayer {PlayOnEnable: false}
  - !Waver
    AnimationComponent: "#"
    Clips: [{Clip: Rise, Speed: 2, NormalizedExitTime: 0.5}, {Clip: Sway, NormalizedExitTime: 0}]
children: [{name: Body}])")
                       .GetComponent<Waver>();
        Rise = Animator->Clips.at(0);
        Sway = Animator->Clips.at(1);
        Animator->RegisterAnimations({Rise, Sway});
    }

    Ref<AnimationClipDefinition> Rise;
    Ref<AnimationClipDefinition> Sway;
    Waver* Animator = nullptr;
};

TEST_F(SimpleAnimatorTest, ACallbackComesAtTheExitPointAtItsOwnSpeedAndOnce) {
    int finished = 0;
    Animator->PlayAnimation(*Rise, Action<>(Self(), [&] { ++finished; }));
    EXPECT_EQ(Animator->CurrentAnimation(), Rise.Get());
    // At speed 2, 0.2 seconds play 0.4 of the clip, short of the exit at 0.5. Another 0.1 brings
    // it to 0.6, past the exit.
    RunSeconds(0.2);
    EXPECT_EQ(finished, 0);
    RunSeconds(0.1);
    EXPECT_EQ(finished, 1);
    RunSeconds(1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Animator->AnimationComponent().IsPlaying()) << "played once";
}

TEST_F(SimpleAnimatorTest, AnExitAtTheStartStillWaitsTwoFrames) {
    int finished = 0;
    Animator->PlayAnimation(*Sway, Action<>(Self(), [&] { ++finished; }));
    RunFrames(1);
    EXPECT_EQ(finished, 0);
    RunFrames(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(SimpleAnimatorTest, ANewClipDropsTheCallbackOfTheOneBefore) {
    std::vector<std::string> finished;
    Animator->PlayAnimation(*Rise, Action<>(Self(), [&] { finished.push_back("Rise"); }));
    RunFrames(3);
    // Rise has run only three frames here, well before its exit point, so its callback is still
    // waiting when Sway replaces it.
    Animator->PlayAnimationLooped(*Sway, 0.1f);
    RunSeconds(2);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(Animator->AnimationComponent().IsPlaying("Sway")) << "a looped clip goes on";
    Animator->PlayAnimation(*Rise, 0.2f, Action<>(Self(), [&] { finished.push_back("Rise again"); }));
    RunSeconds(1);
    EXPECT_THAT(finished, ElementsAre("Rise again"));
    // The last Rise has run to its end, yet no "stop Rise" follows: a stop is noted when another
    // clip takes over.
    EXPECT_THAT(Animator->Heard, ElementsAre("start Rise", "stop Rise", "start Sway", "stop Sway", "start Rise"));
}

}  // namespace
}  // namespace Korrin

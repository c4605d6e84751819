/*
 * Tests a tutorial step list and a lookup of scene objects by component type through two small
 * reflected classes. The step list is loaded from authored text that names the counting wait by
 * its type, and the lookup is created directly and asked before, during and after an image exists.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Image.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Tutorials/TutorialOverlay.h"
#include "Korrin/Tutorials/TutorialTargets.h"

namespace Korrin {

/// Counts how often it is told to stop.
class CountedWait final : public ATutorialWaitUntil {
    REFLECTED(CountedWait);

public:
    // The callback is dropped, so this wait can't report that it is over; the cancel count is all
    // a test sees of it.
    void RegisterCallback(const Action<>&) override {}
    void Cancel() override { ++Cancels; }

    int Cancels = 0;
};

REFLECT(CountedWait, ATutorialWaitUntil) {}

/// The object of the first image found.
class FirstImage final : public ATutorialSceneObjectReferenceByType<Image> {
    REFLECTED(FirstImage);
};

REFLECT(FirstImage, ATutorialSceneObjectReference) {}

namespace {

using TutorialBasesTest = KorrinTest;

TEST_F(TutorialBasesTest, AStepListGivesOnlyTheStepsItHasAndStopsEveryWait) {
    AddContent("Flag", "!TutorialFlag {}");
    const auto list = LoadText<TutorialStepList>(
        "!TutorialStepList {Flag: Flag, Steps: [{WaitUntil: !CountedWait {}}, {}, {WaitUntil: !CountedWait {}}]}");
    ASSERT_EQ(list->StepCount(), 3);
    // Three steps make 0 to 2 the valid indices; -1 and 3 lie just outside and must give null.
    for (const auto [index, found] : {std::pair(-1, false), {0, true}, {2, true}, {3, false}}) {
        EXPECT_EQ(list->TryGetStep(index) != nullptr, found) << index;
    }
    list->CancelAnyActiveWaitUntils();
    // Step 1 is authored as {} with no wait, so cancelling has to pass over it and still reach
    // step 2.
    for (const int index : {0, 2}) EXPECT_EQ(Cast<CountedWait>(list->TryGetStep(index)->WaitUntil.Get())->Cancels, 1);
}

TEST_F(TutorialBasesTest, AReferenceByTypeFindsAnObjectOnceThereIsOneAndAgainOnceItIsGone) {
    const auto reference = New<FirstImage>();
    EXPECT_EQ(reference->GetValue(), nullptr);
    SceneObject& first = Spawn("{name: First, components: [!Image {}]}");
    EXPECT_EQ(reference->GetValue(), &first);
    first.Destroy();
    RunFrames();
    SceneObject& second = Spawn("{name: Second, components: [!Image {}]}");
    EXPECT_EQ(reference->GetValue(), &second);
}

}  // namespace
}  // namespace Korrin

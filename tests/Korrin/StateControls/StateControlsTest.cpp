/*
 * Each test spawns a small scene from inline YAML, changes a state on one of its components and
 * reads the result back from the engine components of the affected objects. Plain toggles are
 * driven through SetState, sets of named states through ApplyState, and conditions by waking the
 * scene or calling OnShowView. In the YAML, "#" stands for the object that holds the component and
 * "#A" for another object of the same spawned scene, while "~" is a null entry. Errors that are
 * logged on the way are collected, and TakeErrors hands them over and empties the collection, so a
 * later check sees only newer ones.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Korrin/Conditions/ConditionComponents.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/StateControls/AStateValuePreset.h"
#include "Korrin/StateControls/CompoundToggle.h"
#include "Korrin/StateControls/GraphicToggles.h"
#include "Korrin/StateControls/MultiStateBehaviours.h"
#include "Korrin/StateControls/Toggles.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

using StateControlsTest = KorrinTest;

/// The names of the active children.
std::string Shown(const SceneObject& object) {
    // ActiveSelf reads the child's own flag, so the result does not depend on whether the parent
    // is active. Names are joined in child order: A, B and C with B switched off give "AC", and no
    // active child gives an empty string.
    std::string names;
    for (const Ref<SceneObject>& child : object.Children()) names += child->ActiveSelf() ? child->Name() : "";
    return names;
}

// C is in both lists and stays active in either state, so the list that is switched on wins over
// the one that is switched off. The null entry in OffTargets is passed over.
TEST_F(StateControlsTest, ObjectTogglesChangeNothingUntilSetAndAlwaysApply) {
    SceneObject& root = Spawn(R"(
components: [!ToggleActiveObjects {OnTargets: ["#A", "#C"], OffTargets: ["#B", "#C", ~]}]
children: [{name: A}, {name: B}, {name: C}])");
    auto& toggle = *root.GetComponent<AToggleableBehaviour>();
    EXPECT_EQ(Shown(root), "ABC");
    // Nothing was applied on waking, as "ABC" shows, and the toggle was never on. Setting it off
    // still has to hide A, so a first call with false may not be dropped as no change.
    toggle.SetState(false);
    EXPECT_EQ(Shown(root), "BC");
    toggle.SetState(true);
    EXPECT_EQ(Shown(root), "AC");
}

// The animator runs only while on, and its state starts over only when the toggle turns from off to on.
TEST_F(StateControlsTest, AnAnimatorToggleRestartsItsStateOnlyWhenTurnedOn) {
    // Both clips last 9 seconds and no frames are run between the checks, so only the toggle or an
    // explicit Play can change the state. Idle is listed first and is the state the animator
    // starts in.
    AddContent("Pulse", R"(!AnimatorController
Layers:
  - States:
      Idle: {Clip: {Length: 9, Tracks: {.scale: 1}}}
      Pop: {Clip: {Length: 9, Tracks: {.scale: 2}}})");
    SceneObject& object = Spawn(R"(
components: [!Animator {Controller: Pulse}, !ToggleAnimator {TargetAnimator: '#', RestartAnimWhenTurnedOn: true,
                                                              StateName: Pop}])");
    auto& animator = *object.GetComponent<Animator>();
    auto& toggle = *object.GetComponent<AToggleableBehaviour>();
    const auto state = [&] { return std::string(animator.GetCurrentState().Name); };
    EXPECT_EQ(state(), "Idle");
    toggle.SetState(true);
    EXPECT_TRUE(animator.Enabled());
    EXPECT_EQ(state(), "Pop");
    // Moving the animator away from Pop by hand makes a restart visible: if setting on while
    // already on restarted the state, the next check would read "Pop" again.
    animator.Play("Idle");
    toggle.SetState(true);
    EXPECT_EQ(state(), "Idle") << "on to on asks for nothing";
    toggle.SetState(false);
    EXPECT_FALSE(animator.Enabled());
    // This time the toggle really goes from off to on, so the animator is enabled again and Pop is
    // started anew, although Idle was the last state played.
    toggle.SetState(true);
    EXPECT_TRUE(animator.Enabled());
    EXPECT_EQ(state(), "Pop");
}

// Each item is a ToggleObject that shows or hides its own object, so the active children tell
// which items the group has turned on.
TEST_F(StateControlsTest, AGroupTurnsOnItsRange) {
    SceneObject& root = Spawn(R"(
components: [!ToggleItemsGroup {Items: ["#A", "#B", "#C"]}]
children:
  - {name: A, components: [!ToggleObject {OnObject: "#"}]}
  - {name: B, components: [!ToggleObject {OnObject: "#"}]}
  - {name: C, components: [!ToggleObject {OnObject: "#"}]})");
    // A count of -1 reaches to the end, a count beyond the end is cut off there, and a start
    // beyond the end turns nothing on. With three items, start 1 and count 10 give B and C. All
    // rounds use the same group, so each one must also turn off what the previous one left on:
    // going from "AB" to "BC" has to hide A.
    for (auto [start, count, shown] : {std::tuple(0, 2, "AB"), {1, -1, "BC"}, {1, 10, "BC"}, {7, -1, ""}}) {
        root.GetComponent<ToggleItemsGroup>()->Setup(false, start, count);
        EXPECT_EQ(Shown(root), shown);
    }
}

// Turning on paints the image red and shows it. Turning off with VisibleOffState false only
// disables the image, so the red stays instead of being replaced by an off colour.
TEST_F(StateControlsTest, AHiddenImageKeepsItsLook) {
    SceneObject& root = Spawn(
        "components: [!Image {}, !ToggleImage {VisibleOffState: false, ChangeColor: true, OnStateColor: '#ff0000'}]");
    root.GetComponent<AToggleableBehaviour>()->SetState(true);
    root.GetComponent<AToggleableBehaviour>()->SetState(false);
    EXPECT_FALSE(root.GetComponent<Image>()->Enabled());
    EXPECT_EQ(root.GetComponent<Image>()->GetColor(), Color(1, 0, 0));
}

TEST_F(StateControlsTest, ValuePresetsReachTheirComponentAndSkipWhatIsMissing) {
    // The content entry defines the constant that "$Red" in the scene below refers to, so it must
    // be added before the scene is spawned.
    AddContent("Constants/Test", "Red: '#ff0000'");
    SceneObject& root = Spawn(R"(
components:
  - !ToggleState
    - Target: "#Icon"
      OnStateValuePresets: [!GraphicColorPreset $Red, ~, !GraphicAlphaPreset 0.5, !CanvasGroupAlphaPreset 0,
                            !RectTransformOffsetsPreset {PresetState: {Left: 10, Right: 20, Top: 30, Bottom: 40}}]
children: [{name: Icon, components: [!RectTransform {}, !Image {}]}])");
    root.GetComponent<AToggleableBehaviour>()->SetState(true);
    // The only error is for the null at index 1, and the presets after it are still applied. Icon
    // has no CanvasGroup, so the CanvasGroupAlphaPreset finds no component and is skipped without
    // a message.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Value preset in 'Icon' at index 1 is null!")));
    // The colour preset gives opaque red, then the alpha preset changes alpha alone, which makes
    // (1, 0, 0, 0.5).
    EXPECT_EQ(root.Child(0).GetComponent<Image>()->GetColor(), Color(1, 0, 0, 0.5f));
    // The four sides are insets from the anchors. Left and bottom become the minimum offset as
    // they are, (10, 40), while right and top point inwards from the far corner and change sign,
    // (-20, -30).
    EXPECT_EQ(RectTransform::Of(root.Child(0)).OffsetMin(), Vector2(10, 40));
    EXPECT_EQ(RectTransform::Of(root.Child(0)).OffsetMax(), Vector2(-20, -30));
}

// Under a moved and turned parent, SetLocal decides which frame the preset's values are in.
TEST_F(StateControlsTest, TransformPresetsPlaceAndTurnInTheWorldUnlessLocal) {
    // The values must land in world space when SetLocal is false and in the parent's frame when it
    // is true. The parent is moved by 10 and turned by 45 degrees so the frames cannot be
    // confused: local (1, 2, 3) lies at about (9.29, 2.12, 3) in the world.
    for (const bool local : {false, true}) {
        // The text passes through fmt::format, so literal braces are doubled and {0} becomes
        // "true" or "false" in both presets. The two presets spell their value field with a
        // different first letter, and both spellings must be read.
        SceneObject& root = Spawn(fmt::format(R"(
position: [10, 0, 0]
rotation: [0, 0, 45]
components:
  - !ToggleState
    - Target: "#Part"
      OnStateValuePresets: [!TransformPositionPreset {{PresetState: [1, 2, 3], SetLocal: {0}}},
                            !TransformRotationPreset {{presetState: [0, 90, 0], SetLocal: {0}}}]
children: [{{name: Part}}])",
                                              local));
        root.GetComponent<AToggleableBehaviour>()->SetState(true);
        const SceneObject& part = root.Child(0);
        EXPECT_LT(Distance(local ? part.LocalPosition() : part.Position(), Vector3(1, 2, 3)), 0.001f) << local;
        const Quaternion turned = local ? part.LocalRotation() : part.Rotation();
        // A turn of 90 degrees about Y takes forward to (1, 0, 0). In the wrong frame, the
        // parent's 45 degrees would make it about (0.71, 0.71, 0), some 0.77 away and far outside
        // the tolerance.
        EXPECT_LT(Distance(turned * Vectors::FORWARD, Vector3(1, 0, 0)), 0.001f) << local;
    }
}

// A preset of one side of a size leaves the other; a stop reaches child systems unless told not to.
TEST_F(StateControlsTest, OneSidedPresetsKeepTheRestAndParticlesStopWithTheirChildrenIfAsked) {
    // The value of a preset can be written directly, as in "true", or as a map when further fields
    // such as WithChildren are set. Sparks and Burst have the same structure and differ only in
    // that field of their off preset.
    SceneObject& root = Spawn(R"(
components:
  - !ToggleState
    - Target: "#Box"
      OnStateValuePresets: [!RectTransformSizeDeltaWidthPreset 300]
      OffStateValuePresets: [!RectTransformSizeDeltaHeightPreset 70]
    - Target: "#Sparks"
      OnStateValuePresets: [!ParticleSystemPlayingPreset true]
      OffStateValuePresets: [!ParticleSystemPlayingPreset {PresetState: false, WithChildren: false}]
    - Target: "#Burst"
      OnStateValuePresets: [!ParticleSystemPlayingPreset true]
      OffStateValuePresets: [!ParticleSystemPlayingPreset false]
children:
  - {name: Box, components: [!RectTransform {Size: [100, 50]}]}
  - {name: Sparks, components: [!ParticleSystem {}], children: [{name: Child, components: [!ParticleSystem {}]}]}
  - {name: Burst, components: [!ParticleSystem {}], children: [{name: Child, components: [!ParticleSystem {}]}]})");
    auto& toggle = *root.GetComponent<AToggleableBehaviour>();
    // The path is followed from the root, with a slash for each level down, so "Sparks/Child" and
    // "Burst/Child" tell apart two objects of the same name.
    const auto emitting = [&](const char* path) {
        return root.Find(path)->GetComponent<ParticleSystem>()->IsEmitting();
    };
    toggle.SetState(true);
    // The width preset replaces 100 by 300 and leaves the height at 50.
    EXPECT_EQ(RectTransform::Of(*root.Find("Box")).SizeDelta(), Vector2(300, 50));
    EXPECT_TRUE(emitting("Sparks/Child") && emitting("Burst/Child"));
    toggle.SetState(false);
    // Turning off applies only the off list and restores nothing. The height becomes 70 while the
    // width keeps the 300 written by the on state.
    EXPECT_EQ(RectTransform::Of(*root.Find("Box")).SizeDelta(), Vector2(300, 70));
    EXPECT_FALSE(emitting("Sparks") || emitting("Burst") || emitting("Burst/Child"));
    // With WithChildren false the stop ends at Sparks itself. Burst leaves the field out, and its
    // child was stopped with it.
    EXPECT_TRUE(emitting("Sparks/Child"));
}

TEST_F(StateControlsTest, ASpriteIsToggledBetweenShowingInsideAndOutsideAMask) {
    SceneObject& root = Spawn(R"(
components:
  - !SpriteRenderer {}
  - !ToggleState
    - Target: "#"
      OnStateValuePresets: [!SpriteRendererMaskInteractionPreset VisibleInsideMask]
      OffStateValuePresets: [!SpriteRendererMaskInteractionPreset VisibleOutsideMask])");
    // The off round has to replace the value that the on round wrote, which a toggle that ignored
    // its off list would leave in place.
    for (const auto [state, interaction] : {std::pair(true, SpriteMaskInteraction::VisibleInsideMask),
                                            {false, SpriteMaskInteraction::VisibleOutsideMask}}) {
        root.GetComponent<AToggleableBehaviour>()->SetState(state);
        EXPECT_EQ(root.GetComponent<SpriteRenderer>()->MaskInteraction, interaction);
    }
}

// The model sits under other anchors and another pivot than the rectangle that copies it.
TEST_F(StateControlsTest, ARectangleMatchesAnotherWhollyAndAnchorsAreSetApart) {
    // The model is anchored from (0, 0) to (1, 0.5) with its pivot at a corner, while the copy
    // starts at a fixed 30 by 20 around its centre. Anchors, pivot and offsets therefore all have
    // to be taken over before the two rectangles can be equal.
    SceneObject& root = Spawn(R"(
components:
  - !RectTransform {Size: [400, 400]}
  - !ToggleState
    - Target: "#Copy"
      OnStateValuePresets: [!RectTransformMatchPreset "#Model"]
      OffStateValuePresets: [!RectTransformAnchorsPreset {PresetState: {Min: [0.25, 0], Max: [0.75, 1]}}]
children:
  - {name: Model, components: [!RectTransform {AnchorMin: [0, 0], AnchorMax: [1, 0.5], Pivot: [0, 1]}]}
  - {name: Copy, components: [!RectTransform {Size: [30, 20], Pivot: [0.5, 0.5]}]})");
    RectTransform& model = RectTransform::Of(root.Child(0));
    // In the 400 by 400 parent the model's anchors span 400 by 200. With these offsets its
    // rectangle becomes 400 - 5 - 7 = 388 wide and 200 - 6 - 8 = 186 high.
    model.SetOffsets({5, 6}, {-7, -8});
    RectTransform& copy = RectTransform::Of(root.Child(1));
    root.GetComponent<AToggleableBehaviour>()->SetState(true);
    EXPECT_EQ(copy.AnchorMin(), model.AnchorMin());
    EXPECT_EQ(copy.AnchorMax(), model.AnchorMax());
    EXPECT_EQ(copy.Pivot(), model.Pivot());
    EXPECT_EQ(copy.OffsetMin(), Vector2(5, 6));
    EXPECT_EQ(copy.OffsetMax(), Vector2(-7, -8));
    EXPECT_EQ(copy.GetRect(), model.GetRect());

    // The off preset names no model. Its own values replace the anchors (0, 0) and (1, 0.5) that
    // the on state copied.
    root.GetComponent<AToggleableBehaviour>()->SetState(false);
    EXPECT_EQ(copy.AnchorMin(), Vector2(0.25f, 0));
    EXPECT_EQ(copy.AnchorMax(), Vector2(0.75f, 1));
}

TEST_F(StateControlsTest, ACopiedPresetIsItsOwn) {
    using AlphaPreset = AStateValuePreset<CanvasGroup, float>;
    // The preset is created by its type name, as content would do it. The reference in "made" owns
    // the object, and "first" is only a typed view of it that is valid as long as "made" is.
    const Ref<Object> made = Type::Find("CanvasGroupAlphaPreset")->Create();
    auto* first = Cast<AlphaPreset>(made.Get());
    first->SetPresetState(0.4f);
    const Ref<AStateValuePreset<>> copy = first->GetCopy();
    ASSERT_TRUE(copy);
    // GetCopy returns the base type, but the object behind it must be of the same concrete type as
    // the source, or the cast in the next line would not fit.
    EXPECT_EQ(copy->TypeName(), "CanvasGroupAlphaPreset");
    // Writing 1 to the copy must leave 0.4 in the source. Shared storage would change both.
    Cast<AlphaPreset>(copy.Get())->SetPresetState(1);
    EXPECT_EQ(first->PresetState(), 0.4f);
    EXPECT_EQ(Cast<AlphaPreset>(copy.Get())->PresetState(), 1.0f);
    EXPECT_TRUE(first->IsValidForType(TypeOf<CanvasGroup>()));
    EXPECT_FALSE(first->IsValidForType(TypeOf<Image>()));
}

// ApplyState takes an enumerator and uses its name as the state id. Neither component below
// defines a state for Broken, which makes it the unknown one.
enum class Gate { Locked, Open, Broken };

// Two kinds of multi-state component run through the same checks: one lists the objects to show
// for each state, the other lists value presets for each object. Both must start in Locked on
// waking, which leaves only A visible, without any call.
TEST_F(StateControlsTest, MultiStatesApplyOnWakingAndRefuseUnknownIds) {
    for (const char* component : {
             R"(!MultiStateObjectBehaviour {CurrentState: Locked, StatePresets: [
                  {StateID: Locked, Targets: ["#A"]}, {StateID: Open, Targets: ["#B"]}, {StateID: Open, Targets: ["#A"]}]})",
             R"(!MultiStatePresetBehaviour {CurrentState: Locked, StatePresets: [
                  {StateID: Locked, ObjectPresets: [{Target: "#B", ValuePresets: [!ObjectActivePreset false]}]},
                  {StateID: Open, ObjectPresets: [{Target: "#A", ValuePresets: [!ObjectActivePreset false]},
                                                  {Target: "#B", ValuePresets: [!ObjectActivePreset true]}]}]})"}) {
        // The component is inserted as an argument, so the braces inside it are not parsed by fmt.
        // Only the braces of the outer text need doubling.
        SceneObject& root = Spawn(fmt::format("children: [{{name: A}}, {{name: B}}]\ncomponents: [{}]", component));
        auto& states = *root.GetComponent<AMultiStateBehaviour>();
        EXPECT_EQ(Shown(root), "A");
        EXPECT_TRUE(states.ApplyState(Gate::Open));
        EXPECT_FALSE(states.ApplyState(Gate::Broken));
        // The first Open entry shows B. The object component has a second Open entry with A, and
        // it may not apply, or the result would be "A". The refused Broken leaves the scene as it
        // was.
        EXPECT_EQ(Shown(root), "B");
        // CurrentState reports the id that was last asked for, even though it was refused, and not
        // the last one that took effect.
        EXPECT_EQ(states.CurrentState(), "Broken");
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("No state with ID 'Broken' at ")));
        states.SetCurrentState("Locked");
        EXPECT_EQ(states.CurrentState(), "Locked");
        EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "the state was applied";
    }
}

TEST_F(StateControlsTest, PresetRecordsMadeInCodeApplyLikeAuthoredOnes) {
    SceneObject& root = Spawn(R"(
children: [{name: A}, {name: B}]
components: [!MultiStatePresetBehaviour {CurrentState: Shut, StatePresets: [
    {StateID: Shut, ObjectPresets: [{Target: "#A", ValuePresets: [!ObjectActivePreset false]}]}]}])");
    // A state's object list can be used without any component: SetActive acts on the listed
    // objects directly. A was already hidden by the Shut state on waking, so hiding B leaves
    // nothing shown.
    const ObjectItem onlyB("Open", {root.Find("B")});
    EXPECT_EQ(onlyB.StateID(), "Open");
    onlyB.SetActive(false);
    EXPECT_EQ(Shown(root), "");

    const StatePreset& authored = root.GetComponent<MultiStatePresetBehaviour>()->StatePresets().front();
    // The value presets hold no target of their own, so the list authored for A can be reused for
    // B. The reference to the authored record comes from the component and is valid only while the
    // root lives.
    ObjectStatePreset hideB(root.Find("B"), authored.ObjectPresets.front()->ValuePresets());
    // B is shown again first, because otherwise the effect of Apply could not be told from the
    // earlier hiding.
    root.Find("B")->SetActive(true);
    hideB.Apply();
    EXPECT_EQ(Shown(root), "");
    hideB.SetTarget(root.Find("A"));
    EXPECT_EQ(hideB.Target(), root.Find("A"));

    root.Find("A")->SetActive(true);
    root.Find("B")->SetActive(true);
    const auto& values = authored.ObjectPresets.front()->ValuePresets();
    // The empty optional stands between two valid entries. It must log its error and let the loop
    // go on, so that both A, before it, and B, after it, end up hidden.
    const StatePresetField field(
        {ObjectStatePreset(root.Find("A"), values), std::nullopt, ObjectStatePreset(root.Find("B"), values)});
    field.Apply();
    EXPECT_EQ(Shown(root), "") << "a missing entry does not stop the others";
    EXPECT_THAT(TakeErrors(), ElementsAre("Object preset is null!"));
    EXPECT_EQ(StatePreset("Shut").StateID, "Shut");
}

// The target is on only if all nodes are. A is driven by the variable Flag and B by its button,
// and the null in the node list neither fails nor keeps the match from being reached.
TEST_F(StateControlsTest, ACompoundFollowsItsDrivenNodesOnlyWhileShown) {
    AddContent("Flag", "!BoolVariable {}");
    SceneObject& root = Spawn(R"(
components: [!CompoundToggleController {MatchType: All, Nodes: ["#A", "#B", ~], TargetToggle: "#"}, !ToggleObject {}]
children:
  - {name: A, components: [!CompoundToggleNode {}, !ToggleByBoolVariable {Variable: Flag, ToggleableBehaviour: "#"}]}
  - {name: B, components: [!CompoundToggleNode {}, !Button {}, !ToggleByButton {Button: "#", ToggleableBehaviour: "#"}]})");
    auto& controller = *root.GetComponent<CompoundToggleController>();
    const auto& target = *root.GetComponent<ToggleObject>();
    // The controller has to be shown before its nodes change, since it listens only between
    // OnShowView and OnHideView.
    controller.OnShowView(nullptr);
    // Loading by name gives the same shared variable that node A refers to. A is on now but B is
    // not, so the target stays off until the button is pressed.
    Assets::Load<AVariable<bool>>("Flag")->SetValue(true);
    EXPECT_FALSE(target.State());
    root.Child(1).GetComponent<Button>()->Press();
    EXPECT_TRUE(target.State());

    controller.OnHideView(nullptr);
    // This press turns B off. The hidden controller does not hear it, so the target keeps its old
    // value until the next OnShowView evaluates the nodes again.
    root.Child(1).GetComponent<Button>()->Press();
    EXPECT_TRUE(target.State());
    controller.OnShowView(nullptr);
    EXPECT_FALSE(target.State());
}

// One scene holds the awake and on-show variants of enablers, disablers and toggles, so that a
// single string of visible names checks them together.
TEST_F(StateControlsTest, ConditionsSwitchObjectsOnWakingAndOnShowing) {
    SceneObject& root = Spawn(R"(
components:
  - !OnShowConditionEnabler {Condition: !ConstantBooleanCondition {ActivationRule: IsFalse}, ObjectToEnable: "#D"}
  - !OnShowConditionToggle {Condition: !ConstantBooleanCondition {}, Toggle: "#G"}
children:
  - {name: A, components: [!ConditionalDisabler {}]}
  - {name: B, components: [!AwakeConditionEnabler {}]}
  - {name: C, components: [!AwakeConditionEnabler {Condition: !ConstantBooleanCondition {ActivationRule: IsFalse}}]}
  - {name: D}
  - name: E
    components: [!OnShowRequirementToggle {Requirement: !ConstantBooleanRequirement {}, Toggle: "#"}, !ToggleObject {OnObject: "#F"}]
  - {name: F, active: false}
  - name: G
    components: [!AwakeConditionToggle {Condition: !ConstantBooleanCondition {ActivationRule: IsFalse}, Toggle: "#"}, !ToggleObject {OnObject: "#H"}]
  - {name: H}
  - name: I
    components: [!AwakeConditionToggle {Toggle: "#"}, !ToggleObject {OnObject: "#J"}]
  - {name: J, active: false})");
    EXPECT_EQ(Shown(root), "BDEGIJ");
    root.GetComponent<OnShowConditionEnabler>()->OnShowView(nullptr);
    root.GetComponent<OnShowConditionToggle>()->OnShowView(nullptr);
    // Showing hides D, whose condition is not met, and turns on the toggle of G, which brings back
    // H that had been hidden on waking.
    EXPECT_EQ(Shown(root), "BEFGHIJ");
}

TEST_F(StateControlsTest, ASortingLayerCountsBeforeAnyOrder) {
    SceneObject& lifted = Spawn(R"(components: [!Canvas {}, !Image {}, !ToggleState [{Target: "#",
        OnStateValuePresets: [!CanvasSortingLayerPreset UI], OffStateValuePresets: [!CanvasSortingLayerPreset {}]}]])");
    Spawn("components: [!Canvas {SortingOrder: 9000}, !Image {}]");
    // The frames let both canvases get into place before the first raycast.
    RunFrames();
    for (const bool on : {true, false}) {
        lifted.GetComponent<AToggleableBehaviour>()->SetState(on);
        // The first hit is the topmost graphic at a point that both images cover. On the UI layer
        // the lifted canvas comes first in spite of the other's order of 9000. The empty preset of
        // the off state takes it back to a layer where that order decides again.
        EXPECT_EQ(&Canvases::Raycast({270, 480}).at(0)->Owner() == &lifted, on);
    }
}

TEST_F(StateControlsTest, TheLayoutElementOfTheHighestPriorityDecides) {
    // The item has a size of 0 and two LayoutElements, so its width can only come from the layout.
    // The preset changes the priority of the first element, which prefers 30, while the second
    // keeps priority 2 and prefers 70.
    SceneObject& root = Spawn(R"(
components: [!RowLayout {}, !ToggleState [{Target: "#Item",
    OnStateValuePresets: [!LayoutElementPriorityPreset 3], OffStateValuePresets: [!LayoutElementPriorityPreset 0]}]]
children: [{name: Item, components: [!RectTransform {Size: 0}, !LayoutElement {Preferred: 30}, !LayoutElement {Preferred: 70, Priority: 2}]}])");
    // Priority 0 loses against 2 and gives 70, priority 3 wins and gives 30. The layout is worked
    // out in a frame, so the width is read only after RunFrames.
    for (const auto& [on, width] : {std::pair(false, 70), {true, 30}}) {
        root.GetComponent<AToggleableBehaviour>()->SetState(on);
        RunFrames();
        EXPECT_EQ(RectTransform::Of(root.Child(0)).GetRect().width, width);
    }
}

TEST_F(StateControlsTest, ACheckBoxDrivesStylesAndLists) {
    AddContent("Red", "!ColorStylePreset {Color: '#ff0000'}");
    AddContent("Green", "!ColorStylePreset {Color: '#00ff00'}");
    // The check box passes its value to ToggleByToggle, which sets the ToggleList on the same
    // object. That styles A by its own entry and hands the state on to the toggles of B and C.
    SceneObject& root = Spawn(R"(
components:
  - !Toggle {}
  - !ToggleByToggle {Toggle: "#", ToggleableBehaviour: "#"}
  - !ToggleList
    Toggles: [{Target: "#A", ChangeVisibility: true, OnStateSet: Activate, OffStateSet: Deactivate, ChangeColor: true, OnColor: Green, OffColor: Red}]
    ToggleableBehaviours: ["#B", "#C"]
children:
  - {name: A, components: [!Image {}]}
  - {name: B, components: [!Image {}, !ToggleImageStyle {ChangeColor: true, OnColor: Green, OffColor: Red}]}
  - {name: C, components: [!Text {}, !ToggleTextStyle {ChangeColor: true, OnColor: Green, OffColor: Red}]})");
    // Image and Text are both read through their common base Graphic, so one lambda serves all
    // three children.
    const auto color = [&](int child) { return root.Child(child).GetComponent<Graphic>()->GetColor(); };
    root.GetComponent<Toggle>()->SetIsOn(false);
    RunFrames();
    EXPECT_EQ(Shown(root), "BC");
    // A is deactivated in the off state and keeps its original white, not the OffColor. B and C
    // stay visible and turn red.
    EXPECT_THAT((std::vector{color(0), color(1), color(2)}), ElementsAre(Color::WHITE, Color::RED, Color::RED));
    // No frame is run after this call, so the change must pass through the whole chain at once.
    root.GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(Shown(root), "ABC");
    EXPECT_THAT((std::vector{color(0), color(1), color(2)}), testing::Each(Color::GREEN));

    // An entry made in code names no image and has to find it through its target. A is green at
    // this point, so red proves that the entry reached it.
    Togglable made;
    made.SetTarget(root.Find("A"));
    made.ChangeColor = true;
    made.OnColor = Assets::Load<ColorStylePreset>("Red");
    made.SetState(true);
    EXPECT_EQ(made.Target(), root.Find("A"));
    EXPECT_EQ(color(0), Color::RED) << "one made in code styles its target's image";
}

TEST_F(StateControlsTest, OnlyTheFirstStateOfAnIdAppliesAndPresetBehavioursAreAppliedByTheirKind) {
    // The Shut state aims at C. There StatePresetApply sets off the StatePresetBehaviour that C
    // carries, and that one hides A, so the effect reaches A through two presets. C has no
    // graphic, so the alpha preset is skipped silently.
    SceneObject& root = Spawn(R"(
children:
- {name: A}
- {name: B}
- name: C
  components: [!StatePresetBehaviour {statePreset: {ObjectPresets: [{Target: "#A", ValuePresets: [!ObjectActivePreset false]}]}}]
components: [!MultiStatePresetBehaviour {CurrentState: Shut, StatePresets: [
    {StateID: Shut, ObjectPresets: [{Target: "#C", ValuePresets: [~, !StatePresetApply {}, !GraphicAlphaPreset 0]}]},
    {StateID: Shut, ObjectPresets: [{Target: "#B", ValuePresets: [!ObjectActivePreset false]}]}]}])");
    EXPECT_EQ(Shown(root), "BC") << "the second state of the id is not applied";
    EXPECT_THAT(TakeErrors(), ElementsAre("Name: C, Value preset is null!"));

    auto& states = *root.GetComponent<MultiStatePresetBehaviour>();
    // Ids are compared with case, so "shut" does not find "Shut".
    EXPECT_FALSE(states.ApplyState("shut"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(fmt::format("[MultiStateBehaviour] No state with ID 'shut' at object '{}'", root.Path())));
    EXPECT_EQ(Shown(root), "BC");
    // The list of states holds an id once for each entry, doubles included, although only the
    // first entry can ever be applied.
    EXPECT_EQ(states.GetAvailableStates(), (std::vector<std::string>{"Shut", "Shut"}));

    SceneObject& objects = Spawn(R"(
name: Gate
children: [{name: A}, {name: B}]
components: [!MultiStateObjectBehaviour {CurrentState: Open, StatePresets: [
    {StateID: Open, Targets: ["#A"]}, {StateID: Shut, Targets: ["#B"]}]}])");
    EXPECT_EQ(Shown(objects), "A");
    EXPECT_FALSE(objects.GetComponent<AMultiStateBehaviour>()->ApplyState("Closed"));
    // The two kinds of component word this error differently: here the object follows without
    // quotes, while the preset kind writes "at object" and a quoted path.
    EXPECT_THAT(TakeErrors(), ElementsAre("[MultiStateBehaviour] No state with ID 'Closed' at Gate"));
    EXPECT_EQ(Shown(objects), "A") << "no object is changed";
}

TEST_F(StateControlsTest, StateActionsSkipMissingTargetsAndRefuseUndefinedKinds) {
    SceneObject& root = Spawn("children: [{name: A, active: false}]");
    StateAction action;
    // There is no target yet, and Apply must simply do nothing.
    action.Apply();
    action.TargetObject = root.Find("A");
    action.Behaviour = StateBehaviour::Activate;
    action.Apply();
    EXPECT_EQ(Shown(root), "A");
    action.Behaviour = StateBehaviour::Deactivate;
    action.Apply();
    EXPECT_EQ(Shown(root), "");
    // A has neither a toggle nor an animator, so these kinds find nothing to act on. They must
    // neither throw nor log an error.
    for (const StateBehaviour missing :
         {StateBehaviour::ToggleOn, StateBehaviour::ToggleOff, StateBehaviour::AnimateState}) {
        action.Behaviour = missing;
        EXPECT_NO_THROW(action.Apply());
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // A number outside the defined kinds is a mistake in the caller and throws, unlike a missing
    // target, which is ignored.
    action.Behaviour = static_cast<StateBehaviour>(6);
    EXPECT_THROW(action.Apply(), std::out_of_range);
}

}  // namespace
}  // namespace Korrin

/*
 * Feeds values and tower instances to the attribute and tower displays, and settings to a tower's
 * material controller and the transform constraints, then checks the texts, toggle states,
 * material floats and transforms that come out. One fixture registers asset text and boots the
 * game; its tests load an object, instantiate it, push data in and read the result from its
 * children. The other only registers two materials and spawns its objects straight from text.
 * There the fade and constraint tests must let the engine run before they read, while the cooldown
 * is read at once.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Entities/GameTest.h"
#include "Entities/Level/Attachments/AttachmentConfig.h"
#include "Entities/Level/FigureContent.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Level/Towers/RedadMaterialController.h"
#include "Entities/Level/Views/AttributeDisplays.h"
#include "Entities/Level/Views/RedadDisplays.h"
#include "Entities/Loadout/RedadSaveData.h"
#include "Entities/Utils/TransformConstraints.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Support/EngineTest.h"

namespace Entities {

/// A tower whose attachment is of no kind that the stats know.
class PlainRedadDefinition final : public ARedadDefinition<AttachmentConfig> {
    REFLECTED(PlainRedadDefinition);
};

// The empty body adds no properties of its own. The asset text below creates the type through its
// tag, !PlainRedadDefinition.
REFLECT(PlainRedadDefinition, ARedadDefinition<AttachmentConfig>) {}

namespace {

// A reference such as "#Action/Label" is a path through the object's children, and a bare "#" is
// the object itself. Stats and Deeds each wire up only some of the display's fields, so the
// display also has to work with the others unset.
constexpr const char* DISPLAYS = R"(
assets:
  Stats:
    components: [!RedadStatsDisplay {ItemPowerDisplay: "#Power", RedadRangeText: "#Range"}]
    children: [{name: Power, components: [!Text {}]}, {name: Range, components: [!Text {}]}]
  Deeds:
    components:
      - !RedadStatsDisplay
        ItemPowerDisplay: "#Power"
        RedadActionDisplayToggle: "#Action"
        RedadActionLabelText: "#Action/Label"
        RedadActionValueText: "#Action/Value"
        TargetingText: "#Targeting"
    children:
      - {name: Power, components: [!Text {}]}
      - name: Action
        components: [!ToggleState {}]
        children: [{name: Label, components: [!Text {}]}, {name: Value, components: [!Text {}]}]
      - {name: Targeting, components: [!Text {}]}
  Plain: !PlainRedadDefinition {use: Towers/_Tower, Config: {}}
  Tier:
    components: [!ToggleState {}, !RedadTierDisplay {TierText: "#Value", Prefix: Lv., IsMaxLevelToggle: "#"}]
    children: [{name: Value, components: [!Text {}]}]
)";

class HudTest : public GameTest {
public:
    // Both texts are registered before Boot. The first argument becomes the front of the asset's
    // path: Stats in the text above is loaded as "Test/Stats".
    HudTest() {
        AddContent("Figures", FIGURE_CONTENT);
        AddContent("Test", DISPLAYS);
        Boot();
    }
};

TEST_F(HudTest, AFigureShowsOneDecimalAtMostAndItsChangeAlwaysSigned) {
    struct Case {
        float value, change;
        bool isMerge;
        const char *shown, *changeShown, *state;
    };
    // A trailing zero is dropped, so 4.04 reads "4" and not "4.0". No change counts as positive in
    // the text, "+0", but as Normal in the state. A merge outranks the sign: a change of -1 gives
    // Merge, not NegativeChange.
    const Case cases[] = {
        {12, 0, false, "12", "+0", "Normal"},
        {2.5f, 2, false, "2.5", "+2", "PositiveChange"},
        {4.04f, -1.5f, false, "4", "-1.5", "NegativeChange"},
        {4, -1, true, "4", "-1", "Merge"},
        {4, 0, true, "4", "+0", "Merge"},
    };
    SceneObject& figure = Instantiate(*Assets::Load<SceneObject>("Figures/Figure"));
    auto& display = *figure.GetComponent<AttributeDisplayController>();
    const auto text = [&](const char* child) { return figure.Find(child)->GetComponent<Text>()->GetText(); };
    const auto state = [&] { return figure.GetComponent<AMultiStateBehaviour>()->CurrentState(); };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.value << " by " << each.change << (each.isMerge ? " merged" : ""));
        display.SetValue(each.value, each.change, each.isMerge);
        EXPECT_EQ(text("Value"), each.shown);
        EXPECT_EQ(text("Change"), each.changeShown);
        EXPECT_EQ(state(), each.state);
    }
    // The last case left the display in Merge, so Normal can only come from this call.
    display.SetValue(7.5f);
    EXPECT_EQ(text("Value"), "7.5");
    EXPECT_EQ(state(), "Normal") << "a plain value ends a shown change";
}

// A reach of a third of the arena or more is medium, and of two thirds or more far.
TEST_F(HudTest, ATowersReachIsNamedByTheThirdsOfTheArenaThatItCovers) {
    // The values stand in pairs close on either side of each border: the first border lies above
    // 0.34 and no higher than 0.35, the second above 0.64 and no higher than 0.65.
    const std::pair<float, const char*> cases[] = {
        {0.34f, "Close"}, {0.35f, "Medium"}, {0.64f, "Medium"}, {0.65f, "Far"}};
    SceneObject& stats = Instantiate(*Assets::Load<SceneObject>("Test/Stats"));
    int count = 0;
    for (const auto& [reach, said] : cases) {
        SCOPED_TRACE(reach);
        // Each reach gets a key of its own, Test/Tower1 to Test/Tower4, so no definition is added
        // under a key already in use.
        const std::string key = fmt::format("Test/Tower{}", ++count);
        // Doubled braces are fmt's way to write a literal brace. Only the single pair after
        // WeaponRelativeRange is filled in, with the reach.
        Assets::AddText(key, fmt::format(R"(!RangedWeaponRedadDefinition {{
            use: Towers/_Tower, DamageType: DamageTypes/Light, AttributeSet: {{Damage: 5}},
            Config: {{TargetResolver: !ClosestEnemyResolver {{}}, Projectile: Towers/Looks/Lantern/Shot,
                      WeaponRelativeRange: {}}}}})",
                                         reach));
        const auto definition = Assets::Load<ARedadDefinition<>>(key);
        definition->Initialize(*New<RedadSaveData>());
        // The temporary reference keeps the instance alive until the call returns; the text is
        // read only afterwards.
        stats.GetComponent<RedadStatsDisplay>()->DisplayTargetType(*definition->CreateInstance());
        EXPECT_EQ(stats.Find("Range")->GetComponent<Text>()->GetText(), said);
    }
}

// What a tower does each time is named by the kind of its attachment; one of no known kind shows no figure. Nothing
// that the wall's own towers do takes aim, so each of them "targets you".
TEST_F(HudTest, ATowersActionIsNamedByTheKindOfItsAttachment) {
    // The figure's form goes with the kind: a plain number, a percentage or seconds. The plain
    // tower still gets a label, the fallback "Value", with an empty figure and the action toggled
    // off.
    const struct {
        const char* tower;
        const char *label, *value;
        bool shown;
    } cases[] = {{"Towers/Kiln", "Coins gained", "8", true},
                 {"Towers/Blossom", "Heal amount", "6%", true},
                 {"Towers/Wardstone", "Shield amount", "30", true},
                 {"Towers/Windmill", "Boost refill", "1.5s", true},
                 {"Test/Plain", "Value", "", false}};
    SceneObject& stats = Instantiate(*Assets::Load<SceneObject>("Test/Deeds"));
    const auto text = [&](const char* child) { return stats.Find(child)->GetComponent<Text>()->GetText(); };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.tower);
        const auto definition = Assets::Load<ARedadDefinition<>>(each.tower);
        definition->Initialize(*New<RedadSaveData>());
        // The toggle starts opposite to what is expected, so a display that left it alone would
        // fail. For the Kiln it is off before the call and must be on after it.
        stats.Find("Action")->GetComponent<AToggleableBehaviour>()->SetState(!each.shown);
        stats.GetComponent<RedadStatsDisplay>()->DisplayTargetType(*definition->CreateInstance());
        EXPECT_EQ(text("Action/Label"), each.label);
        EXPECT_EQ(text("Action/Value"), each.value);
        EXPECT_EQ(stats.Find("Action")->GetComponent<AToggleableBehaviour>()->State(), each.shown);
        EXPECT_EQ(text("Targeting"), "Targets you!");
    }
}

// The tier reads after its prefix, and the last tier of the tower's definition is marked.
TEST_F(HudTest, ATiersNumberFollowsItsPrefixAndItsLastTierIsMarked) {
    const auto definition = Assets::Load<ARedadDefinition<>>("Towers/Lantern");
    definition->Initialize(*New<RedadSaveData>());
    const Ref<RedadInstance> instance = definition->CreateInstance();
    SceneObject& tier = Instantiate(*Assets::Load<SceneObject>("Test/Tier"));
    // One instance and one display serve every call, so each result also shows that the text and
    // mark of the tier before were replaced.
    const auto show = [&](int shown) {
        instance->SetTier(shown);
        tier.GetComponent<RedadTierDisplay>()->DisplayTargetType(*instance);
        return std::pair(tier.Find("Value")->GetComponent<Text>()->GetText(),
                         tier.GetComponent<AToggleableBehaviour>()->State());
    };
    // With only two tiers, tier 2 would be the last and rightly marked, which would contradict the
    // next check; the test stops here instead.
    ASSERT_GT(definition->MaxTier(), 2);
    EXPECT_EQ(show(2), std::pair(std::string("Lv.2"), false));
    EXPECT_EQ(show(definition->MaxTier()), std::pair(fmt::format("Lv.{}", definition->MaxTier()), true));
    // Going back down from the last tier must clear the mark again.
    EXPECT_EQ(show(1), std::pair(std::string("Lv.1"), false));
}

// A tower's looks need no game around them.
class TowerLookTest : public EngineTest {
public:
    TowerLookTest() {
        // The two materials differ only in the floats they declare. Lit can take an opacity and a
        // cooldown, while Plain has neither and must stay untouched.
        AddContent("Test/Lit", "!Material {ObjectFloats: [_Alpha, _Cooldown]}");
        AddContent("Test/Plain", "!Material {}");
    }
    // The settings land between the braces of the controller: "TweenDuration: 1" becomes
    // {TweenDuration: 1}, and an empty string leaves {}, so every setting keeps its default.
    SceneObject& Tower(std::string_view settings) {
        return Spawn(fmt::format(R"(
components: [!RedadMaterialController {{{}}}]
children:
  - {{name: Lit, components: [!MeshRenderer {{Material: Test/Lit}}]}}
  - {{name: Plain, components: [!MeshRenderer {{Material: Test/Plain}}]}}
)",
                                 settings));
    }
    // Call this only once the Lit model holds an _Alpha of its own, since the optional is
    // dereferenced unchecked.
    static float Alpha(const SceneObject& tower) { return *Own(tower, "Lit", "_Alpha"); }
    /// What the model holds of its own, apart from its material.
    static std::optional<float> Own(const SceneObject& tower, const std::string& model, const std::string& name) {
        // The block is handed out as a copy: keep it while its value is read.
        const MaterialPropertyBlock block = tower.Find(model)->GetComponent<MeshRenderer>()->GetPropertyBlock();
        // Find gives a pointer into the block, null if the float was never set on this model. The
        // value is copied into the optional before the block goes out of scope.
        const float* own = block.Floats.Find(name);
        return own ? std::optional(*own) : std::nullopt;
    }
};

// A fade that is asked for again takes over from where the last one had come, and only a model whose material has an
// opacity fades at all.
TEST_F(TowerLookTest, AFadeTakesOverFromWhereTheLastOneHadCome) {
    SceneObject& tower = Tower("TweenDuration: 1, TweenEase: Linear");
    auto& looks = *tower.GetComponent<RedadMaterialController>();
    looks.SetAlpha(0);
    // Half of a linear one-second fade from 1 to 0 leaves about 0.5.
    RunSeconds(0.5);
    const float halfway = Alpha(tower);
    EXPECT_NEAR(halfway, 0.5f, 0.05f);

    looks.SetAlpha(1);
    // One frame into the new fade the opacity has barely moved, which rules out a jump to either
    // end.
    RunFrames(1);
    EXPECT_NEAR(Alpha(tower), halfway, 0.05f);
    RunSeconds(0.5);
    // The second fade takes its own full second from halfway up to 1, so half a second in it
    // stands midway: from 0.5 that is 0.75.
    EXPECT_NEAR(Alpha(tower), (halfway + 1) / 2, 0.05f) << "the first fade no longer pulls it down";
    // This brings the second fade to 1.1 seconds, past its end, so the value must now be exactly
    // 1.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(tower), 1);
    EXPECT_EQ(Own(tower, "Plain", "_Alpha"), std::nullopt);
}

// The reload dims a tower only when it is told to follow it, and never past empty or full.
TEST_F(TowerLookTest, TheCooldownIsShownClampedAndOnlyWhereItIsFollowed) {
    // 1.7 is cut to 1 and -0.5 raised to 0, while 0.25 passes unchanged. Without the setting, the
    // cooldown is ignored and the model gets no float at all, rather than a zero.
    const struct {
        const char* settings;
        float given;
        std::optional<float> shown;
    } cases[] = {{"IgnoreCooldown: false", 1.7f, 1},
                 {"IgnoreCooldown: false", -0.5f, 0},
                 {"IgnoreCooldown: false", 0.25f, 0.25f},
                 {"", 1.7f, std::nullopt}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.settings << " " << each.given);
        // A new tower for each case keeps a cooldown set earlier from being read as this one's.
        SceneObject& tower = Tower(each.settings);
        tower.GetComponent<RedadMaterialController>()->SetCooldown(each.given);
        EXPECT_EQ(Own(tower, "Lit", "_Cooldown"), each.shown);
        EXPECT_EQ(Own(tower, "Plain", "_Cooldown"), std::nullopt);
    }
}

// Once everything has moved, the chosen axes of the local position and of the world rotation go back to their pins.
TEST_F(TowerLookTest, TheConstraintsPinTheLocalPositionAndTheWorldRotation) {
    // The holder is both moved and turned, so local and world values differ, and pinning the
    // position in world space or the rotation in local space would miss the expected numbers. The
    // zeros given for axes that are not frozen must have no effect.
    SceneObject& holder = Spawn(R"(
position: [10, 4, 0]
rotation: [20, 0, 0]
children:
  - name: Pinned
    components:
      - !TransformConstraints {FrozenPosition: [0, 2, 0], FreezePosY: true, FrozenRotation: [0, 0, 5], FreezeRotX: true, FreezeRotZ: true}
)");
    SceneObject& pinned = *holder.Find("Pinned");
    // Only y is pinned, so (1, 5, 3) becomes (1, 2, 3). Of the world angles (30, 120, 50), x goes
    // to 0 and z to 5, while y keeps its 120.
    pinned.SetLocalPosition({1, 5, 3});
    pinned.SetRotation(FromEuler(30, 120, 50));
    // The constraints act as the frame runs, so the moves must come before it and the checks
    // after.
    RunFrames(1);
    EXPECT_LT(Distance(pinned.LocalPosition(), Vector3(1, 2, 3)), 1e-5f);
    EXPECT_LT(Distance(ToEuler(pinned.Rotation()), Vector3(0, 120, 5)), 1e-3f);
}

}  // namespace
}  // namespace Entities

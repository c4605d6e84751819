#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/StateControls/MultiStateBehaviours.h"

namespace Entities {
namespace {

using testing::IsEmpty;

/// Holds the one damage record that no authored asset of the game carries.
class OldShot : public Asset {
    REFLECTED(OldShot);

public:
    DamageDefinition Damage;
};

REFLECT(OldShot, Asset) {
    FIELD(Damage);
}

class OlderNamesTest : public KorrinTest {
public:
    /// The mistakes of the content checker that say a field is unknown.
    std::vector<std::string> UnknownFields() {
        std::vector<std::string> unknown;
        for (const std::string& mistake : Assets::CheckAll()) {
            if (mistake.find("has no field") != std::string::npos) unknown.push_back(mistake);
        }
        return unknown;
    }
};

// Content authored before a field was renamed still loads: every older name the framework's and the game's types give
// is read by content as the field it became.
TEST_F(OlderNamesTest, ContentReadsEveryOlderNameOfTheFrameworksFields) {
    const char* cases[] = {
        // Debug panel and skills
        "components: [!CheatsSearchBarController {_NumberSpinner: ~}]",
        "!PassiveModifierSkillDefinition {analyticsID: old, _MaxInstances: 2, _Template: ~}",
        "!PassiveModifierSkillDefinition {_MaxLevel: 2}",
        "!UpgradeRedadSkillDefinition {_IncreasesTierTo: 2}",
        "!SpawnNewRedadSkillDefinition {_StartingRarity: ~}",
        "!InstantActionSkillDefinition {_StartingRarity: ~}",
        "components: [!SkillChoicePurchaseController {_AdWatchOverlayToggle: ~}]",
        "!OldShot {Damage: {_FireCooldown: 2}}",
        // Modifier templates and timers
        "!PassiveModifierSkillDefinition {Modifiers: [!FloatLevelableModifierTemplate {_Formatter: ~}]}",
        "components: [!BaseTimerController {_timerID: Chest}]",
        "components: [!PresetTimerController {timerID: Chest}]",
        "components: [!TimerView {_baseTimerController: ~}]",
        // Views
        "components: [!ViewCanvasGroupBehaviour {_interactable: false, _blocksRaycasts: false, _linkType: Dynamic}]",
        "components: [!ScreenRootParentViewBehaviour {_linkType: Dynamic}]",
        "components: [!ParentViewBehaviour {_manualChildViewBehaviours: [], linkType: Dynamic}]",
        // Multi-state behaviours and presets
        "components: [!MultiStatePresetBehaviour {currentState: A, _statePresets: [{StateID: A}]}]",
        "components: [!MultiStatePresetBehaviour {StatePresets: [{StateID: A, ObjectPresets: [{_target: ~}]}]}]",
        "components: [!MultiStateObjectBehaviour {statePresets: [{stateID: A, targets: []}]}]",
    };
    for (const char* yaml : cases) {
        Restart();
        AddContent("Case", yaml);
        EXPECT_THAT(UnknownFields(), IsEmpty()) << yaml;
        TakeErrors();
    }
}

// An older name lands in the field it became, as the field's own name would.
TEST_F(OlderNamesTest, AnOlderNameFillsTheFieldItBecame) {
    AddContent("Shot", "!OldShot {Damage: {FireCooldown: 2.5}}");
    EXPECT_FLOAT_EQ(Assets::Load<OldShot>("Shot")->Damage.Cooldown, 2.5f);

    AddContent("Skill", "!UpgradeRedadSkillDefinition {_IncreasesTierTo: 3, _MaxInstances: 5}");
    const Ref<UpgradeRedadSkillDefinition> skill = Assets::Load<UpgradeRedadSkillDefinition>("Skill");
    EXPECT_EQ(skill->IncreasesRedadTierTo(), 3);
    EXPECT_EQ(skill->MaxIdenticalInstances(), 5);

    SceneObject& states = Spawn(R"(
components: [!MultiStateObjectBehaviour {currentState: B, statePresets: [{stateID: A, targets: ["#A"]}, {stateID: B, targets: ["#B"]}]}]
children: [{name: A}, {name: B}]
)");
    const auto& presets = states.GetComponent<Korrin::MultiStateObjectBehaviour>()->StatePresets();
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[1].StateID, "B");
    EXPECT_EQ(presets[1].Targets.size(), 1u);
    EXPECT_EQ(states.GetComponent<Korrin::MultiStateObjectBehaviour>()->CurrentState(), "B");
    EXPECT_FALSE(states.Find("A")->ActiveSelf());
    EXPECT_TRUE(states.Find("B")->ActiveSelf());
}

}  // namespace
}  // namespace Entities

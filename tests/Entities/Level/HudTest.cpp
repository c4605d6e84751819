#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Entities/GameTest.h"
#include "Entities/Level/Views/AttributeDisplays.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Entities {
namespace {

constexpr const char* FIGURE = R"(
assets:
  Figure:
    components:
      - !MultiStateObjectBehaviour
        CurrentState: Normal
        StatePresets: [{StateID: Normal}, {StateID: PositiveChange}, {StateID: NegativeChange}, {StateID: Merge}]
      - !AttributeDisplayController {CurrentValue: "#Value", ValueChange: "#Change", MultiStateBehaviour: "#"}
    children: [{name: Value, components: [!Text {}]}, {name: Change, components: [!Text {}]}]
)";

class HudTest : public GameTest {
public:
    HudTest() {
        AddContent("Test", FIGURE);
        Boot();
    }
};

TEST_F(HudTest, AFigureShowsOneDecimalAtMostAndItsChangeAlwaysSigned) {
    struct Case {
        float value, change;
        bool isMerge;
        const char *shown, *changeShown, *state;
    };
    const Case cases[] = {
        {12, 0, false, "12", "+0", "Normal"},
        {2.5f, 2, false, "2.5", "+2", "PositiveChange"},
        {4.04f, -1.5f, false, "4", "-1.5", "NegativeChange"},
        {4, -1, true, "4", "-1", "Merge"},
        {4, 0, true, "4", "+0", "Merge"},
    };
    SceneObject& figure = Instantiate(*Assets::Load<SceneObject>("Test/Figure"));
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
    display.SetValue(7.5f);
    EXPECT_EQ(text("Value"), "7.5");
    EXPECT_EQ(state(), "Normal") << "a plain value ends a shown change";
}

}  // namespace
}  // namespace Entities

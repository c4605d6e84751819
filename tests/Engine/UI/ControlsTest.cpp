/*
 * Drives buttons, toggles, sliders and text fields with a simulated finger and keyboard, and
 * checks what they report and show. Listeners attached once the scene is up gather the reports.
 * Press, MoveBy and Release run frames themselves, while input sent straight through Input::Driver
 * needs a RunFrames before its effect can be read.
 */
#include "Engine/Input/Clipboard.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/TextField.h"
#include "Engine/UI/Toggle.h"
#include "TouchTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class ControlsTest : public TouchTest {
protected:
    Button& ShowButton() {
        Show(R"(
  - name: Go
    components: [!RectTransform {Size: [200, 100]}, !CanvasGroup {}, !Image {}, !Button {PressedScale: 0.8}])");
        Get<Button>("Go").ClickedSignal.AddListener(Self(), [this] { ++_clicks; });
        return Get<Button>("Go");
    }

    int _clicks = 0;
};

TEST_F(ControlsTest, AButtonSquashesWhileTimeStandsStillAndTakesATapOnItsRim) {
    const SceneObject& button = ShowButton().Owner();
    Time::SetTimeScale(0);
    // 98 is just inside the edge at 100, but outside the button once it is squashed to 80; the
    // click must count all the same.
    Press(MIDDLE + Vector2(98, 0));
    RunFrames(5);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 0.8f);
    Release();
    EXPECT_EQ(_clicks, 1);
    RunSeconds(0.3);
    EXPECT_EQ(button.LocalScale().x, 1);
}

TEST_F(ControlsTest, OnlyItsOwnSwitchGreysAButtonThoughAGroupStopsItToo) {
    Button& button = ShowButton();
    button.SetInteractable(false);
    Tap();
    EXPECT_LT(Get<Image>("Go").Tint().r, 1);

    // Its own switch goes back on first, so that the group alone stops the second tap.
    button.SetInteractable(true);
    Get<CanvasGroup>("Go").SetInteractable(false);
    Tap();
    EXPECT_EQ(Get<Image>("Go").Tint(), Color::WHITE);
    EXPECT_EQ(_clicks, 0);
}

TEST_F(ControlsTest, AToggleReportsChangesOnly) {
    Show(R"(
  - name: Sound
    components: [!Image {}, !Toggle {OnMark: "#Tick"}]
    children: [{name: Tick, components: [!Image {}]}])");
    Toggle& toggle = Get<Toggle>("Sound");
    std::vector<bool> heard;
    toggle.ValueChangedSignal.AddListener(Self(), [&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(Get<Image>("Sound/Tick").Owner().ActiveSelf());
    Tap();
    // The tap has already turned it on, so this adds nothing to heard.
    toggle.SetIsOn(true);
    EXPECT_TRUE(Get<Image>("Sound/Tick").Owner().ActiveSelf());
    Tap();
    EXPECT_THAT(heard, ElementsAre(true, false));
}

TEST_F(ControlsTest, ASliderFollowsTheFingerButABarDoesNot) {
    Show(R"(
  - name: Volume
    components: [!RectTransform {Size: [200, 40]}, !Image {}, !Slider {Fill: "#", Handle: "#Knob", MaxValue: 10, WholeNumbers: true}]
    children: [{name: Knob, components: [!RectTransform {Size: [20, 20]}]}]
  - name: Health
    components: [!RectTransform {Size: [200, 40], Position: [0, 200]}, !Image {}, !Slider {Fill: "#", Value: 1}])");
    Slider& volume = Get<Slider>("Volume");
    // The slider spans x 170 to 370: 213 is 0.215 of the way, and 2.15 becomes 2. The knob follows
    // the rounded value to 170 + 0.2 * 200 = 210, not the finger.
    Press(MIDDLE + Vector2(-57, 0));
    EXPECT_EQ(volume.Value(), 2);
    EXPECT_FLOAT_EQ(Get<Image>("Volume").FillAmount(), 0.2f);
    EXPECT_NEAR(Get<RectTransform>("Volume/Knob").ScreenRect().Center().x, MIDDLE.x - 60, 0.01);
    MoveBy({300, 50});
    Release();
    EXPECT_EQ(volume.Value(), 10);

    Slider& health = Get<Slider>("Health");
    Tap(MIDDLE + Vector2(0, 200));
    EXPECT_EQ(health.Value(), 1);
    health.SetValue(std::nanf(""));
    EXPECT_EQ(health.Value(), 0);
}

TEST_F(ControlsTest, ATextFieldEditsWholeCharactersInTheOrderOfTyping) {
    Show(R"(
  - name: Name
    components: [!RectTransform {Size: [300, 60]}, !Image {}, !TextField {Label: "#Label", Caret: "#Caret", CharacterLimit: 8}]
    children:
      - name: Label
        components: [!Text {}]
        children: [{name: Caret, components: [!RectTransform {Size: [2, 0]}, !Image {}]}])");
    TextField& field = Get<TextField>("Name");
    std::vector<std::string> ended;
    field.EndEditSignal.AddListener(Self(), [&](const std::string& text) { ended.push_back(text); });
    Input::Driver::TypeText("unheard");
    RunFrames();

    Tap();
    EXPECT_TRUE(Input::IsTextEntryActive());
    Clipboard::SetText("<b>\nöööö");
    // Backspace leaves Zoë, Left puts the caret before the ë, and the paste loses its line break.
    // Three characters of eight are taken, so five of the seven pasted ones fit, the last two
    // being ö. Counted in bytes, an ö would take two.
    Input::Driver::TypeText("Zoëé");
    for (const Key key : {Key::Backspace, Key::Left, Key::Paste, Key::Enter}) Input::Driver::PressKey(key);
    RunFrames(5);
    EXPECT_THAT(ended, ElementsAre("Zo<b>ööë"));
    EXPECT_EQ(Get<Text>("Name/Label").PlainText(), "Zo<b>ööë");
    EXPECT_FALSE(Input::IsTextEntryActive());

    Tap();
    // Tapping elsewhere ends the edit as Enter does, and reports it even though the text is
    // unchanged.
    Tap({5, 5});
    EXPECT_EQ(ended.size(), 2);
}

}  // namespace
}  // namespace Engine

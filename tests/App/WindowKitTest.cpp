/*
 * Plays windows, confirmations, dialogs and a click limiter in a small scene built from the
 * content texts below. The texts are registered before the game launches; the fixture then loads
 * the window service and the screen with its buttons. Most tests open a window by touch or from
 * its definition, press something, and look at what is shown or at the answer its closing task
 * carries. Taps and frames all go through one driver, so a test has to wait for a window before it
 * touches it.
 */
#include <gtest/gtest.h>

#include "App/Playtest/GameDriver.h"
#include "App/Playtest/GameState.h"
#include "Engine/Application/Application.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Localization/Localization.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/BaseErrorWindowController.h"
#include "Korrin/View/Windows/ClickLimiter.h"
#include "Korrin/View/Windows/Util/ConfirmationWindowController.h"
#include "Korrin/View/Windows/Util/DialogSetup.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {
namespace {

constexpr const char* SCENE = R"(
scene:
  - {name: Game, components: [!DefaultGame {}]}
  - {name: Camera, components: [!Camera {Sky: ["#2a2466", "#b4587a", $Night], Stars: 1}]}
)";

// Pause is the button that opens a window. Other is given no action: it shows whether the screen
// behind a window still counts as shown, and serves as a target that the click limiter must
// refuse.
constexpr const char* SCREEN = R"(
components: [!Canvas {Mode: Camera}, !MoveCanvasToWindowCamera {}]
children:
  - name: Pause
    use: Ui/RewardButton
    with: {Label: Common/Ok}
    components:
      - !RectTransform {Anchor: Bottom, Position: [0, 60]}
      - !OpenWindowButton {WindowDefinition: Kit/Paused, DisableButtonInOpenedWindow: true}
  - {name: Other, use: Ui/IconButton, components: [!RectTransform {Anchor: TopLeft, Position: [20, -20]}]}
)";

// Swapped moves the yes answer to the left and ties the back key to the right, so back still means
// no. SplitWindow sends the title's localize component and its text component to two different
// objects, and names no localize component for its left button, which lets a test see where each
// part of a term ends up.
constexpr const char* KIT = R"(
assets:
  Paused: !WindowDefinition {TemplateReference: Kit/Window}
  Window:
    use: Ui/Window
    with: {Title: Dialogs/Info}
    components: [!BaseWindowController {}]
    children:
      - {name: Message, use: Ui/Message, with: {String: Dialogs/ErrorMessage}}
      - {name: Resume, use: Ui/PrimaryButton, with: {Label: Common/Ok}}
      - {name: Cancel, use: Ui/SecondaryButton, with: {Label: Common/No}}
      - name: Quit
        use: Ui/DangerButton
        with: {Label: Common/Yes}
        components:
          - !QuitGameButton
            ShowConfirmationWindow: true
            ConfirmationWindowDefinition: Ui/Dialogs/Confirmation
            ConfirmationWindowSetup: Ui/Dialogs/Quit
  Swapped: !ConfirmationWindowSetup
    use: Ui/Dialogs/_Warning
    MainTextTerm: Dialogs/QuitQuestion
    YesButtonPosition: Left
    BackPressCall: Right
  Notice: !ConfirmationWindowSetup {use: Ui/Dialogs/_Question, NoEnabled: false}
  Info: !DialogSetup {use: Ui/Dialogs/_Info, Visual: {Description: Dialogs/ErrorMessage}}
  Split: !WindowDefinition {TemplateReference: Kit/SplitWindow}
  SplitWindow:
    use: Ui/Window
    with: {Title: Dialogs/Info}
    components:
      - !ConfirmationWindowController
        TitleLocalize: "#Heading"
        TitleText: "#Badge"
        LeftButton: "#No"
        RightButton: "#Yes"
        RightButtonLocalize: "#Yes/Face/Label"
    children:
      - {name: Heading, components: [!Text {Text: Heading}]}
      - {name: Badge, components: [!Text {Text: Badge}]}
      - {name: "No", use: Ui/SecondaryButton, with: {Label: Common/No}}
      - {name: "Yes", use: Ui/PrimaryButton, with: {Label: Common/Ok}}
  Marked: !ConfirmationWindowSetup
    TitleTerm: {Term: Dialogs/Question, Color: "#FF0000"}
    NoTerm: Common/Ok
    YesTerm: Common/Yes
)";

/// The game's own kit in a scene of its own, played by touch.
class WindowKitTest : public testing::Test {
protected:
    // The window service is awaited before the screen is made, so a test can open windows from its
    // first line.
    WindowKitTest() {
        GlobalData::Load();
        Instantiate(*Assets::Load<SceneObject>("Services/Windows")).GetComponent<WindowManager>()->Load({});
        _game.RunUntil(&AGame::IsServiceRegistered<WindowManager>);
        _screen = &Instantiate(*Assets::Load<SceneObject>("KitScreen"));
        _game.RunFrames();
    }
    // This runs before the members are destroyed, so errors logged while the driver itself shuts
    // down are not counted.
    ~WindowKitTest() override { EXPECT_EQ(Log::ErrorCount(), _errorsBefore); }

    // Opens one of the game's own dialogs and returns once an object of that name shows. It also
    // stores the closing task under the window's address, where AnswerOf looks for it.
    Ref<WindowDetail> Open(const std::string& name, Ref<Object> context) {
        const auto window = Assets::Load<WindowDefinition>("Ui/Dialogs/" + name)->OpenWindow(std::move(context));
        // Asked at once: a closed window's detail is taken for the next one.
        _closed[window.Get()] = window->WaitForClosed();
        _game.WaitFor(name);
        return window;
    }

    // Takes only windows that came from Open; for others the lookup throws. An empty optional
    // equals neither true nor false, so a window that closes without a yes or no fails either
    // expectation.
    std::optional<bool> AnswerOf(const Ref<WindowDetail>& window) {
        const Task<WindowReturnData> closed = _closed.at(window.Get());
        _game.RunUntil([&] { return closed.IsDone(); });
        return closed.Result().TryCastResult<bool>();
    }

    // Declared before the driver and therefore set before the launch, so errors during the launch
    // and in the constructor count against the test as well.
    int _errorsBefore = Log::ErrorCount();
    App::GameDriver _game{{.Drawing = true, .BeforeLaunch = [] {
                               // Registered under the first scene's own name, so the launch brings
                               // up this small scene.
                               Assets::AddText(Application::FirstScene(), SCENE);
                               Assets::AddText("KitScreen", SCREEN);
                               Assets::AddText("Kit", KIT);
                           }}};
    Weak<SceneObject> _screen;
    /// Let go of before the game stops.
    std::map<const WindowDetail*, Task<WindowReturnData>> _closed;
};

TEST_F(WindowKitTest, ButtonsOpenStackAndCloseWindowsAndOnlyYesQuits) {
    // The picture's rows count from the bottom: 872 down from the top of 960 is row 88, which lies
    // on the Pause button, placed 60 above the lower edge.
    const auto greenOfButton = [] { return Graphics::Capture().At(170, 960 - 872).g; };
    const float sharp = greenOfButton();
    _game.Tap("Pause");
    _game.WaitFor("Paused");
    // The dimming check needs a bright sample. At 0.1 an undimmed button would pass too, being
    // within 0.1 of 0.045; from 0.6 the dimmed value is 0.27, well away from 0.6.
    EXPECT_GT(sharp, 0.6f);
    EXPECT_NEAR(greenOfButton(), sharp * 0.45f, 0.1f) << "the screen shows through the backdrop, dimmed";
    EXPECT_FALSE(App::GameState::Shows("Other"));
    _game.Tap("Quit");
    _game.WaitFor("Confirmation");
    _game.Tap("No");
    _game.WaitFor("Close");
    EXPECT_FALSE(Application::QuitRequest());
    _game.Tap("Close");
    _game.WaitFor("Pause");

    // The second round also shows that Pause works again once its window has closed, although it
    // is disabled while that window is open.
    for (const char* button : {"Pause", "Quit", "Yes"}) {
        _game.WaitFor(button);
        _game.Tap(button);
    }
    EXPECT_TRUE(_game.RunUntil([] { return Application::QuitRequest().has_value(); }));
}

TEST_F(WindowKitTest, AConfirmationAnswersForTheButtonWhereverItStands) {
    Engine::Localization::SelectLocale(*Assets::Load<Locale>("Locales/de"));
    const auto swapped = Assets::Load<ConfirmationWindowSetup>("Kit/Swapped");
    const std::tuple<Ref<Object>, std::string, bool> cases[] = {
        {swapped, "No", true},  // The template's left button.
        {swapped, "back", false},
        {Boxed("Really?"), "Yes", true},
        {Boxed("Really?"), "back", false},
    };
    for (const auto& [context, press, answer] : cases) {
        const auto window = Open("Confirmation", context);
        // The word back stands for the back key and goes straight to the controller; the other
        // words name objects to tap.
        press == "back" ? window->GetWindowController()->HandleBackKeyPress() : _game.Tap(press);
        EXPECT_EQ(AnswerOf(window), answer) << press;
    }
}

// A hidden answer is still the back key's when the setup names its side, and a setup without an icon shows none.
TEST_F(WindowKitTest, AHiddenNoButtonStillTakesTheBackKeyAndOnlyASetupWithAnIconShowsIt) {
    // Asks for the hierarchy's state, so an object beneath a hidden parent counts as hidden as
    // well.
    const auto shown = [](const Ref<WindowDetail>& window, const std::string& path) {
        return window->RootObject()->Find("Content/Panel/Body/" + path)->ActiveInHierarchy();
    };
    const auto warning = Open("Confirmation", Assets::Load<ConfirmationWindowSetup>("Kit/Swapped"));
    EXPECT_TRUE(shown(warning, "Picture"));
    warning->GetWindowController()->HandleBackKeyPress();
    // Called for its wait alone: the first dialog has to be gone before the next one is opened and
    // examined.
    AnswerOf(warning);

    const auto notice = Open("Confirmation", Assets::Load<ConfirmationWindowSetup>("Kit/Notice"));
    EXPECT_FALSE(shown(notice, "Picture"));
    EXPECT_FALSE(shown(notice, "Buttons/No"));
    EXPECT_TRUE(shown(notice, "Buttons/Yes"));
    notice->GetWindowController()->HandleBackKeyPress();
    EXPECT_EQ(AnswerOf(notice), false);
}

TEST_F(WindowKitTest, ATermGoesToItsLocalizeComponentAndItsColoursToTheLabel) {
    // The texts expected below are the English ones, so the language is chosen before the window
    // opens.
    Engine::Localization::SelectLocale(*Engine::Localization::FindLocale("en"));
    const auto window = Assets::Load<WindowDefinition>("Kit/Split")->OpenWindow(Assets::Load<Object>("Kit/Marked"));
    ASSERT_TRUE(_game.RunUntil([&] { return window->State() == WindowState::Opened; }));
    const auto textOf = [&](std::string name) {
        return window->RootObject()->Find("Content/Panel/Body/" + name)->GetComponent<Text>();
    };
    EXPECT_EQ(textOf("Heading")->GetText(), "Are you sure?");
    // The setup's red belongs to the title's text component, which here is Badge; Heading receives
    // the words but not the colour, and Badge keeps its own words.
    EXPECT_NE(textOf("Heading")->GetColor(), Color::RED);
    EXPECT_EQ(textOf("Badge")->GetText(), "Badge");
    EXPECT_EQ(textOf("Badge")->GetColor(), Color::RED);
    // The no button has no localize component here, so its label keeps the template's term.
    EXPECT_EQ(textOf("No/Face/Label")->GetText(), "No");
    // The template labels this button with Common/Ok, so the word can only come from the setup's
    // YesTerm.
    EXPECT_EQ(textOf("Yes/Face/Label")->GetText(), "Yes");
}

// Needs no running game: the setup is built in place, without content, and so shows its bare
// defaults.
TEST(ConfirmationWindowSetupTest, AnswersLookAsTheirHexadecimalDefaultsSay) {
    const ConfirmationWindowSetup setup;
    EXPECT_EQ(setup.MainTextTerm().SecondaryColor(), Color::FromBytes(0xCA, 0xCA, 0xCA, 0xFF));
    EXPECT_EQ(setup.YesTerm().GetColor(), Color::FromBytes(0x32, 0x58, 0x00, 0xFF));
    EXPECT_EQ(setup.YesTerm().SecondaryColor(), Color::FromBytes(0xD7, 0xFF, 0x7C, 0xDA));
    EXPECT_EQ(setup.NoButtonColor(), Color::FromBytes(0xFF, 0x64, 0x00, 0xFF));
    EXPECT_TRUE(setup.NoTerm().UseSecondaryColor());
    EXPECT_FALSE(setup.TitleTerm().UseColor());
}

// The close action hands out a task that stays open until the test completes it. Until then the
// tapped answer is hidden, the back key changes nothing and the window stays open; afterwards it
// closes with true, the answer that was tapped first.
TEST_F(WindowKitTest, ADialogWaitsForItsActionAndTakesOneAnswer) {
    const CompletionSource<> work;
    const auto info = Assets::Load<DialogSetup>("Kit/Info");
    const auto window = Open(
        "Dialog", New<ComplexDialogSetup>(info, ComplexDialogSetup::CloseAction{info, [&] { return work.GetTask(); }}));
    EXPECT_FALSE(App::GameState::Shows("Answer2"));
    _game.Tap("Answer1");
    window->GetWindowController()->HandleBackKeyPress();
    // Gives a window that wrongly obeyed the back key time to close before its state is checked.
    _game.Wait(1);
    EXPECT_EQ(window->State(), WindowState::Opened);
    EXPECT_FALSE(App::GameState::Shows("Answer1"));
    work.TrySetResult();
    EXPECT_EQ(AnswerOf(window), true);
}

// The context carries only the message and the code, so the title has to come from the window
// itself.
TEST_F(WindowKitTest, TheErrorWindowKeepsItsOwnTitle) {
    AGame::Service<WindowManager>()->OpenErrorWindow(New<BaseErrorWindowContext>("The store is closed.", "Code 503"));
    for (const char* text : {"Oh no!", "The store is closed.", "Code 503"}) _game.WaitForText(text);
}

TEST_F(WindowKitTest, AClickLimiterLetsOnlyItsObjectsBeClicked) {
    const Weak<ClickLimiter> limiter = ClickLimiter::CreateNew(std::vector<Weak<SceneObject>>{_screen->Find("Pause")});
    int refused = 0;
    limiter->OnClickLimitedEvent.Add({limiter, [&] { ++refused; }});
    _game.RunFrames();
    // This point lies on Other in the top left corner, which the limiter refuses and counts; the
    // next lies on Pause, which it lets through. Hence one refusal, not two.
    _game.Tap(Vector2(50, 50));
    _game.Tap(Vector2(270, 864));
    _game.WaitFor("Paused");
    EXPECT_EQ(refused, 1);
    // The permitted click ends the limiter, which leaves the weak handle empty.
    EXPECT_FALSE(limiter);
}

}  // namespace
}  // namespace Korrin

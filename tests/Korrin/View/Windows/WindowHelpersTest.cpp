/*
 * Helpers around windows are driven here: views and buttons that open them, blurred backgrounds
 * behind them and preset animations on them. Windows are defined as content before the window
 * system starts, then opened through a helper or by the component under test. The blur tests
 * follow pictures from their creation to their release, and read what is left on the shared
 * material, the global shader switch and the image. Log messages are taken and compared, so
 * missing content must end in its expected error.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Windows/Animation/TweenAnimations.h"
#include "Korrin/View/Windows/Blur/RenderPipelineBlur.h"
#include "Korrin/View/Windows/Blur/WindowBlurredBackground.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Korrin {
namespace {

using WindowHelpersTest = WindowTest;

/// What a button's authored events call.
class Tally final : public Component {
    REFLECTED(Tally);

public:
    void Opened() { ++Opens; }
    void Closed() { ++Closes; }
    int Opens = 0;
    int Closes = 0;
};
// Content names these methods as plain text, so they have to be registered here before an authored
// event can reach them.
REFLECT(Tally, Component) {
    METHOD(Opened);
    METHOD(Closed);
}

TEST_F(WindowHelpersTest, AViewOpensItsWindowOnlyIfTheConditionHolds) {
    Define("A", "!BaseWindowController {}");
    Start();
    // The failing condition goes first. In the other order the window opened by IsTrue would still
    // be there when IsFalse is checked.
    for (const std::string rule : {"IsFalse", "IsTrue"}) {
        Spawn(
            "components: [!ConditionalWindowShow {WindowDefinition: A, Condition: !ConstantBooleanCondition "
            "{ActivationRule: " +
            rule + "}}]")
            .GetComponent<AViewBehaviour>()
            ->OnShowView(nullptr);
        RunSeconds(2);
        EXPECT_EQ(static_cast<bool>(Windows().GetOpenedWindow(*Definition("A"))), rule == "IsTrue");
    }
    // The condition holds this time, so the view gets as far as the missing definition and reports
    // it.
    Spawn("components: [!ConditionalWindowShow {Condition: !ConstantBooleanCondition {ActivationRule: IsTrue}}]")
        .GetComponent<AViewBehaviour>()
        ->OnShowView(nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("WindowDefinition is null!"));
}

// Anywhere follows its own window wherever it stands; OnlyOnTop waits while any window is on top.
TEST_F(WindowHelpersTest, AButtonThatOpensAWindowWaitsWhileItsLocationIsTaken) {
    // B stands for an unrelated window and A for the button's own. A round closes both again, so
    // that the second location also starts with nothing open.
    for (const char* name : {"A", "B"}) Define(name, "!BaseWindowController {}");
    Start();
    for (const char* location : {"Anywhere", "OnlyOnTop"}) {
        SCOPED_TRACE(location);
        const bool onlyOnTop = std::string_view(location) == "OnlyOnTop";
        const Button& button = *Spawn(fmt::format("components: [!Button {{}}, !OpenWindowButton {{WindowDefinition: A, "
                                                  "DisableButtonInOpenedWindow: true, Location: {}}}]",
                                                  location))
                                    .GetComponent<Button>();
        EXPECT_TRUE(button.Interactable());
        const auto other = Open("B");
        // B alone blocks the button only under OnlyOnTop; under Anywhere a foreign window makes no
        // difference.
        EXPECT_EQ(button.Interactable(), !onlyOnTop);
        const auto own = Open("A");
        // With its own window open the button is off under both locations.
        EXPECT_FALSE(button.Interactable());
        own->GetWindowController()->CloseWindowImmediately();
        RunFrames();
        // Closing A brings back the state from before it opened, since B is still there: usable
        // for Anywhere, waiting for OnlyOnTop.
        EXPECT_EQ(button.Interactable(), !onlyOnTop);
        other->GetWindowController()->CloseWindowImmediately();
        RunFrames();
        EXPECT_TRUE(button.Interactable());
    }
}

TEST_F(WindowHelpersTest, AButtonCallsWhatContentWiresWhenItsWindowOpensAndCloses) {
    Define("A", "!BaseWindowController {}");
    Start();
    SceneObject& object = Spawn(
        "components: [!Tally {}, !Button {}, !OpenWindowButton {WindowDefinition: A, OpenCallbackEvents: [{Target: "
        "!Tally \"#\", Method: Opened}], CloseCallbackEvents: [{Target: !Tally \"#\", Method: Closed}]}]");
    const Tally& tally = *object.GetComponent<Tally>();
    // Dispatching the signal stands in for a click. The open callback is counted after a second
    // has passed, and the close count must still be zero then.
    object.GetComponent<Button>()->ClickedSignal.Dispatch();
    RunSeconds(1);
    EXPECT_EQ(tally.Opens, 1);
    EXPECT_EQ(tally.Closes, 0);
    Windows().GetOpenedWindow(*Definition("A"))->GetWindowController()->CloseWindowImmediately();
    RunFrames();
    EXPECT_EQ(tally.Closes, 1);

    // Without a definition the click opens nothing and leaves one error.
    Spawn("components: [!Button {}, !OpenWindowButton {}]").GetComponent<Button>()->ClickedSignal.Dispatch();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[OpenWindowButton] WindowDefinition is null"));
}

TEST_F(WindowHelpersTest, ABackgroundThatIsReleasedWhileItWaitsStaysEmpty) {
    Start();
    auto& service = AddService<RenderPipelineBlurScreenShotService>();
    SceneObject& object = Spawn("components: [!RawImage {}, !RenderPipelineWindowBlurController {}]");
    auto& background = *object.GetComponent<RenderPipelineWindowBlurController>();
    // Both rounds use the same object, released first, so an early release must not prevent a
    // later background from arriving. The waiting request leaves the queue in both rounds, but the
    // image gets a texture only when the background was kept.
    for (const bool kept : {false, true}) {
        background.CreateBackground();
        if (!kept) background.ReleaseBackground();
        RunFrames(2);
        EXPECT_EQ(static_cast<bool>(object.GetComponent<RawImage>()->GetTexture()), kept);
        EXPECT_TRUE(service.BlurPromises().empty());
    }
}

// Turned off, the service hands out nothing. Otherwise every request is queued, a fifth pending one with a warning, and
// each is answered after the frame with a blurred screen a quarter of its size each way.
TEST_F(WindowHelpersTest, TheScreenshotServiceQueuesEveryRequestUnlessTurnedOff) {
    Start();
    auto& service = AddService<RenderPipelineBlurScreenShotService>();
    service.TurnOffBlurredBackgrounds = true;
    // A null result tells the caller that no picture will come, and nothing is queued for it.
    EXPECT_FALSE(service.WhenBlurRTReady());
    EXPECT_TRUE(service.BlurPromises().empty());

    service.TurnOffBlurredBackgrounds = false;
    std::vector<Ref<RenderTexture>> pictures;
    // No frame runs inside the loop, so the requests pile up. The fourth finds 3 entries waiting,
    // which is still allowed; the fifth finds 4 and brings the one warning.
    for (int request = 0; request < 5; ++request) {
        service.WhenBlurRTReady()->Then(
            {Self(), [&](const Ref<RenderTexture>& picture) { pictures.push_back(picture); }});
    }
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("[WindowManager] WindowBlurPromises list has more than 3 entries. "
                                                     "Is Blur renderer setup correctly?"));
    EXPECT_EQ(service.BlurPromises().size(), 5u);
    RunFrames(2);
    EXPECT_TRUE(service.BlurPromises().empty());
    // Stops the test here if pictures are missing, because the next line reads the first one.
    ASSERT_EQ(pictures.size(), 5u);
    // Shifting right by 2 divides by four and drops the remainder, so a height of 1081 would give
    // 270.
    EXPECT_EQ(pictures[0]->Size(), Vector2Int(Screen::Width() >> 2, Screen::Height() >> 2));
}

// The blur shader reads the switch; a background leaves it as its own authored field asks.
TEST_F(WindowHelpersTest, ABackgroundSwitchesGammaCorrectionAsAuthored) {
    Start();
    AddContent("Blur", "!Material {}");
    // The keyword is global and keeps its value between backgrounds. Going on, off and on again
    // shows that a background sets it both ways instead of only adding it.
    for (const bool gamma : {true, false, true}) {
        SceneObject& object = Spawn(fmt::format(
            "components: [!RawImage {{}}, !WindowBlurredBackground {{BlurMaterial: Blur, GammaCorrection: {}}}]",
            gamma));
        object.GetComponent<WindowBlurredBackground>()->CreateBackground();
        EXPECT_EQ(Shader::IsGlobalKeywordEnabled("GAMMA_CORRECTION"), gamma);
        // The texture is there without a frame having run, unlike the pictures of the screenshot
        // service, which are awaited.
        EXPECT_TRUE(object.GetComponent<RawImage>()->GetTexture());
    }
}

// Each iteration tells the material how far it reaches before its passes; the last one's reach is left on it. Authored
// values past their ranges count as the range's end (at most 8 iterations, an interpolation of at most 1).
TEST_F(WindowHelpersTest, EachBlurIterationSetsItsRadiusOnTheMaterial) {
    Start();
    // The last reach equals iterations times interpolation: 3 * 0.5 = 1.5, 1 * 1 = 1 and 8 * 0.25
    // = 2. With no iterations the property is never written, so the material must not have it at
    // all.
    const std::tuple<int, float, std::optional<float>> cases[] = {
        {3, 0.5f, 1.5f}, {1, 1, 1.0f}, {0, 1, std::nullopt}, {8, 0.25f, 2.0f}};
    for (const auto& [iterations, interpolation, radius] : cases) {
        // Each case gets its own material, because the radius stays on it. On a shared one the
        // case without iterations would find the value left by the case before.
        const std::string name = fmt::format("Blur{}", iterations);
        AddContent(name, "!Material {}");
        Spawn(fmt::format("components: [!RawImage {{}}, !WindowBlurredBackground {{BlurMaterial: {}, Iterations: {}, "
                          "Interpolation: {}}}]",
                          name, iterations, interpolation))
            .GetComponent<WindowBlurredBackground>()
            ->CreateBackground();
        const auto material = Assets::Load<Material>(name);
        EXPECT_EQ(material->HasFloat(CachedRenderTextures::RadiusID), radius.has_value()) << iterations;
        if (radius) EXPECT_FLOAT_EQ(material->GetFloat(CachedRenderTextures::RadiusID), *radius);
    }
}

TEST_F(WindowHelpersTest, ABlurOutsideItsAuthoredLimitsIsRefused) {
    Start();
    AddContent("Blur", "!Material {}");
    Spawn(
        "components: [!RawImage {}, !WindowBlurredBackground {BlurMaterial: Blur, Downsample: 5, Iterations: 9, "
        "Interpolation: 1.5}]");
    // The errors come from reading the authored fields, one for each and in this order; no
    // background is created here.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Downsample must be from 0 to 4"),
                                                   testing::HasSubstr("Iterations must be from 0 to 8"),
                                                   testing::HasSubstr("Interpolation must be from 0 to 1")));
}

TEST_F(WindowHelpersTest, PicturesCountAsHandedOutUntilTheyAreReleased) {
    Start();
    AddContent("Blur", "!Material {}");
    SceneObject& object = Spawn("components: [!RawImage {}, !WindowBlurredBackground {BlurMaterial: Blur}]");
    auto& background = *object.GetComponent<WindowBlurredBackground>();
    background.CreateBackground();
    const Ref<RenderTexture> screenshot = CachedRenderTextures::CreateScreenshot();
    // One picture belongs to the background and one to the screenshot asked for directly.
    EXPECT_EQ(CachedRenderTextures::ActiveRenderTextures().size(), 2u);

    background.ReleaseBackground();
    // Releasing the background gives back its own picture and leaves the screenshot, which its
    // caller has to release.
    EXPECT_THAT(CachedRenderTextures::ActiveRenderTextures(), testing::ElementsAre(screenshot));
    CachedRenderTextures::ReleaseScreenshot(*screenshot);
    // The local reference to the screenshot still exists here, so the list goes by release and not
    // by who still holds a picture.
    EXPECT_TRUE(CachedRenderTextures::ActiveRenderTextures().empty());
}

// A window opened over another sees the first one's background as it is, not darkened once more by its tint; a
// background switched off is left alone.
TEST_F(WindowHelpersTest, ABackgroundOnScreenIsCapturedUntintedInTheNextOne) {
    Start();
    AddContent("Blur", "!Material {}");
    // The half-transparent gray is the tint to watch: it can be told apart from the white that is
    // expected during the capture.
    const auto spawn = [&] {
        auto& image = *Spawn("components: [!RawImage {}, !WindowBlurredBackground {BlurMaterial: Blur}]")
                           .GetComponent<RawImage>();
        image.SetColor(Color::GRAY.WithAlpha(0.5f));
        return &image;
    };
    RawImage* const shown = spawn();
    RawImage* const disabled = spawn();
    disabled->GetComponent<WindowBlurredBackground>()->SetEnabled(false);
    RawImage* const next = spawn();
    // Filled at the moment the signal fires, since the colors are changed just for the capture and
    // are back before CreateBackground returns.
    std::vector<Color> seen;
    CachedRenderTextures::SignalWillRenderBlurredBackground().AddListener(
        {Self(), [&] { seen = {shown->GetColor(), disabled->GetColor()}; }});
    next->GetComponent<WindowBlurredBackground>()->CreateBackground();
    // The enabled background is white while it is captured, and the disabled one keeps its tint.
    // Afterwards the first has its own color again, and the new background still has the one it
    // was given.
    EXPECT_EQ(seen, (std::vector{Color::WHITE, Color::GRAY.WithAlpha(0.5f)}));
    EXPECT_EQ(shown->GetColor(), Color::GRAY.WithAlpha(0.5f));
    EXPECT_EQ(next->GetColor(), Color::GRAY.WithAlpha(0.5f));
}

TEST_F(WindowHelpersTest, ABackgroundWithoutABlurMaterialSaysWhichWindowAndShowsNothing) {
    Define("Dimmed", "!BaseWindowController {}", "",
           "{name: Blur, components: [!RawImage {}, !WindowBlurredBackground {}]}");
    Start();
    const Ref<WindowDetail> window = Open("Dimmed");
    // The search includes inactive objects, so it does not depend on whether the background's
    // object is switched on.
    auto* background = window->RootObject()->GetComponentInChildren<WindowBlurredBackground>(Inactive::Include);
    background->CreateBackground();
    EXPECT_FALSE(background->GetComponent<RawImage>()->GetTexture());
    // Looks for this message among those logged, because opening the window may have left errors
    // of its own.
    EXPECT_THAT(TakeErrors(), testing::Contains("[WindowBlurredBackground] BlurMaterial is null in window 'Dimmed'"));

    // Called directly there is no window to name, so the message carries just the function, and
    // the result is empty.
    EXPECT_FALSE(CachedRenderTextures::CreateBackground(nullptr, {}));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[CachedRenderTextures].CreateBackground() blurMaterial is null!"));
}

TEST_F(WindowHelpersTest, PresetAnimationsOfSeveralKindsShareOneObject) {
    SceneObject& object = Spawn("components: [!RectTransform {}, !Image {}]");
    // Each kind drives a different value, so none may stop or overwrite another on the shared
    // object. The CanvasGroup is not authored and has to be there by the time its alpha is read.
    for (const char* kind : {"!TweenAnchoredPos3DAnimation {StartState: 0, EndState: [40, 0, 0], ",
                             "!TweenRotateAnimation {StartState: 0, EndState: [0, 0, 540], RotateMode: FastBeyond360, ",
                             "!TweenCanvasGroupAnimation {StartAlpha: 0, EndAlpha: 1, ",
                             "!TweenGraphicAlphaAnimation {StartAlpha: 1, EndAlpha: 0.5, "}) {
        LoadText<ATweenAnimation>(std::string(kind) + "OpenEase: Linear}")->Animate(object, 1);
    }
    // The tweens are linear and a second long, so the checks below read exact halves: 40 / 2 = 20
    // for the position, and (1 + 0.5) / 2 = 0.75 for the image's alpha.
    RunSeconds(0.5);
    EXPECT_NEAR(RectTransform::Of(object).AnchoredPosition().x, 20, 1);
    // Half of 540 degrees is 270, which turns the right vector to point down, so y is -1. Cut to a
    // single turn the target would be 180, and its half of 90 would point up instead.
    EXPECT_NEAR((object.LocalRotation() * Vectors::RIGHT).y, -1, 0.05);
    EXPECT_NEAR(object.GetComponent<CanvasGroup>()->Alpha(), 0.5, 0.02);
    EXPECT_NEAR(object.GetComponent<Image>()->GetColor().a, 0.75, 0.02);
}

}  // namespace
}  // namespace Korrin

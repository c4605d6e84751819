/*
 * Tests the button that lets a player skip a rewarded video, by paying or because ads are forced
 * off. The face it shows is worked out from the forced flag, the prices, the wallet and the policy
 * for prices out of reach. A successful skip is reported through the video button as if the video
 * had been watched. Real buttons are built from templates for the face and the forced skip, while
 * a scripted one controls the moment between offering a price and paying it.
 */
#include "Engine/UI/Button.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Views/SkipVideoButton/SkipVideoButtons.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using Face = ASkipVideoButton::VideoWithSkipType;

/// Offers one price and answers, as its bubble would, with the option the test chooses; what the player does while the
/// bubble is open runs before the answer.
class ScriptedSkipButton final : public ASkipVideoButton {
    REFLECTED(ScriptedSkipButton);

public:
    Ref<CurrencySkipRequestContext> Price;
    Ref<ISkipRequestContext> Chosen;
    // Runs after the price was offered and before the answer is returned, the gap in which the
    // wallet can change. May be empty.
    std::function<void()> WhileChoosing;

protected:
    void UpdateSkipOptions(const SkipOptions&) override {}
    bool TryGetSkipOptions(SkipOptions& options) const override {
        options.push_back(Price);
        return true;
    }
    // A null Chosen stands for a bubble that was closed without an answer.
    Task<Ref<ISkipRequestContext>> ShowOptions(SkipOptions) override {
        if (WhileChoosing) WhileChoosing();
        co_return Chosen;
    }
};
REFLECT(ScriptedSkipButton, ASkipVideoButton) {}

/// A way to pay that the button does not know.
class BarterRequestContext final : public ISkipRequestContext {
public:
    bool AreRequirementsSatisfied() const override { return true; }
};

class SkipVideoButtonTest : public KorrinTest {
protected:
    SkipVideoButtonTest() {
        AddContent("Settings", "!Settings {}");
        AddContent("Money", "assets:\n  Gems: !CurrencyDefinitionInt {}");
        LoadGlobalData();
        AddService<BaseCurrencyManager>();
        // Provides the IAds service that the tests switch to forced removal.
        LoadTemplate("components: [!MultiSourceAdsManager {}]");
    }

    /// A video button and its skip, with a price in gems and the policy for prices the player cannot pay.
    CurrencySkipVideoButton& Button(const std::string& price, const std::string& showInsufficient = "OnAdsDisabled") {
        SceneObject& root = Spawn(fmt::format(R"(
components: [!ParentViewBehaviour {{}}]
children:
  - {{name: Video, components: [!Button {{}}, !VideoButton {{UniqueLocationID: revive}}]}}
  - name: Skip
    components:
      - !Button {{}}
      - !CurrencySkipVideoButton {{VideoButton: "#Video", SkipButton: "#", ShowInsufficientSkipCurrency: {}, SkipPrices: [{}]}})",
                                              showInsufficient, price));
        root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
        _video = root.Child(0).GetComponent<VideoButton>();
        return *root.Child(1).GetComponent<CurrencySkipVideoButton>();
    }

    static Face FaceOf(const ASkipVideoButton& button) {
        SkipOptions options;
        return button.CurrentSkipState(options);
    }
    // Sets the balance outright and does not add to it, so tests can call it repeatedly.
    static void Hold(int gems) {
        AGame::Service<ICurrencyManager>()->SetCurrency(
            {Assets::Load<ABaseCurrencyDefinition>("Money/Gems"), static_cast<double>(gems)});
    }
    static int Held() {
        return AGame::Service<ICurrencyManager>()
            ->GetCurrencyPocket(Assets::Load<ABaseCurrencyDefinition>("Money/Gems"))
            ->Value();
    }

    Weak<VideoButton> _video;
};

TEST_F(SkipVideoButtonTest, TheFaceFollowsTheForcedFlagThePriceAndThePolicy) {
    struct Row {
        bool Forced;
        int Held;
        const char* Price;
        const char* ShowInsufficient;
        Face Expected;
    };
    // With ads on, an affordable price gives a choice (50 against 30) and anything else leaves the
    // plain video. With ads forced off there is no video to fall back on: a price out of reach is
    // still offered under OnAdsDisabled, but under Never the button is disabled. With no price at
    // all it is disabled too, whatever the policy.
    const Row rows[] = {
        {false, 50, "{Currency: Money/Gems, Amount: 30}", "OnAdsDisabled", Face::Choice},
        {false, 10, "{Currency: Money/Gems, Amount: 30}", "OnAdsDisabled", Face::Video},
        {true, 10, "{Currency: Money/Gems, Amount: 30}", "OnAdsDisabled", Face::Choice},
        {true, 50, "{Currency: Money/Gems, Amount: 30}", "Never", Face::Skip},
        {true, 10, "{Currency: Money/Gems, Amount: 30}", "Never", Face::Disabled},
        {true, 50, "", "OnAdsDisabled", Face::Disabled},
        {false, 50, "", "OnAdsDisabled", Face::Video},
    };
    for (const Row& row : rows) {
        AGame::Service<IAds>()->SetForceRemoveAds(row.Forced);
        Hold(row.Held);
        EXPECT_EQ(FaceOf(Button(row.Price, row.ShowInsufficient)), row.Expected)
            << "forced " << row.Forced << ", holding " << row.Held << ", price '" << row.Price << "', "
            << row.ShowInsufficient;
    }
}

TEST_F(SkipVideoButtonTest, AForcedSkipCountsAsWatchedAndSpendsNothing) {
    AGame::Service<IAds>()->SetForceRemoveAds(true);
    Hold(50);
    CurrencySkipVideoButton& skip = Button("{Currency: Money/Gems, Amount: 30}", "Never");
    std::vector<std::string> heard;
    // The three listeners write to one list, so the order across different signals is checked as
    // well.
    _video->SignalVideoWatched.AddListener(_video, [&] { heard.emplace_back("watched"); });
    skip.SignalVideoSkipped.AddListener(_video,
                                        [&](const Ref<ISkipRequestContext>&) { heard.emplace_back("skipped"); });
    AGame::Service<IAds>()->RewardedVideoWatchSkippedSignal.AddListener(
        _video, [&](const std::string& location) { heard.push_back("service " + location); });
    // The fixture's own Button method hides the component type of that name, hence the qualified
    // name.
    skip.Owner().GetComponent<Engine::Button>()->ClickedSignal.Dispatch();
    RunFrames();
    EXPECT_THAT(heard, testing::ElementsAre("watched", "service revive", "skipped"));
    // The price of 30 was affordable, so an unchanged 50 shows that the forced skip did not charge
    // it.
    EXPECT_EQ(Held(), 50);
}

TEST_F(SkipVideoButtonTest, APriceNamingOneCurrencyTwiceIsPaidWholeOrNotAtAll) {
    const auto gems = Assets::Load<ABaseCurrencyDefinition>("Money/Gems");
    CurrencySkipRequestContext price({{gems, 30}, {gems, 30}});
    // 40 covers either entry of 30 alone but not the 60 they come to. Checking the entries one by
    // one would pass, and paying would then stop halfway.
    Hold(40);
    EXPECT_FALSE(price.AreRequirementsSatisfied());
    EXPECT_FALSE(price.TryConsumeSkipResources());
    EXPECT_EQ(Held(), 40) << "nothing is taken";
    Hold(60);
    EXPECT_TRUE(price.TryConsumeSkipResources());
    EXPECT_EQ(Held(), 0);

    CurrencySkipRequestContext single(CurrencyAmount{gems, 30});
    EXPECT_EQ(single.RequiredCurrencies.size(), 1u);
    // The wallet is empty after the payment above, so a single price is refused too.
    EXPECT_FALSE(single.TryConsumeSkipResources());
    Hold(30);
    EXPECT_TRUE(single.TryConsumeSkipResources());
    EXPECT_EQ(Held(), 0);
}

// A price chosen after the wallet fell below it pays nothing and counts no video; an option the button does not know is
// refused by name; a bubble put away unanswered does nothing.
TEST_F(SkipVideoButtonTest, AChosenOptionIsPaidOnlyWhileTheWalletHoldsItsPrice) {
    const auto gems = Assets::Load<ABaseCurrencyDefinition>("Money/Gems");
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children:
  - {name: Video, components: [!Button {}, !VideoButton {UniqueLocationID: revive}]}
  - {name: Skip, components: [!Button {}, !ScriptedSkipButton {VideoButton: "#Video", SkipButton: "#"}]})");
    auto& skip = *root.Child(1).GetComponent<ScriptedSkipButton>();
    skip.Price = New<CurrencySkipRequestContext>(CurrencyAmount{gems, 30});
    root.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    int watched = 0;
    root.Child(0).GetComponent<VideoButton>()->SignalVideoWatched.AddListener(&skip, [&] { ++watched; });
    // Refills the wallet to 50 before each click, so no press depends on the one before. A failed
    // ASSERT leaves only this lambda, not the test.
    const auto press = [&](Ref<ISkipRequestContext> chosen) {
        Hold(50);
        ASSERT_EQ(FaceOf(skip), Face::Choice);
        skip.Chosen = std::move(chosen);
        skip.Owner().GetComponent<Engine::Button>()->ClickedSignal.Dispatch();
        RunFrames();
    };

    // The wallet falls from 50 to 20 while the bubble is open, so the price of 30 was affordable
    // when offered but not when chosen.
    skip.WhileChoosing = [] { Hold(20); };
    press(skip.Price);
    // These 20 are what the callback left; a payment would have changed the number.
    EXPECT_EQ(Held(), 20);
    EXPECT_EQ(watched, 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[ScriptedSkipButton] Unable to consume skip resources in request "
                                                   "context: CurrencySkipRequestContext"));

    // Without the callback the wallet stays at 50 until the answer is handled.
    skip.WhileChoosing = nullptr;
    press(New<BarterRequestContext>());
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre("[ScriptedSkipButton] Invalid request context: BarterRequestContext"));
    press(nullptr);
    EXPECT_EQ(Held(), 50);
    EXPECT_EQ(watched, 0);

    press(skip.Price);
    // Again 20, but this time it is 50 less the price of 30, and the watched count of 1 tells the
    // two apart.
    EXPECT_EQ(Held(), 20);
    EXPECT_EQ(watched, 1);
    // The buttons go while the local counter is still alive, since the listener refers to it.
    root.Destroy();
    RunFrames();
}

}  // namespace
}  // namespace Korrin

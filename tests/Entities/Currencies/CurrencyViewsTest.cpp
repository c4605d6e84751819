/*
 * Checks the currency views against a real wallet: counters, gains that fly in, the overlay that
 * stands in for a counter, change sounds and the purchase button. The fixture spawns the panel,
 * loads the currency service and fills the wallet, so every test starts from 30 energy, 100 coins
 * and 7 gems. Tests then change the wallet through Manager() or FlyIn, let frames or seconds run,
 * and compare the visible texts or the signals received. What the wallet holds and what a counter
 * shows are separate values, and several tests look at the time between them.
 */
#include "Engine/Text/Text.h"
#include "Engine/Time/Clock.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/ACurrencyController.h"
#include "Korrin/CurrencySystem/Views/CurrencyControllerChangeSound.h"
#include "Korrin/CurrencySystem/Views/PurchaseWithCurrencyButton.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class CurrencyViewsTest : public KorrinTest {
protected:
    CurrencyViewsTest() : KorrinTest(true) {
        // Must come before any use of Set(), which dereferences the global data instance; likewise
        // Manager() works only once the service template below is loaded.
        LoadGlobalData();
        // The panel comes first, as a view may be on the screen before the wallet has loaded.
        _screen = &Spawn("{components: [!Canvas {}], children: [{name: Panel, use: Ui/Currency/Panel}]}");
        LoadTemplate("use: Services/Currency");
        Manager().SetCurrency(Coins(100));
        Manager().SetCurrency({Set().Gems, 7});
        Manager().SetCurrency({Set().Energy, 30});
        RunFrames();
    }

    static ICurrencyManager& Manager() { return *AGame::Service<ICurrencyManager>(); }
    static CurrencyGlobalData& Set() { return *CurrencyGlobalData::Instance(); }
    static CurrencyAmount Coins(double value) { return {Set().SoftCurrency, value}; }
    static CurrencyPocket& CoinPocket() { return *Manager().GetCurrencyPocket(Set().SoftCurrency); }
    // The silent add leaves the shown figure alone; it moves only as the animation started here
    // lands.
    static void FlyIn(const CurrencyAmount& amount) { Manager().GlobalWallet().AddCurrencySilent(amount)->Animate(); }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const Text* text : Canvases::VisibleTexts()) texts.push_back(text->PlainText());
        return texts;
    }

    // Weak, because a test may destroy the screen while the fixture lives on.
    Weak<SceneObject> _screen;
};

TEST_F(CurrencyViewsTest, ThePanelFollowsTheWalletAndCountsDownToTheNextEnergy) {
    EXPECT_THAT(Texts(), ElementsAre("30/30", "100", "7"));

    Manager().SpendCurrency({Set().Energy, 1});
    Manager().AddCurrency(Coins(12'350));
    RunSeconds(1.5);
    // 1.5 of the 300 seconds are gone, and the remaining 298.5 show as 04:59. The coins are 100 +
    // 12,350 = 12,450, shown as 12.4K.
    EXPECT_THAT(Texts(), ElementsAre("29/30", "+1 in 04:59", "12.4K", "7"));

    // The skip carries the clock past the full five minutes, so the energy is back at 30 and the
    // countdown text goes away.
    Clock::Skip(TimeSpan::FromMinutes(5));
    RunFrames(2);
    EXPECT_THAT(Texts(), ElementsAre("30/30", "12.4K", "7"));
}

TEST_F(CurrencyViewsTest, AGainCountsUpAsItsChunksLandEvenWhileTimeIsStopped) {
    std::vector<double> steps;
    CoinPocket().SignalOnCurrencyDisplayValueChange.AddListener(
        Self(), [&](CurrencyPocket&, const CurrencyChange& change) { steps.push_back(change.ChangeDelta); });
    // With scaled time at zero, the gain can land only if its flight runs on unscaled time.
    Time::SetTimeScale(0);

    FlyIn(Coins(23));
    RunSeconds(0.3);
    EXPECT_THAT(Texts(), ElementsAre("30/30", "100", "7"));

    RunSeconds(2);
    // 23 splits into ten whole chunks: 23 / 10 is 2 with 3 left over, and the last three chunks
    // take one more each, 7 × 2 + 3 × 3 = 23.
    EXPECT_THAT(steps, ElementsAre(2, 2, 2, 2, 2, 2, 2, 3, 3, 3));
    EXPECT_THAT(Texts(), ElementsAre("30/30", "123", "7"));
}

TEST_F(CurrencyViewsTest, AGainLandsThoughItsCounterHasGone) {
    FlyIn(Coins(500));
    RunSeconds(0.4);
    // The counter goes while the gain is under way; the shown value must still reach 100 + 500.
    _screen->Destroy();
    RunSeconds(2);
    EXPECT_EQ(CoinPocket().DisplayValue(), 600);
}

TEST_F(CurrencyViewsTest, TheOverlayStandsInForAMissingOrCoveredCounterAndLeavesNothingBehind) {
    // A canvas sorted above the panel hides the coin counter, while SkipIts has no counter in the
    // panel at all, giving both cases at once.
    Spawn("components: [!Canvas {SortingOrder: 10}, !Image {}]");
    RunFrames(2);
    const size_t controllers = ACurrencyController::All().size();

    FlyIn({Set().SkipIts, 2});
    FlyIn(Coins(1));
    RunSeconds(1.2);
    EXPECT_THAT(Texts(), Contains("2"));
    EXPECT_THAT(Texts(), Contains("101").Times(2));
    const Vector2 original = _screen->Find("Panel/Coins")->GetComponent<ACurrencyController>()->LandingPoint();
    EXPECT_LT(glm::distance(ACurrencyController::All().back()->LandingPoint(), original), 1);

    RunSeconds(2);
    EXPECT_EQ(ACurrencyController::All().size(), controllers);
}

TEST_F(CurrencyViewsTest, ACounterAsksForItsCurrencysSounds) {
    // Records the sound names it is asked for instead of playing them.
    struct Listener final : CurrencyControllerChangeSound {
        void PlaySound(const std::string& sound) override { Heard.push_back(sound); }
        std::vector<std::string> Heard;
    };
    const auto& coins = _screen->Find("Panel/Coins")->AddComponent<Listener>();
    auto& energy = _screen->Find("Panel/Energy")->AddComponent<Listener>();

    Manager().AddCurrency(Coins(1));
    Manager().SpendCurrency(Coins(1));
    Manager().SpendCurrency({Set().Energy, 1});

    EXPECT_THAT(coins.Heard, ElementsAre("Coin", "Purchase"));
    // Spending energy asks for no sound. This has to be read before the component is destroyed
    // below, as the reference dangles afterwards.
    EXPECT_THAT(energy.Heard, IsEmpty());

    // Gone, it leaves the counter's list rather than waiting there to be swept out.
    const auto& changes = _screen->Find("Panel/Energy")->GetComponent<ACurrencyController>()->OnIntCurrencyChange;
    const size_t listening = changes.Listener.Entries().size();
    energy.DestroyComponentImmediately();
    EXPECT_EQ(changes.Listener.Entries().size(), listening - 1);
}

TEST_F(CurrencyViewsTest, APurchaseButtonPaysOnlyWhatThePlayerCanAfford) {
    auto& button = *Spawn("use: Ui/Currency/PurchaseButton", _screen.Get()).GetComponent<PurchaseWithCurrencyButton>();
    std::string outcomes;
    button.SignalOnPurchaseSuccess.AddListener(Self(), [&] { outcomes += "paid "; });
    button.SignalOnPurchaseFailed.AddListener(Self(), [&] { outcomes += "refused"; });
    button.SetPurchaseCost(Coins(60));
    const Text& price = *button.Owner().Find("Face/Price/Value")->GetComponent<Text>();
    // Copied before the first press, since the price changes colour once the coins no longer cover
    // it.
    const Color affordable = price.GetColor();

    button.PurchaseButton().Press();
    // The first press leaves 100 - 60 = 40 coins, so the second cannot pay 60 and must leave the
    // 40 untouched.
    button.PurchaseButton().Press();

    // One string for both signals checks their order as well as that each fired exactly once.
    EXPECT_EQ(outcomes, "paid refused");
    EXPECT_EQ(CoinPocket().Value(), 40);
    EXPECT_EQ(price.PlainText(), "60");
    EXPECT_NE(price.GetColor(), affordable);
}

}  // namespace
}  // namespace Entities

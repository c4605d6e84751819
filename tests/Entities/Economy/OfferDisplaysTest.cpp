/*
 * Drives offer displays in a booted game scene and checks what they show and what a tap on them
 * buys. The fixture registers YAML content, and each test then calls Open, which boots the game,
 * puts the shelf on screen and keeps a handle to its first card. Tests hand a display either a
 * kept instance, whose reward is already rolled, or a plain definition, and compare the resulting
 * texts, balances, warnings and errors. The expected numbers come straight from the content, so a
 * changed amount there has to be carried into the tests.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Economy/GameOfferInstance.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Rewards/RewardTest.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Rewards/CurrencyRewardsExtensionMethods.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {
namespace {

/// A shop's card, which shows only offers whose reward was rolled and kept.
class KeptOfferDisplay final : public OfferDisplay<Economy::GameOfferInstance> {
    REFLECTED(KeptOfferDisplay);
};

// No fields of its own are listed here; NameText, which the content sets on !KeptOfferDisplay,
// comes from the OfferDisplay<> base.
REFLECT(KeptOfferDisplay, OfferDisplay<>) {}

// Pack gives Coins twice with Gems between them, so a summed view (150, 5) can be told from a
// record-by-record one (100, 5, 50). It also costs Gems and gives some back, which shows in the
// balance after a purchase. Card must stay the first child of Shelf, because Open picks it by
// index, and the reward lists must stay the first children of Tiles and Preview.
constexpr const char* OFFERS = R"(assets:
  Pack: !OfferDefinitionProvider
    PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 10}}
    VisualBundle: {NameLocalized: Tests/PackName, LocalizationParameters: [{Key: count, Value: "3"}]}
    RewardGenerator: !BundleDefinition
      Records:
        - !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 100}
        - !CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 5}
        - !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 50}
  Video: !OfferDefinitionProvider
    PricingData: {PricingType: Advert}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 40}]}
  Shelf:
    layer: UI
    components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}, !ParentViewBehaviour {}]
    children:
      - name: Card
        components:
          - !RectTransform {Size: [300, 300]}
          - !CurrencyOfferDisplay
            LocationID: shelf
            PurchaseButton: "#Buy"
            NameText: "#Name"
            TimerToggle: "#Timer"
            CurrencyDisplay: "#Gives"
        children:
          - {name: Name, components: [!RectTransform {Anchor: Top, Size: [280, 40]}, !Text {}]}
          - {name: Note, components: [!RectTransform {Anchor: Center, Size: [280, 40]}, !Text {String: Tests/PackNote}]}
          - {name: Timer, components: [!ToggleState {}]}
          - {name: Gives, use: Ui/Currency/Amount}
          - {name: Buy, components: [!RectTransform {Anchor: Bottom, Size: [200, 70]}, !Panel {}, !Button {}]}
      - name: Kept
        components: [!RectTransform {Size: [300, 300]}, !KeptOfferDisplay {NameText: "#Name"}]
        children: [{name: Name, components: [!RectTransform {Size: [280, 40]}, !Text {}]}]
      - name: Ask
        components:
          - !RectTransform {Anchor: TopLeft, Position: [60, -60], Size: [80, 80]}
          - !Panel {}
          - !OfferDisplay {}
          - !OfferController {OfferDefinition: Tests/Offers/Pack, Display: "#Ask"}
          - !OfferInfoBubbleButton {OfferController: "#Ask", BaseDefinition: Tests/Offers/About}
      - name: Tiles
        components: [!RectTransform {Size: [440, 120]}, !OfferDisplay {RewardInstanceDisplay: "#Tiles/List"}]
        children: [{name: List, use: Ui/Rewards/List}]
      - name: Preview
        components: [!RectTransform {Size: [440, 120]}, !OfferDisplay {RewardGeneratorDisplay: "#Preview/Possible"}]
        children: [{name: Possible, use: Ui/Rewards/Preview}]
  About: !InfoBubbleDefinition {Template: Tests/Offers/Bubble}
  Bubble:
    use: Ui/Bubble
    components: [!OfferInfoBubbleController {Pivot: "#Tip", ArrowStatePresetBehaviour: "#", OfferDisplay: "#Offer"}]
    children:
      - name: Offer
        components: [!RectTransform {Size: [240, 60]}, !OfferDisplay {NameText: "#OfferName"}]
        children: [{name: OfferName, components: [!RectTransform {Size: [220, 40]}, !Text {}]}]
)";

/// A card of the game's offer display on the screen, and two offers to show in it.
class OfferDisplaysTest : public RewardTest {
public:
    // Only registers content; booting waits for Open, so offers and strings are in place before
    // the game starts. Both string tables use the same keys, while the German pack name puts the
    // count first.
    OfferDisplaysTest() {
        AddContent("Tests/Offers", OFFERS);
        AddContent("Strings/en/Tests",
                   "!StringTable {Entries: {PackName: 'Pack of {count}', PackNote: '{count} inside'}}");
        AddContent("Strings/de/Tests",
                   "!StringTable {Entries: {PackName: '{count} im Paket', PackNote: '{count} drin'}}");
    }

    // Has to run before anything that uses _display, which is empty until then. Child(0) is Card,
    // and two frames pass so that the new objects have been updated before a test reads them.
    void Open() {
        Boot();
        SceneObject& shelf = Instantiate(*Assets::Load<SceneObject>("Tests/Offers/Shelf"));
        _display = shelf.Child(0).GetComponent<CurrencyOfferDisplay>();
        Play().RunFrames(2);
    }

    static Ref<OfferDefinitionProvider> Provider(const std::string& name) {
        return Assets::Load<OfferDefinitionProvider>("Tests/Offers/" + name);
    }
    // The child must exist below the card and carry a Text, as neither lookup is checked before it
    // is dereferenced.
    std::string TextOf(const std::string& child) const {
        return _display->Owner().Find(child)->GetComponent<Text>()->PlainText();
    }
    // Hands out the pocket by reference, so Add in a test changes the balance the game itself
    // uses.
    static CurrencyPocket& Tickets() {
        return *AGame::Service<ICurrencyManager>()->GetCurrencyPocket(CurrencyGlobalData::Instance()->SkipIts);
    }

protected:
    // Weak, so this handle does not keep the card alive once the scene lets it go.
    Weak<CurrencyOfferDisplay> _display;
};

// One kept instance serves the whole test: the display may sum its records for showing, but the
// records inside it must come out unchanged at the end.
TEST_F(OfferDisplaysTest, ShowsTheTextValuesEverywhereAndTheFirstCurrencySummedWithoutTouchingAKeptReward) {
    Open();
    const auto instance = Economy::GameOfferInstance::CreateInstance(Provider("Pack")->BaseDefinition(), false);
    _display->SetInstance(instance);
    Play().RunFrames(2);
    EXPECT_EQ(TextOf("Name"), "Pack of 3");
    // Note is not named in any field of the card's display, so its count can only come from the
    // values being passed to the texts below the display.
    EXPECT_EQ(TextOf("Note"), "3 inside") << "every localized text below the display takes the values";
    // The first record is in Coins, so the view shows that currency: 100 + 50 = 150. The 5 Gems
    // between them are left out of this amount.
    EXPECT_EQ(_display->Owner().Find("Gives")->GetComponent<CurrencyDisplay>()->CurrentAmount(),
              CurrencyAmount(Currency("Coins"), 150));
    EXPECT_FALSE(_display->Owner().Find("Timer")->GetComponent<AToggleableBehaviour>()->State()) << "no duration timer";

    // Shown again and again, the kept reward stays the one that will be paid.
    _display->RefreshVisual();
    _display->RefreshVisual();
    std::vector<int> amounts;
    // Reads the instance's own reward, not the view. Had the summing been done in place, this
    // would give 150 and 5 instead of three entries.
    for (const auto& currency : CurrencyRewardsExtensionMethods::ExtractCurrencyRewards(instance->RewardInstance()))
        amounts.push_back(currency->Amount());
    EXPECT_THAT(amounts, testing::ElementsAre(100, 5, 50));

    // Clearing the offer must also switch off the button, or an empty card could still be tapped
    // to buy.
    _display->SetInstance(nullptr);
    EXPECT_FALSE(_display->PurchaseButton()->Interactable());
}

// Tiles has only a view for a finished reward and Preview only one for a generator, so feeding
// both kinds of offer to each covers the matching and the mismatched cases.
TEST_F(OfferDisplaysTest, AKeptOfferShowsItsOwnRewardAndADefinitionWhatItsGeneratorCanGive) {
    Open();
    SceneObject& shelf = *_display->Owner().Parent();
    OfferDisplay<>& tiles = *shelf.Find("Tiles")->GetComponent<OfferDisplay<>>();
    OfferDisplay<>& preview = *shelf.Find("Preview")->GetComponent<OfferDisplay<>>();
    // Collects the texts below the first child, which is the reward list in both Tiles and
    // Preview. It searches afresh on each call, so it sees the tiles as they are after the latest
    // SetInstance.
    const auto shown = [](const OfferDisplay<>& display) {
        std::vector<std::string> texts;
        for (const Text* text : display.Owner().Child(0).GetComponentsInChildren<Text>())
            texts.push_back(text->GetText());
        return texts;
    };
    // The same Pack in two forms: an instance with a reward already fixed, and the bare
    // definition, from which a reward still has to be generated.
    const auto instance = Economy::GameOfferInstance::CreateInstance(Provider("Pack")->BaseDefinition(), false);
    const Ref<IBaseOffer> definition = Provider("Pack")->GetCurrentBaseOffer();

    tiles.SetInstance(instance);
    EXPECT_THAT(shown(tiles), testing::ElementsAre("100", "5", "50")) << "the reward kept in the instance, as it is";
    preview.SetInstance(definition);
    EXPECT_THAT(shown(preview), testing::ElementsAre("100", "5", "50")) << "each record of the generator";
    EXPECT_THAT(TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("Consider adding"))));

    // A view with only a reward list shows a definition by a reward generated from it, and says how to do better.
    tiles.SetInstance(definition);
    // Generating a reward from the definition merges equal currencies, 100 + 50 = 150 Coins,
    // whereas the kept instance above was listed record by record.
    EXPECT_THAT(shown(tiles), testing::ElementsAre("150", "5"));
    // ElementsAre demands exactly one warning, so a second one raised while showing the definition
    // would fail here as well.
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr(
                                    "Displaying offer definition with reward instance display. Consider adding "
                                    "RewardGeneratorDisplay")));

    // What was shown goes when there is nothing this view can show, or nothing at all.
    preview.SetInstance(instance);
    EXPECT_THAT(shown(preview), testing::IsEmpty()) << "a kept offer, and no reward list to show it in";
    tiles.SetInstance(nullptr);
    EXPECT_THAT(shown(tiles), testing::IsEmpty());
}

// Kept is typed to GameOfferInstance, yet is set through the same SetInstance as the untyped
// displays, so the kind of offer is checked at run time and reported as an error.
TEST_F(OfferDisplaysTest, ADisplayOfOneKindOfOfferShowsThoseAndRefusesTheRest) {
    Open();
    const Weak<KeptOfferDisplay> kept = _display->Owner().Parent()->Find("Kept")->GetComponent<KeptOfferDisplay>();
    const auto instance = Economy::GameOfferInstance::CreateInstance(Provider("Pack")->BaseDefinition(), false);
    kept->SetInstance(instance);
    Play().RunFrames(2);
    EXPECT_EQ(kept->OfferInstance(), instance);
    EXPECT_EQ(kept->Owner().Find("Name")->GetComponent<Text>()->PlainText(), "Pack of 3") << "the game's view shows it";

    kept->SetInstance(Provider("Pack")->GetCurrentBaseOffer());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("requiring type 'GameOfferInstance'")));
    // The refusal leaves the earlier offer in place; the display is not cleared by a wrong kind.
    EXPECT_EQ(kept->OfferInstance(), instance) << "a definition is not a kept offer, and is refused";
}

// Ask carries the controller and the bubble button on one object. The tap has to carry the
// controller's current offer into the bubble, whose own display then shows it.
TEST_F(OfferDisplaysTest, AnOfferBubbleExplainsTheCurrentOfferOfItsButtonsControllerInItsOwnDisplay) {
    Open();
    Play().Tap("Ask");
    // The bubble does not have to be there in the frame of the tap, so the test waits for it.
    // ASSERT stops the test before at(0) is called on an empty list.
    ASSERT_TRUE(Play().RunUntil([] { return !Scene::FindComponents<OfferInfoBubbleController>().empty(); }, 2));
    const auto* bubble = Scene::FindComponents<OfferInfoBubbleController>().at(0);
    const Ref<RuntimeInfoBubbleDefinition<Ref<Economy::IOfferDefinition>>>& asked = bubble->CurrentDefinition();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->Data, Provider("Pack")->GetCurrentBaseOffer());
    // The path starts at the bubble, so this is the text inside its own display and not the one on
    // the shelf's card.
    EXPECT_EQ(bubble->Owner().Find("Offer/OfferName")->GetComponent<Text>()->PlainText(), "Pack of 3");
}

// Buys Pack twice with money for one purchase, so the same button gives first a success and then a
// failure with its reason.
TEST_F(OfferDisplaysTest, ATapBuysThroughTheHandlerAndAFailedPurchaseSaysWhy) {
    Open();
    _display->SetInstance(Provider("Pack")->GetCurrentBaseOffer());
    std::vector<Ref<PurchaseContext>> heard;
    // The listener writes into the local list by reference; contexts are kept whole so that state,
    // location and failure reason can be read after the frames have run.
    _display->SignalPurchaseResult.AddListener(_display, [&](const Ref<PurchaseContext>& c) { heard.push_back(c); });
    // Exactly the price of Pack, so the first purchase just succeeds and leaves nothing over but
    // the Gems in the reward.
    Pocket("Gems")->Set(10);
    const int coins = Balance("Coins");
    Play().Tap("Buy");
    Play().RunFrames(2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->State(), PurchaseState::Success);
    EXPECT_EQ(heard[0]->LocationID(), "shelf");
    EXPECT_EQ(Balance("Coins"), coins + 150);
    // 10 held, less the price of 10, plus 5 from the reward.
    EXPECT_EQ(Balance("Gems"), 5);

    // The 5 Gems left are below the price of 10, so this tap must fail and the Coins must stay
    // where they were.
    Play().Tap("Buy");
    Play().RunFrames(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1]->FailureReason(), OfferPurchaseFailureReason::InsufficientFunds);
    EXPECT_EQ(Balance("Coins"), coins + 150);
}

// Goes through the three ways a tap can end: the question is dismissed, it is answered with a
// ticket, or it is not asked because adverts are forcibly removed.
TEST_F(OfferDisplaysTest, AnAdvertOfferAsksVideoOrSkipOnceAndTheChoiceHoldsForThatPurchaseOnly) {
    Open();
    // The skip override is read and set through IOffer, hence the cast from what the provider
    // returns.
    const Ref<IOffer> video = Cast<IOffer>(Provider("Video")->GetCurrentOffer());
    _display->SetInstance(video);
    Tickets().Add(1);
    const int coins = Balance("Coins");

    video->SetAdSkipOverride(AdSkipOverride::Skip);  // left over from elsewhere
    Play().Tap("Buy");
    // The question must appear although the override already says Skip; a leftover choice does not
    // answer for a new purchase.
    Play().WaitFor("UseSkipit");
    Play().Back();
    Play().Wait(0.5);
    EXPECT_EQ(Balance("Coins"), coins) << "put away unanswered, nothing is bought";
    EXPECT_EQ(video->GetAdSkipOverride(), AdSkipOverride::NoOverride) << "and no choice is left behind";

    Play().Tap("Buy");
    Play().WaitFor("UseSkipit");
    Play().Tap("UseSkipit");
    Play().Wait(0.5);
    // The single ticket added at the start is spent by this purchase, 1 - 1 = 0, and was not
    // touched by the dismissed one.
    EXPECT_EQ(Tickets().Value(), 0);
    EXPECT_EQ(Balance("Coins"), coins + 40) << "paid by the ticket, without a second question";
    EXPECT_FALSE(App::GameState::Shows("UseSkipit"));
    EXPECT_EQ(video->GetAdSkipOverride(), AdSkipOverride::NoOverride);

    // With adverts removed by force a ticket is the only way: nobody is asked.
    AGame::Service<IAds>()->SetForceRemoveAds(true);
    // The earlier ticket is gone, so this purchase needs a new one.
    Tickets().Add(1);
    Play().Tap("Buy");
    Play().Wait(0.5);
    EXPECT_FALSE(App::GameState::Shows("UseSkipit"));
    // Two paid purchases of 40 Coins each since the baseline was taken.
    EXPECT_EQ(Balance("Coins"), coins + 80);
}

}  // namespace
}  // namespace Entities

/*
 * Drives hero ownership from rewards and requirements through to offers and the detail window.
 * Most tests unlock Ember through the hero service and then check what follows from it: signals,
 * the new mark, the badge, the offer's availability and the cards on screen. Warden is the default
 * hero and serves as the one already owned and chosen. The fixture's helpers load assets by key at
 * each call, so a test can ask again after a reboot.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Scene/Scene.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroRewards.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Entities/HeroSkins/Views/HeroDisplays.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Korrin/Conditions/SharedRequirementDefinitionsTranslator.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {
namespace {

using App::GameState::Shows;

class HeroScreensTest : public RewardTest {
public:
    static HeroSkinsManager& Heroes() { return *AGame::Service<HeroSkinsManager>(); }
    static Ref<HeroDefinition> Hero(const std::string& name) {
        return Assets::Load<HeroDefinition>("Equipment/Heroes/" + name);
    }
    static Ref<HeroSkinOfferProvider> EmberOffer() {
        return Assets::Load<HeroSkinOfferProvider>("Equipment/Heroes/EmberOffer");
    }
    static int NewHeroesBadge() {
        return Assets::Load<GlobalNotificationHolder>("Badges/NewHeroes")->OwnNotificationsCount();
    }
    static float HeroPower() { return AGame::Service<SocketedEquipmentManager>()->HeroPower().CurrentValue(); }
    // Accepts a null hero, which opens the window without naming one. The extra half second after
    // the window appears passes before a test reads or taps its content.
    void OpenDetails(const Ref<HeroDefinition>& hero) {
        Heroes().HeroDetailWindow()->OpenWindow(New<HeroDetailWindowContext>(hero));
        Play().WaitFor("Detail", 5);
        Play().Wait(0.5);
    }
    /// The strip's card that shows that hero, if it is in view.
    static HeroDisplay* StripCard(const Ref<HeroDefinition>& hero) {
        for (HeroDisplay* display : Scene::FindComponents<HeroDisplay>()) {
            // Other displays may show the same hero, so a card counts as the strip's only if a
            // ListCell sits on the same object.
            if (display->GetHeroDefinition() == hero && display->Owner().GetComponent<ListCell>()) return display;
        }
        return nullptr;
    }
};

TEST_F(HeroScreensTest, HeroRewardsGiveTheirHeroAndNothingWithoutOne) {
    Boot();
    // A preset without a hero returns null in silence, whereas a generator without one returns
    // null and logs an error. The errors are taken between the two calls so that each is judged
    // alone.
    EXPECT_EQ(New<HeroSkinRewardPreset>()->TryGenerateReward(true, nullptr), nullptr);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "a preset without a hero is quiet";
    const auto generator = New<HeroSkinRewardGenerator>();
    EXPECT_EQ(generator->TryGenerateReward(true, nullptr), nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("HeroSkinDefinition is not set.")));
    generator->SetHeroDefinition(Hero("Ember"));
    const auto reward = Cast<HeroSkinRewardInstance>(generator->TryGenerateReward(true, nullptr));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Skin(), Hero("Ember"));
    // The copy must carry the hero along, not just the reward type.
    EXPECT_EQ(Cast<HeroSkinRewardInstance>(reward->GetCopy(true))->Skin(), Hero("Ember"));

    int unlocked = 0;
    // Counts unlock signals over two claims of the same hero. Both claims report success, but the
    // second finds the hero owned, so the count stays at 1 and the badge with it.
    Heroes().HeroUnlockedSignal.AddListener(&Heroes(), [&] { ++unlocked; });
    EXPECT_TRUE(Claimer().TryClaimSilently(*New<HeroSkinRewardInstance>(Hero("Ember"))).Success);
    EXPECT_TRUE(Claimer().TryClaimSilently(*New<HeroSkinRewardInstance>(Hero("Ember"))).Success)
        << "a hero owned already is claimed, and changes nothing";
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(Hero("Ember")->IsUnlocked());
    EXPECT_TRUE(Hero("Ember")->IsNew());
    EXPECT_EQ(NewHeroesBadge(), 1);
}

TEST_F(HeroScreensTest, TheOwnedRequirementFollowsItsHeroAndTellsItsOwnerOfTheUnlock) {
    for (const char* hero : {"Warden", "Ember"}) {
        // One shared requirement per hero is written before the boot, differing only in the hero's
        // key.
        AddContent(std::string("Tests/Owns") + hero,
                   std::string("!SharedRequirementDefinition\nRequirement: !HeroOwnedRequirement {HeroDefinition: "
                               "Equipment/Heroes/") +
                       hero + "}");
    }
    Boot();
    const auto owns = [](const std::string& hero) {
        return Assets::Load<SharedRequirementDefinition>("Tests/Owns" + hero)->Requirement();
    };
    EXPECT_TRUE(owns("Warden")->Evaluate()) << "the default hero is given at the first start";
    const Ref<IRequirement> ember = owns("Ember");
    int signals = 0;
    // The action is kept in a variable because StopListening is later given the same one to take
    // off.
    const Action<> heard{&Heroes(), [&] { ++signals; }};
    ember->StartListening(heard);
    EXPECT_FALSE(ember->Evaluate());
    // Drops whatever was signalled while listening began, so that the next count belongs to the
    // unlock alone.
    signals = 0;
    Heroes().UnlockHeroSkin(*Hero("Ember"));
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(ember->Evaluate());
    ember->StopListening(heard);
    int after = 0;
    // Listens to the requirement directly, then sends the hero service's signal by hand. Were the
    // requirement still subscribed to the service, it would pass the signal on and raise the
    // count.
    ember->StateChangedSignal().AddListener(&Heroes(), [&] { ++after; });
    Heroes().HeroUnlockedSignal.Dispatch();
    EXPECT_EQ(after, 0) << "it no longer hears the hero service";
    // The lambda refers to a local variable, so it has to be removed before the test returns.
    ember->StateChangedSignal().RemoveAllListeners();
}

TEST_F(HeroScreensTest, TheHeroOfferKeepsOneGeneratorAndGoesOnceTheHeroIsOwned) {
    Boot();
    const Ref<HeroSkinOfferProvider> provider = EmberOffer();
    ASSERT_TRUE(provider->RewardGenerator());
    // The generator's id is derived from its provider's, so it stays the same for as long as the
    // provider's does.
    EXPECT_EQ(provider->RewardGenerator()->UniqueID(), provider->UniqueID() + "_RewardGenerator");
    EXPECT_EQ(provider->RewardGenerator()->GetHeroDefinition(), Hero("Ember"));
    const Ref<OfferDefinition> offer = provider->BaseDefinition();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->IsAvailable());
    // The link holds both ways: the offer rewards Ember, and Ember names this provider as its
    // default offer.
    EXPECT_EQ(Hero("Ember")->DefaultOffer().Get(), provider.Get());

    // A weak reference does not keep the generator alive by itself, and comparing it after the
    // reboot shows whether the very same object is still in use.
    const Weak<HeroSkinRewardGenerator> generator = provider->RewardGenerator();
    Play().Reboot();
    WaitForMenu();
    EXPECT_EQ(EmberOffer()->RewardGenerator(), generator) << "the offer's generator outlives a rebuilt offer";

    Heroes().UnlockHeroSkin(*Hero("Ember"));
    // The offer's availability is read after running frames, not straight after the unlock.
    Play().RunFrames();
    EXPECT_FALSE(EmberOffer()->BaseDefinition()->IsAvailable()) << "the same offer follows its requirement";
}

TEST_F(HeroScreensTest, ALockedHeroIsShownWithItsOfferButCannotBeChosen) {
    Boot();
    OpenDetails(Hero("Ember"));
    // The text counts as shown only when its button can be used, so this checks that the button is
    // blocked, not that it is absent.
    EXPECT_FALSE(Shows("Select")) << "not interactable while the hero is not owned";
    Play().WaitFor("Buy");  // It spends, so it takes taps a moment after it appears.
    EXPECT_EQ(Heroes().CurrentHero(), Hero("Warden"));

    // Read before the unlock, so the rise of 25 checked at the end spans both owning the hero and
    // choosing it.
    const float before = HeroPower();
    Heroes().UnlockHeroSkin(*Hero("Ember"));
    Play().Wait(0.2);
    ASSERT_TRUE(Shows("Select")) << "owned now, from any source, so it may be chosen";
    Play().Tap("Select");
    Play().Wait(0.2);
    EXPECT_EQ(Heroes().CurrentHero(), Hero("Ember"));
    // The mark that the unlock set is gone once the hero has been chosen.
    EXPECT_FALSE(Hero("Ember")->IsNew());
    EXPECT_FALSE(Shows("Select")) << "the current hero is chosen already";
    EXPECT_FLOAT_EQ(HeroPower(), before + 25);
}

TEST_F(HeroScreensTest, HighlightingANewHeroLowersTheBadgeAndClearsItsCardAtOnce) {
    Boot();
    Heroes().UnlockHeroSkin(*Hero("Ember"));
    ASSERT_EQ(NewHeroesBadge(), 1);
    // Opened without a hero so that Ember is not highlighted yet and keeps its new mark until the
    // tap.
    OpenDetails(nullptr);
    EXPECT_EQ(Heroes().CurrentHero(), Hero("Warden"));
    HeroDisplay* card = StripCard(Hero("Ember"));
    ASSERT_TRUE(card);
    // Looks the spark up on each call, so the same lambda gives the state before and after the
    // tap.
    const auto spark = [&] { return card->Owner().Find("Marks/New/Spark")->ActiveSelf(); };
    EXPECT_TRUE(spark());

    int changed = 0;
    Heroes().HeroesChangedSignal.AddListener(&Heroes(), [&] { ++changed; });
    // The tap highlights Ember's cell. One change signal is expected for it, the badge drops from
    // 1 to 0 and the spark goes out, while the chosen hero stays Warden.
    Play().Tap("Cell[2]");
    Play().Wait(0.2);
    EXPECT_FALSE(Hero("Ember")->IsNew());
    EXPECT_EQ(NewHeroesBadge(), 0);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(spark());
    EXPECT_EQ(Heroes().CurrentHero(), Hero("Warden")) << "highlighting chooses nothing";
}

}  // namespace
}  // namespace Entities

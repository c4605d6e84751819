/*
 * Runs the equipment services on a small authored game and follows gems through their whole life.
 * A claimed reward puts a gem into the collection and into the inventory of each set, equipping
 * moves it into a socket of one set, and the active set's gems feed the modifiers. Merging,
 * rerolling and levelling spend gems or currencies held by the same services, and badges follow
 * what is currently possible. Save tests end the frame, restart and boot again, so that state has
 * to pass through the save file.
 */
#include <set>

#include "Engine/Core/ScopeExit.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Entities/HeroSkins/HeroSkinsSaveData.h"
#include "Entities/Modifiers/ModifierKinds.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/Rewards/Claiming/GlobalRewardClaimer.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentEvents.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/GemBonusRerollManager.h"
#include "Entities/SocketedEquipment/GemManualMergingManager.h"
#include "Entities/SocketedEquipment/GemMergeManager.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/QuickUpgradeManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentAnalyticsModule.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Entities/SocketedEquipment/Views/GemInventoryViews.h"
#include "Korrin/Analytics/BaseAnalyticsManager.h"
#include "Korrin/AppPlatform/AppPlatformCoreManager.h"
#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/BaseCurrencyManager.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Modifiers/SimpleModifiers.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/SequenceActions/Sequencer.h"
#include "Support/RecordedAnalytics.h"

namespace Entities {
namespace {

// Two item types, two sets, four bonuses, two heroes. Hero power: 100 base, 30 and 45 from the items, 25 from the
// default hero.
constexpr const char* CONTENT = R"(assets:
  Coins: !CurrencyDefinitionInt {AnalyticsID: coins}
  Energy: !CurrencyDefinitionRegenInt {}
  AnyPrints: !BlueprintCurrencyDefinition {}
  RingPrints: !BlueprintCurrencyDefinition {AnalyticsID: ringprints}
  AmuletPrints: !BlueprintCurrencyDefinition {}
  Common: !RarityDefinition {SortIndex: 0, AnalyticsID: common}
  Rare: !RarityDefinition {SortIndex: 1, AnalyticsID: rare}
  Epic: !RarityDefinition {SortIndex: 2, AnalyticsID: epic}
  Rarities: !RarityDefinitionsTranslator {Definitions: [E/Common, E/Rare, E/Epic]}
  Ring: !EquipmentItemTypeDefinition {AnalyticsID: ring, BlueprintUpgradeCurrency: E/RingPrints, AttributeSet: {HeroPower: 30}}
  Amulet: !EquipmentItemTypeDefinition {SortIndex: 1, BlueprintUpgradeCurrency: E/AmuletPrints, AttributeSet: {HeroPower: 45}}
  Types: !EquipmentItemTypeDefinitionsTranslator {Definitions: [E/Ring, E/Amulet]}
  SetA: !EquipmentSetDefinition {}
  SetB: !EquipmentSetDefinition {}
  Sets: !EquipmentSetDefinitionsTranslator {Definitions: [E/SetA, E/SetB]}
  Sharp: !GemBonusDefinition
    SupportedEquipmentItemTypes: [E/Ring]
    RarityModifierTemplates:
      - !FloatLevelableModifierTemplate {Modifier: DamageModifier, LevelData: [10]}
      - null
      - !FloatLevelableModifierTemplate {Modifier: DamageModifier, LevelData: [1]}
  Swift: !GemBonusDefinition {SupportedEquipmentItemTypes: [E/Ring, E/Amulet]}
  Anywhere: !GemBonusDefinition {}
  Grand: !GemBonusDefinition {SupportedEquipmentItemTypes: [E/Ring], StartingRarity: E/Rare}
  F1: !GemBonusDefinition {SupportedEquipmentItemTypes: [E/Amulet]}
  F2: !GemBonusDefinition {SupportedEquipmentItemTypes: [E/Amulet]}
  F3: !GemBonusDefinition {SupportedEquipmentItemTypes: [E/Amulet]}
  F4: !GemBonusDefinition {SupportedEquipmentItemTypes: [E/Amulet]}
  F5: !GemBonusDefinition {SupportedEquipmentItemTypes: [E/Amulet]}
  Bonuses: !GemDefinitionsTranslator {Definitions: [E/Sharp, E/Swift, E/Anywhere, E/Grand, E/F1, E/F2, E/F3, E/F4, E/F5]}
  Warden: !HeroDefinition {AttributeSet: {HeroPower: 25}, LevelableModifierTemplates: [!FloatLevelableModifierTemplate {Modifier: DamageModifier, LevelData: [5]}, null]}
  Rogue: !HeroDefinition {}
  Heroes: !HeroDefinitionsTranslator {Definitions: [E/Warden, E/Rogue]}
  Pricing: !LevelUpPricingDefinition
    PricingPerCurrency:
      - {Currency: E/AnyPrints, LevelingFormula: !LinearLevelingFormula {BaseValue: 0, LevelFactor: 10}}
      - {Currency: E/Coins, LevelingFormula: !EquipmentSoftCurrencyPriceScalingPreset {}}
  ClaimWindowScene: {components: []}
  ClaimWindow: !WindowDefinition {TemplateReference: E/ClaimWindowScene}
  Roles: !CurrencyGlobalData {SoftCurrency: E/Coins, RunCoins: E/Coins, RunXP: E/Coins, Gems: E/Coins, ProfileXP: E/Coins, Energy: E/Energy, Reroll: E/Coins, SkipIts: E/Coins}
  NewHeroes: !GlobalNotificationHolder {}
  BetterGems: !GlobalNotificationHolder {}
  Upgrades: !GlobalNotificationHolder {}
  File: !DataContainerDefinition {UniqueFilePath: equipment}
  HeroSave: !HeroSkinsSaveVariable {SaveID: heroes, DataContainerDefinition: E/File}
  EquipmentSave: !SocketedEquipmentSaveVariable {SaveID: equipment, DataContainerDefinition: E/File}
)";

// Each test starts from a fully booted game on CONTENT. The helpers look their service up on every
// call, so they go on working after a restart. References to items and gems belong to the services
// of one run, which is why tests carry ids, not references, across Reboot().
class SocketedEquipmentTest : public KorrinTest {
public:
    SocketedEquipmentTest() {
        AddContent("Settings", "!Settings {}");
        AddContent("Attributes", "assets:\n  HeroPower: !AttributeDefinition {Type: Float}");
        // The definitions in CONTENT refer to one another as E/..., so they must be added under
        // exactly this name. The hero power attribute lives apart, under Attributes.
        AddContent("E", CONTENT);
        Boot();
    }

    // Kept apart from the constructor because a restarted game needs the same services again.
    // Tests that need other settings call Restart() and add their own shorter list in the same
    // order: currencies, modifiers, heroes, equipment, and then the services that work on the
    // equipment.
    void Boot() {
        LoadGlobalData();
        AddService<BaseCurrencyManager>();
        AddService<ModifierManager>();
        AddService<HeroSkinsManager>(
            "{DefaultHero: E/Warden, SaveVariable: E/HeroSave, NewHeroNotification: E/NewHeroes}");
        // AnyPrints is the placeholder in the price list: a price for an item names that item's
        // own blueprint currency instead. The base of 100 hero power belongs to no item or hero.
        AddService<SocketedEquipmentManager>(R"({DefaultLevelUpPricingDefinition: E/Pricing,
            UnknownBlueprintCurrencyDefinition: E/AnyPrints, SharedUpgradeCurrency: E/Coins, SaveVariable: E/EquipmentSave,
            BaseAttributeSet: {HeroPower: 100}, HeroPowerAttribute: Attributes/HeroPower,
            BetterGemNotification: E/BetterGems, UpgradeAvailableNotification: E/Upgrades,
            DamageModifierTemplate: !DamageModifier {}})");
        // GemRewardClaimer is the one claimer installed. With an empty list a gem reward cannot be
        // paid out, which the merge test further down makes use of.
        AddService<GlobalRewardClaimer>(
            "{DefaultClaimWindow: E/ClaimWindow, DefaultSimpleOverlayClaimWindow: E/ClaimWindow, Claimers: "
            "[!GemRewardClaimer {}]}");
        AddService<GemMergeManager>();
        AddService<QuickUpgradeManager>();
        // Epic is left out of the supported rarities, so an epic gem can stand for the refused
        // case.
        AddService<GemBonusRerollManager>(
            "{SupportedRarities: [E/Common, E/Rare], RerollCost: {Currency: E/Coins, Amount: 10}}");
        // The chances are indexed by the number of picks, starting with one gem. The chance of a
        // different item type is 0, so a manual merge gives a predictable type.
        AddService<GemManualMergingManager>("{GemMergeChances: [0, 0.5, 1], ChanceToMergeIntoDifferentItemType: 0}");
    }
    void Reboot() {
        // Changes are marked for saving at the end of the frame, so a frame has to run before the
        // restart or the latest ones may not be in the file.
        RunFrames();
        Restart();
        Boot();
    }

    template <class T>
    static Ref<T> Load(const std::string& name) {
        return Assets::Load<T>("E/" + name);
    }
    static SocketedEquipmentManager& Equipment() { return *AGame::Service<SocketedEquipmentManager>(); }
    static HeroSkinsManager& Heroes() { return *AGame::Service<HeroSkinsManager>(); }
    // Fetch the item again after a reset or a restart instead of keeping the reference, because
    // both replace the instances.
    static EquipmentItemInstance& Item(const std::string& type) {
        return Equipment().GetEquipmentByType(Load<EquipmentItemTypeDefinition>(type));
    }
    static Ref<EquipmentSetDefinition> Set(const std::string& name) { return Load<EquipmentSetDefinition>(name); }
    static int Badge(const std::string& name) { return Load<GlobalNotificationHolder>(name)->OwnNotificationsCount(); }

    /// Owned, through the only way in.
    static GemInstance& Own(const std::string& bonus, const std::string& rarity, const std::string& type = "Ring") {
        // A reward makes a gem of its own as a pattern, and the claim stores a copy of it. Each
        // call therefore uses up two ids: the first call gives the pattern 0 and the stored gem 1,
        // the second gives 2 and 3.
        const auto reward = New<GemRewardInstance>(
            Load<GemBonusDefinition>(bonus), Load<EquipmentItemTypeDefinition>(type), Load<RarityDefinition>(rarity));
        // EXPECT is used because ASSERT works only in functions that return void. If the claim
        // fails, the line below returns whatever gem happens to be last, so look at this failure
        // first.
        EXPECT_TRUE(AGame::Service<IGlobalRewardClaimer>()->TryClaimSilently(*reward).Success);
        // Relies on the claim appending the new gem to the end of the collection.
        return *Equipment().SaveData().AllGems().back();
    }
    static GemMergeManager& Merge() { return *AGame::Service<GemMergeManager>(); }
    // Counts every owned gem of the rarity, whatever its item type and whether or not it sits in a
    // socket.
    static int Count(const std::string& rarity) {
        return static_cast<int>(std::ranges::count_if(
            Equipment().SaveData().AllGems(),
            [&](const Ref<GemInstance>& gem) { return gem->Rarity() == Load<RarityDefinition>(rarity); }));
    }
    // The item is chosen from the gem's own type, so this helper cannot try a gem on the wrong
    // item. A test of that case has to call TryEquipGem on the item directly.
    static bool Equip(GemInstance& gem, const std::string& set = "SetA", GemCompatibilityState* out = nullptr) {
        GemCompatibilityState state;
        const bool equipped = Item(gem.ItemType()->AssetName()).TryEquipGem(gem, Set(set), state);
        if (out) *out = state;
        return equipped;
    }
    // Lists the ids in socket order for the named set, which need not be the active one.
    static std::vector<int> SocketIDs(const std::string& type, const std::string& set = "SetA") {
        std::vector<int> ids;
        for (const Ref<GemInstance>& gem : Item(type).GetEquippedGems(Set(set))) ids.push_back(gem->InstanceID());
        return ids;
    }
    // A gem socketed in one set is absent from that set's inventory only. The other sets still
    // list it.
    static bool InInventory(GemInstance& gem, const std::string& set = "SetA") {
        return Equipment().SaveData().GetInventoryState(Set(set))->Contains(gem.InstanceID());
    }
    static float DamageModifierValue() {
        for (const Ref<IModifier<>>& modifier : Equipment().GetCurrentModifiers()) {
            if (modifier->ID() == SocketedEquipmentManager::DAMAGE_MODIFIER_ID) {
                return Cast<IFloatModifier>(modifier)->Value();
            }
        }
        // No damage modifier was found. The expected values are all positive, so -1 cannot be
        // mistaken for one of them.
        return -1;
    }
    static void Hold(const std::string& currency, int amount) {
        // Sets the amount held and does not add to it: holding 30 and then 40 leaves 40.
        AGame::Service<ICurrencyManager>()->SetCurrency({Load<ABaseCurrencyDefinition>(currency), 1.0 * amount});
    }
};

// With no save to read, the default hero is unlocked without a new mark, the first authored set
// becomes active, and each of the two item types gets one item at level 1.
TEST_F(SocketedEquipmentTest, AFreshStartOwnsTheDefaultHeroAndOneLevelOneItemPerType) {
    EXPECT_EQ(Heroes().CurrentHero(), Load<HeroDefinition>("Warden"));
    EXPECT_TRUE(Load<HeroDefinition>("Warden")->IsUnlocked());
    EXPECT_FALSE(Load<HeroDefinition>("Warden")->IsNew());
    EXPECT_FALSE(Load<HeroDefinition>("Rogue")->IsUnlocked());
    EXPECT_EQ(Equipment().ActiveEquipmentSet(), Set("SetA"));
    ASSERT_EQ(Equipment().SaveData().GetAllEquipmentInstances().size(), 2u);
    EXPECT_EQ(Item("Ring").Level(), 1);
    EXPECT_TRUE(Equipment().Owner().GetComponent<SocketedEquipmentAnalyticsModule>());

    int unlocked = 0, changed = 0;
    // The comparison runs inside the signal, before the count goes up. It holds only if the unlock
    // is announced before the general change: both counters are still 0 at that moment.
    Heroes().HeroUnlockedSignal.AddListener(Self(), [&] { EXPECT_EQ(changed, unlocked++); });
    Heroes().HeroesChangedSignal.AddListener(Self(), [&] { ++changed; });
    Heroes().UnlockHeroSkin(*Load<HeroDefinition>("Rogue"));
    // The second unlock of the same hero must be silent, so both counters stay at 1 below.
    Heroes().UnlockHeroSkin(*Load<HeroDefinition>("Rogue"));
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Badge("NewHeroes"), 1);
    // Making the hero current is what takes its new mark away, and the badge follows.
    Heroes().SetCurrentHero(Load<HeroDefinition>("Rogue"));
    EXPECT_FALSE(Load<HeroDefinition>("Rogue")->IsNew());
    EXPECT_EQ(Badge("NewHeroes"), 0);

    Reboot();
    EXPECT_EQ(Heroes().CurrentHero(), Load<HeroDefinition>("Rogue"));
    EXPECT_TRUE(Load<HeroDefinition>("Rogue")->IsUnlocked());
}

// The new mark goes only when the hero becomes current, never by loading or by choosing the current hero again.
TEST_F(SocketedEquipmentTest, AHeroKeepsItsNewMarkThroughLoadingAndThroughChoosingItAgain) {
    // The default hero starts without the mark, so it is set by hand to see whether the next boot
    // would clear it.
    Load<HeroDefinition>("Warden")->SetIsNew(true);
    Reboot();
    const auto warden = Load<HeroDefinition>("Warden");
    EXPECT_TRUE(warden->IsUnlocked());
    EXPECT_TRUE(warden->IsNew()) << "an owned default hero is left as it is";
    EXPECT_EQ(Badge("NewHeroes"), 1);

    // Both signals feed one counter, so a single 0 below shows that neither was sent.
    int changed = 0;
    Heroes().CurrentHeroChangedSignal.AddListener(Self(), [&] { ++changed; });
    Heroes().HeroesChangedSignal.AddListener(Self(), [&] { ++changed; });
    Heroes().SetCurrentHero(warden);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(warden->IsNew());
}

// Three templates are authored and one of them is null, so two modifiers come out. They share one
// id, hero_ followed by the hero's unique id, which means the id alone does not tell them apart.
TEST_F(SocketedEquipmentTest, AHeroMakesOneModifierPerTemplateUnderItsOwnIdAndReadsOnlyItsOwnAttributes) {
    AddContent("Twin", R"(!HeroDefinition
UniqueID: Twin
LevelableModifierTemplates:
  - !FloatLevelableModifierTemplate {Modifier: DamageModifier, LevelData: [3]}
  - null
  - !FloatLevelableModifierTemplate {Modifier: DamageModifier, LevelData: [4]})");
    // The provider passed in is handed on to each modifier. The hero does not name itself as the
    // source.
    const ModifierList modifiers = Assets::Load<HeroDefinition>("Twin")->GetModifiers(&Equipment());
    ASSERT_EQ(modifiers.size(), 2u);
    for (const Ref<IModifier<>>& modifier : modifiers) {
        EXPECT_EQ(modifier->ID(), "hero_Twin");
        EXPECT_EQ(modifier->Provider().Get(), &Equipment());
    }
    EXPECT_FLOAT_EQ(Cast<IFloatModifier>(modifiers[0])->Value(), 3);
    EXPECT_FLOAT_EQ(Cast<IFloatModifier>(modifiers[1])->Value(), 4);

    const auto heroPower = Assets::Load<AttributeDefinition>("Attributes/HeroPower");
    // The hero answers with its own 25 alone, without the base or the items. A hero without the
    // attribute gives no value at all, which differs from giving 0.
    EXPECT_EQ(AsFloat(*Load<HeroDefinition>("Warden")->TryGetAttributeValue(*heroPower)), 25.0f);
    EXPECT_EQ(Load<HeroDefinition>("Rogue")->TryGetAttributeValue(*heroPower), std::nullopt);
}

TEST_F(SocketedEquipmentTest, AnItemAndTheServiceListTheirAttributesAndAnItemRefusesTheOtherKindOfNumber) {
    const auto heroPower = Assets::Load<AttributeDefinition>("Attributes/HeroPower");
    const EquipmentItemInstance& ring = Item("Ring");
    EXPECT_THAT(ring.GetAttributes(), testing::ElementsAre(heroPower));
    // Three sources give the same attribute, yet it is listed once.
    EXPECT_THAT(Equipment().GetAttributes(), testing::ElementsAre(heroPower)) << "the base and both types give it";
    EXPECT_EQ(ring.TryGetAttributeValue<float>(*heroPower), 30.0f);
    // Asking for level 2 gives the same 30, since the authored attribute set does not depend on
    // the level.
    EXPECT_EQ(ring.TryGetAttributeValue<float>(*heroPower, 2), 30.0f);
    // The Try form reports the wrong number type as no value, while the plain form falls back to
    // 0. Neither logs an error, as the last line of the test checks.
    EXPECT_EQ(ring.TryGetAttributeValue<int>(*heroPower), std::nullopt) << "a float attribute is no int";
    EXPECT_EQ(ring.GetAttributeValue<int>(*heroPower), 0);
    EXPECT_EQ(ring.GetAttributeValue<float>(*heroPower), 30.0f);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(SocketedEquipmentTest, GemsTakeIdsFromOneAndTheirModifiersAreNamedByBonusAndId) {
    GemInstance& first = Own("Sharp", "Epic");
    EXPECT_EQ(first.InstanceID(), 1) << "the counter's 0 went to the reward's pattern, which is never stored";
    EXPECT_TRUE(first.IsNew());
    // The analytics id is put together as g, the item type's id and the rarity's id. The bonus
    // does not appear in it, so gems with different bonuses can share one.
    EXPECT_EQ(first.AnalyticsID(), "gringepic");
    const ModifierList modifiers = first.GetRarityModifiers(nullptr);
    // Sharp has three template slots and the middle one is null, so two modifiers remain. The
    // slots are not picked by the gem's own rarity: a common Sharp gives two modifiers as well.
    ASSERT_EQ(modifiers.size(), 2u);
    EXPECT_EQ(modifiers[0]->ID(), "Sharp_1");
    // Epic has sort index 2 and counts as level 3, so the first template gives 10 * 3 = 30.
    EXPECT_EQ(Cast<IFloatModifier>(modifiers[0])->Value(), 30) << "levelled by the rarity's number, 3";
    // The pattern of this second reward took id 2.
    EXPECT_EQ(Own("Swift", "Common").InstanceID(), 3);
}

// A gem takes its id when it is made, not when it is first asked, so gems are numbered in the order they were made;
// a reference names its gem by that id alone.
TEST_F(SocketedEquipmentTest, GemsAreNumberedWhenMadeAndReferencesResolveTheirIds) {
    // Moves the counter on, so the gems made below do not start from the first ids.
    Own("Swift", "Common");
    const auto made = [] {
        return New<GemInstance>(Load<GemBonusDefinition>("Sharp"), Load<EquipmentItemTypeDefinition>("Ring"),
                                Load<RarityDefinition>("Rare"));
    };
    const Ref<GemInstance> older = made();
    const Ref<GemInstance> newer = made();
    // The newer gem is asked for its id first. If ids were handed out on the first question, the
    // newer gem would get the lower number and the next check would fail.
    const int newerID = newer->InstanceID();
    EXPECT_LT(older->InstanceID(), newerID) << "read in the other order";
    // A copy is a new gem with a new id, not a second object under the old one.
    EXPECT_GT(older->GetCopy()->InstanceID(), newerID);

    // References made from an id and from the gem itself must be equal and hash alike, because the
    // id is the whole of their state.
    GemInstance& owned = Own("Sharp", "Epic");
    const GemInstanceReference byID(owned.InstanceID());
    EXPECT_EQ(byID.GetGemInstance(), &owned);
    EXPECT_EQ(byID, GemInstanceReference(&owned));
    EXPECT_EQ(byID.GetHashCode(), owned.InstanceID());
    // Comparing works on the ids, so it does not need the gem to exist. Resolving an unknown id
    // gives null and logs an error.
    EXPECT_NE(byID, GemInstanceReference(9999));
    EXPECT_EQ(GemInstanceReference(9999).GetGemInstance(), nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Gem instance with ID 9999 not found")));
}

// A rarity is set whatever it was, so each set is announced; a mark only when it changes.
TEST_F(SocketedEquipmentTest, ARarityIsAnnouncedEachTimeItIsSetAndAMarkOnlyWhenItChanges) {
    GemInstance& gem = Own("Swift", "Common");
    // Claiming the gem marked the save as changed. Running a frame clears that, so the flag read
    // at the end can only come from the changes made in this test.
    RunFrames();
    ASSERT_EQ(Equipment().SaveData().DirtyFlagValue(), DirtyFlag::NoChange);
    int told = 0;
    gem.StateChangeSignal().AddListener(Self(), [&told](Weak<GemInstance>) { ++told; });
    const auto rare = Load<RarityDefinition>("Rare");
    // Setting the same rarity twice is announced twice, so a listener must cope with being told of
    // a rarity that it already knows.
    gem.SetRarity(rare);
    gem.SetRarity(rare);
    EXPECT_EQ(told, 2);
    // Only the first call changes the lock, so the count goes from 2 to 3 and stays there.
    gem.SetIsLockedForMerge(true);
    gem.SetIsLockedForMerge(true);
    EXPECT_EQ(told, 3);
    gem.SetBonusDefinition(gem.BonusDefinition());
    EXPECT_EQ(told, 3) << "the same bonus";
    EXPECT_EQ(Equipment().SaveData().DirtyFlagValue(), DirtyFlag::OnEndOfFrame) << "a gem's change reaches its save";
}

// The claim is the only way into the collection: each copy is a gem of its own, and the reward's own gem, the pattern
// of the copies, never enters it.
TEST_F(SocketedEquipmentTest, AGemRewardStoresFreshCopiesOnceAndReportsOneGem) {
    const auto reward = New<GemRewardInstance>(
        Load<GemBonusDefinition>("Sharp"), Load<EquipmentItemTypeDefinition>("Ring"), Load<RarityDefinition>("Rare"));
    // The amount says how many copies the claim stores. The analytics entry ignores it and reports
    // 1.
    reward->SetAmount(3);
    std::vector<AnalyticsRewardData> analytics;
    reward->PopulateAnalyticsRewardData(analytics);
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back().AnalyticsId, "gringrare");
    EXPECT_EQ(analytics.back().Amount, 1) << "one gem, whatever the copies";

    IGlobalRewardClaimer& claimer = *AGame::Service<IGlobalRewardClaimer>();
    ASSERT_TRUE(claimer.TryClaimSilently(*reward).Success);
    EXPECT_FALSE(claimer.TryClaimSilently(*reward).Success) << "a reward is claimed once";
    // A set drops repeated ids, so a size of 3 also shows that the copies do not share one.
    std::set<int> ids;
    for (const Ref<GemInstance>& gem : Equipment().SaveData().AllGems()) {
        // The reward keeps its pattern to itself. If the pattern were stored, the reward and the
        // collection would hold the same gem.
        EXPECT_NE(gem, reward->Gem());
        EXPECT_TRUE(InInventory(*gem, "SetA") && InInventory(*gem, "SetB"));
        ids.insert(gem->InstanceID());
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.contains(reward->Gem()->InstanceID()));

    // An amount of 0 succeeds without storing anything, so the success of a claim does not prove
    // that a gem was added.
    const auto none = New<GemRewardInstance>(reward->Gem()->GetCopy(), 0);
    EXPECT_TRUE(claimer.TryClaimSilently(*none).Success) << "no copies to add is a claim all the same";
    EXPECT_EQ(Equipment().SaveData().AllGems().size(), 3u);
    // A reward made without arguments holds no gem. The claimer refuses it with an error instead
    // of copying from null.
    EXPECT_FALSE(New<GemRewardClaimer>()->TryClaim(*New<GemRewardInstance>()));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[GemRewardClaimer].TryClaim() Gem instance is null!"));
}

TEST_F(SocketedEquipmentTest, GenerationKeepsToTheRarityWindowAndTheSupportedBonusesSkipEmptyTypeLists) {
    // The rarity is drawn at random, so one draw could land in range by luck. Grand starts at
    // Rare, sort index 1, although the window asked for begins at Common.
    for (int draw = 0; draw < 20; ++draw) {
        const Ref<GemInstance> gem = Equipment().TryGenerateGemInstance(Load<RarityDefinition>("Common"), nullptr,
                                                                        nullptr, Load<GemBonusDefinition>("Grand"));
        EXPECT_GE(gem->Rarity()->SortIndex(), 1) << "never below the bonus's starting rarity";
    }
    // The lower end, Epic, lies above the upper end, Rare, so no rarity is left to draw. The
    // result is null with one error.
    EXPECT_FALSE(Equipment().TryGenerateGemInstance(Load<RarityDefinition>("Epic"), Load<RarityDefinition>("Rare"),
                                                    nullptr, Load<GemBonusDefinition>("Sharp")));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("No suitable rarity found for the gem reward."));

    const auto names = [](const std::vector<Ref<GemBonusDefinition>>& bonuses) {
        std::vector<std::string> found;
        for (const auto& bonus : bonuses) found.push_back(bonus->AssetName());
        return found;
    };
    // Of the nine bonuses, Anywhere has an empty type list, Grand starts only at Rare and F1 to F5
    // are for amulets. That leaves Sharp and Swift, in the order of the authored list.
    EXPECT_THAT(names(Equipment().GetSupportedGemBonuses(Load<RarityDefinition>("Common"),
                                                         Load<EquipmentItemTypeDefinition>("Ring"))),
                testing::ElementsAre("Sharp", "Swift"));
    // At Rare, Grand joins the others, so a starting rarity bounds a bonus from below.
    EXPECT_THAT(names(Equipment().GetSupportedGemBonuses(Load<RarityDefinition>("Rare"),
                                                         Load<EquipmentItemTypeDefinition>("Ring"))),
                testing::ElementsAre("Sharp", "Swift", "Grand"));
}

TEST_F(SocketedEquipmentTest, AFullRowRefusesANewBonusButABetterGemOfASocketedBonusReplacesTheWorseOne) {
    GemInstance& commonSharp = Own("Sharp", "Common");
    // This gem takes the first of six sockets and the five fillers take the rest, each with a
    // bonus of its own.
    ASSERT_TRUE(Equip(commonSharp));
    EXPECT_FALSE(InInventory(commonSharp));
    EXPECT_TRUE(InInventory(commonSharp, "SetB")) << "each set has its own sockets";
    // A named bonus is used as it is, even off its own item types.
    for (const char* filler : {"F1", "F2", "F3", "F4", "F5"}) ASSERT_TRUE(Equip(Own(filler, "Common")));
    ASSERT_EQ(SocketIDs("Ring").size(), 6u);

    // Expected holds only the flags that matter for a case. A state left at its defaults marks the
    // case of an incompatible item type.
    struct Case {
        const char* Bonus;
        const char* Rarity;
        bool Equipped;
        GemCompatibilityState Expected;
    };
    // A new bonus fails only for want of a socket. A gem with the same bonus and rarity as a
    // socketed one fails for both reasons, so both flags are set. The third case is a gem for
    // another item type.
    for (const Case& c :
         {Case{"Swift", "Epic", false, {.IsCompatibleEquipmentType = true, .GemSocketsFull = true}},
          Case{"Sharp",
               "Common",
               false,
               {.IsCompatibleEquipmentType = true, .HasSameOrBetterGemEquipped = true, .GemSocketsFull = true}},
          Case{"Swift", "Common", false, {}}}) {
        // The incompatible case needs an amulet gem, which the empty expected state selects. The
        // other cases use ring gems.
        GemInstance& gem =
            Own(c.Bonus, c.Rarity,
                std::string(c.Bonus) == "Swift" && !c.Expected.IsCompatibleEquipmentType ? "Amulet" : "Ring");
        // The ring is asked directly here because the helper would send the amulet gem to the
        // amulet, where it fits.
        if (!c.Expected.IsCompatibleEquipmentType) {
            GemCompatibilityState state;
            EXPECT_FALSE(Item("Ring").TryEquipGem(gem, Set("SetA"), state));
            EXPECT_FALSE(state.IsCompatibleEquipmentType);
            EXPECT_EQ(Item("Ring").DetermineGemEquipState(&gem, Set("SetA")), GemEquipState::NotCompatible);
            continue;
        }
        GemCompatibilityState state;
        EXPECT_EQ(Equip(gem, "SetA", &state), c.Equipped) << c.Bonus << " " << c.Rarity;
        EXPECT_EQ(state.GemSocketsFull, c.Expected.GemSocketsFull);
        EXPECT_EQ(state.HasSameOrBetterGemEquipped, c.Expected.HasSameOrBetterGemEquipped);
        // A gem that could not be equipped must not be recommended either, or the badge would
        // point the player to something that fails.
        EXPECT_FALSE(gem.IsRecommendedForEquip());
    }

    // The row is still full, but a rarer gem of a socketed bonus needs no free socket because it
    // takes the place of the worse one.
    GemInstance& rareSharp = Own("Sharp", "Rare");
    EXPECT_TRUE(rareSharp.IsRecommendedForEquip()) << "it beats a socketed gem of its bonus";
    ASSERT_TRUE(Equip(rareSharp));
    EXPECT_EQ(SocketIDs("Ring").size(), 6u);
    // The better gem ends up last although the gem it replaces was socketed first, so the others
    // move up. Do not rely on a gem keeping its socket index.
    EXPECT_EQ(SocketIDs("Ring").back(), rareSharp.InstanceID());
    EXPECT_TRUE(InInventory(commonSharp)) << "the replaced gem goes back to the set's inventory";
}

TEST_F(SocketedEquipmentTest, ARefusedEquipLeavesTheSocketsAsTheyWere) {
    GemInstance& worse = Own("Sharp", "Common");
    GemInstance& better = Own("Sharp", "Epic");
    ASSERT_TRUE(Equip(worse));
    // Taken out of the set's inventory, the better gem is still owned but may not be socketed in
    // this set.
    ASSERT_TRUE(Equipment().TryRemoveGemFromInventory(better, Set("SetA")));

    GemCompatibilityState state;
    EXPECT_FALSE(Equip(better, "SetA", &state));
    EXPECT_TRUE(state.NotInInventory);
    // Both flags are set together: the gem would have replaced the worse one if it had been in the
    // inventory. The checks must therefore be finished before the worse gem is taken out, or a
    // refusal would cost the player a socketed gem.
    EXPECT_TRUE(state.HasWorseGemEquipped);
    EXPECT_EQ(SocketIDs("Ring"), std::vector{worse.InstanceID()}) << "the worse gem stays in its socket";
    EXPECT_FALSE(InInventory(worse));
}

TEST_F(SocketedEquipmentTest, EachGemIsJudgedAloneForTheBadgeAndAGemOfAnotherSetCanStillBeRecommended) {
    GemInstance& one = Own("Swift", "Common");
    Own("Swift", "Rare");
    // Both gems have the same bonus and only the rarer one would be the best choice, yet each
    // counts because each is compared with the sockets and not with the other.
    EXPECT_EQ(Badge("BetterGems"), 2);
    ASSERT_TRUE(Equip(one, "SetB"));
    // Being socketed in another set is reported in the state but does not forbid equipping, since
    // one gem may sit in a socket of each set at the same time.
    GemCompatibilityState state = Item("Ring").DetermineGemCompatibility(&one, Set("SetA"));
    EXPECT_TRUE(state.EquippedInAnotherEquipmentSet);
    EXPECT_TRUE(one.IsRecommendedForEquip());
    EXPECT_TRUE(Equip(one, "SetA"));
    // The common gem now sits in the active set and counts no longer, while the rare one would
    // improve on it.
    EXPECT_EQ(Badge("BetterGems"), 1) << "the rare one beats it";
}

TEST_F(SocketedEquipmentTest, RemovingAGemClearsItFromEverySetAndTheSaveKeepsTheSocketsAcrossARestart) {
    GemInstance& kept = Own("Sharp", "Common");
    GemInstance& removed = Own("Swift", "Common");
    // The id is read before the restart because the reference does not outlive it.
    const int keptID = kept.InstanceID();
    ASSERT_TRUE(Equip(kept));
    ASSERT_TRUE(Equip(removed, "SetB"));
    // The gem is socketed in a set that is not the active one, so removal has to look through
    // every set and not just the one in use.
    EXPECT_TRUE(Equipment().RemoveGem(removed));
    EXPECT_TRUE(SocketIDs("Ring", "SetB").empty());
    // A gem that was never owned cannot be removed, and the call reports that nothing was.
    EXPECT_FALSE(Equipment().RemoveGems({New<GemInstance>()}));

    Reboot();
    EXPECT_EQ(SocketIDs("Ring"), std::vector{keptID});
    EXPECT_EQ(Equipment().SaveData().AllGems().size(), 1u);
    // The gem was equipped in SetA alone, so after loading it must be in SetA's socket and still
    // in SetB's inventory.
    EXPECT_TRUE(InInventory(*Equipment().TryGetGemInstance(keptID), "SetB"));
}

TEST_F(SocketedEquipmentTest, OnlyAChangeOfTheActiveSetIsAnnouncedAndItIsSaved) {
    int setChanges = 0;
    int equipmentChanges = 0;
    Equipment().ActiveEquipmentSetChangedSignal.AddListener(&Equipment(), [&] { ++setChanges; });
    Equipment().EquipmentChangedSignal.AddEOFListener(&Equipment(), [&] { ++equipmentChanges; });
    // Starting the game may leave a change waiting for the end of the frame. It is let through and
    // the count is cleared, so that only the switches below are counted.
    RunFrames();
    equipmentChanges = 0;

    Equipment().SetActiveEquipmentSet(Set("SetA"));
    RunFrames();
    EXPECT_EQ(setChanges, 0);
    EXPECT_EQ(equipmentChanges, 0);

    // The two signals differ in timing. Each switch is announced at once, which makes 2, while the
    // listener at the end of the frame hears once, even though the set is back where it began.
    Equipment().SetActiveEquipmentSet(Set("SetB"));
    Equipment().SetActiveEquipmentSet(Set("SetA"));
    EXPECT_EQ(setChanges, 2);
    RunFrames();
    EXPECT_EQ(equipmentChanges, 1) << "once at the end of the frame";

    Equipment().SetActiveEquipmentSet(Set("SetB"));
    // Reboot runs a frame before restarting, which gives the last switch its chance to be saved.
    Reboot();
    EXPECT_EQ(Equipment().ActiveEquipmentSet(), Set("SetB"));
}

TEST_F(SocketedEquipmentTest, LoadingDropsDanglingReferencesAndGivesALaterSetEveryOwnedGem) {
    GemInstance& gem = Own("Sharp", "Common");
    ASSERT_TRUE(Equip(gem));
    const int id = gem.InstanceID();
    // The list is edited directly to put in what normal play does not: an id without a gem, the
    // NONE reference, and a second reference to a gem that is already listed.
    std::vector<GemInstanceReference>& inventoryB = Equipment().SaveData().GetUnequippedGemsInventory(Set("SetB"));
    inventoryB.emplace_back(12);
    inventoryB.emplace_back(GemInstanceReference::NONE);
    inventoryB.emplace_back(id);
    // The owned Swift gem lands in both inventories, but only its copy goes into the socket. The
    // copy has an id that no owned gem has, so the socket dangles after loading.
    Item("Ring").GetSocketsState(Set("SetA"))->EquipGem(*Own("Swift", "Common").GetCopy());
    // The edits above went past the manager, so the save is marked by hand to have them written.
    Equipment().SaveData().SetDirty(DirtyFlag::OnEndOfFrame);
    RunFrames();
    Restart();
    // A third set has been authored since.
    std::string content = CONTENT;
    // The number 16 is the length of the replaced text, brackets included.
    content.replace(content.find("[E/SetA, E/SetB]"), 16, "[E/SetA, E/SetB, E/SetC]");
    // The extra line is indented like the other assets, so it becomes one more entry of the same
    // map.
    AddContent("E", content + "  SetC: !EquipmentSetDefinition {}\n");
    Boot();

    EXPECT_EQ(SocketIDs("Ring"), std::vector{id}) << "the copy was never owned";
    // The two that remain are the Sharp gem, listed once, and the owned Swift gem.
    EXPECT_EQ(Equipment().SaveData().GetUnequippedGemsInventory(Set("SetB")).size(), 2u) << "no 12, no -1, no repeat";
    // A set that the save does not know is given all owned gems, as it would have been if it had
    // existed when they were claimed.
    EXPECT_TRUE(InInventory(*Equipment().TryGetGemInstance(id), "SetC"));
    EXPECT_FALSE(InInventory(*Equipment().TryGetGemInstance(id), "SetA"));
}

// A save of an older build, which wrote each gem as an object and each reference as {"ID": n}, reads whole: the ids,
// the definitions, the marks, each set's inventory in its order and the sockets. It is written anew in the compact
// form, which reads back to the same.
TEST_F(SocketedEquipmentTest, AnOlderSaveOfObjectsReadsWholeAndIsWrittenCompactly) {
    // The save names definitions by their save ids and not by their asset names, so the text below
    // is filled in with these.
    const auto id = [](const std::string& name) { return Load<SavedDefinition>(name)->SaveID(); };
    // Doubled braces stand for single ones in the format string, and names such as {ring} are its
    // arguments.
    const std::string older = fmt::format(
        R"({{"EIs": [{{"Def": "{ring}", "Lvl": 3, "Sets": [{{"Set": "{a}", "Gems": [{{"ID": 5}}]}}]}}],
            "gs": [{{"Id": 3, "Def": "{sharp}", "Typ": "{ring}", "Rrt": "{rare}", "New": true, "Rec": false, "Lck": true}},
                   {{"Id": 5, "Def": "{swift}", "Typ": "{ring}", "Rrt": "{common}", "New": false, "Rec": true, "Lck": false}},
                   {{"Id": 9, "Def": "{swift}", "Typ": "{amulet}", "Rrt": "{epic}", "New": false, "Rec": false, "Lck": false}}],
            "inv": [{{"Set": "{a}", "gInv": [{{"ID": 9}}, {{"ID": 3}}]}}, {{"Set": "{b}", "gInv": [{{"ID": 3}}, {{"ID": 5}}, {{"ID": 9}}]}}],
            "nID": 10, "eqS": "{b}"}})",
        fmt::arg("ring", id("Ring")), fmt::arg("amulet", id("Amulet")), fmt::arg("a", id("SetA")),
        fmt::arg("b", id("SetB")), fmt::arg("sharp", id("Sharp")), fmt::arg("swift", id("Swift")),
        fmt::arg("rare", id("Rare")), fmt::arg("common", id("Common")), fmt::arg("epic", id("Epic")));
    // Written as the file's value before the equipment service reads it, as an update finds it.
    RunFrames();
    Restart();
    LoadGlobalData();
    // Global data alone is loaded here, without the services, so nothing reads or overwrites the
    // equipment save in between. It is written immediately, and the full boot afterwards finds it
    // as an ordinary file.
    ASSERT_TRUE(Load<SocketedEquipmentSaveVariable>("EquipmentSave")
                    ->TryLoadDataFromExternalString(older, DirtyFlag::Immediate));
    RunFrames();
    Restart();
    Boot();
    // The same checks run after reading the old form and after reading the compact one, which
    // shows that nothing is lost in between. The ASSERT leaves only the lambda, so the rest of the
    // test still runs after a failure.
    const auto check = [&] {
        const std::vector<Ref<GemInstance>>& gems = Equipment().SaveData().AllGems();
        ASSERT_EQ(gems.size(), 3u);
        EXPECT_EQ(gems[0]->InstanceID(), 3);
        EXPECT_EQ(gems[0]->BonusDefinition(), Load<GemBonusDefinition>("Sharp"));
        EXPECT_EQ(gems[0]->Rarity(), Load<RarityDefinition>("Rare"));
        // Each mark is stored on its own: this gem is new and locked but not recommended, and the
        // next one is the reverse in the last mark.
        EXPECT_TRUE(gems[0]->IsNew() && gems[0]->IsLockedForMerge() && !gems[0]->IsRecommendedForEquip());
        EXPECT_TRUE(gems[1]->IsRecommendedForEquip());
        EXPECT_EQ(gems[2]->ItemType(), Load<EquipmentItemTypeDefinition>("Amulet"));
        EXPECT_EQ(gems[2]->Rarity(), Load<RarityDefinition>("Epic"));
        std::vector<int> inventoryA, inventoryB;
        for (const auto& reference : Equipment().SaveData().GetUnequippedGemsInventory(Set("SetA")))
            inventoryA.push_back(reference.GemInstanceUniqueID());
        for (const auto& reference : Equipment().SaveData().GetUnequippedGemsInventory(Set("SetB")))
            inventoryB.push_back(reference.GemInstanceUniqueID());
        // The order is that of the save and not of the ids. Gem 5 is absent because it sits in
        // SetA's ring.
        EXPECT_EQ(inventoryA, (std::vector{9, 3}));
        EXPECT_EQ(inventoryB, (std::vector{3, 5, 9}));
        EXPECT_EQ(SocketIDs("Ring"), std::vector{5});
        EXPECT_EQ(Item("Ring").Level(), 3);
        EXPECT_EQ(Equipment().ActiveEquipmentSet(), Set("SetB"));
    };
    check();

    // Nothing in the equipment was changed by this test, so the save is marked by hand to have it
    // written again.
    Equipment().SaveData().SetDirty(DirtyFlag::OnEndOfFrame);
    RunFrames();
    // If serializing gives nothing, the empty text fails the first check below, so no separate
    // test for it is needed.
    const std::string written = Load<SocketedEquipmentSaveVariable>("EquipmentSave")->TrySerializeData().value_or("");
    EXPECT_THAT(written, testing::HasSubstr(R"("gz")"));
    EXPECT_THAT(written, testing::Not(testing::HasSubstr(R"("gs")")));
    EXPECT_THAT(written, testing::Not(testing::HasSubstr(R"("gInv")")));
    Reboot();
    check();
}

// Gems grow without bound for a player who plays on: fifteen thousand, more than three times what a long online
// session gathers, still fit in one cloud item (262,144 bytes) and read back whole.
TEST_F(SocketedEquipmentTest, FifteenThousandGemsFitInOneCloudItem) {
    // Bonuses and rarities alternate, so neighbouring gems differ and the size is not that of one
    // long run of equal gems.
    const std::vector<Ref<GemBonusDefinition>> bonuses{Load<GemBonusDefinition>("Sharp"),
                                                       Load<GemBonusDefinition>("Swift")};
    const std::vector<Ref<RarityDefinition>> rarities{Load<RarityDefinition>("Common"), Load<RarityDefinition>("Rare"),
                                                      Load<RarityDefinition>("Epic")};
    for (int index = 0; index < 15000; ++index) {
        // The ids are given explicitly, from 1 to 15000, and the gems are added to the save
        // directly, since claiming them would also use up an id per reward.
        const auto gem = New<GemInstance>(bonuses[index % 2], Load<EquipmentItemTypeDefinition>("Ring"),
                                          rarities[index % 3], index + 1);
        Equipment().SaveData().AddGem(*gem);
    }
    Equipment().SaveData().SetDirty(DirtyFlag::OnEndOfFrame);
    RunFrames();
    const std::string written = Load<SocketedEquipmentSaveVariable>("EquipmentSave")->TrySerializeData().value_or("");
    // The limit leaves about 17 bytes for each gem, with its entries in the inventories of both
    // sets included.
    EXPECT_LT(written.size(), 262144u);
    Reboot();
    ASSERT_EQ(Equipment().SaveData().AllGems().size(), 15000u);
    EXPECT_EQ(Equipment().SaveData().GetUnequippedGemsInventory(Set("SetB")).size(), 15000u);
    // Index 14999 leaves 2 when divided by 3, which is the third rarity, and its id is the index
    // plus 1.
    EXPECT_EQ(Equipment().SaveData().AllGems()[14999]->Rarity(), Load<RarityDefinition>("Epic"));
    EXPECT_EQ(Equipment().SaveData().AllGems()[14999]->InstanceID(), 15000);
}

// Rows that do not read, or a run longer than any save holds, are refused rather than left to fill the memory: a copy
// from the cloud that holds them changes nothing of the gems.
TEST_F(SocketedEquipmentTest, CompactGemsThatDoNotReadAreRefused) {
    const int owned = Own("Sharp", "Common").InstanceID();
    const auto variable = Load<SocketedEquipmentSaveVariable>("EquipmentSave");
    // The first text has a letter where a number belongs. The second asks for a run of 99999999999
    // and must be refused before anything of that size is set aside.
    for (const char* rows : {"1,0,0,x,0", "1*99999999999"}) {
        EXPECT_FALSE(variable->TryLoadDataFromExternalString(fmt::format(R"({{"gz": {{"g": "{}"}}}})", rows),
                                                             DirtyFlag::OnEndOfFrame))
            << rows;
        // The gem claimed before the load must still be there, so the gems may only be replaced
        // once the whole text has been read.
        ASSERT_EQ(Equipment().SaveData().AllGems().size(), 1u) << rows;
        EXPECT_EQ(Equipment().SaveData().AllGems()[0]->InstanceID(), owned);
        EXPECT_THAT(TakeWarnings(), testing::Contains(testing::EndsWith("(equipment)Unable to populate data"))) << rows;
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Path 'gz'"))) << rows;
    }
}

TEST_F(SocketedEquipmentTest, ALevelUpIsOfferedOnlyWhenThePlayerHoldsTheTotalPerCurrency) {
    // Level 1 costs 10 of the ring's own blueprints (the placeholder is replaced) and 106 coins.
    const std::vector<CurrencyAmount> price = Equipment().GetLevelUpPricing(Item("Ring"));
    ASSERT_EQ(price.size(), 2u);
    EXPECT_EQ(price[0].CurrencyDefinition(), Load<ABaseCurrencyDefinition>("RingPrints"));
    EXPECT_EQ(price[0].Value(), 10);
    EXPECT_EQ(price[1].Value(), 106);

    Hold("RingPrints", 10);
    // One coin too few. The blueprints suffice, so the list of what is lacking has one entry, 1
    // coin, and does not mention them.
    Hold("Coins", 105);
    EXPECT_FALSE(Equipment().IsLevelUpAvailable(Item("Ring")));
    EXPECT_FALSE(Item("Ring").TryLevelUp());
    EXPECT_EQ(Badge("Upgrades"), 0);
    std::vector<CurrencyAmount> missing;
    ASSERT_TRUE(Equipment().TryGetMissingCurrenciesForUpgrade(Item("Ring"), missing));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].Value(), 1);

    std::vector<EventEquipmentLeveledUp> events;
    AGame::GlobalEventAggregator().Register(Self(),
                                            [&](const EventEquipmentLeveledUp& event) { events.push_back(event); });
    // Only the currency changes here, so the badge has to follow the amounts held and not just the
    // equipment.
    Hold("Coins", 106);
    EXPECT_EQ(Badge("Upgrades"), 1);
    EXPECT_TRUE(Item("Ring").TryLevelUp());
    EXPECT_EQ(Item("Ring").Level(), 2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].FromLevel, 1);
    EXPECT_EQ(events[0].LevelDifference(), 1);
    // Exactly the price was held, so nothing remains. The badge goes out again because the next
    // level can no longer be paid.
    EXPECT_EQ(AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Load<ABaseCurrencyDefinition>("Coins"))->Value(),
              0);
    EXPECT_EQ(Badge("Upgrades"), 0);
}

TEST_F(SocketedEquipmentTest, AnalyticsReportEachEquipmentEventWithItsParametersInOrder) {
    const Ref<RecordedAnalytics> platform = New<RecordedAnalytics>();
    // The context parameter and those without a name are left out, so that the expected lines hold
    // just what the events put in.
    platform->KeepsParameter = [](const std::string& name) { return !name.empty() && name != "context"; };
    const auto installed = platform->Install();
    // The recorder must be installed before the analytics service is loaded, so that the service
    // finds it as its platform.
    LoadTemplate(RecordedAnalytics::SERVICE_TEMPLATE);
    RunFrames(2);
    const auto prints = Load<ABaseCurrencyDefinition>("RingPrints");
    const auto coins = Load<ABaseCurrencyDefinition>("Coins");
    IEventAggregator& events = AGame::GlobalEventAggregator();
    // The events are triggered directly, so the levels and amounts are those written here and no
    // item is really levelled. Each currency spent becomes a parameter named after its analytics
    // id.
    events.Trigger(EventEquipmentLeveledUp{&Item("Ring"), 4, 5, {{prints, 30}, {coins, 500}}});
    // An event without an item still gives a line, with an empty id, so reporting must not follow
    // the null pointer. The null set and the null rarity below are the same case.
    events.Trigger(EventEquipmentQuickUpgradeItemLeveledUp{nullptr, 2, 3});
    events.Trigger(EventQuickUpgradeUsed{{{coins, 7}}, 3});
    GemInstance& gem = Own("Swift", "Rare");
    events.Trigger(EventGemEquipped{&gem, &Item("Ring"), nullptr});  // An id not authored is the asset's name.
    events.Trigger(EventGemsMerged{2, nullptr});
    events.Trigger(EventGemsMerged{1, Load<RarityDefinition>("Epic")});
    RunFrames(2);
    EXPECT_THAT(platform->Lines,
                testing::ElementsAre(
                    "equip_item_level_up item_id=ring level_from=4 level_to=5 "
                    "ringprints_spent=30 coins_spent=500",
                    "quick_upgrade_level_up item_id= level_from=2 level_to=3", "quick_upgrade_used coins_spent=7",
                    "gem_equipped item_id=ring gem_id=" + gem.AnalyticsID() + " gem_bonus_id=Swift equipment_set_id=",
                    "gems_merged rewards_count=2 best_rarity=", "gems_merged rewards_count=1 best_rarity=epic"));
}

TEST_F(SocketedEquipmentTest, TwoEntriesOfOneCurrencyAreJudgedByTheirSum) {
    // Both entries ask for 20 whatever the level, so the level-up costs 40 in all.
    AddContent("Twice", R"(!LevelUpPricingDefinition
PricingPerCurrency:
  - {Currency: E/RingPrints, LevelingFormula: !LinearLevelingFormula {BaseValue: 20, LevelFactor: 0}}
  - {Currency: E/RingPrints, LevelingFormula: !LinearLevelingFormula {BaseValue: 20, LevelFactor: 0}})");
    // The equipment service is given its price list when it is added, so changing the list takes a
    // restart and a service list of its own.
    Restart();
    LoadGlobalData();
    AddService<BaseCurrencyManager>();
    AddService<ModifierManager>();
    AddService<HeroSkinsManager>("{DefaultHero: E/Warden, SaveVariable: E/HeroSave}");
    AddService<SocketedEquipmentManager>(
        "{DefaultLevelUpPricingDefinition: Twice, SaveVariable: E/EquipmentSave, UpgradeAvailableNotification: "
        "E/Upgrades}");
    // 30 covers either entry alone but not both. Judging the entries one by one would offer a
    // level that cannot be paid.
    Hold("RingPrints", 30);
    EXPECT_FALSE(Equipment().IsLevelUpAvailable(Item("Ring")));
    EXPECT_FALSE(Item("Ring").TryLevelUp());
    Hold("RingPrints", 40);
    EXPECT_TRUE(Item("Ring").TryLevelUp());
}

TEST_F(SocketedEquipmentTest, HeroPowerSumsEverySourceAndReachesTheDamageModifier) {
    // 100 from the base, 30 and 45 from the two items and 25 from Warden make 200.
    EXPECT_EQ(Equipment().HeroPower().CurrentValue(), 200);
    const ModifierList modifiers = Equipment().GetCurrentModifiers();
    ASSERT_EQ(modifiers.size(), 2u);
    EXPECT_EQ(modifiers[0]->ID(), "SocketedEquipment");
    // The modifier carries a hundredth of the hero power, so 200 becomes 2.0.
    EXPECT_FLOAT_EQ(DamageModifierValue(), 2.0f);
    EXPECT_EQ(modifiers[1]->ID(), "hero_Warden");
    EXPECT_EQ(modifiers[1]->Provider().Get(), &Equipment());

    Heroes().SetCurrentHero(Load<HeroDefinition>("Rogue"));
    // Rogue has neither hero power nor templates: the sum falls by 25 and the hero's modifier
    // disappears from the list.
    EXPECT_EQ(Equipment().HeroPower().CurrentValue(), 175);
    EXPECT_EQ(Equipment().GetCurrentModifiers().size(), 1u);

    // Another provider's hero-power bonus reaches the damage modifier without any change of the equipment.
    int updates = 0;
    Equipment().ModifiersUpdatedSignal.AddListener(Self(), [&](IModifierProvider&) { ++updates; });
    const auto skin = New<SimpleModifierProvider>();
    const auto bonus = New<HeroPowerModifier>();
    // The modifier gets its id and provider first and then its value. It joins the provider's list
    // before the provider is registered, so it counts from the start.
    bonus->Initialize("skin", nullptr, skin);
    bonus->SetValue(100);
    skin->Modifiers.push_back(bonus);
    AGame::Service<ModifierManager>()->AddProvider(skin);
    // The equipment is a modifier provider itself and also depends on the modifiers of others. The
    // second frame would show a further update if its own dispatch set off another.
    RunFrames(2);
    // 175 for the equipment with Rogue, plus 100 from the other provider.
    EXPECT_EQ(Equipment().HeroPower().CurrentValue(), 275);
    EXPECT_FLOAT_EQ(DamageModifierValue(), 2.75f);
    EXPECT_EQ(updates, 1) << "one re-dispatch, which does not feed itself";
    // The provider is local to this test, so it is taken out of the manager before the test ends.
    AGame::Service<ModifierManager>()->RemoveProvider(skin);
}

TEST_F(SocketedEquipmentTest, GemsOfTheActiveSetAloneActAndAResetLeavesFreshWorkingItems) {
    GemInstance& gem = Own("Sharp", "Common");
    // The gem sits in SetB while SetA is active, so the ring gives no modifiers yet. Switching the
    // set is enough to bring them in.
    ASSERT_TRUE(Equip(gem, "SetB"));
    EXPECT_TRUE(Item("Ring").GetCurrentModifiers().empty());
    Equipment().SetActiveEquipmentSet(Set("SetB"));
    EXPECT_EQ(Item("Ring").GetCurrentModifiers().size(), 2u);

    Item("Ring").SetLevel(5);
    // The reset replaces the item instances. Item() is called anew below, because a reference from
    // before would point to an old one.
    Equipment().ResetInventory(DirtyFlag::OnEndOfFrame);
    RunFrames();
    EXPECT_TRUE(Equipment().SaveData().AllGems().empty());
    EXPECT_EQ(Item("Ring").Level(), 1);
    Hold("RingPrints", 10);
    Hold("Coins", 106);
    // The badge reacts to the currencies only if the new items were connected to them in the same
    // way as loaded ones.
    EXPECT_EQ(Badge("Upgrades"), 1) << "the new items are hooked as at load";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(SocketedEquipmentTest, TwelveCommonGemsOfOneKindMergeIntoTwoNewAndTwoKept) {
    Await(New<SequencerInitializer>()->Load({}));  // The claim shows its window through the sequencer.
    for (int gem = 0; gem < 12; ++gem) Own("Swift", "Common");
    // Four amulets are one short of the five that a merge takes, so they form no group. Amulets
    // and rings are not added together either.
    for (int gem = 0; gem < 4; ++gem) Own("Swift", "Common", "Amulet");
    GemInstance& equipped = Own("Swift", "Common");
    ASSERT_TRUE(Equip(equipped, "SetB"));
    RunFrames();
    // One group covers the twelve ring gems. The thirteenth, socketed in a set that is not active,
    // is not among them.
    ASSERT_EQ(Merge().MergeableGems().size(), 1u);

    std::vector<EventGemsMerged> events;
    AGame::GlobalEventAggregator().Register(Self(), [&](const EventGemsMerged& event) { events.push_back(event); });
    // Twelve gems make two merges of five, with two left over. The merge returns the new gems
    // without handing them to the player, and ClaimGems does that.
    const GemMergeManager::Gems made = Merge().MergeAll(Merge().MergeableGems());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(Merge().ClaimGems(made));
    EXPECT_EQ(Count("Rare"), 2);
    EXPECT_EQ(Count("Common"), 2 + 4 + 1) << "two of the twelve, the amulets and the socketed one stay";
    EXPECT_TRUE(Equipment().TryGetGemInstance(equipped.InstanceID()));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].RewardCount, 2);
    EXPECT_EQ(events[0].BestRarity, Load<RarityDefinition>("Rare"));
    for (const Ref<GemInstance>& gem : Equipment().SaveData().AllGems()) {
        if (gem->Rarity() == Load<RarityDefinition>("Rare")) EXPECT_TRUE(gem->IsNew());
    }
}

TEST_F(SocketedEquipmentTest, GemsOfTheHighestRarityNeverMergeAndTheRarityBelowMergesIntoIt) {
    for (int gem = 0; gem < 5; ++gem) Own("Swift", "Epic");
    // Epic is the last authored rarity, so there is nothing for these five to become and they form
    // no group.
    EXPECT_TRUE(Merge().FilterMergeableGems().empty());
    for (int gem = 0; gem < 5; ++gem) Own("Swift", "Rare");
    const std::vector<GemMergeManager::Gems> groups = Merge().FilterMergeableGems();
    ASSERT_EQ(groups.size(), 1u);
    const GemMergeManager::Gems made = Merge().MergeAll(groups);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Rarity(), Load<RarityDefinition>("Epic"));
    // The claim has not been called, so MergeAll itself spends the old gems. A caller must go on
    // to claim what it returns, or the player is left with less.
    EXPECT_EQ(Count("Rare"), 0);
}

TEST_F(SocketedEquipmentTest, ALockedGemIsNeverMergedAndAMergeThatCannotPayOutDestroysNothing) {
    std::vector<int> ids;
    for (int gem = 0; gem < 5; ++gem) ids.push_back(Own("Swift", "Common").InstanceID());
    // The lock takes one gem out of the count. Unlocking it again below brings the group back.
    Equipment().TryGetGemInstance(ids[0])->SetIsLockedForMerge(true);
    EXPECT_TRUE(Merge().FilterMergeableGems().empty()) << "four spare gems are not enough";
    Equipment().TryGetGemInstance(ids[0])->SetIsLockedForMerge(false);

    // The amulet has no bonus at the next rarity but Swift; without a claimer for gems nothing can be paid.
    for (int gem = 0; gem < 5; ++gem) Own("F1", "Common", "Amulet");
    const std::vector<GemMergeManager::Gems> groups = Merge().FilterMergeableGems();
    ASSERT_EQ(groups.size(), 2u);
    Restart();
    LoadGlobalData();
    AddService<BaseCurrencyManager>();
    AddService<ModifierManager>();
    AddService<HeroSkinsManager>("{DefaultHero: E/Warden, SaveVariable: E/HeroSave}");
    AddService<SocketedEquipmentManager>("{DefaultLevelUpPricingDefinition: E/Pricing, SaveVariable: E/EquipmentSave}");
    // The list of claimers is empty, so the new gems of a merge have no way into the collection.
    AddService<GlobalRewardClaimer>(
        "{DefaultClaimWindow: E/ClaimWindow, DefaultSimpleOverlayClaimWindow: E/ClaimWindow, Claimers: []}");
    AddService<GemMergeManager>();
    const size_t owned = Equipment().SaveData().AllGems().size();
    // The merge must find out that it cannot pay before it destroys anything. The result is empty
    // and the number of owned gems is unchanged.
    EXPECT_TRUE(Merge().MergeAll(Merge().FilterMergeableGems()).empty());
    EXPECT_EQ(Equipment().SaveData().AllGems().size(), owned);
}

// The merge's queries over lists of references: the types that could fill a merge, in the order first met, and whether
// a list keeps to one type; references to no gem count for nothing.
TEST_F(SocketedEquipmentTest, TheMergeQueriesCountOnlyTheGemsThatTheReferencesName) {
    std::vector<GemInstanceReference> references{GemInstanceReference(9999)};
    for (int gem = 0; gem < 4; ++gem) references.emplace_back(&Own("F1", "Common", "Amulet"));
    // The reference to 9999 is passed over, so it neither counts as another type nor fills up the
    // four amulets to five.
    EXPECT_TRUE(GemMergeManager::AreAllGemsOfTheSameType(references));
    EXPECT_TRUE(GemMergeManager::FindTypesWithEnoughGemsToMerge(references).empty()) << "four amulets";
    for (int gem = 0; gem < 5; ++gem) references.emplace_back(&Own("Swift", "Common"));
    // This fifth amulet is rare while the other four are common, and yet the type now qualifies.
    // The query counts by item type alone and does not promise that the gems can really be merged
    // with one another.
    references.emplace_back(&Own("F1", "Rare", "Amulet"));
    EXPECT_FALSE(GemMergeManager::AreAllGemsOfTheSameType(references));
    EXPECT_THAT(
        GemMergeManager::FindTypesWithEnoughGemsToMerge(references),
        testing::ElementsAre(Load<EquipmentItemTypeDefinition>("Amulet"), Load<EquipmentItemTypeDefinition>("Ring")));
    // An empty list has no two gems that differ, so it counts as being of one type.
    EXPECT_TRUE(GemMergeManager::AreAllGemsOfTheSameType({}));
    // Resolving 9999 through the reference would have logged an error, so the queries must pass
    // over unknown ids quietly.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    const GemMergeManager::Gems made =
        Merge().GenerateRandomGems(Load<EquipmentItemTypeDefinition>("Ring"), Load<RarityDefinition>("Rare"), 3);
    ASSERT_EQ(made.size(), 3u);
    for (const Ref<GemInstance>& gem : made) {
        EXPECT_EQ(gem->Rarity(), Load<RarityDefinition>("Rare"));
        // Generated gems draw their bonus at random, so the check is on the rule and not on a
        // particular bonus.
        EXPECT_TRUE(Holds(gem->BonusDefinition()->SupportedEquipmentItemTypes(), gem->ItemType()));
    }
}

// A modifier preset's line is shown and hidden through its visibility toggle.
TEST_F(SocketedEquipmentTest, AModifierPresetLineIsShownThroughItsVisibilityToggle) {
    // The display does not know the text itself. It switches the toggle, and the toggle switches
    // the text, which starts inactive so that showing it is a visible change.
    SceneObject& line = Spawn(R"(components: [!ModifierPresetDisplay {VisibilityToggle: "#Shown"}]
children:
  - {name: Shown, components: [!ToggleObject {OnObject: "#Text"}]}
  - {name: Text, active: false})");
    ModifierPresetDisplay& display = *line.GetComponent<ModifierPresetDisplay>();
    display.SetVisible(true);
    EXPECT_TRUE(line.Find("Text")->ActiveSelf());
    display.SetVisible(false);
    EXPECT_FALSE(line.Find("Text")->ActiveSelf());
}

TEST_F(SocketedEquipmentTest, AQuickUpgradeBuysTheCheapestLevelNextUntilTheNextOneIsUnaffordable) {
    // The ring starts at the higher price, so the cheapest next level belongs to the amulet at
    // first.
    Item("Ring").SetLevel(3);
    Hold("RingPrints", 1000);
    Hold("AmuletPrints", 1000);
    Hold("Coins", 500);
    QuickUpgradeManager& quick = *AGame::Service<QuickUpgradeManager>();
    EXPECT_TRUE(quick.IsAnyUpgradable());
    const Ref<QuickUpgradeOrder> order = quick.RecalculateOrder();
    ASSERT_EQ(order->LevelsToAdd().size(), 2u);
    // 106 and 114 for the amulet, then the two at 124 in the last order (amulet first), then the ring's 124.
    EXPECT_EQ(order->LevelsToAdd().begin()->first.Get(), &Item("Amulet"));
    EXPECT_EQ(order->GetLevelAfterUpgrade(Item("Amulet")), 4);
    EXPECT_EQ(order->GetLevelAfterUpgrade(Item("Ring")), 4);
    // 106 + 114 + 124 + 124 = 468. The 32 coins left do not cover the 138 of the next level for
    // either item.
    EXPECT_EQ(order->GetSoftCurrencyAmount().Value(), 468);
    EXPECT_EQ(order->GetFutureHeroPower(), 200) << "these items' power does not grow with their level";
    // The placeholder blueprints become each item's own, in the order the currencies were first met.
    ASSERT_EQ(order->TotalCost().size(), 3u);
    // The amulet buys levels 1 to 3 at 10 blueprints per level number, while the ring buys only
    // level 3. The coins stand between the two, as they were first met in the amulet's price.
    EXPECT_EQ(order->TotalCost()[0], CurrencyAmount(Load<ABaseCurrencyDefinition>("AmuletPrints"), 10 + 20 + 30));
    EXPECT_EQ(order->TotalCost()[2], CurrencyAmount(Load<ABaseCurrencyDefinition>("RingPrints"), 30));
    const std::vector<CurrencyAmount> more =
        order->WithAddedCurrencies({CurrencyAmount(Load<ABaseCurrencyDefinition>("Coins"), 2)});
    EXPECT_EQ(more[1], CurrencyAmount(Load<ABaseCurrencyDefinition>("Coins"), 470)) << "into the entry of its currency";
    EXPECT_EQ(order->GetSoftCurrencyAmount().Value(), 468) << "a sum asked for leaves the order as it was";

    // Four levels are bought, but there is one event per item with the level it ends at, so
    // listeners are not called once per level.
    std::vector<std::string> leveled;
    AGame::GlobalEventAggregator().Register(Self(), [&](const EventEquipmentQuickUpgradeItemLeveledUp& event) {
        leveled.push_back(event.EquipmentItemInstance->ItemTypeDefinition()->AssetName() +
                          std::to_string(event.ToLevel));
    });
    EXPECT_TRUE(quick.TryExecuteQuickUpgradeOrder(*order));
    EXPECT_THAT(leveled, testing::ElementsAre("Amulet4", "Ring4"));
    EXPECT_EQ(AGame::Service<ICurrencyManager>()->GetCurrencyPocket(Load<ABaseCurrencyDefinition>("Coins"))->Value(),
              32);
    // The order still holds its old cost, so it is checked against the currencies again when
    // executed. 32 coins do not pay 468, and the levels stay.
    EXPECT_FALSE(quick.TryExecuteQuickUpgradeOrder(*order)) << "the same order again is no longer paid for";
    EXPECT_EQ(Item("Ring").Level(), 4);
    order->Dispose();
}

TEST_F(SocketedEquipmentTest, AnItemOutOfBlueprintsDropsOutOfAQuickUpgradeWhileTheOthersGoOn) {
    Hold("RingPrints", 10);
    Hold("AmuletPrints", 1000);
    Hold("Coins", 1000);
    const Ref<QuickUpgradeOrder> order = AGame::Service<QuickUpgradeManager>()->RecalculateOrder();
    // The ring's second level wants 20 of its prints; the amulet buys on up to 174 coins, the next 196 being too many.
    EXPECT_EQ(order->GetLevelAfterUpgrade(Item("Ring")), 2);
    EXPECT_EQ(order->GetLevelAfterUpgrade(Item("Amulet")), 7);
    // These add up to 916 of the 1000 coins, so 84 are left against a next price of 196. The two
    // entries of 106 are the first levels of both items.
    EXPECT_EQ(order->GetSoftCurrencyAmount().Value(), 106 + 106 + 114 + 124 + 138 + 154 + 174);
    order->Dispose();
}

TEST_F(SocketedEquipmentTest, AQuickUpgradeStopsAtALevelThatCostsNothing) {
    // Both factors are 0, so each level is free. A plan that buys while it can pay would go on
    // without end, so a free level has to stop it.
    AddContent("Free", R"(!LevelUpPricingDefinition
PricingPerCurrency:
  - {Currency: E/AnyPrints, LevelingFormula: !LinearLevelingFormula {BaseValue: 0, LevelFactor: 0}})");
    Restart();
    LoadGlobalData();
    AddService<BaseCurrencyManager>();
    AddService<ModifierManager>();
    AddService<HeroSkinsManager>("{DefaultHero: E/Warden, SaveVariable: E/HeroSave}");
    AddService<SocketedEquipmentManager>(
        "{DefaultLevelUpPricingDefinition: Free, SaveVariable: E/EquipmentSave, UpgradeAvailableNotification: "
        "E/Upgrades}");
    AddService<QuickUpgradeManager>();
    const Ref<QuickUpgradeOrder> order = AGame::Service<QuickUpgradeManager>()->RecalculateOrder();
    EXPECT_TRUE(order->LevelsToAdd().empty()) << "and the planning ends; the short price list has no soft entry";
    order->Dispose();
}

TEST_F(SocketedEquipmentTest, ARerollPaysForAnotherBonusAndASocketedGemTakesItIntoBattleAtOnce) {
    GemBonusRerollManager& reroll = *AGame::Service<GemBonusRerollManager>();
    // This gem stays unsocketed and serves only to show the refusal of an unsupported rarity.
    GemInstance& epic = Own("Sharp", "Epic");
    GemInstance& gem = Own("Sharp", "Common");
    ASSERT_TRUE(Equip(gem));
    const int id = gem.InstanceID();
    EXPECT_EQ(Item("Ring").GetCurrentModifiers().size(), 2u);

    // 15 coins pay for one reroll at 10. If the refused epic gem had been charged, the second call
    // would already fail.
    Hold("Coins", 15);
    EXPECT_FALSE(reroll.TryRerollGem(epic));
    // The gem stays in its socket and keeps its id. Only the bonus changes, so references to it
    // remain valid.
    EXPECT_TRUE(reroll.TryRerollGem(gem));
    EXPECT_EQ(gem.BonusDefinition(), Load<GemBonusDefinition>("Swift")) << "the ring's only other common bonus";
    EXPECT_EQ(gem.InstanceID(), id);
    // Swift has no modifier templates, so the ring has nothing to give after the reroll.
    EXPECT_TRUE(Item("Ring").GetCurrentModifiers().empty());
    // No frame has run since the reroll, so the modifier manager must have been updated within the
    // call.
    const ModifierList applied = AGame::Service<ModifierManager>()->CurrentModifiers();
    EXPECT_FALSE(std::ranges::any_of(applied, [&](const Ref<IModifier<>>& modifier) {
        return modifier->ID() == fmt::format("Sharp_{}", id);
    })) << "the old bonus has left the battle";
    // 5 coins are left. A reroll that cannot be paid must leave the bonus as it is.
    EXPECT_FALSE(reroll.TryRerollGem(gem));
    EXPECT_EQ(gem.BonusDefinition(), Load<GemBonusDefinition>("Swift"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Gem instance is not supported for rerolling.",
                                                   "Not enough currency to reroll gem bonuses."));
}

TEST_F(SocketedEquipmentTest, TheManualMergeChanceGrowsWithThePicksAndStopsAtTheLastEntry) {
    // The entry used is the number of gems minus 1: two gems read 0.5 and three read 1. Counts of
    // zero or less give 0, and seven gems use the last entry instead of reading past the list.
    const GemManualMergingManager& manual = *AGame::Service<GemManualMergingManager>();
    for (const auto& [count, chance] :
         std::vector<std::pair<int, float>>{{-1, 0}, {0, 0}, {1, 0}, {2, 0.5f}, {3, 1}, {7, 1}})
        EXPECT_EQ(manual.GetSuccessChanceForItems(count), chance) << count << " gems";
}

TEST_F(SocketedEquipmentTest, AManualMergeRefusesEveryListThatWouldSpendAGemItMustNotAndKeepsThemAll) {
    GemManualMergingManager& manual = *AGame::Service<GemManualMergingManager>();
    // Every entry claims not to be equipped, even the one for the socketed gem. The refusals below
    // therefore show that the manager asks for the real state and does not believe the entry.
    const auto entry = [](GemInstance& gem) { return New<GemManualMergeData>(&gem, false, false); };
    GemInstance& a = Own("Swift", "Common");
    GemInstance& b = Own("Swift", "Common");
    GemInstance& c = Own("Swift", "Common");
    GemInstance& rare = Own("Swift", "Rare");
    GemInstance& amulet = Own("Swift", "Common", "Amulet");
    GemInstance& epic = Own("Swift", "Epic");
    GemInstance& socketed = Own("Swift", "Common");
    ASSERT_TRUE(Equip(socketed, "SetB"));
    GemInstance& locked = Own("Swift", "Common");
    locked.SetIsLockedForMerge(true);
    GemInstance& gone = Own("Swift", "Common");
    // The entry is made while the gem is still owned, as a screen would have it when the gem is
    // lost elsewhere.
    const Ref<GemManualMergeData> goneEntry = entry(gone);
    Equipment().RemoveGem(gone);
    // Clears what the setup may have logged, since each refusal below is compared with the
    // complete list of errors.
    TakeErrors();

    const size_t owned = Equipment().SaveData().AllGems().size();
    const std::vector<std::pair<std::string, GemManualMergingManager::Entries>> refused = {
        {"No gems to merge.", {}},
        {"Cannot merge gringcommon with gringrare. They are not compatible.", {entry(a), entry(b), entry(rare)}},
        {"Cannot merge gringcommon with gAmuletcommon. They are not compatible.", {entry(a), entry(amulet)}},
        {"Cannot merge equipped gem: gringcommon. Please unequip it first.", {entry(a), entry(b), entry(socketed)}},
        {"Cannot merge locked gem: gringcommon.", {entry(a), entry(b), entry(locked)}},
        {"Cannot merge gringcommon: it is listed twice.", {entry(a), entry(b), entry(a)}},
        {"Cannot merge gringcommon: it is no longer owned.", {entry(a), entry(b), goneEntry}},
        // Every gem is compared with the first before any is asked whether it is equipped or locked.
        {"Cannot merge gringcommon with gringrare. They are not compatible.", {entry(socketed), entry(rare)}},
        {"Cannot merge equipped gem: gringcommon. Please unequip it first.", {entry(locked), entry(socketed)}},
    };
    // Each list must give exactly its one error and leave the collection alone. In the last one a
    // locked gem comes first and still the equipped one is named, so the equipped check goes
    // before the lock check.
    for (const auto& [error, entries] : refused) {
        EXPECT_FALSE(manual.TryMergeGems(entries)) << error;
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(error));
        EXPECT_EQ(Equipment().SaveData().AllGems().size(), owned) << error;
    }
    // A first gem of the highest rarity is refused quietly, before the others are compared with it.
    EXPECT_FALSE(manual.TryMergeGems({entry(epic), entry(a)})) << "the highest rarity has nowhere to go";
    EXPECT_FALSE(manual.TryMergeGems({entry(epic)}));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_EQ(Equipment().SaveData().AllGems().size(), owned);
    EXPECT_TRUE(Equipment().TryGetGemInstance(c.InstanceID()));

    // The list covers the gems that can be picked as well as those that cannot, so a view has to
    // ask IsMergeable() for each entry.
    const GemManualMergingManager::Entries listed = manual.GetAllGemData();
    const auto find = [&](GemInstance& gem) {
        // The result is dereferenced at once, so use this only for gems that are known to be
        // listed.
        return *std::ranges::find_if(listed, [&](const auto& each) { return each->GemInstance.Get() == &gem; });
    };
    // The gem sits in a socket of SetB and also in SetA's inventory, but must not appear once for
    // each.
    EXPECT_EQ(std::ranges::count_if(listed, [&](const auto& each) { return each->GemInstance.Get() == &socketed; }), 1);
    EXPECT_TRUE(find(socketed)->IsEquipped);
    EXPECT_FALSE(find(socketed)->IsMergeable());
    EXPECT_FALSE(find(locked)->IsMergeable()) << "a locked gem is shown, but cannot be picked";
    EXPECT_TRUE(find(locked)->IsLocked());
    EXPECT_TRUE(find(epic)->IsMaxRarity);
    EXPECT_TRUE(find(a)->IsMergeable());
    // The lowest rarity comes first.
    EXPECT_EQ(listed.front()->GemInstance->Rarity(), Load<RarityDefinition>("Common"));

    // An entry is its gem and whether it is equipped; the picks and the group do not enter.
    GemManualMergeData again(find(a)->GemInstance, false, true);
    again.IsPickedForMerge = true;
    EXPECT_EQ(again, *find(a));
    EXPECT_EQ(again.GetHashCode(), find(a)->GetHashCode());
    // The same gem with the other equipped state is a different entry, and its hash differs as
    // well.
    EXPECT_FALSE(GemManualMergeData(find(a)->GemInstance, true, false) == *find(a));
    EXPECT_NE(GemManualMergeData(find(a)->GemInstance, true, false).GetHashCode(), find(a)->GetHashCode());
}

TEST_F(SocketedEquipmentTest, AManualMergeSpendsThePicksAndClaimsOneGemOfTheNextRarityOnlyWhenTheRollWins) {
    Await(New<SequencerInitializer>()->Load({}));
    GemManualMergingManager& manual = *AGame::Service<GemManualMergingManager>();
    std::vector<EventGemsMerged> events;
    AGame::GlobalEventAggregator().Register(Self(), [&](const EventGemsMerged& event) { events.push_back(event); });
    // Claims fresh gems for each list. Each Own() call uses two ids, which the id check at the end
    // of the test depends on.
    const auto picks = [&](int count) {
        GemManualMergingManager::Entries entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(New<GemManualMergeData>(&Own("Swift", "Common"), false, false));
        return entries;
    };

    EXPECT_TRUE(manual.TryMergeGems(picks(3))) << "a chance of 1 always wins";
    EXPECT_EQ(Count("Common"), 0);
    EXPECT_EQ(Count("Rare"), 1);
    // The new gem was claimed by the merge itself, so it is already the last one in the
    // collection. The automatic merge leaves that step to its caller.
    const Ref<GemInstance> made = Equipment().SaveData().AllGems().back();
    EXPECT_EQ(made->ItemType(), Load<EquipmentItemTypeDefinition>("Ring"))
        << "the type stays without the chance to change";
    EXPECT_TRUE(made->IsNew());
    EXPECT_TRUE(events.empty()) << "the merge event tells of the automatic merge";

    const GemManualMergingManager::Entries lost = picks(1);
    // Read before the merge, since the gem is spent even when the roll is lost.
    const int lastID = lost.front()->GemInstance->InstanceID();
    EXPECT_FALSE(manual.TryMergeGems(lost)) << "one gem has a chance of 0: the roll is lost";
    EXPECT_EQ(Count("Common"), 0) << "a lost roll still spends the gem";
    EXPECT_EQ(Count("Rare"), 1);
    // A reward's gem and the copy that its claim stores take the next two ids: the lost roll made no gem of its own.
    EXPECT_EQ(Own("Swift", "Common").InstanceID(), lastID + 2);
    EXPECT_TRUE(TakeErrors().empty());
}

TEST(GemGridTest, AGridAlwaysHasRoomForOneMoreAndAtLeastItsMinimumRows) {
    struct Case {
        int Items, PerRow, MinRows, Cells;
    };
    // The rows are the items divided by the row length plus 1, or the minimum if that is more. 8
    // items in rows of 4 need 3 rows, hence 12 cells, while 7 items still fit with one free cell
    // in 8. A row length of 0 gives 0 cells and must not be divided by.
    for (const Case& c :
         std::vector<Case>{{1, 4, 4, 16}, {8, 4, 1, 12}, {7, 4, 1, 8}, {8, 4, 4, 16}, {0, 5, 0, 5}, {3, 0, 4, 0}})
        EXPECT_EQ(PaddedGridCellCount(c.Items, c.PerRow, c.MinRows), c.Cells) << c.Items << " in rows of " << c.PerRow;
}

}  // namespace
}  // namespace Entities

/*
 * Checks how global data assets are registered, loaded and looked up, and how definition providers
 * gather, list, import and export their definitions. The tuning classes serve as plain global
 * assets, the herb classes as definitions found by id. The fixture's constructor adds three herbs,
 * a test adds what else it needs, and LoadGlobalData() then makes the assets ready for GlobalData
 * and HerbProvider::Instance(). Order matters: content is added before the load, and reading an
 * asset ahead of the load logs a warning. TakeWarnings() and TakeErrors() hand over the messages
 * logged on the way.
 */
#include <unordered_set>

#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Authoring/FieldAnnotations.h"
#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Data/UType.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class ATuning : public EnhancedDataAsset, public virtual IGlobalData {
    REFLECTED(ATuning);
};
// The attribute sits on the base, and Get<ATuning>() answers although the assets are of its
// subclasses. Herb has no such mark, and a look-up by it comes back empty.
REFLECT(ATuning, EnhancedDataAsset) {
    type.With(RequireGlobalDataAttribute());
}

class EasyTuning final : public ATuning {
    REFLECTED(EasyTuning);
};
REFLECT(EasyTuning, ATuning) {}

class HardTuning final : public ATuning, public IGlobalDataRegisteredCallback {
    REFLECTED(HardTuning);

public:
    // Counts the calls, so a second load that told the asset again would show as 2.
    void OnRegisteredInGlobalData() override { ++Registrations; }

    int Registrations = 0;
};
REFLECT(HardTuning, ATuning) {}

class Herb : public AUniqueDefinition {
    REFLECTED(Herb);

public:
    int Price = 0;
};
REFLECT(Herb, AUniqueDefinition) {
    FIELD(Price).Json("Price");
}

class RareHerb final : public Herb {
    REFLECTED(RareHerb);
};
REFLECT(RareHerb, Herb) {}

// Passes itself as the second template argument and is reached through HerbProvider::Instance().
// BudgetHerbProvider leaves that argument out and is loaded by its key instead.
class HerbProvider final : public ADefinitionsProvider<Herb, HerbProvider> {
    REFLECTED(HerbProvider);
};
REFLECT(HerbProvider, ADefinitionsProvider<>) {}

/// Takes no herb dearer than 5.
class BudgetHerbProvider final : public ADefinitionsProvider<Herb> {
    REFLECTED(BudgetHerbProvider);

public:
    // The price is checked first, so a herb that is too dear never reaches the base's list: 9 is
    // refused, 2 goes on to the base, which may still refuse it.
    bool AddDefinition(Herb& herb) override { return herb.Price <= 5 && ADefinitionsProvider::AddDefinition(herb); }
    /// "cheapest" names the cheapest herb listed.
    Ref<Herb> GetDefinition(std::string_view uniqueID) const override {
        if (uniqueID != "cheapest") return ADefinitionsProvider::GetDefinition(uniqueID);
        const auto byPrice = [](const Ref<Herb>& a, const Ref<Herb>& b) { return a->Price < b->Price; };
        const std::vector<Ref<Herb>> herbs = Definitions();
        // min_element returns the end iterator for an empty list, which must not be dereferenced,
        // hence the check. Of equal prices the earlier herb wins.
        return herbs.empty() ? nullptr : *std::ranges::min_element(herbs, byPrice);
    }
};
REFLECT(BudgetHerbProvider, ADefinitionsProvider<>) {}

class GlobalDataTest : public KorrinTest {
protected:
    // Sage and Moly give no UniqueID and are known by the last part of their key. Mint's id
    // differs from its key in case, which shows which of the two a look-up uses.
    GlobalDataTest() {
        AddContent("Herbs/Sage", "!Herb {Price: 2}");
        AddContent("Herbs/Mint", "!Herb {Price: 1, UniqueID: mint}");
        AddContent("Wild/Moly", "!RareHerb {Price: 9}");
    }

    // Keeps the order of the list, so that ElementsAre checks the order as well as the members.
    static std::vector<std::string> IdsOf(const auto& definitions) {
        std::vector<std::string> ids;
        for (const auto& definition : definitions) ids.push_back(definition->UniqueID());
        return ids;
    }
};

TEST_F(GlobalDataTest, FindsAssetsByClassAndTheLastByAMarkedBase) {
    AddContent("A/Easy", "!EasyTuning {}");
    AddContent("B/Hard", "!HardTuning {}");
    LoadGlobalData();
    EXPECT_TRUE(GlobalData::IsRuntimeLoaded());
    EXPECT_EQ(GlobalData::Get<EasyTuning>()->Key(), "A/Easy");
    // Both assets are of the marked base, and the one with the later key, B/Hard, is the answer.
    EXPECT_EQ(GlobalData::Get<ATuning>()->Key(), "B/Hard");
    // One HardTuning file gives a count of two: the list is not free of duplicates, and the same
    // asset is also the answer for ATuning.
    EXPECT_EQ(GlobalData::GetAll<HardTuning>().size(), 2u);
    // Appended to a list of a base of theirs, after what it held.
    std::vector<Ref<EnhancedDataAsset>> assets{Assets::Load<EnhancedDataAsset>("A/Easy")};
    // The asset already in the list and the two that GetAll finds make three.
    EXPECT_EQ((GlobalData::GetAll<HardTuning, EnhancedDataAsset>(assets).size()), 3u);
    EXPECT_EQ(assets.back()->Key(), "B/Hard");
    // Herb is not registered as global data. The look-up gives nothing and, as the next check
    // shows, logs no warning.
    EXPECT_FALSE(GlobalData::Get<Herb>());
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(GlobalDataTest, GetAllReadsEveryRecordAndAsksWhatItHolds) {
    AddContent("A/Easy", "!EasyTuning {}");
    AddContent("B/Hard", "!HardTuning {}");
    // Before the load every record's asset is read, not only those of the class asked for.
    EXPECT_EQ(GlobalData::GetAll<HardTuning>().size(), 2u);
    EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr(" EasyTuning accessed before its loading started")));
    LoadGlobalData();
    // An override of another class than its record's counts as what it is.
    GlobalData::RegisteredDataAssets().at(0)->SetRuntimeOverride(Assets::Load<Asset>("B/Hard"));
    // Record 0 belongs to EasyTuning but now holds a HardTuning, so the count rises from 2 to 3
    // and no EasyTuning is left.
    EXPECT_EQ(GlobalData::GetAll<HardTuning>().size(), 3u);
    EXPECT_EQ(GlobalData::GetAll<EasyTuning>().size(), 0u);
    // Asked for by its record's class, it is not what the typed look-ups promise.
    Weak<EasyTuning> easy;
    // The record is found under EasyTuning, but its asset is a HardTuning and fails the cast. The
    // look-up by Type further down promises no class and returns the asset.
    EXPECT_THROW(GlobalData::Get<EasyTuning>(), std::bad_cast);
    EXPECT_THROW(GlobalData::TryGet<EasyTuning>(easy), std::bad_cast);
    EXPECT_TRUE(GlobalData::Get(TypeOf<EasyTuning>()));
}

TEST_F(GlobalDataTest, ARecordOfAFileThatTheContentLacksLoadsNothing) {
    // The record is made by hand, so its key need not exist in the content. The load still
    // completes, leaving no instance and one logged error.
    const auto record = New<GlobalDataRecord>(TypeOf<EasyTuning>(), "Gone/Easy");
    Await(record->Load());
    EXPECT_EQ(record->RuntimeInstance(), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(fmt::format("[GlobalData] Failed to load asset for type '{}' - runtime key "
                                                      "not valid.",
                                                      TypeOf<EasyTuning>().FullName())));
}

TEST_F(GlobalDataTest, RecordsNameWhatTheyHoldAndACacheKeepsTheFirstAnswer) {
    AddContent("A/Easy", "!EasyTuning {}");
    AddContent("B/Hard", "!HardTuning {}");
    // Held by reference, and its entries are shared handles, so the same records show their new
    // state after the load.
    const auto& records = GlobalData::RegisteredDataAssets();
    const std::vector<const Type*> types = GlobalData::GetAllRegisteredTypes();
    ASSERT_EQ(types.size(), records.size());
    // Types and records run in the same order, which the indices below rely on: 0 is EasyTuning, 1
    // is HardTuning.
    EXPECT_EQ(types.at(0), &TypeOf<EasyTuning>());
    EXPECT_EQ(records.at(0)->BackingTypeName(), TypeOf<EasyTuning>().FullName());
    EXPECT_EQ(records.at(0)->ToString(), "EasyTuning - guid: A/Easy (not loaded)");
    LoadGlobalData();
    EXPECT_EQ(records.at(0)->ToString(), "EasyTuning - Easy");
    const auto provider = std::ranges::find_if(
        records, [](const Ref<GlobalDataRecord>& record) { return &record->GetType() == &TypeOf<HerbProvider>(); });
    ASSERT_NE(provider, records.end());
    // The provider has a record without having a file, and its asset name falls back to the name
    // of the type.
    EXPECT_FALSE((*provider)->IsAssigned());
    EXPECT_EQ((*provider)->GetAssetName(), "HerbProvider");

    GlobalDataCache<ATuning> tuning;
    Weak<ATuning> found;
    // The first successful look-up fills the cache. The override below reaches
    // GlobalData::TryGet() but not this cache, which goes on answering B/Hard.
    EXPECT_TRUE(tuning.TryGet(found));
    EXPECT_EQ(found->Key(), "B/Hard");
    // HardTuning's record also answers for ATuning, so replacing its asset changes the look-up by
    // the base.
    records.at(1)->SetRuntimeOverride(Assets::Load<Asset>("A/Easy"));
    EXPECT_TRUE(GlobalData::TryGet<ATuning>(found));
    EXPECT_EQ(found->Key(), "A/Easy");
    EXPECT_EQ(records.at(1)->ToString(), "HardTuning - Easy");
    EXPECT_EQ(tuning.Get()->Key(), "B/Hard");

    Weak<Herb> herb;
    // The last operand checks that neither failed look-up put anything into herb.
    EXPECT_FALSE(GlobalData::TryGet<Herb>(herb) || GlobalDataCache<Herb>().TryGet(herb) || herb);
}

TEST_F(GlobalDataTest, AnEarlyReadWarnsAndTheAssetIsStillToldOnce) {
    AddContent("Hard", "!HardTuning {}");
    // Reading ahead of the load works and returns the asset, at the price of a warning.
    const Weak<HardTuning> tuning = GlobalData::Get<HardTuning>();
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("HardTuning accessed before its loading started")));
    LoadGlobalData();
    // The second load must not notify again: the asset read early is told once over both loads.
    LoadGlobalData();
    EXPECT_EQ(tuning->Registrations, 1);
}

TEST_F(GlobalDataTest, AProviderNeedsNoFile) {
    LoadGlobalData();
    const Weak<HerbProvider> herbs = HerbProvider::Instance();
    // The order follows the keys, Herbs/Mint, Herbs/Sage, Wild/Moly, not the order in which the
    // fixture added them.
    EXPECT_THAT(IdsOf(herbs->Definitions()), ElementsAre("mint", "Sage", "Moly"));
    EXPECT_THAT(IdsOf(herbs->GetDefinitions<RareHerb>()), ElementsAre("Moly"));
    EXPECT_THAT(IdsOf(herbs->GetDefinitions([](Herb& herb) { return herb.Price < 5; })), ElementsAre("mint", "Sage"));
    // The predicate form returns the first match in list order: mint costs 1 and fails, Sage costs
    // 2 and is taken.
    EXPECT_EQ(herbs->TryGetDefinition([](Herb& herb) { return herb.Price > 1; }), herbs->GetDefinition("Sage"));
    // The id "mint" replaces the one from the key, and ids are compared with case.
    EXPECT_FALSE(herbs->GetDefinition("Mint"));
    EXPECT_FALSE(herbs->AddDefinition(*herbs->GetDefinition("Sage")));
    // The provider is an asset but no Herb, so it is refused without an exception.
    EXPECT_FALSE(herbs->AddDefinition(*herbs));
    // A strong reference keeps the herb alive past its removal, so the second call still has a
    // valid object to refuse.
    const Ref<Herb> sage = herbs->GetDefinition("Sage");
    EXPECT_TRUE(herbs->RemoveDefinition(*sage));
    EXPECT_FALSE(herbs->RemoveDefinition(*sage));
    EXPECT_THAT(IdsOf(herbs->Definitions()), ElementsAre("mint", "Moly"));
}

TEST_F(GlobalDataTest, AnAssetOfTheFamilyIsAddedThroughTheTypedSlot) {
    // With RequireAllDefinitions off, the list starts empty and holds just what is added here.
    AddContent("Budget", "!BudgetHerbProvider {RequireAllDefinitions: false}");
    const Ref<BudgetHerbProvider> budget = Assets::Load<BudgetHerbProvider>("Budget");
    // Calls through the untyped base still end in BudgetHerbProvider's own AddDefinition(), which
    // is where the price limit applies.
    ADefinitionsProvider<>& untyped = *budget;
    EXPECT_FALSE(untyped.AddDefinition(*Assets::Load<Asset>("Wild/Moly"))) << "too dear";
    EXPECT_TRUE(untyped.AddDefinition(*Assets::Load<Asset>("Herbs/Sage")));
    EXPECT_FALSE(untyped.AddDefinition(*budget)) << "not of the family";
    EXPECT_THAT(IdsOf(budget->Definitions()), ElementsAre("Sage"));
    EXPECT_TRUE(untyped.AddDefinition(*Assets::Load<Asset>("Herbs/Mint")));
    // A lookup by id through the family's provider goes through the provider's own lookup.
    const ADefinitionsProvider<Herb>& family = *budget;
    // Mint at 1 is cheaper than Sage at 2.
    EXPECT_EQ(family.GetDefinition("cheapest"), family.GetDefinition("mint"));
    EXPECT_FALSE(family.TryGetDefinition("cheapest")) << "TryGetDefinition reads the list only";
    EXPECT_TRUE(budget->RemoveDefinition(*budget->GetDefinition("mint")));
    EXPECT_TRUE(budget->RemoveDefinition(*budget->GetDefinition("Sage")));
    EXPECT_TRUE(budget->Definitions().empty());
}

TEST_F(GlobalDataTest, AProvidersFileOrdersAndNarrowsItsList) {
    // The listed herb comes first and is not repeated, the folder filter then brings in mint, and
    // Wild/Moly stays out.
    AddContent("Provider", "!HerbProvider {Definitions: [Herbs/Sage], FolderPathFilters: [Herbs]}");
    LoadGlobalData();
    EXPECT_THAT(IdsOf(HerbProvider::Instance()->Definitions()), ElementsAre("Sage", "mint"));
}

TEST_F(GlobalDataTest, ADuplicateIdIsAMistakeInTheContent) {
    // Without a UniqueID the id is the last part of the key, so this herb clashes with Herbs/Sage.
    AddContent("Wild/Sage", "!Herb {}");
    EXPECT_THAT(Assets::CheckAll(), ElementsAre(HasSubstr("duplicate id 'Sage'")));
    TakeErrors();
}

// Of two definitions with one id, the earlier in the list is the one found, and the clash is reported.
TEST_F(GlobalDataTest, OfTwoDefinitionsWithOneIdTheEarlierIsFound) {
    AddContent("Wild/Twin", "!Herb {Price: 8, UniqueID: Sage}");
    // Naming the twin in the file puts it ahead of Herbs/Sage, which is gathered afterwards.
    AddContent("Provider", "!HerbProvider {Definitions: [Wild/Twin]}");
    LoadGlobalData();
    const Weak<HerbProvider> herbs = HerbProvider::Instance();
    const Ref<Herb> twin = Assets::Load<Herb>("Wild/Twin");
    EXPECT_EQ(herbs->GetDefinition("Sage"), twin);
    EXPECT_EQ(herbs->TryGetDefinition("Sage"), twin);
    // Membership goes by the asset, not by its id, or the shared id would hide which herb is
    // meant.
    EXPECT_TRUE(herbs->ContainsDefinition(*Assets::Load<Herb>("Herbs/Sage"))) << "listed all the same";
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("[HerbProvider] Duplicate id 'Sage' in Wild/Twin")));
}

TEST_F(GlobalDataTest, ImportedDefinitionsAreCreatedUnderTheirKeysAndFilled) {
    LoadGlobalData();
    const Weak<HerbProvider> herbs = HerbProvider::Instance();
    const auto serializer = New<JsonSerializer>();
    // Four cases: a herb that exists, a new one with its class, a body that is no object, and a
    // class that does not exist.
    const Json remote = Json::Parse(
        R"({"Sage": {"Price": 5}, "Rue": {"$type": "RareHerb", "Price": 7}, "Odd": 3, "Gone": {"$type": "NoHerb"}})");
    // Through the family's provider, which the one reached as Instance() is.
    ADefinitionsProvider<Herb>& family = *herbs;
    family.CreateMissingDefinitions(remote, *serializer);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("NoHerb"))) << "a body that makes nothing is left out";
    // Creation comes first so that Rue is there to be filled. Sage, which already existed, goes
    // from price 2 to 5.
    herbs->PopulateDefinitions(remote, *serializer);

    const Json exported = herbs->ExportDefinitions(*serializer);
    // The three herbs of the fixture and Rue make four; neither Odd nor Gone was created.
    EXPECT_EQ(exported.Members().size(), 4u);
    // A plain Herb is exported without "$type", a RareHerb with it, so both match the text they
    // came from.
    EXPECT_EQ(exported["Sage"], remote["Sage"]);
    EXPECT_EQ(exported["Rue"], remote["Rue"]);
}

TEST_F(GlobalDataTest, ATypeReferenceKeepsANameThatItCannotResolve) {
    EXPECT_EQ(UType::FromJson(UType(TypeOf<DefaultGame>()).ToJson()).GetType(), &TypeOf<DefaultGame>());
    const UType gone = UType::FromJson("Korrin::GoneAway_Class");
    // Equality goes by the class found, and here there is none. The text is kept apart from that,
    // so writing the reference back does not lose the name.
    EXPECT_EQ(gone, UType());
    EXPECT_EQ(gone.ClassRef(), "Korrin::GoneAway_Class");
    // No text, or none at all, is no type, without a word.
    EXPECT_EQ(static_cast<const Type*>(UType::FromJson("")), nullptr);
    EXPECT_EQ(static_cast<const Type*>(UType::FromJson(Json())), nullptr);
    EXPECT_EQ(UType::FromJson("").ToString(), "(None)");
    // Setting the type rewrites the text that is written.
    UType again = gone;
    again.SetType(&TypeOf<Herb>());
    EXPECT_EQ(again.ClassRef(), UType::GetClassRef(&TypeOf<Herb>()));
    EXPECT_EQ(UType::FromJson(again.ToJson()).GetType(), &TypeOf<Herb>());
    again.SetType(nullptr);
    EXPECT_EQ(again.ClassRef(), "");
    // A set knows them by the class they name.
    const std::unordered_set<UType> types = {UType(TypeOf<DefaultGame>()), UType::FromJson("DefaultGame"), gone,
                                             UType(), UType(TypeOf<Herb>())};
    // DefaultGame counts once however it was made, the unresolved name and the empty reference
    // count as one, and Herb is the third.
    EXPECT_EQ(types.size(), 3u);
    EXPECT_TRUE(types.contains(UType(TypeOf<Herb>())));
    EXPECT_FALSE(types.contains(UType(TypeOf<HerbProvider>())));
    // The warning shows the name as words.
    EXPECT_EQ(TakeWarnings(),
              std::vector<std::string>{"'Korrin::Gone Away Class' was referenced but class type was not found."});
}

}  // namespace
}  // namespace Korrin

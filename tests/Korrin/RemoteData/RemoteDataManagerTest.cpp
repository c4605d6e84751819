#include <gmock/gmock.h>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Engine/Time/Time.h"
#include "Korrin/Conditions/Conditions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/IGameServicesSdk.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/RemoteConfig/RemoteConfigFetcher.h"
#include "Korrin/RemoteConfig/RemoteConfigProvider.h"
#include "Korrin/RemoteConfig/RemoteConfigValues.h"
#include "Korrin/RemoteConfig/RemoteDataAssetUpdaters.h"
#include "Korrin/RemoteData/DataParsers.h"
#include "Korrin/RemoteData/RemoteDataManager.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// Delivers its authored entries on a later frame, or fails.
class ListProvider final : public ARemoteDataProvider {
    REFLECTED(ListProvider);

public:
    Task<> LoadRoutine() override {
        ++Loads;
        co_await ARemoteDataProvider::LoadRoutine();
        co_await NextFrame();
        if (_Fail) {
            SetFetchState(Korrin::FetchState::Failed);
            co_return;
        }
        OrderedMap<std::string, std::string> entries;
        for (const DataEntryElement& entry : _Entries) entries[entry.Key] = entry.Value;
        SetRemoteDataBundle(New<Korrin::RemoteDataBundle>(std::move(entries)));
        SetFetchState(Korrin::FetchState::Successful);
    }

    int Loads = 0;

private:
    std::vector<DataEntryElement> _Entries;
    bool _Fail = false;
};

/// Stands for a figure of the game that remote data retunes.
class TunedAsset final : public EnhancedDataAsset {
    REFLECTED(TunedAsset);

public:
    int _Amount = 0;
    std::vector<int> _Steps;
};

/// A family of definitions that remote data may extend.
class TunedDefinition final : public AUniqueDefinition {
    REFLECTED(TunedDefinition);

public:
    int _Power = 0;
};

class TunedDefinitionsProvider final : public ADefinitionsProvider<TunedDefinition, TunedDefinitionsProvider> {
    REFLECTED(TunedDefinitionsProvider);
};

/// One that a provider without a fetch of its own stands beside.
class IdleProvider final : public ARemoteDataProvider {
    REFLECTED(IdleProvider);
};

/// A family that saves know by id, and a collection parser over it.
/// A value of remote data whose type is known only at run time.
class RemoteCharm final : public Object {
    REFLECTED(RemoteCharm);

public:
    int Power = 0;
};
REFLECT(RemoteCharm, Object) {
    FIELD(Power).Json("power");
}

class Relic final : public SavedDefinition {
    REFLECTED(Relic);

public:
    int _Charge = 0;
};

class RelicTranslator final : public ADefinitionsTranslator<Relic, RelicTranslator> {
    REFLECTED(RelicTranslator);
};

class RelicParser final : public ATranslatedCollectionParser<IRemoteDataBundle, Relic, RelicTranslator> {
    REFLECTED(RelicParser);
};

/// A bundle of a class of its own, which only the parsers of every bundle read.
class TaggedBundle final : public IRemoteDataBundle {
public:
    OrderedMap<std::string, std::string>& DataEntries() override { return _entries; }
    std::set<std::string>& ConsumedKeys() override { return _consumed; }
    OrderedMap<std::string, std::string> GetUnconsumedEntries() const override { return _entries; }
    BundleType GetBundleType() const override { return BundleType::Of<TaggedBundle>(); }

private:
    OrderedMap<std::string, std::string> _entries;
    std::set<std::string> _consumed;
};

/// Reads only the plain bundles, and counts its passes.
class PlainBundleParser final : public ADataParser<RemoteDataBundle> {
public:
    std::vector<std::string> GetAllSupportedKeys() const override { return {}; }
    void Export(RemoteDataBundle&, JsonSerializer&, const std::vector<std::string>*) const override { ++Passes; }
    void ImportPreprocessPass(RemoteDataBundle&, JsonSerializer&) override { ++Passes; }
    void ImportPopulatePass(RemoteDataBundle&, JsonSerializer&) override { ++Passes; }

    mutable int Passes = 0;
};

REFLECT(Relic, SavedDefinition) {
    FIELD(_Charge).Json("Charge");
}
REFLECT(RelicTranslator, ADefinitionsProvider<>) {}
REFLECT(RelicParser, ATranslatedCollectionParser<IRemoteDataBundle, Relic, RelicTranslator>) {}

REFLECT(ListProvider, ARemoteDataProvider) {
    FIELD(_Entries);
    FIELD(_Fail);
}
REFLECT(TunedAsset, EnhancedDataAsset) {
    FIELD(_Amount).Json("Amount");
    FIELD(_Steps).Json("Steps");
}
REFLECT(IdleProvider, ARemoteDataProvider) {}
REFLECT(TunedDefinition, AUniqueDefinition) {
    FIELD(_Power).Json("Power");
}
REFLECT(TunedDefinitionsProvider, ADefinitionsProvider<>) {}

/// What an asset updater configures: a cap, and the updater that set it.
class CapSettings final : public EnhancedDataAsset, public IConfigurable {
    REFLECTED(CapSettings);

public:
    void SetUpdaterReference(ARemoteConfigDataAssetUpdater& updater) override { Updater = &updater; }
    int Cap = 0;
    ARemoteConfigDataAssetUpdater* Updater = nullptr;
};

class CapUpdater final : public RemoteDataSingleValueAssetUpdater<CapSettings, int> {
    REFLECTED(CapUpdater);

public:
    /// As when play ends, or a reboot begins.
    void EndPlay() { PlayModeEnded(); }

private:
    void OnValueAvailableCallback(const int& value) override { Configurable()->Cap = value; }
};

REFLECT(CapSettings, EnhancedDataAsset) {}
REFLECT(CapUpdater, RemoteDataSingleValueAssetUpdater<CapSettings>) {}

class RemoteDataManagerTest : public KorrinTest {
public:
    RemoteDataManagerTest() {
        AddContent("Tuned", "!TunedAsset {Amount: 1, Steps: [1, 2, 3]}");
        AddContent("Family", "assets: {Provider: !TunedDefinitionsProvider {}, Old: !TunedDefinition {Power: 1}}");
        AddContent("Parsers", R"(assets:
  Cache: !RemoteDataHolder {Definitions: [{Key: greeting, BackingData: '"hi"'}]}
  Strict: !RemoteDataHolder {UniqueID: Strict, CacheStrategy: None}
  Everything: !RemoteDataHolder {UniqueID: Everything, CacheStrategy: All}
  Assets: !UniversalDataParser {Definitions: [{Key: tuned, Asset: Tuned}]}
  Families: !UniversalTranslatorDataParser {Definitions: [{Key: family, Provider: Family/Provider, CreateMissing: true}]}
  Overrides: !RemoteDataLocalOverrides {DataEntries: [{Key: shared, Data: '3'}]}
)");
        LoadGlobalData();
    }

    /// Brings the service up with these providers under it, the authored list naming Second first.
    RemoteDataManager& AddRemoteData(const std::string& first, const std::string& second) {
        Service = &AddService<RemoteDataManager>(
            "{Providers: ['#Second'], LocalOverrides: Parsers/Overrides}\n"
            "children:\n"
            "  - {name: First, components: [!ListProvider " +
            first +
            "]}\n"
            "  - {name: Second, components: [!ListProvider " +
            second + "]}\n  - {name: Idle, components: [!IdleProvider {}]}");
        return *Service;
    }
    static RemoteDataHolder& Holder(const std::string& name) {
        return *Assets::Load<RemoteDataHolder>("Parsers/" + name);
    }
    static std::string Cached(const RemoteDataHolder& holder, std::string_view key) {
        const Json* token = holder.TryGetValue(key);
        return token ? token->Dump() : "(none)";
    }

    RemoteDataManager* Service = nullptr;
};

// The cache comes after every other parser, and goes by its own id unless one is authored; entries order by key, as
// the bytes run.
TEST_F(RemoteDataManagerTest, ParsersCompareByPriorityAndEntriesByKey) {
    const RemoteDataHolder& cache = Holder("Cache");
    const auto& assets = *Assets::Load<UniversalDataParser>("Parsers/Assets");
    EXPECT_EQ(cache.UniqueID(), "DataHolder");
    EXPECT_EQ(cache.CompareTo(&cache), 0);
    EXPECT_EQ(cache.CompareTo(nullptr), 1);
    EXPECT_EQ(cache.CompareTo(&assets), 1);
    EXPECT_EQ(assets.CompareTo(&cache), -1);
    EXPECT_EQ(cache.CompareTo(&Holder("Strict")), 0);
    EXPECT_EQ(DataParserDefinitionsProvider::GetParsers().back()->Priority(), cache.Priority());

    // Their JSON carries the id under "UniqueID", as the authoring tools write it.
    EXPECT_EQ(JsonDataStorageUtils::GetJsonSerializer().WriteBody(cache).Find("UniqueID")->AsString(), "DataHolder");
    UniversalDataParser named;
    JsonDataStorageUtils::GetJsonSerializer().Populate(Json::Parse(R"({"UniqueID": "Tuning"})"), named);
    EXPECT_EQ(named.UniqueID(), "Tuning");

    RemoteDataHolder::Entry lower{._Key = "a"};
    RemoteDataHolder::Entry upper{._Key = "B"};
    EXPECT_GT(lower.CompareTo(upper), 0);
    EXPECT_EQ(lower.CompareTo(lower), 0);
}

// For a key the last provider in order wins, a local override beats them all, and what nobody delivers keeps its
// authored default. A data asset is filled member by member, and its lists are replaced, not added to.
TEST_F(RemoteDataManagerTest, TheLaterProviderWinsAndTheLocalOverridesWinOverAll) {
    RemoteDataManager& service = AddRemoteData(
        R"({Entries: [{Key: shared, Value: '1'}, {Key: only_first, Value: '1'}, {Key: tuned, Value: '{"Steps": [9]}'}]})",
        R"({Entries: [{Key: shared, Value: '2'}, {Key: only_first, Value: '2'}, {Key: tuned, Value: '{"Amount": 5}'}]})");
    // The authored list puts Second first; the one found under the service as well is not loaded again.
    ASSERT_THAT(service.Providers(), SizeIs(3));
    EXPECT_EQ(service.Providers()[0]->Owner().Name(), "Second");
    EXPECT_EQ(service.Providers()[1]->Owner().Name(), "First");
    EXPECT_EQ(Cast<ListProvider>(service.Providers()[0].Get())->Loads, 1);
    EXPECT_EQ(service.Providers()[2]->GetFetchState(), Korrin::FetchState::Fetching);

    EXPECT_EQ(Cached(Holder("Cache"), "only_first"), "1");
    EXPECT_EQ(Cached(Holder("Cache"), "shared"), "3");
    EXPECT_EQ(Cached(Holder("Cache"), "greeting"), "\"hi\"");
    const Ref<TunedAsset> tuned = Assets::Load<TunedAsset>("Tuned");
    EXPECT_EQ(tuned->_Amount, 5);
    EXPECT_THAT(tuned->_Steps, ElementsAre(9));

    EXPECT_EQ(service.TryGetRemoteDataValue<int>("shared"), 3);
    EXPECT_EQ(service.TryGetRemoteDataValue<std::string>("greeting"), "hi");
    EXPECT_FALSE(service.TryGetRemoteDataValue("nobody"));
    EXPECT_FALSE(service.TryGetRemoteDataValue(" "));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Fetch of 'nobody' failed"), HasSubstr("id is null or empty")));
}

// Which keys each cache keeps of one import: a key that a universal parser takes is taken only in the populate pass,
// so a cache of the keys left over still keeps it.
TEST_F(RemoteDataManagerTest, EachCacheStrategyKeepsItsShareOfTheKeys) {
    AddRemoteData(
        R"({Entries: [{Key: tuned, Value: '{"Amount": 2}'}, {Key: loose, Value: '[1]'}, {Key: family, Value: '{"Old": {"Power": 2}, "New": {"Power": 3}}'}]})",
        "{Fail: true}");
    struct Case {
        std::string Holder;
        std::string Tuned;
        std::string Loose;
        std::string Family;  ///< Taken in the preprocess pass, since its parser makes what is missing.
    };
    const std::string family = R"({"Old":{"Power":2},"New":{"Power":3}})";
    for (const Case& test :
         {Case{"Strict", "(none)", "(none)", "(none)"}, Case{"Cache", R"({"Amount":2})", "[1]", "(none)"},
          Case{"Everything", R"({"Amount":2})", "[1]", family}}) {
        EXPECT_EQ(Cached(Holder(test.Holder), "tuned"), test.Tuned) << test.Holder;
        EXPECT_EQ(Cached(Holder(test.Holder), "loose"), test.Loose) << test.Holder;
        EXPECT_EQ(Cached(Holder(test.Holder), "family"), test.Family) << test.Holder;
    }
    const Weak<TunedDefinitionsProvider> provider = TunedDefinitionsProvider::Instance();
    ASSERT_TRUE(provider->GetDefinition("New"));
    EXPECT_EQ(provider->GetDefinition("New")->_Power, 3);
    EXPECT_EQ(provider->GetDefinition("Old")->_Power, 2);
}

// A text that is not JSON is logged and not cached, and the import goes on; a later import replaces a cached key in
// its place. A broken text for an authored key leaves the value it had, though nothing had read that yet.
TEST_F(RemoteDataManagerTest, ABrokenTextStopsNeitherTheImportNorALaterOne) {
    AddRemoteData(R"({Entries: [{Key: a, Value: '1'}, {Key: b, Value: '{oops'}, {Key: c, Value: '3'}]})",
                  R"({Entries: [{Key: a, Value: '4'}, {Key: greeting, Value: '{oops'}]})");
    EXPECT_THAT(TakeErrors(), testing::IsSupersetOf({HasSubstr("'b' is not JSON"),
                                                     HasSubstr("'greeting' is not JSON; the earlier value stays")}));
    EXPECT_EQ(Cached(Holder("Cache"), "greeting"), "\"hi\"");
    const OrderedMap<std::string, Json> all = Holder("Everything").GetAllCachedValues();
    EXPECT_THAT(all.Keys(), ElementsAre("a", "c", "shared"));
    EXPECT_EQ(all.at("a").Dump(), "1");
}

// Fields, conditions and updaters read the cache once the service is there; what does not convert falls back, and is
// logged once with its key and text.
TEST_F(RemoteDataManagerTest, ReadersFallBackOnWhatIsMissingOrDoesNotConvert) {
    RemoteConfigField<int> early("count", [] { return -1; });
    EXPECT_EQ(early.Value(), -1);
    AddRemoteData(
        R"({Entries: [{Key: count, Value: '7'}, {Key: word, Value: '"seven"'}, {Key: flags, Value: '{"on": true, "yes": "yes", "odd": "maybe"}'}]})",
        "{Entries: []}");
    EXPECT_EQ(early.Value(), -1) << "decided once, before the service registered";
    RemoteConfigField<int> count("count", [] { return -1; });
    EXPECT_EQ(count.Value(), 7);
    RemoteConfigField<int> word("word", [] { return -1; });
    EXPECT_EQ(word.Value(), -1);
    EXPECT_EQ(word.Value(), -1);
    EXPECT_THAT(TakeWarnings(), ElementsAre(AllOf(HasSubstr("'word'"), HasSubstr("\"seven\""))));

    struct Case {
        std::string Condition;
        bool Expected;
    };
    for (const Case& test :
         {Case{"{RemoteId: flags, RemoteKeyTree: [on]}", true},
          Case{"{RemoteId: flags, RemoteKeyTree: [off], FallbackValue: true}", true},
          Case{"{RemoteId: missing, FallbackValue: true}", true}, Case{"{RemoteId: count}", false},  // 7 is no boolean
          Case{"{RemoteId: flags, RemoteKeyTree: [yes]}", false},  // nor is a JSON string
          Case{"{RemoteId: flags, RemoteKeyTree: [odd], FallbackValue: true}", true}}) {
        const Ref<ICondition> condition =
            LoadText<SharedConditionSO>("!SharedConditionSO\nCondition: !RemoteDataBoolCondition " + test.Condition)
                ->Condition;
        EXPECT_EQ(condition->Evaluate(), test.Expected) << test.Condition;
        EXPECT_EQ(condition->Evaluate(), test.Expected) << test.Condition;
    }
    EXPECT_THAT(TakeWarnings(), ElementsAre(AllOf(HasSubstr("'count'"), HasSubstr("7")),
                                            AllOf(HasSubstr("'flags'"), HasSubstr("\"yes\"")),
                                            AllOf(HasSubstr("'flags'"), HasSubstr("maybe"))));
}

// A field with no key and a condition asked before the service is there say so, and stand on their defaults.
TEST_F(RemoteDataManagerTest, ABlankKeyAndAMissingServiceAreReportedAndGiveTheDefaults) {
    for (const std::string key : {"", "  "}) EXPECT_EQ(RemoteConfigField<int>(key, [] { return -1; }).Value(), -1);
    const Ref<ICondition> condition = LoadText<SharedConditionSO>(
                                          "!SharedConditionSO\nCondition: !RemoteDataBoolCondition {RemoteId: on, "
                                          "FallbackValue: true}")
                                          ->Condition;
    EXPECT_TRUE(condition->Evaluate());
    EXPECT_THAT(TakeErrors(), ElementsAre("Remote config ID not specified!", "Remote config ID not specified!",
                                          "Failed to get RemoteDataManager service!"));

    AddRemoteData("{Entries: [{Key: on, Value: 'false'}]}", "{Entries: []}");
    EXPECT_FALSE(condition->Evaluate());
    EXPECT_EQ(RemoteConfigField<int>("", [] { return -1; }).Value(), -1);
    EXPECT_THAT(TakeErrors(), ElementsAre("Remote config ID not specified!"));
}

// A field converts as the saves do: a number and its text stand for each other, but a fraction, a number too big, a
// null or a list do not make an int; anything that does not convert is the default.
TEST_F(RemoteDataManagerTest, AFieldConvertsOnlyWhatFitsItsType) {
    AddRemoteData(R"({Entries: [
      {Key: int, Value: '7'}, {Key: real, Value: '7.5'}, {Key: text, Value: '"7"'}, {Key: huge, Value: '9999999999'},
      {Key: null, Value: 'null'}, {Key: yes, Value: 'true'}, {Key: list, Value: '[1, 2]'}]})",
                  "{Entries: []}");
    struct Case {
        std::string Key;
        int Int;
        bool Bool;
        std::string Text;
    };
    for (const Case& test :
         {Case{"int", 7, false, "7"}, Case{"real", -1, false, "7.5"}, Case{"text", 7, false, "7"},
          Case{"huge", -1, false, "9999999999"}, Case{"null", -1, false, "?"}, Case{"yes", -1, true, "true"},
          Case{"list", -1, false, "?"}, Case{"missing", -1, false, "?"}}) {
        EXPECT_EQ(RemoteConfigField<int>(test.Key, [] { return -1; }).Value(), test.Int) << test.Key;
        EXPECT_EQ(RemoteConfigField<bool>(test.Key).Value(), test.Bool) << test.Key;
        EXPECT_EQ(RemoteConfigField<std::string>(test.Key, [] { return std::string("?"); }).Value(), test.Text)
            << test.Key;
    }
    TakeWarnings();
}

// A switch per phone system, as the live team writes it: the game plays by the Android member.
TEST_F(RemoteDataManagerTest, APlatformDependentSwitchTakesTheAndroidMember) {
    struct Case {
        std::string Text;
        bool Expected;
    };
    for (const Case& test : {Case{R"({"android": true, "ios": false, "other": false})", true},
                             Case{R"({"android": false, "ios": true, "other": true})", false}}) {
        const std::optional<PlatformDependentBool> value =
            RemoteDataValue::FromText(test.Text).TryGetTypedValue<PlatformDependentBool>();
        ASSERT_TRUE(value) << test.Text;
        EXPECT_EQ(value->Value(), test.Expected) << test.Text;
    }
}

// The key and its path are authored on the updater; the value reaches the object once the service is up, and a value
// of another type leaves it as it was.
TEST_F(RemoteDataManagerTest, AnAssetUpdaterFeedsItsAuthoredKeyToItsObject) {
    AddContent("Tests/Cap", "!CapSettings {}");
    AddContent("Tests/CapUpdater", "!CapUpdater {Configurable: Tests/Cap, RemoteId: tree, RemoteKeyTree: [a, b]}");
    AddContent("Tests/Broken", "!CapUpdater {Configurable: Tests/Cap, RemoteId: tree, RemoteKeyTree: [a, c]}");
    AddRemoteData(R"({Entries: [{Key: tree, Value: '{"a": {"b": 7, "c": "x"}}'}]})", "{Entries: []}");
    const auto updater = Assets::Load<CapUpdater>("Tests/CapUpdater");
    const auto settings = Assets::Load<CapSettings>("Tests/Cap");
    EXPECT_EQ(settings->Cap, 7);
    EXPECT_EQ(settings->Updater, updater.Get());
    EXPECT_FALSE(updater->IsWaitingForService());

    Assets::Load<CapUpdater>("Tests/Broken");
    EXPECT_EQ(settings->Cap, 7);
    EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("Casting value to int failed")));
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Failed to deserialize to string to type int.")));
}

// An updater whose play ends before the service registers stops waiting and never feeds its object; it only takes an
// object of the kind it configures.
TEST_F(RemoteDataManagerTest, AnUpdaterStoppedBeforeTheServiceRegistersNeverFeedsItsObject) {
    AddContent("Tests/Cap", "!CapSettings {}");
    AddContent("Tests/CapUpdater", "!CapUpdater {Configurable: Tests/Cap, RemoteId: tree, RemoteKeyTree: [a, b]}");
    const auto updater = Assets::Load<CapUpdater>("Tests/CapUpdater");
    const auto settings = Assets::Load<CapSettings>("Tests/Cap");
    EXPECT_TRUE(updater->IsWaitingForService());
    EXPECT_EQ(settings->Updater, updater.Get()) << "told at play start";
    updater->EndPlay();
    EXPECT_FALSE(updater->IsWaitingForService());
    AddRemoteData(R"({Entries: [{Key: tree, Value: '{"a": {"b": 7}}'}]})", "{Entries: []}");
    EXPECT_EQ(settings->Cap, 0);

    EXPECT_THROW(updater->SetConfigurable(&Holder("Cache")), Exception);
    EXPECT_EQ(updater->Configurable(), settings.Get());
}

TEST_F(RemoteDataManagerTest, AnUpdaterAnswersOnceWithSuccessOrFail) {
    const Ref<Object> receiver = New<Object>();
    std::vector<std::string> answers;
    const auto record = [&](const RemoteDataValue& value, RemoteUpdateResolveResult result) {
        answers.push_back(fmt::format("{} {}", EnumName(result), value.StringValue()));
    };
    RemoteConfigValueUpdater blank;
    blank.UpdateValue(*receiver, record);
    EXPECT_THAT(answers, ElementsAre("Fail ")) << "at once, before the service exists";

    RemoteConfigValueUpdater waiting;
    waiting.SetRemoteId("tree");
    waiting.SetRemoteKeyTree({"a", "b"});
    waiting.UpdateValue(*receiver, record);
    EXPECT_THAT(answers, SizeIs(1));
    AddRemoteData(R"({Entries: [{Key: tree, Value: '{"a": {"b": "x"}}'}]})", "{Entries: []}");
    EXPECT_THAT(answers, ElementsAre("Fail ", "Success \"x\""));

    RemoteConfigValueUpdater missing;
    missing.SetRemoteId("tree");
    missing.SetRemoteKeyTree({"a", "c"});
    missing.UpdateValue(*receiver, record);
    EXPECT_EQ(answers.back(), "Fail ");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("'tree/a.c' does not exist")));

    std::optional<std::pair<int, RemoteUpdateResolveResult>> typed;
    waiting.UpdateValue<int>(*receiver,
                             [&](const int& value, RemoteUpdateResolveResult result) { typed = {value, result}; });
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->second, RemoteUpdateResolveResult::Fail) << "\"x\" is no number";
    EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("Typing value to int failed")));
    TakeErrors();
}

// The service's own resolve answers Fail with what the lookup found, so a reader may still use the whole value when
// the path inside it is missing; an updater stays on nothing.
TEST_F(RemoteDataManagerTest, AFailedLookupHandsOverWhatItFound) {
    RemoteDataManager& service =
        AddRemoteData(R"({Entries: [{Key: tree, Value: '{"a": {"b": "x"}}'}]})", "{Entries: []}");
    struct Case {
        std::string Id;
        std::vector<std::string> Tree;
        std::string Answer;
    };
    for (const Case& test : {Case{"tree", {"a", "b"}, "Success \"x\""},
                             Case{"tree", {"a", "c"}, R"(Fail {"a":{"b":"x"}})"}, Case{"missing", {}, "Fail "}}) {
        std::string answer;
        service.UpdateValue(
            [&](const RemoteDataValue& value, RemoteUpdateResolveResult result) {
                answer = fmt::format("{} {}", EnumName(result), value.StringValue());
            },
            test.Id, test.Tree, false);
        EXPECT_EQ(answer, test.Answer) << test.Id;
    }
}

// A callback of the value alone, plain or typed, hears only of a value that was found and converts.
TEST_F(RemoteDataManagerTest, AValueCallbackIsCalledOnSuccessOnly) {
    RemoteDataManager& service = AddRemoteData(
        R"({Entries: [{Key: tree, Value: '{"a": {"b": 7, "c": "x"}}'}, {Key: charm, Value: '{"power": 3}'}]})",
        "{Entries: []}");
    std::vector<std::string> heard;
    const auto plain = [&](const RemoteDataValue& value) { heard.push_back(value.StringValue()); };
    const auto typed = [&](const int& value) { heard.push_back(std::to_string(value)); };
    service.UpdateValue(plain, "tree", {"a", "b"}, false);
    service.UpdateValue(plain, "tree", {"a", "d"}, false);
    service.UpdateValue(plain, "missing", {}, false);
    service.UpdateValue<int>(typed, "tree", {"a", "b"}, false);
    service.UpdateValue<int>(typed, "tree", {"a", "c"}, false);
    EXPECT_THAT(heard, ElementsAre("7", "7"));
    EXPECT_THAT(TakeErrors(), SizeIs(2)) << "the text that did not convert, and why";

    const Ref<Object> charm = service.TryGetRemoteDataValue("charm")->TryGetTypedValue(TypeOf<RemoteCharm>());
    ASSERT_TRUE(Cast<RemoteCharm>(charm.Get()));
    EXPECT_EQ(Cast<RemoteCharm>(charm.Get())->Power, 3);
    EXPECT_FALSE(service.TryGetRemoteDataValue("tree", {"a", "c"})->TryGetTypedValue(TypeOf<RemoteCharm>()));
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Failed to deserialize to string to type RemoteCharm.")));
}

// A key's text fills an existing object, such as a data asset; without a value or without an object nothing is
// touched, and the warning says which was missing.
TEST_F(RemoteDataManagerTest, AnObjectIsPopulatedFromItsKeysText) {
    RemoteDataManager& service =
        AddRemoteData(R"({Entries: [{Key: tuned, Value: '{"Amount": 5, "Tree": {"Amount": 8}}'}]})", "{Entries: []}");
    const Ref<TunedAsset> asset = New<TunedAsset>();
    EXPECT_TRUE(service.TryPopulateFromRemoteData(asset.Get(), "tuned"));
    EXPECT_EQ(asset->_Amount, 5);
    EXPECT_TRUE(service.TryPopulateFromRemoteData(asset.Get(), "tuned", {"Tree"}));
    EXPECT_EQ(asset->_Amount, 8);
    EXPECT_FALSE(service.TryPopulateFromRemoteData(asset.Get(), "missing"));
    EXPECT_FALSE(service.TryPopulateFromRemoteData(static_cast<TunedAsset*>(nullptr), "tuned"));
    EXPECT_EQ(asset->_Amount, 8);
    EXPECT_THAT(TakeWarnings(), ElementsAre("[RemoteDataExtensionMethods] Fetch of 'missing' failed",
                                            "[RemoteDataExtensionMethods] Remote data has no value!",
                                            "[RemoteDataExtensionMethods] Object to populate is null!"));
}

// Older content and remote text name an updater's key and path with a small letter.
TEST_F(RemoteDataManagerTest, AnUpdaterReadsItsOlderNames) {
    RemoteConfigValueUpdater updater;
    JsonDataStorageUtils::GetJsonSerializer().Populate(
        Json::Parse(R"({"remoteId": "tree", "remoteKeyTree": ["a", "b"]})"), updater);
    EXPECT_EQ(updater.RemoteId(), "tree");
    AddRemoteData(R"({Entries: [{Key: tree, Value: '{"a": {"b": "x"}}'}]})", "{Entries: []}");
    std::string answer;
    updater.UpdateValue(*New<Object>(),
                        [&](const RemoteDataValue& value, RemoteUpdateResolveResult) { answer = value.StringValue(); });
    EXPECT_EQ(answer, "\"x\"");
}

// A collection parser takes its one key, named after it, fills the family's definitions by their ids and makes those it
// lacks when told to; it exports them under the same key. A parser reads only its class of bundles.
TEST_F(RemoteDataManagerTest, ACollectionParserFillsAndExportsItsFamilyUnderItsKey) {
    AddContent("Relics", "assets: {Translator: !RelicTranslator {}, Lamp: !Relic {Charge: 1}}");
    LoadGlobalData();
    const Ref<RelicParser> parser = LoadText<RelicParser>("!RelicParser {DataEntryKey: relics, CreateMissing: true}");
    EXPECT_EQ(parser->UniqueID(), "relicsDataParser");
    const Ref<RelicParser> older = New<RelicParser>();
    JsonDataStorageUtils::GetJsonSerializer().Populate(Json::Parse(R"({"TitleDataKey": "old"})"), *older);
    EXPECT_EQ(older->DataEntryKey(), "old") << "its earlier name";
    EXPECT_THAT(parser->GetAllSupportedKeys(), ElementsAre("relics"));
    EXPECT_TRUE(parser->CanConvert<RemoteDataBundle>());
    EXPECT_TRUE(parser->CanConvert<IRemoteDataBundle>());
    const Ref<TaggedBundle> tagged = New<TaggedBundle>();
    EXPECT_TRUE(parser->CanConvert(*tagged));
    const Ref<PlainBundleParser> plain = New<PlainBundleParser>();
    EXPECT_FALSE(plain->CanConvert(*tagged));
    EXPECT_FALSE(plain->CanConvert<IRemoteDataBundle>());
    const Ref<JsonSerializer> serializer = RemoteDataUtils::CreateTempJsonSerializer();
    EXPECT_FALSE(plain->TryImportPopulatePass(*tagged, *serializer));
    EXPECT_FALSE(plain->TryExport(*tagged, *serializer, nullptr));
    EXPECT_EQ(plain->Passes, 0);

    RemoteDataBundle bundle(OrderedMap<std::string, std::string>{
        {"relics", R"({"Lamp": {"Charge": 4}, "Bell": {"Charge": 2}})"}, {"other", "1"}});
    EXPECT_TRUE(parser->TryImportPreprocessPass(bundle, *serializer));
    EXPECT_TRUE(parser->TryImportPopulatePass(bundle, *serializer));
    EXPECT_THAT(bundle.GetUnconsumedEntries().Keys(), ElementsAre("other"));
    const Weak<RelicTranslator> relics = RelicTranslator::Instance();
    EXPECT_EQ(relics->GetDefinition("Lamp")->_Charge, 4);
    ASSERT_TRUE(relics->TryGetDefinition("Bell"));
    EXPECT_EQ(relics->TryGetDefinition("Bell")->_Charge, 2);

    RemoteDataBundle exported;
    EXPECT_TRUE(parser->TryExport(exported, *serializer, nullptr));
    const Json written = Json::Parse(exported.DataEntries().at("relics"));
    EXPECT_EQ(written["Lamp"]["Charge"].AsInt(), 4);
    EXPECT_EQ(written["Bell"]["Charge"].AsInt(), 2);
    const std::vector<std::string> others{"other"};
    RemoteDataBundle unselected;
    parser->TryExport(unselected, *serializer, &others);
    EXPECT_TRUE(unselected.DataEntries().empty());

    RemoteDataBundle broken(OrderedMap<std::string, std::string>{{"relics", "[1]"}});
    parser->TryImportPopulatePass(broken, *serializer);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("relicsDataParser")));
}

/// A backend whose configuration call fails as an unreachable server does, or answers with a document, or takes the
/// request and holds the answer while it stalls.
class ConfigBackend final : public IGameServicesSdk {
public:
    bool IsOffline() const override { return Offline; }
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    Task<RemoteConfigDocument> GetConfig(double awaitedSeconds) override {
        ++Calls;
        Awaited = awaitedSeconds;
        co_await NextFrame();
        co_await Until([this] { return !Stalls; });
        if (!Document) throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "refused");
        co_return *Document;
    }

    int Calls = 0;
    double Awaited = 0;
    bool Stalls = false;
    bool Offline = false;
    std::optional<RemoteConfigDocument> Document;
};

constexpr const char* PROVIDED = "components: [!RemoteDataManager {}, !RemoteConfigProvider {}]";

TEST_F(RemoteDataManagerTest, TheRemoteConfigurationIsAskedThreeTimesAndThenLeftToTheDefaults) {
    const Ref<ConfigBackend> backend = New<ConfigBackend>();
    IGameServicesSdk::Installed() = backend;
    auto& service = *LoadTemplate(PROVIDED).GetComponent<RemoteDataManager>();
    EXPECT_EQ(backend->Calls, 3);
    EXPECT_EQ(service.Providers()[0]->GetFetchState(), Korrin::FetchState::Failed);
    EXPECT_THAT(TakeErrors(), ElementsAre("[RemoteConfig] refused",
                                          "[RemoteConfig] Fetching from server has failed... Skipping activation.",
                                          "[RemoteConfig] refused", HasSubstr("Skipping activation"),
                                          "[RemoteConfig] refused", HasSubstr("Skipping activation")));

    Json config = Json::Parse(R"({"word": "x", "count": 2, "unset": null})");
    backend->Document = RemoteConfigDocument{.Config = config, .UpdatedAt = 5};
    Restart();
    LoadGlobalData();
    IGameServicesSdk::Installed() = backend;
    auto& again = *LoadTemplate(PROVIDED).GetComponent<RemoteDataManager>();
    EXPECT_EQ(again.Providers()[0]->GetFetchState(), Korrin::FetchState::Successful);
    EXPECT_THAT(again.Providers()[0]->GetRemoteDataBundle()->DataEntries().Keys(), ElementsAre("word", "count"));
    EXPECT_EQ(Cached(Holder("Cache"), "word"), "\"x\"");

    // A document that holds no mapping of parameters cannot be activated: no bundle, and the defaults stay.
    backend->Document = RemoteConfigDocument{.Config = Json::Parse("[1, 2]"), .UpdatedAt = 6};
    Restart();
    LoadGlobalData();
    IGameServicesSdk::Installed() = backend;
    auto& refused = *LoadTemplate(PROVIDED).GetComponent<RemoteDataManager>();
    EXPECT_EQ(refused.Providers()[0]->GetFetchState(), Korrin::FetchState::Failed);
    EXPECT_EQ(refused.Providers()[0]->GetRemoteDataBundle(), nullptr);
    EXPECT_EQ(Cached(Holder("Cache"), "word"), "(none)");
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    EXPECT_EQ(errors[1], "[RemoteConfig] Activation has failed... ");
    IGameServicesSdk::Installed() = nullptr;
    TakeWarnings();
}

// A backend that takes the request and never answers holds the start a few seconds of its clock at most: the start
// plays on the document that the device kept from an earlier one, and an answer that comes later is the next start's.
TEST_F(RemoteDataManagerTest, AStalledConfigurationHoldsTheStartAFewSecondsThenTheKeptDocumentPlays) {
    const Ref<ConfigBackend> backend = New<ConfigBackend>();
    const auto start = [&](bool stalls, std::string_view word) {
        // The framework's own root keeps no record of the versions played, and says so when the stalled start asks.
        EXPECT_THAT(TakeErrors(), testing::Each("'IsFirstOpenInCurrentVersion' not implemented!"));
        Restart();
        LoadGlobalData();
        IGameServicesSdk::Installed() = backend;
        backend->Stalls = stalls;
        backend->Document = RemoteConfigDocument{.Config = Json::Parse(fmt::format(R"({{"word": "{}"}})", word))};
        const DateTime began = Clock::UtcNow();
        const RemoteDataManager& service = *LoadTemplate(PROVIDED).GetComponent<RemoteDataManager>();
        return std::pair(Clock::UtcNow() - began, service.Providers()[0]->GetFetchState());
    };
    const TimeSpan bound = TimeSpan::FromSeconds(RemoteConfigProvider::START_WAIT_SECONDS + 0.1);

    const auto [alone, none] = start(true, "first");
    EXPECT_LE(alone, bound);
    EXPECT_EQ(none, Korrin::FetchState::Failed) << "nothing kept yet: the authored values";
    EXPECT_EQ(Cached(Holder("Cache"), "word"), "(none)");
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("this start plays on the authored values")));

    const auto [waited, state] = start(false, "first");
    EXPECT_LT(waited, TimeSpan::FromSeconds(0.2));
    EXPECT_EQ(state, Korrin::FetchState::Successful);
    EXPECT_EQ(Cached(Holder("Cache"), "word"), "\"first\"");

    const auto [stalled, kept] = start(true, "second");
    EXPECT_LE(stalled, bound);
    EXPECT_EQ(kept, Korrin::FetchState::Successful);
    EXPECT_EQ(Cached(Holder("Cache"), "word"), "\"first\"");
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("this start plays on the one kept from an earlier start")));
    EXPECT_EQ(backend->Awaited, RemoteConfigProvider::START_WAIT_SECONDS) << "so that a driver holds no longer";
    // The answer comes once the start has gone on; it changes nothing now, and the next stalled start plays on it.
    backend->Stalls = false;
    RunFrames(3);
    EXPECT_EQ(Cached(Holder("Cache"), "word"), "\"first\"");
    start(true, "third");
    EXPECT_EQ(Cached(Holder("Cache"), "word"), "\"second\"");
    EXPECT_THAT(TakeErrors(), testing::Each("'IsFirstOpenInCurrentVersion' not implemented!"));

    IGameServicesSdk::Installed() = nullptr;
    TakeWarnings();
}

// With no backend, or none configured, an offline start is not held up: the provider fails at once, quietly, and the
// game plays on its authored values.
TEST_F(RemoteDataManagerTest, WithoutABackendTheStartIsNotHeldUp) {
    for (const bool installed : {false, true}) {
        const Ref<ConfigBackend> backend = New<ConfigBackend>();
        backend->Offline = true;
        IGameServicesSdk::Installed() = installed ? Ref<IGameServicesSdk>(backend) : nullptr;
        const double start = Time::GameTime();
        auto& service = *LoadTemplate(PROVIDED).GetComponent<RemoteDataManager>();
        EXPECT_LT(Time::GameTime() - start, RemoteConfigProvider::RETRY_DELAY_SECONDS) << installed;
        EXPECT_EQ(service.Providers()[0]->GetFetchState(), Korrin::FetchState::Failed);
        EXPECT_EQ(backend->Calls, 0);
        EXPECT_THAT(TakeWarnings(), IsEmpty());
        EXPECT_THAT(TakeErrors(), IsEmpty());
        Restart();
        LoadGlobalData();
        TakeWarnings();  // The restart's own.
    }
    IGameServicesSdk::Installed() = nullptr;
}

}  // namespace
}  // namespace Korrin

/*
 * Checks the JSON side of assets: a dictionary that is stored as a list of pairs, lists and maps
 * written as keyed objects, creating and filling assets from JSON, tree comparison and type names.
 * Assets are loaded from YAML under their field names, while JSON uses the short names set in the
 * REFLECT blocks. The dictionary keeps two views, a lookup and the stored list, and much of the
 * code here checks where they differ: after repeated keys, writes in place and destroyed objects.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Json/JsonAssetUtils.h"
#include "Korrin/Utils/Json/JsonUtils.h"
#include "Korrin/Utils/Json/KeyedConverters.h"
#include "Korrin/Utils/SerializableDictionary.h"
#include "Support/EngineTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A list item that names its own key: ID returns Name, so a list of parts can be written as a JSON
// object and an incoming member can be matched to the part it belongs to.
class MillPart final : public IListAsDictionaryJsonItem {
    REFLECTED(MillPart);

public:
    std::string ID() const override { return Name; }

    std::string Name;
    int Size = 0;
};

class MillDefinition final : public Asset {
    REFLECTED(MillDefinition);

public:
    std::vector<Ref<MillPart>> Parts;
    OrderedMap<std::string, Ref<MillPart>> Spares;
};

REFLECT(MillPart, Object) {
    FIELD(Name).Json("n");
    FIELD(Size).Json("s");
}

REFLECT(MillDefinition, Asset) {
    ListAsDictionaryConverter<MillPart>::Attach(FIELD(Parts).Json("parts"));
    DictionaryConverter<std::string, Ref<MillPart>>::Attach(FIELD(Spares).Json("spares"));
}

/// A table as content authors it.
class Legend final : public Asset {
    REFLECTED(Legend);

public:
    SerializableDictionary<std::string, int> Marks;
};
REFLECT(Legend, Asset) {
    FIELD(Marks).Json("marks");
}

using JsonUtilsTest = EngineTest;
using Pairs = std::vector<std::pair<std::string, int>>;

// Reads the stored list, so it also shows the pairs with a repeated key that lookups hide, in
// stored order.
Pairs StoredPairs(const SerializableDictionary<std::string, int>& table) {
    Pairs pairs;
    for (const auto& pair : table.StoredList()) pairs.emplace_back(pair.Key(), pair.Value());
    return pairs;
}

TEST_F(JsonUtilsTest, ATableKeepsTheFirstOfRepeatedKeysForLookupsAndAllOfThemInItsList) {
    // The list is accepted under these six names and its pairs under three spellings. Doubled
    // braces in the format text stand for single ones.
    for (const std::string_view key : {"List", "_List", "list", "_list", "backingList", "backingDictionary"}) {
        const auto legend = LoadText<Legend>(fmt::format(
            "!Legend {{Marks: {{{}: [{{Key: a, Value: 1}}, {{key: b, value: 2}}, {{_Key: a, _Value: 3}}]}}}}", key));
        EXPECT_EQ(StoredPairs(legend->Marks), (Pairs{{"a", 1}, {"b", 2}, {"a", 3}})) << key;
    }
    SerializableDictionary<std::string, int> marks =
        LoadText<Legend>("!Legend {Marks: [{Key: a, Value: 1}, {Key: b, Value: 2}, {Key: a, Value: 3}]}")->Marks;
    EXPECT_EQ(std::tuple(marks.Count(), marks.at("a"), marks.at("b"), marks.KeyCollision()),
              std::tuple(2u, 1, 2, true));

    // Set changes the pair that lookups see and leaves the hidden one; Add refuses a key that
    // exists.
    marks.Set("a", 5);
    EXPECT_EQ(StoredPairs(marks), (Pairs{{"a", 5}, {"b", 2}, {"a", 3}}));
    EXPECT_THROW(marks.Add("b", 7), std::invalid_argument);
    // Only the visible pair goes. The hidden pair a, 3 stays in the list, but lookups do not fall
    // back to it until the table is rebuilt. The pair of b moves from place 1 to 0, and its index
    // has to follow.
    EXPECT_TRUE(marks.Remove("a"));
    EXPECT_EQ(StoredPairs(marks), (Pairs{{"b", 2}, {"a", 3}}));
    EXPECT_FALSE(marks.contains("a"));
    EXPECT_EQ(marks.KeyIndexes().at("b"), 0);
    marks.RebuildFromList();  // As after the table is read again.
    EXPECT_EQ(marks.at("a"), 3);

    // Writes in place reach the list before it is stored; the JSON holds what lookups see.
    const auto serializer = New<JsonSerializer>();
    const Ref<Legend> legend = New<Legend>();
    legend->Marks["x"] = 1;
    legend->Marks.Add("y", 2);
    // This writes through a reference, so the table cannot see the change happen and has to bring
    // its list up to date later; the clone must carry 4 over, not 1.
    legend->Marks["x"] = 4;
    EXPECT_EQ(serializer->ToJson(*legend).Dump(), R"({"marks":{"x":4,"y":2}})");
    EXPECT_EQ(StoredPairs(Clone(*legend)->Marks), (Pairs{{"x", 4}, {"y", 2}}));
    // A JSON null reads as an empty table.
    JsonAssetUtils::PopulateAssetFromText(*serializer, R"({"marks": null})", *legend);
    EXPECT_EQ(legend->Marks.Count(), 0u);
    EXPECT_TRUE(legend->Marks.StoredList().empty());
}

TEST_F(JsonUtilsTest, ATablesCopySharesItsCollectionsAndCopyToChecksItsArguments) {
    SerializableDictionary<std::string, int> table{{"a", 1}, {"b", 2}, {"c", 3}};
    SerializableDictionary<std::string, int> shared = table.GetCopy();
    shared.Set("d", 4);
    EXPECT_EQ(table.at("d"), 4);
    SerializableDictionary<std::string, int> separate = table;
    separate.Set("e", 5);
    EXPECT_FALSE(table.contains("e"));

    // Taken before the writes on purpose: they are views of the table, not copies.
    const auto keys = table.Keys();
    const auto values = table.Values();
    EXPECT_TRUE(table.Remove("a"));
    table.Set("c", 9);
    EXPECT_EQ(StoredPairs(table), (Pairs{{"b", 2}, {"c", 9}, {"d", 4}}));
    // The keys and values handed out before those writes show them.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{2, 9, 4}));
    EXPECT_FALSE(table.IsReadOnly());
    table.SetIsReadOnly(true);
    EXPECT_TRUE(table.IsReadOnly());
    EXPECT_FALSE(shared.IsReadOnly());  // A handle's own mark, not its collections'.

    std::vector<std::pair<std::string, int>> array(4);
    const auto message = [&](std::vector<std::pair<std::string, int>>* to, int index) {
        try {
            table.CopyTo(to, index);
            return std::string();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    // Both arguments are bad here, which shows that null is tested before the index. Three pairs
    // from place 2 need five elements and the array has four; from place 1 they fit exactly.
    EXPECT_EQ(message(nullptr, -1), "The array cannot be null.");
    EXPECT_EQ(message(&array, -1), "arrayIndex: The starting array index cannot be negative.");
    EXPECT_EQ(message(&array, 2), "The destination array has fewer elements than the collection.");
    EXPECT_EQ(message(&array, 1), "");
    EXPECT_EQ(array[3], (std::pair<std::string, int>("d", 4)));

    // Values already there stay, and the source's pair for a key that is there becomes a collision.
    SerializableDictionary<std::string, int> merged{{"b", 1}};
    merged.CopyValuesFrom(OrderedMap<std::string, int>{{"b", 7}, {"z", 8}});
    EXPECT_EQ(std::tuple(merged.at("b"), merged.at("z"), merged.KeyCollision()), std::tuple(1, 8, true));
    EXPECT_EQ(SerializableDictionaryExtensions::ToSerializable(OrderedMap<std::string, int>{{"q", 1}}).at("q"), 1);

    const auto serializer = New<JsonSerializer>();
    const Ref<Legend> legend = New<Legend>();
    // The old entry must be gone after reading: a table is replaced by the JSON, not merged like
    // the keyed collections of MillDefinition.
    legend->Marks.Set("old", 1);
    JsonAssetUtils::PopulateAssetFromText(*serializer, R"({"marks": {"x": 1, "y": 2}})", *legend);
    EXPECT_EQ(StoredPairs(legend->Marks), (Pairs{{"x", 1}, {"y", 2}}));
    JsonAssetUtils::PopulateAssetFromText(*serializer, R"({"marks": null})", *legend);
    EXPECT_TRUE(legend->Marks.empty());
}

TEST_F(JsonUtilsTest, AnyTableWritesWhatItsLookupsSee) {
    // GetBackingDictionary takes a Writer, whose two methods here return empty JSON. The values in
    // this test are plain numbers and booleans, so those empty results must not show up in the
    // output.
    struct PlainWriter final : Writer {
        Json WriteFields(Instance) override { return {}; }
        Json WriteObject(Object*, const Type&) override { return {}; }
    } writer;
    SerializableDictionary<std::string, int> counts;
    counts.CopyValuesFrom(Pairs{{"a", 1}, {"b", 2}, {"a", 3}});
    const SerializableDictionary<std::string, bool> flags{{"on", true}};
    for (const auto& [table, json] : std::initializer_list<std::pair<const SerializableDictionary<>*, const char*>>{
             {&counts, R"({"a":1,"b":2})"}, {&flags, R"({"on":true})"}}) {
        EXPECT_EQ(table->GetBackingDictionary(writer).Dump(), json);
    }
}

TEST_F(JsonUtilsTest, ATableOfObjectsDropsPairsWithoutAKey) {
    // Weak keys turn null when their object is destroyed, which leaves pairs that no key can reach
    // until ClearNullKeys removes them from the list.
    SerializableDictionary<Weak<SceneObject>, int> table;
    SceneObject &kept = SceneObject::Create("Kept"), &gone = SceneObject::Create("Gone");
    table.Set(&kept, 1);
    table.Set(&gone, 2);
    table.Set(nullptr, 3);  // A null key does nothing.
    table[nullptr] = 4;
    EXPECT_EQ(table.StoredList().size(), 2u);
    EXPECT_EQ(table.Count(), 2u) << "nor does one written in place";
    gone.DestroyImmediately();
    table.ClearNullKeys();
    EXPECT_EQ(table.StoredList().size(), 1u);
    EXPECT_EQ(table.KeyIndexes().size(), 2u);  // Lookups are not touched.
    // A destroyed key's recorded place belongs to another pair once its own has gone, or lies past the list's end:
    // bringing values into the list passes it over.
    table.SyncList();
    EXPECT_EQ(table.StoredList().size(), 1u);
    SerializableDictionary<Weak<SceneObject>, int> repeated;
    SceneObject& lost = SceneObject::Create("Lost");
    repeated.CopyValuesFrom(std::vector<std::pair<Weak<SceneObject>, int>>{{&kept, 1}, {&lost, 2}, {&kept, 3}});
    lost.DestroyImmediately();
    repeated.ClearNullKeys();
    // The pair of lost was recorded at place 1, and that place now holds the second pair of kept.
    // Writing the value of lost there would turn 3 into 2.
    repeated.SyncList();
    EXPECT_EQ(repeated.StoredList().size(), 2u);
    EXPECT_EQ(repeated.StoredList()[1].Value(), 3) << "the second pair of a repeated key keeps its value";

    // A stored pair without a key stays in the list unseen; once it goes, the pairs behind it move up.
    SerializableDictionary<Weak<SceneObject>, int> stored;
    stored.CopyValuesFrom(std::vector<std::pair<Weak<SceneObject>, int>>{{Weak<SceneObject>(), 3}, {&kept, 1}});
    EXPECT_EQ(std::tuple(stored.Count(), stored.StoredList().size(), stored.KeyCollision()), std::tuple(1u, 2u, true));
    EXPECT_FALSE(stored.ContainsKey(Weak<SceneObject>()));
    stored.ClearNullKeys();
    EXPECT_EQ(stored.StoredList().size(), 1u);
    // The pair of kept was stored at place 1 and moves to 0 with the null pair gone. If the index
    // stayed at 1, the Set below would miss the pair.
    EXPECT_EQ(stored.KeyIndexes().at(&kept), 0);
    stored.Set(&kept, 6);
    EXPECT_EQ(stored.StoredList()[0].Value(), 6);
}

TEST_F(JsonUtilsTest, KeyedCollectionsMergeIntoTheAuthoredItems) {
    const auto mill =
        LoadText<MillDefinition>("!MillDefinition {Parts: [{Name: x}, {Name: y}], Spares: {a: {Name: q}}}");
    // Held from before the read, to show that the JSON fills the existing objects and does not put
    // new ones in their place.
    const Ref<MillPart> part = mill->Parts[1];
    const Ref<MillPart> spare = mill->Spares.GetOr("a");
    const auto serializer = New<JsonSerializer>();
    // The part x is not in the JSON and stays, y is found by its ID whatever the order, and z is
    // new and goes to the end. A new spare does not take its key as its name: b ends with an empty
    // one.
    JsonAssetUtils::PopulateAssetFromText(
        *serializer, R"({"parts": {"z": {"n": "z"}, "y": {"s": 2}}, "spares": {"b": {}, "a": {"s": 3}}})", *mill);
    EXPECT_EQ(part->Size, 2);
    EXPECT_EQ(mill->Spares.GetOr("a"), spare);
    EXPECT_EQ(spare->Size, 3);
    EXPECT_EQ(serializer->ToJson(JsonUtils::JsonCopy(mill)).Dump(),
              R"({"parts":{"x":{"n":"x","s":0},"y":{"n":"y","s":2},"z":{"n":"z","s":0}},)"
              R"("spares":{"a":{"n":"q","s":3},"b":{"n":"","s":0}}})");
    EXPECT_THROW(JsonAssetUtils::PopulateAssetFromText(*serializer, R"({"spares": []})", *mill), JsonException);
    // Null is no map at all, while the list keeps what it holds.
    JsonAssetUtils::PopulateAssetFromText(*serializer, R"({"parts": null, "spares": null})", *mill);
    EXPECT_TRUE(mill->Spares.empty());
    EXPECT_EQ(mill->Parts.size(), 3u);
}

TEST_F(JsonUtilsTest, OnlyMissingAssetsOfTheFamilyAreCreated) {
    std::vector<std::string> created;
    // "$type" is spelt as remote data spells it, with a module name; a class outside the family makes nothing.
    JsonAssetUtils::CreateMissingAssets(
        *New<JsonSerializer>(),
        Json::Parse(
            R"({"a": {}, "b": {}, "c": 5, "d": {"$type": "Settings"}, "e": {"$type": " MillDefinition , Game"},)"
            R"( "f": {"$type": "NoMill, Game"}})"),
        TypeOf<MillDefinition>(), [](const std::string& key) { return key == "a"; },
        [&](const std::string& key, const Json&, const Ref<Asset>& asset) { created.push_back(asset ? key : "none"); });
    // The key a exists and is skipped, and c is no object and is passed over without a call. For d
    // and f the callback does run, but with no asset: Settings is not a MillDefinition and NoMill
    // is unknown. Only the unknown name is logged.
    EXPECT_THAT(created, ElementsAre("b", "none", "e", "none"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No type is called 'NoMill'")));

    std::vector<Ref<MillDefinition>> mills;
    JsonAssetUtils::CreateMissingAssets<MillDefinition>(
        *New<JsonSerializer>(), Json::Parse(R"({"e": {}, "f": {"$type": "Settings"}})"),
        [](const std::string&) { return false; },
        [&](const std::string&, const Json&, const Ref<MillDefinition>& mill) { mills.push_back(mill); });
    ASSERT_EQ(mills.size(), 2u);
    EXPECT_EQ(mills[0]->AssetName(), "e");
    EXPECT_FALSE(mills[1]);
}

TEST_F(JsonUtilsTest, AssetsGoOutByKeyAndComeBackIntoThoseThatExist) {
    const auto serializer = New<JsonSerializer>();
    std::vector<Ref<Asset>> mills;
    for (const char* name : {"a", "nameless", "broken", "a"}) {
        const auto mill = New<MillDefinition>();
        mill->SetAssetName(name);
        const auto part = New<MillPart>();
        part->Name = "p";
        // The size numbers the mills, so the output shows which of the two called a was written: 3
        // is the later.
        part->Size = static_cast<int>(mills.size());
        mill->Parts.push_back(part);
        mills.push_back(mill);
    }
    // Covers the three outcomes of a key getter: a key, no key and an exception. An exception must
    // cost only its own asset, not the whole batch.
    const JsonAssetUtils::TryGetAssetKeyDelegate<> keyOf = [](Asset& asset) -> std::optional<std::string> {
        if (asset.AssetName() == "broken") throw Exception("No key for a broken mill");
        if (asset.AssetName() == "nameless") return std::nullopt;
        return asset.AssetName();
    };
    // The later of two assets with one key wins; one without a key is left out, and one that fails is logged.
    const Json keyed = JsonAssetUtils::SerializeAssets(*serializer, mills, keyOf, TypeOf<MillDefinition>());
    EXPECT_EQ(keyed.Dump(), R"({"a":{"parts":{"p":{"n":"p","s":3}},"spares":{}}})");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No key for a broken mill")));
    // A null getter leaves nothing to key by: the result is a JSON null and an error in the log.
    // The overload without that parameter writes all four mills, the repeated, nameless and broken
    // ones included.
    EXPECT_TRUE(JsonAssetUtils::SerializeAssets(*serializer, mills, nullptr, TypeOf<MillDefinition>()).IsNull());
    EXPECT_THAT(TakeErrors(), ElementsAre("AssetKeyGetter parameter is null!"));
    EXPECT_EQ(JsonAssetUtils::SerializeAssets(*serializer, mills, TypeOf<MillDefinition>()).Items().size(), 4u);

    // Only the members that are objects and name an asset are read in.
    JsonAssetUtils::PopulateAssets(
        *serializer, Json::Parse(R"({"a": {"parts": {"p": {"s": 9}}}, "b": {"parts": {}}, "nameless": 5})"),
        [&](const std::string& key) { return key == "a" ? mills[0] : nullptr; });
    EXPECT_EQ(Cast<MillDefinition>(mills[0])->Parts[0]->Size, 9);
    EXPECT_TRUE(TakeErrors().empty());

    try {
        JsonAssetUtils::PopulateAssetFromText(*serializer, R"({"spares": []})", *mills[0]);
        ADD_FAILURE() << "a list is no keyed object";
    } catch (const JsonException& error) {
        EXPECT_THAT(error.what(), HasSubstr("Unexpected token a list at the start of JSON."));
    }

    EXPECT_EQ(JsonUtils::SimplifyJsonString(R"({ "a" : [1, 2] })"), R"({"a":[1,2]})");
    EXPECT_EQ(JsonUtils::PrettifyJsonString("{not json"), "{not json");
    EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
}

TEST_F(JsonUtilsTest, TreesCompareTolerantly) {
    // Members may come in any order and nearly equal decimals count as equal, but an integer does
    // not equal a decimal number of the same value, and the order of list items counts.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {R"({"a": 1.00001, "b": [2]})", R"({"b": [2], "a": 1.00002})", true},
        {R"({"a": 1})", R"({"a": 1, "b": 1})", false},
        {"1", "1.0", false},
        {"[1, 2]", "[2, 1]", false},
    };
    for (const auto& [a, b, equal] : cases) {
        EXPECT_EQ(JsonComparer::DeepEquals(Json::Parse(a), Json::Parse(b)), equal) << a;
    }
}

TEST_F(JsonUtilsTest, QualifiedTypeNamesSplitOutsideTheirGenericArguments) {
    using namespace JsonUtils;
    EXPECT_EQ(SplitFullyQualifiedTypeName(" Mill , Game "),
              std::pair(std::string_view("Mill"), std::optional<std::string_view>("Game")));
    EXPECT_EQ(SplitFullyQualifiedTypeName("List[[Mill, Game]]").second, std::nullopt);
    // The delimiter is the first comma outside brackets: the text before it, List[[Mill, Game]],
    // is 18 characters long. Angle brackets count as well, as the next case shows.
    EXPECT_EQ(GetAssemblyDelimiterIndex("List[[Mill, Game]], Core"), 18u);
    EXPECT_EQ(GetAssemblyDelimiterIndex("OrderedMap<std::string, int>, Korrin"), 28u);
    EXPECT_EQ(RemoveAssemblyDetails("List[[Mill, Game, Version=1.0.0.0, Culture=neutral]], Core, Version=2.0"),
              "List[[Mill, Game]], Core");

    /// Names types as a server that gives each its module and version would.
    class VersionedBinder final : public IJsonTypeBinder {
    public:
        std::string BindToName(const Type& type) const override { return type.Name() + ", Game, Version=2.0"; }
        const Type* BindToType(std::string_view) const override { return nullptr; }
    };
    const auto binder = New<VersionedBinder>();
    // The binder gives a name with module and version; Simple cuts the version and Full keeps it.
    // Without a binder the name has no module at all.
    EXPECT_EQ(GetJsonTypeName(TypeOf<Asset>(), TypeNameAssemblyFormat::Simple, binder.Get()), "Asset, Game");
    EXPECT_EQ(GetJsonTypeName(TypeOf<Asset>(), TypeNameAssemblyFormat::Full, binder.Get()), "Asset, Game, Version=2.0");
    EXPECT_EQ(GetJsonTypeName(TypeOf<Asset>(), TypeNameAssemblyFormat::Simple, nullptr), "Asset");
    EXPECT_THROW(GetJsonTypeName(TypeOf<Asset>(), TypeNameAssemblyFormat{7}, nullptr), std::out_of_range);

    /// Refuses every name, as a strict binder does.
    class RefusingBinder final : public IJsonTypeBinder {
    public:
        std::string BindToName(const Type& type) const override { return type.Name(); }
        const Type* BindToType(std::string_view name) const override { throw JsonException("Refused {}", name); }
    };
    // Spaces and the module do not hinder the lookup. An unknown name and a binder that throws
    // both end in null and a logged error, so a bad name does not stop the caller.
    EXPECT_EQ(ResolveJsonTypeName(" Asset , Game", nullptr), &TypeOf<Asset>());
    EXPECT_EQ(ResolveJsonTypeName("Windmill, Game", nullptr), nullptr);
    EXPECT_EQ(ResolveJsonTypeName("Asset, Game", New<RefusingBinder>().Get()), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No type is called 'Windmill'"), HasSubstr("Refused Asset")));
}

TEST_F(JsonUtilsTest, TrimTakesARangeWithinTheText) {
    using JsonUtils::Trim;
    // Start and length pick a part before the spaces go: six characters from 7 are the last six of
    // the 13. A start at the very end is valid with a length of zero.
    EXPECT_EQ(Trim(" Mill , Game ", 0, 6), "Mill");
    EXPECT_EQ(Trim(" Mill , Game ", 7, 6), "Game");
    EXPECT_EQ(Trim("Mill", 4, 0), "");
    // In the last case 2 + 3 passes the end of a text of four, and the length is blamed, not the
    // start. The error text is exactly the name of the argument.
    const std::tuple<int, int, const char*> outside[] = {{-1, 1, "start"}, {0, -1, "length"}, {2, 3, "length"}};
    for (const auto& [start, length, argument] : outside) {
        try {
            Trim("Mill", start, length);
            ADD_FAILURE() << start << ", " << length;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), argument);
        }
    }
}

}  // namespace
}  // namespace Korrin

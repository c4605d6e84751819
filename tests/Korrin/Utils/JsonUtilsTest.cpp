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
    SerializableDictionary<std::string, Ref<MillPart>> Spares;
};

REFLECT(MillPart, Object) {
    FIELD(Name).Json("n");
    FIELD(Size).Json("s");
}

REFLECT(MillDefinition, Asset) {
    ListAsDictionaryConverter<MillPart>::Attach(FIELD(Parts).Json("parts"));
    DictionaryConverter<std::string, Ref<MillPart>>::Attach(FIELD(Spares).Json("spares"));
}

using JsonUtilsTest = EngineTest;

TEST_F(JsonUtilsTest, KeyedCollectionsMergeIntoTheAuthoredItems) {
    const auto mill =
        LoadText<MillDefinition>("!MillDefinition {Parts: [{Name: x}, {Name: y}], Spares: {a: {Name: q}}}");
    const Ref<MillPart> part = mill->Parts[1];
    const auto serializer = New<JsonSerializer>();
    JsonAssetUtils::PopulateAssetFromText(
        *serializer, R"({"parts": {"z": {"n": "z"}, "y": {"s": 2}}, "spares": {"b": {}, "a": {"s": 3}}})", *mill);
    EXPECT_EQ(part->Size, 2);
    EXPECT_EQ(serializer->ToJson(JsonUtils::JsonCopy(mill)).Dump(),
              R"({"parts":{"x":{"n":"x","s":0},"y":{"n":"y","s":2},"z":{"n":"z","s":0}},)"
              R"("spares":{"a":{"n":"q","s":3},"b":{"n":"","s":0}}})");
    EXPECT_THROW(JsonAssetUtils::PopulateAssetFromText(*serializer, R"({"spares": []})", *mill), JsonException);
}

TEST_F(JsonUtilsTest, OnlyMissingAssetsOfTheFamilyAreCreated) {
    std::vector<std::string> created;
    JsonAssetUtils::CreateMissingAssets(
        *New<JsonSerializer>(), Json::Parse(R"({"a": {}, "b": {}, "c": 5, "d": {"$type": "Settings"}})"),
        TypeOf<MillDefinition>(), [](const std::string& key) { return key == "a"; },
        [&](const std::string& key, const Json&, const Ref<Asset>& asset) { created.push_back(asset ? key : "none"); });
    EXPECT_THAT(created, ElementsAre("b", "none"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("is not a 'MillDefinition'")));
}

TEST_F(JsonUtilsTest, TreesCompareTolerantly) {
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

}  // namespace
}  // namespace Korrin

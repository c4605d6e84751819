/*
 * Checks JSON at two levels: Json, which parses and writes text, and JsonSerializer, which moves
 * it in and out of reflected objects. The small classes below exist to carry one field option or
 * another, given in the REFLECT blocks, and the tests read text into them and compare fields,
 * warnings or the text written back. The serializer's switches decide whether a bad value throws,
 * is skipped or is refused with a warning. The fixture's serializer is set up with defaults, and
 * tests change its switches as they go.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Reflection/Reflect.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The values are far apart and one is negative, so names cannot be looked up by position. Names
// are read without regard to case, and the number is what gets written.
enum class Mood { Low = -1, Calm, Wild = 1 << 20 };

class Pet : public Object {
    REFLECTED(Pet);

public:
    int Age = 0;
    int Unsaved = 0;
};

class Owl : public Pet {
    REFLECTED(Owl);

public:
    Mood Temper = Mood::Calm;
};

class Keeper : public Object {
    REFLECTED(Keeper);

public:
    Ref<Pet> Favourite;
    std::vector<Ref<Pet>> Pets;
    std::vector<int> Scores;
    OrderedMap<std::string, float> Weights;
    // Lets a keeper hold another one, for nested paths and for a cycle.
    Ref<Keeper> Deputy;
};

/// What a roost allows: a few birds, a rest of some length, a perch on the map.
class Roost : public Object {
    REFLECTED(Roost);

public:
    int Birds = 5;
    TimeSpan Rest = TimeSpan::FromMinutes(10);
    Vector2 Perch{1, 1};
    std::string Name = "Rookery";
};

REFLECT(Roost, Object) {
    FIELD(Birds).Json("birds").Min(1).Max(100);
    // Limits on a time span are in seconds, here from a minute to a day.
    FIELD(Rest).Json("rest").Min(60).Max(24 * 60 * 60);
    // The limit holds for both components, and one bad component refuses the whole vector.
    FIELD(Perch).Json("perch").Min(0);
    FIELD(Name).Json("name");
}

REFLECT(Pet, Object) {
    // The alias is only read; writing uses "A".
    FIELD(Age).Json("A").Alias("Years");
    // With no Json name given, the field stays out of the written text.
    FIELD(Unsaved);
}

REFLECT(Owl, Pet) {
    // The former name is still understood as a $type, so older text loads, but "owl" is what gets
    // written.
    type.JsonName("owl").FormerName("bird");
    FIELD(Temper).Json("T");
}

REFLECT(Keeper, Object) {
    // Left out of the text while null, unlike the lists, which are written even when empty.
    FIELD(Favourite).Json("F").OmitDefault();
    FIELD(Pets).Json("P");
    // Reading replaces this list even when the serializer appends to others.
    FIELD(Scores).Json("S").Replace();
    FIELD(Weights).Json("W");
    FIELD(Deputy).Json("D").OmitDefault();
}

class JsonTest : public EngineTest {
protected:
    Ref<Keeper> Read(const std::string& text) { return Serializer->FromJson<Ref<Keeper>>(Json::Parse(text)); }

    Ref<JsonSerializer> Serializer = New<JsonSerializer>();
};

TEST_F(JsonTest, TextComesBackExactly) {
    // Covers the ends of the 64-bit ranges, which a double would round, as well as member order
    // and the ".0" that keeps a whole float a float.
    const std::string text =
        R"({"z":9223372036854775807,"a":-9223372036854775808,"u":18446744073709551615,"r":[0.1,1.0,1e+30],"s":"ä\"\n","n":null})";
    EXPECT_EQ(Json::Parse(text).Dump(), text);
    // Written with the digits a float needs, not with those of the double it widens to.
    EXPECT_EQ(Json(0.1f).Dump(), "0.1");
    EXPECT_TRUE(std::isinf(Json::Parse(Json(-INFINITY).Dump()).AsFloat()));
    EXPECT_NO_THROW(Json::Parse(Json("cut \xc3").Dump()));
}

TEST_F(JsonTest, BadTextIsRefusedWithoutBeingQuoted) {
    // Cut short, empty, followed by more text, or nested 10,000 deep: the last must end in an
    // exception too, not in a stack overflow.
    for (const std::string& text :
         {std::string("{\"secret"), std::string(""), std::string("1 secret"), std::string(10'000, '[')}) {
        EXPECT_THAT([&] { Json::Parse(text); }, ThrowsMessage<JsonException>(testing::Not(HasSubstr("secret"))));
    }
}

TEST_F(JsonTest, TheTypeIsWrittenOnlyWhereItDiffers) {
    const Ref<Keeper> keeper =
        Read(R"({"P":[{"Years":1},{"$type":"bird","A":2,"T":"wild"}],"W":{"b":0.3,"a":2},"Unknown":1})");
    // The first pet is exactly the declared type and gets no $type. The weights keep the order
    // they were read in, and the unknown member is gone.
    EXPECT_EQ(Serializer->ToJson(keeper).Dump(),
              R"({"P":[{"A":1},{"$type":"owl","A":2,"T":1048576}],"S":[],"W":{"b":0.3,"a":2.0}})");
    EXPECT_EQ(EnumName(Mood::Low), "Low");
}

TEST_F(JsonTest, ReadingIntoAnObjectAppendsUnlessToldToReplace) {
    const Ref<Keeper> keeper = Read(R"({"F":{"A":1},"P":[{}],"S":[1],"W":{"a":1}})");
    // Held apart from the keeper to show that reading fills this very object: a new one in its
    // place would leave the age here at 1.
    const Ref<Pet> favourite = keeper->Favourite;

    Serializer->Populate(Json::Parse(R"({"F":{"A":5},"P":[{}],"S":[2]})"), *keeper);

    EXPECT_EQ(favourite->Age, 5);
    EXPECT_EQ(keeper->Pets.size(), 2u);
    EXPECT_THAT(keeper->Scores, ElementsAre(2));

    // Told to replace collections, every list and mapping is read whole, while objects are still filled in place.
    Serializer->ReplaceCollections = true;
    Serializer->Populate(Json::Parse(R"({"F":{"A":7},"P":[{"A":3}],"W":{"c":1}})"), *keeper);
    EXPECT_EQ(favourite->Age, 7);
    ASSERT_EQ(keeper->Pets.size(), 1u);
    EXPECT_EQ(keeper->Pets[0]->Age, 3);
    EXPECT_THAT(keeper->Weights.Keys(), ElementsAre("c"));
}

TEST_F(JsonTest, ATypeMustBeAKnownSubclassOfTheDeclaredOne) {
    // Keeper is a known type but no Pet, and Ghost is not known at all; both are refused the same
    // way.
    const std::string text = R"({"P":[{"$type":"Keeper"},{"A":3},{"$type":"Ghost"}]})";
    EXPECT_THAT([&] { Read(text); }, ThrowsMessage<JsonTypeException>(HasSubstr("P[0]")));

    std::vector<std::string> skipped;
    Serializer->OnUnknownElementType = [&](const std::string& path, const std::string&) {
        skipped.push_back(path);
        // True means the element is left out and reading goes on.
        return true;
    };
    EXPECT_EQ(Read(text)->Pets.size(), 1u);
    EXPECT_THAT(skipped, ElementsAre("P[0]", "P[2]"));
    // The handler is for types only: a number beyond the range of int still throws.
    EXPECT_THROW(Read(R"({"P":[{"A":3000000000}]})"), JsonException);
}

TEST_F(JsonTest, AForgivingParseLeavesOutWhatIsBeyondItsLimitsAndReadsTheRest) {
    const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
    // The counts are elements left out, then values too deep. An element left out counts once
    // whatever it holds, and limits apply to each list or object by itself: the third text loses 4
    // and 5 inside and 9 outside, which makes three. Read is only the start of the expected text,
    // as the deep one is long.
    const struct {
        std::string Text;
        std::string Read;
        Json::LeftOut LeftOut;
    } cases[] = {
        {"[1,[2,{\"a\":[3]}],3,4]", "[1,[2,{\"a\":[3]}],3]", {1, 0}},
        {"{\"a\":1,\"b\":2,\"c\":3,\"d\":{\"e\":[1]}}", "{\"a\":1,\"b\":2,\"c\":3}", {1, 0}},
        {"[[1,2,3,4,5],{\"k\":[{\"x\":1}]},[],9]", "[[1,2,3],{\"k\":[{\"x\":1}]},[]]", {3, 0}},
        {"{\"deep\":" + deep + ",\"level\":7}", "{\"deep\":[[[", {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 40));
        Json::LeftOut leftOut;
        const Json read = Json::Parse(c.Text, {.MaxElements = 3, .LeavesOutTooDeep = true}, leftOut);
        EXPECT_TRUE(read.Dump().starts_with(c.Read));
        EXPECT_EQ(leftOut.Elements, c.LeftOut.Elements);
        EXPECT_EQ(leftOut.TooDeep, c.LeftOut.TooDeep);
    }

    Json::LeftOut leftOut;
    const Json world = Json::Parse("{\"deep\":" + deep + ",\"level\":7}", {.LeavesOutTooDeep = true}, leftOut);
    EXPECT_EQ(world["level"].AsInt(), 7);
    const Json* innermost = &world["deep"];
    // Starts at 1 for the object itself, and each array adds one. The value that would go beyond
    // the limit has become null, which ends the walk.
    int depth = 1;
    for (; innermost->IsArray(); ++depth) innermost = &innermost->Items().at(0);
    EXPECT_TRUE(innermost->IsNull());
    EXPECT_EQ(depth, Json::MAX_DEPTH);
    // Forgiveness covers the limits, not broken text.
    EXPECT_THROW(Json::Parse("{\"level\":", {.LeavesOutTooDeep = true}, leftOut), JsonException);
}

TEST_F(JsonTest, SkippingBadValuesLeavesOutOnlyTheElementOrMemberThatHoldsThem) {
    // Holds six bad values: in F, two in P, and one each in S, W and the P of D.
    const std::string text = R"({"F":{"A":"old"},"P":[{"A":1},{"A":3000000000},{"A":"two"},{"A":4}],"S":[1,"x",3],)"
                             R"("W":{"a":1,"b":"heavy","c":3},"D":{"P":[{"A":"x"},{"A":5}]}})";
    EXPECT_THROW(Read(text), JsonException);

    Serializer->SkipBadMembers = true;
    const Ref<Keeper> keeper = Read(text);
    // A bad member costs only itself, so the favourite exists with its default age, while a pet in
    // a list is left out whole.
    EXPECT_EQ(keeper->Favourite->Age, 0);
    std::vector<int> ages;
    for (const Ref<Pet>& pet : keeper->Pets) ages.push_back(pet->Age);
    EXPECT_THAT(ages, ElementsAre(1, 4));
    EXPECT_THAT(keeper->Scores, ElementsAre(1, 3));
    EXPECT_EQ(keeper->Weights.Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(keeper->Deputy->Pets.size(), 1u);
    EXPECT_EQ(Serializer->SkippedCount, 6u);
    EXPECT_THAT(TakeWarnings(), testing::Contains(HasSubstr("Path 'W[\"b\"]'")));
}

// Text from outside the build may name any number: a serializer told to keep values within limits refuses one
// outside its field's, with one warning, and the field keeps what it held; the other members are read.
TEST_F(JsonTest, KeepingWithinLimitsRefusesAValueOutsideThemAndKeepsWhatWasThere) {
    // The defaults are those of a new Roost, so a row with nothing but text expects no change and
    // one warning.
    struct Case {
        const char* Text;
        int Birds = 5;
        double RestSeconds = 600;
        Vector2 Perch{1, 1};
        bool Warns = true;
    };
    // Limits are inclusive, as 100 shows. In the last row the perch is taken although the birds
    // are refused.
    const Case cases[] = {
        {R"({"birds": -5, "name": "Jay"})"},
        {R"({"birds": 2147483647})"},
        {R"({"birds": 100})", 100, 600, {1, 1}, false},
        {R"({"rest": "-30.00:00:00"})"},
        {R"({"rest": "00:00:00"})"},
        {R"({"rest": "10675199.02:48:05.4775807"})"},
        {R"({"rest": 3600})", 5, 3600, {1, 1}, false},
        {R"({"perch": [2, -1]})"},
        {R"({"perch": [2, 0], "birds": 0})", 5, 600, {2, 0}},
    };
    Serializer->KeepsWithinLimits = true;
    for (const Case& test : cases) {
        // A fresh object for each row, so nothing accepted earlier can pass for a kept default.
        Roost roost;
        Serializer->Populate(Json::Parse(test.Text), roost);
        EXPECT_EQ(roost.Birds, test.Birds) << test.Text;
        EXPECT_EQ(roost.Rest.TotalSeconds(), test.RestSeconds) << test.Text;
        EXPECT_EQ(roost.Perch, test.Perch) << test.Text;
        const std::vector<std::string> warnings = TakeWarnings();
        EXPECT_EQ(warnings.size(), test.Warns ? 1u : 0u) << test.Text;
        // The size check above does not stop the test, so the list may be empty here.
        if (test.Warns && !warnings.empty()) EXPECT_THAT(warnings[0], HasSubstr("Roost.")) << test.Text;
    }
    Roost named;
    Serializer->Populate(Json::Parse(R"({"birds": -5, "name": "Jay"})"), named);
    EXPECT_EQ(named.Name, "Jay");
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Refused -5 for Roost.Birds, which must be from 1 to 100")));

    // The game's own saves are read as they were written.
    Serializer->KeepsWithinLimits = false;
    Roost saved;
    Serializer->Populate(Json::Parse(R"({"birds": -5, "rest": 0})"), saved);
    EXPECT_EQ(saved.Birds, -5);
    EXPECT_EQ(saved.Rest, TimeSpan::ZERO);
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(JsonTest, WritingACycleFailsInsteadOfOverflowing) {
    const Ref<Keeper> keeper = New<Keeper>();
    keeper->Deputy = keeper;
    EXPECT_THROW(Serializer->ToJson(keeper), JsonException);
    keeper->Deputy = nullptr;
    // Works on the same serializer, so the failure before must not leave the keeper marked as
    // still being written.
    EXPECT_NO_THROW(Serializer->ToJson(keeper));
}

}  // namespace
}  // namespace Engine

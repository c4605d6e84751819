/*
 * Checks the general helpers: text, numbers, enums, reflection, files and blurring. The probe
 * classes at the top feed the reflection tests: their REFLECT blocks record fields, methods and
 * attributes, which the searches then find, and the anonymous namespaces keep them out of searches
 * for public types. Many expected lists are exact, so one more probe class or attribute changes
 * them. Problems that a helper logs instead of throwing are collected by TakeErrors, which empties
 * the log, so a check sees what came since the last one.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Graphics.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Utils/DoubleFormatConverter.h"
#include "Korrin/Utils/Helpers/BlurHelper.h"
#include "Korrin/Utils/Helpers/BooleanHelper.h"
#include "Korrin/Utils/Helpers/ColorHelper.h"
#include "Korrin/Utils/Helpers/EnumHelper.h"
#include "Korrin/Utils/Helpers/FileHelper.h"
#include "Korrin/Utils/Helpers/HashHelper.h"
#include "Korrin/Utils/Helpers/StringHelper.h"
#include "Korrin/Utils/Reflection/ReflectionHelper.h"
#include "Korrin/Utils/Reflection/TypeExtensions.h"
#include "Korrin/Utils/RomanNumberConverter.h"
#include "Support/EngineTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::Not;
using HelpersTest = EngineTest;

// The enumerators stand in order of value, and Both is Red and Green together (1 | 2 = 3). The
// stepping test relies on None being first and Blue last.
enum class Lights { None = 0, Red = 1, Green = 2, Both = 3, Blue = 4 };

// The abstract root of the shape probes: searches for subtypes start from it and must not return
// it. Its one field, declared here and nowhere below, shows whether a search for fields climbs to
// the base classes.
class AProbeShape : public Object {
    REFLECTED(AProbeShape);

public:
    virtual void Draw() = 0;
    int _Corners = 0;
};
class ProbeCircle : public AProbeShape {
    REFLECTED(ProbeCircle);
    void Draw() override {}
};
class ProbeSquare : public AProbeShape {
    REFLECTED(ProbeSquare);
    void Draw() override {}
};

/// An interface has no base class, so it shares none with a class that does not implement it.
class IProbeStamp : public virtual Object {};

REFLECT(AProbeShape, Object) {
    type.Mark("Probe");
    FIELD(_Corners);
}
REFLECT(ProbeCircle, AProbeShape) {}
REFLECT(ProbeSquare, AProbeShape) {}

}  // namespace
}  // namespace Korrin

// A module of its own that refers to the framework's.
namespace Elsewhere {
namespace {
// GetAssignableSubtypes finds this class, while GetDerivedTypes stays within the module of
// AProbeShape and does not.
class ProbeTriangle : public Korrin::AProbeShape {
    REFLECTED(ProbeTriangle);
    void Draw() override {}
};
REFLECT(ProbeTriangle, Korrin::AProbeShape) {}
}  // namespace
}  // namespace Elsewhere

namespace Korrin {
namespace {

/// Marks what a tool may run, with the label it shows.
struct ProbeCommand : Engine::Attribute {
    explicit ProbeCommand(std::string label) : Label(std::move(label)) {}
    std::string Label;
};
struct ProbeNote : Engine::Attribute {};

// The members differ in what a search can filter by: a virtual method that is overridden, one
// without an attribute, a static one, a private one and a marked field, which a search for methods
// must not return.
class ProbeTool : public Object {
    REFLECTED(ProbeTool);

public:
    virtual void Run() { ++Runs; }
    void Reset() { Runs = 0; }
    static void Describe() {}
    int Runs = 0;

private:
    void Secret() {}
};
class SharperProbeTool final : public ProbeTool {
    REFLECTED(SharperProbeTool);

public:
    void Run() override { Runs += 2; }
};
REFLECT(ProbeTool, Object) {
    type.With(ProbeNote{});
    FIELD(Runs).With(ProbeCommand("Count"));
    METHOD(Run).With(ProbeCommand("Run"));
    METHOD(Reset);
    METHOD(Describe).With(ProbeCommand("About"));
    // NonPublic states the access, which the flags of a search are matched against. Secret must
    // appear for BindingFlags::NonPublic and stay out of the default search.
    METHOD(Secret).NonPublic().With(ProbeCommand("Hidden"));
}
REFLECT(SharperProbeTool, ProbeTool) {
    // Run is described again without its attribute, so that this class has an entry of its own
    // that can get ProbeCommand only by inheritance.
    METHOD(Run);
}

std::vector<std::string> NamesOf(const std::vector<MemberInfo>& members) {
    std::vector<std::string> names;
    for (const MemberInfo& member : members)
        names.push_back(member.DeclaringType->Name() + "." + std::string(member.Name));
    return names;
}

TEST_F(HelpersTest, NaturalOrderTakesNumbersOfAnyLength) {
    // Letters compare without regard to case, which puts ab before B, and numbers by value, with
    // the form that has fewer leading zeros first. The last two numbers do not fit in 32 bits, so
    // a comparison through int would go wrong.
    const std::vector<std::string> sorted{"a", "ab", "B", "x1", "x01", "x2", "x10", "x99999999999", "x100000000000"};
    // Reversed, because a stable sort leaves equal names as they came: if x1 and x01 compared as
    // equal, they would stay in the wrong order.
    std::vector<std::string> names(sorted.rbegin(), sorted.rend());
    std::ranges::stable_sort(names, StringHelper::AlphanumComparatorFast());
    EXPECT_EQ(names, sorted);

    /// Sorts stages by their names.
    struct ByName final : StringHelper::AlphanumComparatorFast<std::pair<int, std::string>> {
        // The comparator asks this for the text to sort by, which lets it order values that are
        // not strings.
        std::string GetSortedString(const std::pair<int, std::string>& stage) const override { return stage.second; }
    };
    std::vector<std::pair<int, std::string>> stages{{1, "stage10"}, {2, "stage9"}, {3, "stage09"}};
    std::ranges::stable_sort(stages, ByName());
    EXPECT_EQ(stages, (std::vector<std::pair<int, std::string>>{{2, "stage9"}, {3, "stage09"}, {1, "stage10"}}));
    EXPECT_GT(ByName().Compare(stages[2], stages[0]), 0);
}

TEST_F(HelpersTest, WritesAndReadsSmallTexts) {
    // The suffix follows the last digit, except where the number ends in 11 to 13: 111 takes th
    // although 21 takes st. Zero has none.
    for (const auto& [number, suffix] : {std::pair{0, ""}, {2, "nd"}, {13, "th"}, {21, "st"}, {111, "th"}}) {
        EXPECT_EQ(StringHelper::GetOrdinalSuffix(number), suffix);
    }
    EXPECT_THAT(StringHelper::GetGloballyUniqueID(22), testing::MatchesRegex("[A-Za-z0-9]{22}"));
    EXPECT_THROW(StringHelper::GetGloballyUniqueID(23), std::out_of_range);
    std::string built = "#";
    StringHelper::AddLeadingChars("7", '0', 3, built);
    StringHelper::AddLeadingChars("1234", '0', 3, built);
    EXPECT_EQ(built, "#0071234");
    EXPECT_EQ(RomanNumberConverter::ToRoman(1994), "MCMXCIV");
    EXPECT_EQ(RomanNumberConverter::FromRoman("MCMXCIV"), 1994);
    EXPECT_THROW(RomanNumberConverter::FromRoman("iv"), std::out_of_range);
    // A whole number is written without a decimal point, and 3e10, which is too large for a 32-bit
    // integer, must keep its value. This converter only writes; reading throws.
    EXPECT_EQ(DoubleFormatConverter::WriteJson(3).Dump(), "3");
    EXPECT_EQ(DoubleFormatConverter::WriteJson(3e10).AsDouble(), 3e10);
    EXPECT_EQ(DoubleFormatConverter::WriteJson(2.5).Dump(), "2.5");
    EXPECT_THROW(DoubleFormatConverter::ReadJson(Json(3)), std::logic_error);
    // The hash starts at 17 and becomes 31 times itself plus the next character: (17 * 31 + 97) *
    // 31 + 98 = 19442.
    EXPECT_EQ(HashHelper::GetDeterministicHashCode("ab"), 19442);
    // The characters are UTF-16 units, not bytes: the euro sign is three bytes in UTF-8 but adds
    // one value, 0x20AC.
    EXPECT_EQ(HashHelper::GetDeterministicHashCode("€"), 17 * 31 + 0x20AC);
    EXPECT_EQ(ColorHelper::ConvertStringToColor("#98E80080").ToHex(), "#98E80080");
    EXPECT_THROW(ColorHelper::ConvertStringToColor("FFF"), std::out_of_range);
    for (const char* yes : {"YeS", "on", "1", "t"}) EXPECT_TRUE(BooleanHelper::ToBoolean(yes)) << yes;
    for (const char* no : {"", "OFF", "0", "n"}) EXPECT_FALSE(BooleanHelper::ToBoolean(no)) << no;
    EXPECT_EQ(BooleanHelper::TryParseBoolean("yes please"), std::nullopt);  // The whole text, not a part of it.
    try {
        BooleanHelper::ToBoolean("maybe");
        ADD_FAILURE() << "maybe is no boolean";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "ConfigValue 'maybe' is not a boolean value");
    }
}

TEST_F(HelpersTest, StepsThroughEnumerators) {
    EXPECT_TRUE(EnumHelper::IsOneOf(Lights::Red, Lights::Blue, Lights::Red));
    EXPECT_FALSE(EnumHelper::IsOneOf(Lights::Red, std::vector<Lights>()));
    EXPECT_EQ(EnumHelper::GetBitFlagCount(Lights::Both), 3);
    EXPECT_EQ(EnumHelper::Next(Lights::Blue), Lights::None);
    EXPECT_EQ(EnumHelper::Prev(Lights::None), Lights::Blue);
    EXPECT_EQ(EnumHelper::Prev(Lights(7)), Lights::Both);
}

TEST_F(HelpersTest, FindsTypesAndTheirFields) {
    using namespace ReflectionHelper;
    const Type *shape = &TypeOf<AProbeShape>(), *circle = &TypeOf<ProbeCircle>(), *square = &TypeOf<ProbeSquare>();
    const Type* triangle = &TypeOf<Elsewhere::ProbeTriangle>();
    // Every public type of the modules that can use the target's, whatever it is; the probes are not public.
    EXPECT_EQ(GetAssignableTypes(*shape), CustomTypes(*shape).ToList());
    EXPECT_EQ(GetAssignableTypes<AProbeShape>(), CustomTypes<AProbeShape>().ToList());
    EXPECT_EQ(CustomTypes<AProbeShape>().ToList(), CustomTypes(*shape).ToList());
    EXPECT_THAT(GetAssignableTypes(*shape), testing::Contains(&TypeOf<EnhancedDataAsset>()));
    EXPECT_THAT(GetAssignableTypes(*shape), Not(testing::Contains(circle)));
    // With false, types that are not public are admitted; true drops the probes, which live in
    // anonymous namespaces.
    EXPECT_THAT(GetAssignableSubtypes(*shape, false), ElementsAre(circle, square, triangle));
    EXPECT_THAT(GetAssignableSubtypes(*shape, true), testing::IsEmpty());
    EXPECT_THAT(GetAssignableSubtypes(*shape, false, std::array<std::string_view, 1>{"Elsewhere::"}),
                ElementsAre(circle, square));
    // Only the subclasses of its own module.
    EXPECT_THAT(GetDerivedTypes(*shape), ElementsAre(circle, square));
    EXPECT_THAT(GetDerivedTypes<AProbeShape>(), ElementsAre(circle, square));
    EXPECT_THAT(GetDerivedClassesOfType<AProbeShape>(), testing::SizeIs(2));
    // The first flag counts inherited attributes, the second admits types that are not public.
    EXPECT_THAT(TypesWithAttribute("Probe", false), testing::IsEmpty());
    EXPECT_THAT(TypesWithAttribute("Probe", false, true), ElementsAre(shape));
    EXPECT_THAT(TypesWithAttribute("Probe", true, true), ElementsAre(shape, circle, square, triangle));
    EXPECT_THAT(TypesWithAttribute<ProbeNote>(false).ToList(), testing::IsEmpty());
    EXPECT_THAT(TypesWithAttribute<ProbeNote>(false, true).ToList(), ElementsAre(&TypeOf<ProbeTool>()));
    EXPECT_THAT(TypesWithAttribute<ProbeNote>(true, true).ToList(),
                ElementsAre(&TypeOf<ProbeTool>(), &TypeOf<SharperProbeTool>()));
    EXPECT_TRUE(TypeExtensions::ExplicitlyDefinesAttribute<ProbeNote>(TypeOf<ProbeTool>()));
    EXPECT_FALSE(TypeExtensions::ExplicitlyDefinesAttribute<ProbeNote>(TypeOf<SharperProbeTool>()));
    // The walks read when they start, as often as they start.
    const TypesWithAttributeEnumerable<ProbeNote> noted(true, true);
    for (int walk = 0; walk < 2; ++walk) {
        Types walked;
        for (const Type* type : noted) walked.push_back(type);
        EXPECT_THAT(walked, ElementsAre(&TypeOf<ProbeTool>(), &TypeOf<SharperProbeTool>()));
    }
    // Walks of one search may nest: each keeps what it read.
    size_t pairs = 0;
    for ([[maybe_unused]] const Type* outer : noted) {
        for ([[maybe_unused]] const Type* inner : noted) ++pairs;
    }
    EXPECT_EQ(pairs, 4);
    size_t custom = 0;
    // The circle adds 100 and other types 1, so the sum equals the number of types only if the
    // circle is not among them.
    for (const Type* type : AssignableTypeEnumerable<>(*shape)) custom += type == circle ? 100 : 1;
    EXPECT_EQ(custom, CustomTypes(*shape).ToList().size());
    const AssignableTypeEnumerable<AProbeShape> shapes;
    const auto first = shapes.begin();
    EXPECT_EQ(Types(first, shapes.end()), CustomTypes(*shape).ToList());
    const std::string_view modules[] = {"Korrin", "Entities"};
    EXPECT_TRUE(Contains(modules, "Entities"));
    EXPECT_FALSE(Contains(modules, "Entit"));
    EXPECT_EQ(GetCommonBaseType(Types{circle, square}), shape);
    EXPECT_EQ(GetCommonBaseType(Types{&TypeOf<IProbeStamp>(), circle}), nullptr);
    EXPECT_EQ(GetCommonBaseType(Types{circle, nullptr}), nullptr);
    EXPECT_EQ(GetMostSpecificType(Types{shape, circle, shape}), circle);
    EXPECT_EQ(GetMostSpecificType(Types{circle, square}), nullptr);
    EXPECT_EQ(TypeExtensions::GetFriendlyName(TypeOf<std::pair<int, std::optional<Lights>>>()),
              "pair<int,optional<Lights>>");
    EXPECT_EQ(TypeExtensions::GetFriendlyName(TypeOf<ProbeCircle[3]>()), "ProbeCircle[]");
    // A two-dimensional array is one block of its elements: one pair of brackets.
    EXPECT_EQ(TypeExtensions::GetFriendlyName(TypeOf<std::pair<ProbeCircle[2][3], int[4]>>()),
              "pair<ProbeCircle[],int[]>");

    // With more than one implementation nothing can be chosen: the result is empty and the reason
    // is logged, not thrown.
    EXPECT_FALSE(GenericTypeUtils::TryGetGenericMethodBundle<AProbeShape>());
    EXPECT_THAT(TakeErrors(), ElementsAre("There are multiple implementations of AProbeShape, this is not allowed!"));
    const auto made = GenericTypeUtils::TryGetGenericMethodBundle<ProbeSquare>();
    // _Corners belongs to AProbeShape, so it is found from ProbeSquare only by climbing;
    // DeclaredOnly stops the climb.
    const Field* corners = TypeExtensions::GetFieldInfosIncludingBaseClasses(*square).at(0);
    EXPECT_THAT(TypeExtensions::GetFieldInfosIncludingBaseClasses(*square, BindingFlags::Static), testing::IsEmpty());
    EXPECT_THAT(
        TypeExtensions::GetFieldInfosIncludingBaseClasses(*square, BindingFlags::Instance | BindingFlags::DeclaredOnly),
        testing::IsEmpty());
    EXPECT_TRUE(ReflectionExtensions::TrySetValue(corners, made.Get(), 4));
    EXPECT_EQ(made->_Corners, 4);
    EXPECT_FALSE(ReflectionExtensions::TryGetValue<float>(corners, made.Get()));
    EXPECT_FALSE(ReflectionExtensions::TryGetValue<int>(corners, Self()));
}

TEST_F(HelpersTest, FindsMethodsAndAttributesThatDescriptionsAttach) {
    using namespace ReflectionHelper;
    // The probes are in an anonymous namespace, which only searches that include what is not public reach.
    EXPECT_THAT(MethodsWithAttribute<ProbeCommand>().ToList(), testing::IsEmpty());
    // Run of the subclass is missing because inherited attributes do not count here, and the
    // marked field Runs because it is no method. The default flags cover static methods as well.
    EXPECT_THAT(NamesOf(MethodsWithAttribute<ProbeCommand>(BindingFlags::Default, false, true).ToList()),
                ElementsAre("ProbeTool.Run", "ProbeTool.Describe"));
    EXPECT_THAT(
        NamesOf(
            MethodsWithAttribute<ProbeCommand>(BindingFlags::Instance | BindingFlags::NonPublic, false, true).ToList()),
        ElementsAre("ProbeTool.Secret"));
    // The override carries its base's attribute only when inherited ones count.
    EXPECT_THAT(
        NamesOf(MethodsWithAttribute<ProbeCommand>(BindingFlags::Instance | BindingFlags::Public, true, true).ToList()),
        ElementsAre("ProbeTool.Run", "SharperProbeTool.Run"));

    EXPECT_THAT(AttributesOfType<ProbeNote>(true).ToList(), testing::SizeIs(1));
    EXPECT_FALSE(ReflectionExtensions::GetAttribute<ProbeNote>(TypeOf<SharperProbeTool>()));
    EXPECT_TRUE(ReflectionExtensions::GetAttribute<ProbeNote>(TypeOf<SharperProbeTool>(), true));
    const Field& runs = TypeOf<ProbeTool>().Own().Fields.front();
    EXPECT_EQ(ReflectionExtensions::GetAttribute<ProbeCommand>(
                  ReflectionExtensions::MemberOf(TypeOf<SharperProbeTool>(), runs))
                  ->Label,
              "Count");
    const auto sharperRun =
        Detail::MethodsOf(TypeOf<SharperProbeTool>(), BindingFlags::Instance | BindingFlags::Public).front();
    EXPECT_THAT(ReflectionExtensions::GetAttributes<ProbeCommand>(sharperRun), testing::IsEmpty());
    EXPECT_EQ(ReflectionExtensions::GetAttribute<ProbeCommand>(sharperRun, true)->Label, "Run");

    // The comparer serves as equality with two arguments and as a hash with one, so members that
    // are equal must also give the same number. The declaring type is part of the identity.
    TypeExtensions::MemberInfoComparer same;
    EXPECT_TRUE(same(sharperRun, {&TypeOf<SharperProbeTool>(), "Run"}));
    EXPECT_FALSE(same(sharperRun, {&TypeOf<ProbeTool>(), "Run"}));
    EXPECT_EQ(same(sharperRun), same(MemberInfo{&TypeOf<SharperProbeTool>(), "Run"}));

    // Engine types are of no user module; the framework's own types can use the engine's.
    EXPECT_TRUE(std::ranges::none_of(CustomTypes(TypeOf<Object>()),
                                     [](const Type* type) { return IsNonUserAssembly(type->FullName()); }));
    EXPECT_THAT(CustomTypes(TypeOf<Object>()).ToList(), testing::Contains(&TypeOf<EnhancedDataAsset>()));
    EXPECT_TRUE(References("Korrin", "Engine"));
    EXPECT_FALSE(References("Engine", "Korrin"));
}

TEST_F(HelpersTest, AWalkThatCannotReadADescriptionLogsItAndFindsNothing) {
    // The description throws as soon as it is read, as a faulty REFLECT block would. The type is
    // handed to the walk in a list of two instead of being searched for.
    Type broken({.FullName = "Korrin::BrokenProbe", .Info = &typeid(void), .Describe = [](TypeDetails&) {
                     throw Exception("a text cannot have a least value");
                 }});
    const Type* types[] = {&TypeOf<ProbeTool>(), &broken};
    // ProbeTool comes first and does carry a ProbeNote, so the empty result means that one
    // unreadable type costs the whole walk its result.
    EXPECT_THAT(ReflectionHelper::Detail::FindAttributesOfType<ProbeNote>(true, types), testing::IsEmpty());
    EXPECT_THAT(TakeErrors(),
                ElementsAre("ERROR Source:Korrin::BrokenProbe, Msg:a text cannot have a least value, HelpLink: "));
}

TEST_F(HelpersTest, LoadsTextFilesInTheirEncoding) {
    const auto file = SaveDirectory() / "notes" / "a.txt";
    EXPECT_FALSE(FileHelper::LoadData(file));
    using namespace std::string_view_literals;
    // UTF-8 with and without its mark, UTF-16 and UTF-32 of both byte orders; the last is a pair of surrogates.
    for (const auto& [bytes, text] : {std::pair{"€"sv, "€"sv},
                                      {"\xEF\xBB\xBF€"sv, "€"sv},
                                      {"\xFF\xFE\xAC\x20"sv, "€"sv},
                                      {"\xFE\xFF\x20\xAC"sv, "€"sv},
                                      {"\xFF\xFE\0\0\xAC\x20\0\0"sv, "€"sv},
                                      {"\0\0\xFE\xFF\0\x01\xF6\x00"sv, "\xF0\x9F\x98\x80"sv}}) {
        FileHelper::SaveData(file, bytes);
        EXPECT_EQ(FileHelper::LoadData(file), text);
    }
    EXPECT_TRUE(FileHelper::ArePathsEqual(file, SaveDirectory() / "x" / ".." / "NOTES" / "a.txt"));
    EXPECT_FALSE(FileHelper::IsFileLocked(file));
    EXPECT_TRUE(FileHelper::IsFileLocked(SaveDirectory() / "missing"));
    // A missing folder is an error like any other of the file system, and is not logged.
    EXPECT_TRUE(FileHelper::IsFileLocked(SaveDirectory() / "nowhere" / "a.txt"));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("File not found! Filepath: ")));
}

TEST_F(HelpersTest, ABlurSpreadsAPixelAndRepeatsTheEdges) {
    // Three by two pixels of four bytes, red first and alpha last. Only the first pixel has any
    // red, and it alone is opaque.
    Bitmap picture(Vector2Int(3, 2));
    picture.Bytes[0] = 90;
    picture.Bytes[3] = 255;
    // Radius 1 averages three samples. Across the first row the reds become 60, 30 and 0, since
    // the edge repeats: (90 + 90 + 0) / 3 = 60. Down the two rows the same happens with 60: (60 +
    // 60 + 0) / 3 = 40 and (60 + 0 + 0) / 3 = 20.
    const Bitmap blurred = BlurHelper::Blur(picture, 1, 1);
    std::vector<int> reds;
    for (size_t at = 0; at < blurred.Bytes.size(); at += 4) {
        reds.push_back(blurred.Bytes[at]);
        EXPECT_EQ(blurred.Bytes[at + 3], 255);
    }
    EXPECT_THAT(reds, ElementsAre(40, 20, 0, 20, 10, 0));
    // A pass of radius 0 copies the colours and makes them opaque; one wider than the picture repeats its edges.
    const Bitmap copied = BlurHelper::OneDimensialBlur(picture, 0, true);
    for (size_t at = 0; at < copied.Bytes.size(); at += 4) {
        EXPECT_EQ(copied.Bytes[at], picture.Bytes[at]);
        EXPECT_EQ(copied.Bytes[at + 3], 255);
    }
    // Radius 5 takes eleven samples: 540 / 11 = 49.09 and 450 / 11 = 40.9, so the result is
    // rounded to the nearest and not cut. The true asks for the horizontal pass.
    const Bitmap wide = BlurHelper::OneDimensialBlur(picture, 5, true);
    EXPECT_EQ(wide.Bytes[0], 49);  // 90 taken six times of eleven,
    EXPECT_EQ(wide.Bytes[4], 41);  // and five times.

    // Textures need a graphics context, so these calls come before the first one is made; the
    // checks on bitmaps above do without.
    Graphics::AllowDrawingOnDemand();
    Gpu::RequireContext();
    const auto texture = New<Texture>(picture.Size);
    texture->Write({0, 0}, picture.Size, picture.Bytes);
    EXPECT_EQ(BlurHelper::Blur(*texture, 1, 1)->Read().Bytes, blurred.Bytes);
    EXPECT_EQ(BlurHelper::OneDimensialBlur(*texture, 1, false)->Read().Bytes,
              BlurHelper::OneDimensialBlur(picture, 1, false).Bytes);
    EXPECT_EQ(texture->Read().Bytes, picture.Bytes) << "the source keeps its pixels";

    // A one-channel texture blurs into one of its own kind.
    const auto redTexture = New<Texture>(picture.Size, TextureFormat::Red);
    // One byte per pixel goes in, but Read returns four, so the result can be compared with that
    // of the four-byte bitmap.
    redTexture->Write({0, 0}, picture.Size, std::vector<uint8_t>{90, 0, 0, 0, 0, 0});
    const Ref<Texture> redBlur = BlurHelper::Blur(*redTexture, 1, 1);
    EXPECT_EQ(redBlur->Format(), TextureFormat::Red);
    EXPECT_EQ(redBlur->Read().Bytes, blurred.Bytes);
}

}  // namespace
}  // namespace Korrin

#include "Engine/Reflection/Reflect.h"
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
using HelpersTest = EngineTest;

enum class Lights { None = 0, Red = 1, Green = 2, Both = 3, Blue = 4 };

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

REFLECT(AProbeShape, Object) {
    type.Mark("Probe");
    FIELD(_Corners);
}
REFLECT(ProbeCircle, AProbeShape) {}
REFLECT(ProbeSquare, AProbeShape) {}

TEST_F(HelpersTest, NaturalOrderTakesNumbersOfAnyLength) {
    const std::vector<std::string> sorted{"a", "ab", "B", "x1", "x01", "x2", "x10", "x99999999999", "x100000000000"};
    std::vector<std::string> names(sorted.rbegin(), sorted.rend());
    std::ranges::stable_sort(names, StringHelper::AlphanumComparatorFast());
    EXPECT_EQ(names, sorted);
}

TEST_F(HelpersTest, WritesAndReadsSmallTexts) {
    for (const auto& [number, suffix] : {std::pair{0, ""}, {2, "nd"}, {13, "th"}, {21, "st"}, {111, "th"}}) {
        EXPECT_EQ(StringHelper::GetOrdinalSuffix(number), suffix);
    }
    EXPECT_THAT(StringHelper::GetGloballyUniqueID(22), testing::MatchesRegex("[A-Za-z0-9]{22}"));
    EXPECT_THROW(StringHelper::GetGloballyUniqueID(23), std::out_of_range);
    EXPECT_EQ(RomanNumberConverter::ToRoman(1994), "MCMXCIV");
    EXPECT_EQ(RomanNumberConverter::FromRoman("MCMXCIV"), 1994);
    EXPECT_THROW(RomanNumberConverter::FromRoman("iv"), std::out_of_range);
    EXPECT_EQ(DoubleFormatConverter::WriteJson(3).Dump(), "3");
    EXPECT_EQ(DoubleFormatConverter::WriteJson(3e10).AsDouble(), 3e10);
    EXPECT_EQ(HashHelper::GetDeterministicHashCode("ab"), 19442);
    EXPECT_EQ(HashHelper::GetDeterministicHashCode("€"), 17 * 31 + 0x20AC);
    EXPECT_EQ(ColorHelper::ConvertStringToColor("#98E80080").ToHex(), "#98E80080");
    EXPECT_THROW(ColorHelper::ConvertStringToColor("FFF"), std::out_of_range);
    EXPECT_TRUE(BooleanHelper::ToBoolean("YeS"));
    EXPECT_FALSE(BooleanHelper::ToBoolean(""));
    EXPECT_THROW(BooleanHelper::ToBoolean("maybe"), std::invalid_argument);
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
    EXPECT_THAT(GetAssignableTypes(*shape), ElementsAre(shape, circle, square));
    EXPECT_THAT(GetDerivedClassesOfType<AProbeShape>(), testing::SizeIs(2));
    EXPECT_THAT(TypesWithAttribute("Probe", false), ElementsAre(shape));
    EXPECT_THAT(TypesWithAttribute("Probe", true), testing::SizeIs(3));
    EXPECT_EQ(GetCommonBaseType(Types{circle, square}), shape);
    EXPECT_EQ(GetMostSpecificType(Types{shape, circle, shape}), circle);
    EXPECT_EQ(GetMostSpecificType(Types{circle, square}), nullptr);
    EXPECT_EQ(TypeExtensions::GetFriendlyName(TypeOf<std::pair<int, std::optional<Lights>>>()),
              "pair<int,optional<Lights>>");

    EXPECT_FALSE(GenericTypeUtils::TryGetGenericMethodBundle<AProbeShape>());
    EXPECT_THAT(TakeErrors(), ElementsAre("There are multiple implementations of AProbeShape, this is not allowed!"));
    const auto made = GenericTypeUtils::TryGetGenericMethodBundle<ProbeSquare>();
    const Field* corners = TypeExtensions::GetFieldInfosIncludingBaseClasses(*square).at(0);
    EXPECT_TRUE(ReflectionExtensions::TrySetValue(corners, made.Get(), 4));
    EXPECT_EQ(made->_Corners, 4);
    EXPECT_FALSE(ReflectionExtensions::TryGetValue<float>(corners, made.Get()));
    EXPECT_FALSE(ReflectionExtensions::TryGetValue<int>(corners, Self()));
}

TEST_F(HelpersTest, LoadsTextFilesInTheirEncoding) {
    const auto file = SaveDirectory() / "notes" / "a.txt";
    EXPECT_FALSE(FileHelper::LoadData(file));
    for (const std::string_view bytes : {"€", "\xEF\xBB\xBF€", "\xFF\xFE\xAC\x20", "\xFE\xFF\x20\xAC"}) {
        FileHelper::SaveData(file, bytes);
        EXPECT_EQ(FileHelper::LoadData(file), "€");
    }
    EXPECT_TRUE(FileHelper::ArePathsEqual(file, SaveDirectory() / "x" / ".." / "NOTES" / "a.txt"));
    EXPECT_FALSE(FileHelper::IsFileLocked(file));
    EXPECT_TRUE(FileHelper::IsFileLocked(SaveDirectory() / "missing"));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("File not found! Filepath: ")));
}

TEST_F(HelpersTest, ABlurSpreadsAPixelAndRepeatsTheEdges) {
    Bitmap picture(Vector2Int(3, 2));
    picture.Bytes[0] = 90;
    picture.Bytes[3] = 255;
    const Bitmap blurred = BlurHelper::Blur(picture, 1, 1);
    std::vector<int> reds;
    for (size_t at = 0; at < blurred.Bytes.size(); at += 4) {
        reds.push_back(blurred.Bytes[at]);
        EXPECT_EQ(blurred.Bytes[at + 3], 255);
    }
    EXPECT_THAT(reds, ElementsAre(40, 20, 0, 20, 10, 0));
}

}  // namespace
}  // namespace Korrin

/*
 * Checks the small value types that content and saves are made of, and the variables that signal
 * their changes. Most values are read from content text through LoadText() or from JSON through
 * Read(), then compared with expected numbers, hashes or exact JSON text. AuthoredValues gathers
 * many of these types in one asset, so that a single text can cover their short content forms and
 * their older names. The variable tests run on the saving fixture, whose Reboot() puts a variable
 * back to its initial value and drops its listeners.
 */
#include <cmath>

#include "Engine/Json/JsonSerializer.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Data/APresetSource.h"
#include "Korrin/Data/ColorGradient.h"
#include "Korrin/Data/DataAssetID.h"
#include "Korrin/Data/Geometry.h"
#include "Korrin/Data/PlatformSpecificData.h"
#include "Korrin/Data/RectTransformSnapshot.h"
#include "Korrin/Data/SmallValues.h"
#include "Korrin/Data/TimeUnit.h"
#include "Korrin/Data/UDateTime.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Data/Variables/AConstant.h"
#include "Korrin/Data/Variables/Variables.h"
#include "Korrin/Saving/SavingTest.h"
#include "Korrin/Serialization/JsonTypeNameSerializationBinder.h"
#include "Korrin/Utils/ToggleableField.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

// As a preset source it hands out a new default gradient, green at 0 and red at 1, which the tests
// tell apart from the authored one by its red end.
class Mood final : public DataAssetID, public IPresetSourceSO<IGradient1D> {
    REFLECTED(Mood);

public:
    Ref<IGradient1D> Preset() const override { return New<GradientMultiKey1D>(); }
};

class AuthoredValues final : public DataAssetIDCollection<Mood> {
    REFLECTED(AuthoredValues);

public:
    UTimeSpan Cooldown;
    UDateTime Start;
    IntegerRange Count;
    ToggleableField<float> On;
    ToggleableField<float> Off;
    PlatformSpecificData<std::string> Store;
    APresetSource<IGradient1D, GradientMultiKey1D, Mood> Tint;
    RectTransformSnapshot Layout;
    URectOffset Padding;
    TransformSnapshot Placement;
};

REFLECT(Mood, DataAssetID) {}
REFLECT(AuthoredValues, DataAssetIDCollection) {
    FIELD(Cooldown).Json("Cooldown");
    FIELD(Start).Json("Start");
    FIELD(Count).Json("Count");
    FIELD(On).Json("On");
    FIELD(Off).Json("Off");
    // From here on the fields have no JSON name. Content can set them, but the exact JSON below
    // does not contain them.
    FIELD(Store);
    FIELD(Tint);
    FIELD(Layout);
    FIELD(Padding);
    FIELD(Placement);
}

template <class T>
T Read(std::string_view text) {
    return New<JsonSerializer>()->FromJson<T>(Json::Parse(text));
}

using ValuesTest = EngineTest;
using VariableTest = SavingTest;

TEST_F(ValuesTest, ContentIsShortAndJsonIsExact) {
    // Content uses short forms: a plain number for a span, a pair for a range, a bare value for a
    // field that is on. The keys On and Off are quoted because YAML 1.1 reads them bare as
    // booleans.
    const auto values = LoadText<AuthoredValues>(R"(!AuthoredValues
Collection: [{}]
Cooldown: 86400.5
Start: 2031-05-01T12:00:00Z
Count: [5, 9]
"On": 2.5
"Off": {IsToggled: false, Value: 1.5}
Store: {DefaultData: web, Records: [{Data: a, Platforms: [Android]}, {Data: b, Platforms: [Ios, Android]}]}
Tint:
  Source: RefPreset
  SObject: {}
  Reference: [{Color: "#000"}, {Color: "#fff", Position: 0.5}, {Color: "#000", Position: 1}])");
    // The 86400.5 seconds of the content are one day and half a second, written as
    // 1.00:00:00.5000000.
    const std::string json = R"({"Cooldown":{"TimeSpan":"1.00:00:00.5000000"},)"
                             R"("Start":{"_dateTime":"2031-05-01T12:00:00Z"},"Count":{"ll":5,"up":9},)"
                             R"("On":{"HasValue":true,"Value":2.5},"Off":{"HasValue":false,"Value":1.5}})";
    EXPECT_EQ(New<JsonSerializer>()->ToJson(values).Dump(), json);
    // Reading the text back and writing it again must give the same text, so nothing is lost in
    // either direction.
    EXPECT_EQ(New<JsonSerializer>()->ToJson(Read<Ref<AuthoredValues>>(json)).Dump(), json);
    EXPECT_EQ(values->Collection().size(), 1u);
    // Off keeps its 1.5 in the JSON, but as an optional it is empty.
    EXPECT_FALSE(values->Off.ToNullable());

    // Both records name Android, the platform in force here, and the earlier one is taken.
    EXPECT_EQ(values->Store.GetCurrentPlatformData(), "a");
    std::vector<LogEntry> entries;
    {
        // The listener lives for this block, so it gathers just what the look-up logs. No record
        // names Web, so the default is returned together with an error.
        const Log::Listener listener([&](const LogEntry& entry) { entries.push_back(entry); });
        EXPECT_EQ(values->Store.GetPlatformData(RuntimePlatform::Web), "web");
    }
    EXPECT_THAT(TakeErrors(), ElementsAre("No data found for platform: Web"));
    ASSERT_EQ(entries.size(), 1u);
    // The error is logged without a stack trace.
    EXPECT_TRUE(entries[0].StackTrace.empty());

    EXPECT_EQ(values->Tint.Preset()->Evaluate(0.5f), Color::WHITE);
    // Halfway between white at 0.5 and black at 1. The reference gradient is the one in use until
    // the source is switched.
    EXPECT_EQ(values->Tint.Preset()->Evaluate(0.75f), Color::GRAY);
    values->Tint.SetSource(SourceType::SOPreset);
    // The source is now the Mood asset, whose gradient ends in red at 1; a position of 2 takes
    // that last key.
    EXPECT_EQ(values->Tint.Preset()->Evaluate(2), Color::RED);
    Ref<IGradient1D> preset;
    EXPECT_TRUE(values->Tint.TryGetPreset(preset));
    EXPECT_EQ(preset->Evaluate(2), Color::RED);
    values->Tint.SetSObject(nullptr);
    // A missing asset makes the call fail, and preset, which still held the earlier gradient, is
    // emptied too.
    EXPECT_FALSE(values->Tint.TryGetPreset(preset));
    EXPECT_FALSE(preset);
}

TEST_F(ValuesTest, GradientsKeepTheirCornersKeysAndKinds) {
    const Color blue = Color::BLUE;
    // The corners run top left, top right, bottom left, bottom right.
    ColorGradient corners(Color::RED, Color::GREEN, blue, Color::WHITE);
    EXPECT_EQ(corners.Kind(), ColorGradientKind::Corner);
    corners.SetTop(blue);
    EXPECT_EQ(corners.TopRight(), blue);
    EXPECT_EQ(corners.Kind(), ColorGradientKind::Corner);
    const std::array<Color, 4> vertices = corners;
    // SetTop() replaced the first two corners; the third was blue from the start and the fourth
    // stays white.
    EXPECT_EQ(vertices, (std::array<Color, 4>{blue, blue, blue, Color::WHITE}));
    const ColorGradient fromText = vertices;
    // An array has no room for the kind, so a gradient made from one is Single even though its
    // corners differ.
    EXPECT_EQ(fromText.Kind(), ColorGradientKind::Single);
    EXPECT_EQ(fromText.BottomRight(), Color::WHITE);
    EXPECT_EQ(ColorGradient(ColorGradientKind::Vertical).BottomLeft(), Color::BLACK);

    const auto gradient = New<GradientMultiKey1D>();
    // The default gradient runs from green at 0 to red at 1, so the middle is half of each.
    EXPECT_EQ(gradient->Evaluate(0.5f), (Color{0.5f, 0.5f, 0, 1}));
    // Key 1 moves to position 0.5 and turns blue. At 0.25 the colour is then halfway between green
    // and blue.
    gradient->SetColor(1, 0.5f, 0, 0, 1, 1);
    EXPECT_EQ(gradient->Evaluate(0.5f), blue);
    EXPECT_EQ(gradient->Evaluate(0.25f), (Color{0, 0.5f, 0.5f, 1}));
    EXPECT_EQ(gradient->Evaluate(-1), Color::GREEN) << "before the first key";
    EXPECT_EQ(gradient->Evaluate(0.75f), blue) << "past the last key";
    const auto single = GradientMultiKey1D::Create(1);
    // A key that was never given a colour is clear.
    EXPECT_EQ(single->Evaluate(0.5f), Color::CLEAR);
    single->SetColor(0, Color::RED);
    EXPECT_EQ(single->Evaluate(0.9f), Color::RED);
    // With one key the valid index is 0, and an index past the end throws instead of adding a key.
    EXPECT_THROW(single->SetPosition(1, 0.5f), std::out_of_range);
    // Without keys there is no colour to fall back on, so this throws.
    EXPECT_THROW(GradientMultiKey1D::Create(0)->Evaluate(0), std::out_of_range);

    const Amount share(AmountType::Relative, 0.25f);
    // A relative amount gives its share as Value(), while AbsoluteValue stays 0.
    EXPECT_EQ(std::pair(share.Value(), share.AbsoluteValue), std::pair(0.25f, 0.0f));
    EXPECT_EQ(std::hash<GradientKey>()({blue, 0.5f}), std::hash<GradientKey>()(GradientKey(blue, 0.5f)));
    EXPECT_NE(std::hash<GradientKey>()({blue, 0.5f}), std::hash<GradientKey>()({blue, 0.25f}));
}

TEST_F(ValuesTest, ToggleableFieldsConvertToAndFromPlainValues) {
    // Copies whatever range a conversion returns into a vector, so that results can be compared as
    // a whole.
    const auto collect = [](auto&& values) { return std::vector(values.begin(), values.end()); };
    // On, off, on: the filter by true must give 1 and 3, the filter by false just 2.
    const std::vector fields{ToggleableField(1, true), ToggleableField(2), ToggleableField(3, true)};
    EXPECT_EQ(collect(ToValueListFiltered(fields, true)), std::vector({1, 3}));
    EXPECT_EQ(collect(ToValueList(fields)), std::vector({1, 2, 3}));
    // A list of pointers may miss a field, which neither filter takes.
    const std::vector<const AToggleableField<int>*> held{&fields[0], nullptr, &fields[1], &fields[2]};
    EXPECT_EQ(collect(ToValueListFiltered(held, true)), std::vector({1, 3}));
    EXPECT_EQ(collect(ToValueListFiltered(held, false)), std::vector({2}));
    // Plain values become fields that are off.
    EXPECT_EQ(collect(ToToggleableList(std::vector({4, 5}))), std::vector({ToggleableField(4), ToggleableField(5)}));
    EXPECT_EQ(ToggleableFieldExtensions::ToNullable(ToToggleableField(std::optional(7))), 7);
    EXPECT_TRUE(ToToggleableField(std::optional(7)).IsToggled());
    // An empty optional becomes an unchecked field with the default value, 0.
    EXPECT_EQ(ToToggleableField(std::optional<int>()), ToggleableField(0));
    // An unchecked field keeps its value, which only the optional forms leave out.
    const ToggleableField<int> unchecked(5);
    EXPECT_EQ(unchecked.Value(), 5);
    EXPECT_FALSE(ToggleableFieldExtensions::ToNullable(unchecked));
    // Made without a flag, the field is off: evaluating it gives null although the reference is
    // still there.
    const ToggleableReference<Asset> spare(New<Asset>());
    EXPECT_FALSE(ToggleableFieldExtensions::EvaluateField(spare));
    EXPECT_TRUE(spare.Reference());
    // Binding to a const reference keeps the temporary alive to the end of the test.
    const AToggleableField<Ref<Asset>>& checked = ToggleableReference<Asset>(spare.Reference(), true);
    EXPECT_EQ(ToggleableFieldExtensions::EvaluateField(checked), spare.Reference());
    // A plain value becomes a field that is off, and a field gives its value whatever its check box says.
    ToggleableField<int> field(5, true);
    // The assignment also clears the check box, which was on.
    field = 3;
    EXPECT_EQ(field, ToggleableField(3));
    const int value = ToggleableField(5);
    EXPECT_EQ(value, 5);
    // JSON gives the members in any order, and one it leaves out keeps its value.
    const auto serializer = New<JsonSerializer>();
    EXPECT_EQ(serializer->FromJson<ToggleableField<int>>(Json::Parse(R"({"Value": 4, "HasValue": true})")),
              ToggleableField(4, true));
    // The assignment resets the field to 5 and on, then passes the field itself on. The JSON has
    // no HasValue, so the field stays on and just the 5 becomes 6.
    serializer->ReadInto(Json::Parse(R"({"Value": 6})"), field = ToggleableField(5, true));
    EXPECT_EQ(field, ToggleableField(6, true));
}

TEST_F(ValuesTest, StoredTimesAreReadLeniently) {
    // Of the two names the later one in the text wins, but a null does not replace a value. The
    // sign covers the whole span, so -1:30 is minus one hour and minus thirty minutes. A lone 5
    // means days, and 25:00 is not a valid time of day and gives zero.
    const std::pair<const char*, TimeSpan> cases[] = {
        {R"({"TimeSpan": "00:05:00", "_timeSpan": "00:10:00"})", {0, 10, 0}},
        {R"({"_timeSpan": "00:10:00", "TimeSpan": "00:05:00"})", {0, 5, 0}},
        {R"({"TimeSpan": " -1:30 ", "_timeSpan": null})", {-1, -30, 0}},
        {R"({"TimeSpan": "5"})", {5, 0, 0, 0}},
        {R"({"TimeSpan": "1:02:03:04"})", {1, 2, 3, 4}},
        {R"({"TimeSpan": "25:00"})", {}},
        {"{}", {}},
        {"null", {}},
    };
    for (const auto& [text, span] : cases) EXPECT_EQ(Read<UTimeSpan>(text).Ticks(), span.Ticks()) << text;
    // Read over a span that held a value, as a saved object's member is, an object without the span is zero too.
    UTimeSpan held(0, 10, 0);
    // Unlike a toggleable field, a span does not keep its old value when its member is absent.
    New<JsonSerializer>()->ReadInto(Json::Parse("{}"), held);
    EXPECT_EQ(held.Ticks(), 0);
    // A date that is absent reads as the smallest date.
    EXPECT_TRUE(Read<UDateTime>("{}").Equals(DateTime::MIN));
    EXPECT_TRUE(Read<UDateTime>(R"({"$type": "UDateTime", "_dateTime": "2031-05-01T12:00:00Z"})")
                    .Equals(DateTime(2031, 5, 1, 12, 0, 0, DateTimeKind::Utc)));
    // The saves' binder knows the date by the name that saves give it.
    const JsonTypeNameSerializationBinder binder;
    // The name must resolve in both directions, or a date written under it could not be read back.
    EXPECT_EQ(binder.BindToType("UDateTime"), &TypeOf<UDateTime>());
    EXPECT_EQ(binder.BindToName(TypeOf<UDateTime>()), "UDateTime");
    // Content may give the stored object too, under the span's name or its older one.
    const std::pair<const char*, TimeSpan> authored[] = {
        {"{_timeSpan: '00:10:00'}", {0, 10, 0}},
        {"{timeSpan: 30}", {0, 0, 30}},
        {"{_TimeSpan: '00:02:00'}", {0, 2, 0}},
        {"{TimeSpan: '00:05:00', _timeSpan: '00:10:00'}", {0, 10, 0}},
    };
    for (const auto& [yaml, span] : authored) {
        EXPECT_EQ(LoadText<AuthoredValues>(std::string("!AuthoredValues {Cooldown: ") + yaml + "}")->Cooldown.Ticks(),
                  span.Ticks())
            << yaml;
    }
    // A default date is not the Unix epoch, so the epoch cannot be taken for an unset value.
    EXPECT_FALSE(UDateTime().Equals(DateTime(1970, 1, 1)));
}

TEST_F(ValuesTest, DatesAreCheckedAgainstIntervalsAndMadeUniversal) {
    using namespace DateTimeExtensions;
    const DateTime start(2030, 1, 1), end(2030, 2, 1);
    // Both ends belong to the interval; one second past the end is outside.
    EXPECT_TRUE(IsInInterval(start, start, end));
    EXPECT_TRUE(IsInInterval(end, start, end));
    EXPECT_FALSE(IsInInterval(end + TimeSpan(0, 0, 1), start, end));
    // With its ends swapped an interval contains nothing, and the mistake is logged instead of
    // thrown.
    EXPECT_FALSE(IsInInterval(start, end, start));
    EXPECT_THAT(TakeErrors(), ElementsAre("Start time is after end time!"));

    const DateTime unspecified(2030, 1, 1, 10, 0, 0);
    // A time of unspecified kind is taken as already universal: it stays 10:00 and just its kind
    // changes.
    EXPECT_TRUE(UDateTime(ConvertToUtc(unspecified)).Equals(unspecified.WithKind(DateTimeKind::Utc)));
    EXPECT_EQ(UDateTime::ConvertToString(DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc)),
              "2024-05-01T12:00:00.0000000Z");
    // The trailing Z is written for universal times alone, so the text tells the two kinds apart.
    EXPECT_EQ(UDateTime::ConvertToString(unspecified), "2030-01-01T10:00:00.0000000");
    EXPECT_TRUE(UDateTime(UDateTime::ConvertToDateTime(UDateTime::ConvertToString(unspecified))).Equals(unspecified));
    // The time of day is dropped and the kind is kept.
    EXPECT_TRUE(UDateTime(OnMidnight(DateTime(2030, 1, 1, 10, 5, 6, DateTimeKind::Utc)))
                    .Equals(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc)));
}

TEST_F(ValuesTest, SpansAreEditedUnitByUnit) {
    using namespace TimeUnitExtensions;
    // One day, 2 hours, 3 minutes, 4 seconds and 567 milliseconds; the checks below reuse it
    // unchanged.
    const TimeSpan span(1, 2, 3, 4, 567);
    // What is smaller than the unit is cut off, here 4.567 seconds.
    EXPECT_EQ(SnapToUnit(span, TimeUnit::Minutes), TimeSpan(1, 2, 3, 0));
    // The parts of a negative span are negative as well.
    EXPECT_EQ(GetUnitValue(-span, TimeUnit::Seconds), -4);
    // The highest unit takes in all larger ones: 24 hours of the day plus 2.
    EXPECT_EQ(GetHighestUnitValue(span, TimeUnit::Hours), 26);
    // The lowest unit takes in all smaller ones as a fraction, 30 minutes and 30 seconds, and
    // leaves the 2 hours out.
    EXPECT_EQ(GetLowestUnitValue(TimeSpan(2, 30, 30), TimeUnit::Minutes), 30.5);
    EXPECT_EQ(WithUnitValue(span, TimeUnit::Days, 0), TimeSpan(0, 2, 3, 4, 567));
    // Setting the highest unit replaces the larger ones too, so the 26 hours become 5 and the day
    // is gone.
    EXPECT_EQ(WithHighestUnitValue(span, TimeUnit::Hours, 5), TimeSpan(0, 5, 3, 4, 567));
    // The new seconds replace 4.567 as a whole and are kept to the millisecond, so 1.2504 becomes
    // 1.250.
    EXPECT_EQ(WithLowestUnitValue(span, TimeUnit::Seconds, 1.2504), TimeSpan(1, 2, 3, 1, 250));
    EXPECT_THROW(GetSingleUnitValue(span, TimeUnit::None), std::out_of_range);
    // A number of days that no span can hold throws instead of wrapping round.
    EXPECT_THROW(FromSingleUnitValue(TimeUnit::Days, 1e300), std::overflow_error);
}

TEST_F(ValuesTest, RangesHandleTheirEdges) {
    // The position is held between 0 and 1, so 1.5 gives the upper limit 4 and not 5.
    EXPECT_EQ((FloatRange{2, 4}.LinearEvaluateFor(1.5f)), 4);
    // In order: below 0 gives the lower limit, 3 lies halfway from 2 to 4, the middle is 3, and 5
    // is cut to 4. The whole-number middle of 1 and 2 is 1, and 0.5 is raised to 1.
    EXPECT_THAT((std::vector{FloatRange{2, 4}.LinearEvaluateFor(-1), FloatRange{2, 4}.GetRangeRatio(3),
                             FloatRange{2, 4}.GetMidPoint(), FloatRange{2, 4}.ClampValueToRange(5),
                             IntegerRange{1, 2}.GetMidPoint(), IntegerRange{1, 5}.ClampValueToRange(0.5f)}),
                ElementsAre(2, 0.5f, 3, 4, 1, 1));
    EXPECT_EQ(FloatRangeExtensionMethods::WithUpperPlus({2, 4}, 1), (FloatRange{2, 5}));
    // A range without width would divide by zero, so the ratio is a step: 0 up to and at the
    // limit, 1 beyond it.
    EXPECT_THAT((std::vector{FloatRange{2, 2}.GetRangeRatio(1), FloatRange{2, 2}.GetRangeRatio(2),
                             FloatRange{2, 2}.GetRangeRatio(3), IntegerRange{2, 2}.GetRangeRatio(3)}),
                ElementsAre(0, 0, 1, 1));
    // The ratio of a whole-number range is still a fraction; integer division would give 0.
    EXPECT_EQ((IntegerRange{2, 4}.GetRangeRatio(3)), 0.5f);
    // The middle, -1.5, is cut towards zero, not rounded down to -2.
    EXPECT_EQ((IntegerRange{-2, -1}.GetMidPoint()), -1);
    EXPECT_THAT((IntegerRange{2, 3}.GetIntegerVariationRange(1)), ElementsAre(1, 2, 3, 4, 0, 0));
    // With the minimum above the maximum the two differ: Clamp() settles on the 5, Limit() on the
    // 1.
    EXPECT_EQ((MinMaxPair{5, 1}.Clamp(3)), 5);
    EXPECT_EQ((MinMaxPair{5, 1}.Limit(3)), 1);
    MinMaxVector2 point(0, 1, -1, 1);
    // The x may lie from 0 to 1 and the y from -1 to 1, so both parts are cut to their own limits.
    point.SetValue({2, -3});
    EXPECT_EQ(point.Value(), Vector2(1, -1));
    EXPECT_EQ(point.x(), 1);
    EXPECT_EQ(point.y(), -1);
    EXPECT_EQ(Vector3(point), Vector3(1, -1, 0));

    EXPECT_EQ(UTimeSpanRange().Duration(), TimeSpan());
    // Both ends count as inside, so even the default range of no length contains the zero span.
    EXPECT_TRUE(UTimeSpanRange().IsInRange({}));
    const auto spans = Read<UTimeSpanRange>(R"({"Start": {"TimeSpan": "00:01:00"}, "End": {"TimeSpan": "00:03:00"}})");
    EXPECT_EQ(spans.Duration(), TimeSpan(0, 2, 0));
    EXPECT_TRUE(spans.IsInRange(TimeSpan(0, 3, 0)));
    // One second before the start at 00:01:00.
    EXPECT_FALSE(spans.IsInRange(TimeSpan(0, 0, 59)));
}

// Layouts and paddings authored under their older names.
TEST_F(ValuesTest, ValuesReadTheirOlderNames) {
    const auto values = LoadText<AuthoredValues>(R"(!AuthoredValues
Layout: {_Position: [10, 20, 0], _Scale: [2, 2, 2]}
Padding: {m_Left: 1, m_Right: 2, m_Top: 3, m_Bottom: 4}
Count: {_LowerLimit: 5, _UpperLimit: 9}
Placement: {position: [1, 2, 3], scale: [2, 2, 2]})");
    EXPECT_EQ(values->Count, (IntegerRange{5, 9}));
    // The text gives no rotation, which leaves the identity.
    EXPECT_EQ(values->Placement, (TransformSnapshot{{1, 2, 3}, IDENTITY_ROTATION, Vector3(2)}));
    EXPECT_EQ(values->Layout.AnchoredPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(values->Layout.LocalScale(), Vector3(2, 2, 2));
    // Left 1 and right 2 make 3, and top 3 and bottom 4 make 7.
    EXPECT_EQ(values->Padding.Horizontal(), 3);
    EXPECT_EQ(values->Padding.Vertical(), 7);
    EXPECT_EQ(values->Padding.Left(), 1);
    EXPECT_EQ(values->Padding.Bottom(), 4);
}

// Equal layouts hash alike, and a change in any one field shows; a grid size hashes as width ^ height.
TEST_F(ValuesTest, SnapshotsAndSizesHashByTheirFields) {
    const RectTransformSnapshot layout{{10, 20, 0}, {30, 40},          {0, 0.25f}, {1, 0.5f},
                                       {0, 1},      IDENTITY_ROTATION, {2, 2, 2}};
    RectTransformSnapshot moved = layout;
    EXPECT_EQ(moved.GetHashCode(), layout.GetHashCode());
    moved.SetPivot({1, 1});
    EXPECT_NE(moved.GetHashCode(), layout.GetHashCode());
    // This constructor takes no anchors or pivot and puts them all in the centre.
    const RectTransformSnapshot centered({1, 2, 0}, IDENTITY_ROTATION, Vector3(1), {3, 4});
    EXPECT_EQ(std::tuple(centered.AnchorMin(), centered.AnchorMax(), centered.Pivot(), centered.SizeDelta()),
              std::tuple(Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), Vector2(3, 4)));

    const TransformSnapshot placement{{1, 2, 3}, IDENTITY_ROTATION, Vector3(2)};
    EXPECT_EQ(placement.GetHashCode(), (TransformSnapshot{{1, 2, 3}, IDENTITY_ROTATION, Vector3(2)}).GetHashCode());
    // The two differ in z alone, 3 against 4.
    EXPECT_NE(placement.GetHashCode(), (TransformSnapshot{{1, 2, 4}, IDENTITY_ROTATION, Vector3(2)}).GetHashCode());

    const Size grid(3, 2);
    EXPECT_EQ(grid.Length(), 6);
    // Here ^ is exclusive or, not a power, so the hash is 1. A size of 2 by 3 hashes the same,
    // which is allowed, as equal hashes do not mean equal sizes.
    EXPECT_EQ(grid.GetHashCode(), static_cast<size_t>(3 ^ 2));
    // Cells count from zero: x runs from 0 to 2 and y from 0 to 1, so an x equal to the width is
    // outside.
    EXPECT_TRUE(grid.Contains(2, 1));
    EXPECT_FALSE(grid.Contains(3, 0) || grid.Contains(-1, 0));
    EXPECT_EQ(New<JsonSerializer>()->ToJson(grid).Dump(), R"({"W":3,"H":2})");
    EXPECT_EQ(Read<Size>(R"({"W":4,"H":5})"), Size(4, 5));
    EXPECT_EQ(URectOffset(1, 2, 3, 4).ToString(), "(l:1 r:2 t:3 b:4)");
}

TEST_F(ValuesTest, ARectangleTakesASnapshotsLayoutAtOnceOrOverTime) {
    const RectTransformSnapshot layout{{10, 20, 0}, {30, 40},          {0, 0.25f}, {1, 0.5f},
                                       {0, 1},      IDENTITY_ROTATION, {2, 2, 2}};
    RectTransform& set = RectTransform::Of(SceneObject::Create("Set"));
    RectTransform& morphed = RectTransform::Of(SceneObject::Create("Morphed"));
    layout.ApplyTo(set);
    EXPECT_TRUE(RectTransformSnapshot::FromRectTransform(set) == layout);
    // The tween has to be awaited before the comparison, since the rectangle reaches the layout
    // when it ends. The comparison is with ==, so the end must be the layout itself.
    Await(RectTransformSnapshotExtensions::TweenMorph(morphed, layout, 0.2f).Ended());
    EXPECT_TRUE(RectTransformSnapshot::FromRectTransform(morphed) == layout);
}

TEST_F(VariableTest, SignalsChangesInOrderUntilAReboot) {
    const auto volume = LoadText<FloatVariable>("!FloatVariable {InitialValue: 1}");
    std::vector<std::string> heard;
    const FloatVariable::OnValueChangedDelegate noteOld(
        Self(), [&](AVariable<float>&, float old) { heard.push_back(fmt::format("was {}", old)); });
    volume->RegisterAutoUpdate(noteOld);
    // Registering tells the listener at once, so two registrations give two entries, but the
    // repeat is not kept and a later change is told once.
    volume->RegisterAutoUpdate(noteOld);
    const Action<IVariable<>&> noteText(Self(), [&] { heard.push_back(volume->ToText()); });
    const Action<IVariable<>&> noteAny(Self(), [&] { heard.push_back("any"); });
    volume->OnChangedEvent.Add(noteText);
    volume->OnBaseChangedEvent().Add(noteAny);
    // The variable already holds 1, so nothing is signalled.
    volume->SetValue(1);
    volume->SetObjectValue(Boxed(3.14159f));
    // The first two entries come from registering. The change to 3.14159 then reaches
    // OnChangedEvent, the base event and the value listener, in that order.
    EXPECT_THAT(heard, ElementsAre("was 1", "was 1", "3.14", "any", "was 1"));
    // The boxed int is not converted to float; the type has to match exactly.
    EXPECT_THROW(volume->SetObjectValue(Boxed(3)), Exception);
    volume->OnBaseChangedEvent().Remove(noteAny);
    heard.clear();
    // Signals without a change, so the old value passed on is the current one.
    volume->ForceUpdate();
    EXPECT_THAT(heard, ElementsAre("3.14", "was 3.14159"));

    volume->SetValue(NAN);
    heard.clear();
    volume->SetValue(NAN);
    volume->SetValue(0);
    heard.clear();
    // In floating point -0.0f equals 0, so this counts as no change.
    volume->SetValue(-0.0f);
    EXPECT_TRUE(heard.empty()) << "not-a-number is itself, and -0 is 0";
    // Reboot() restores the initial value and drops the listeners, which is why the 2 set
    // afterwards is not heard.
    Reboot();
    EXPECT_EQ(volume->Value(), 1);
    volume->SetValue(2);
    EXPECT_TRUE(heard.empty());
}

// Whoever knows only the value type reads and sets a variable through its typed contract.
TEST_F(VariableTest, AVariableIsReachedThroughTheContractOfItsValueType) {
    const auto count = LoadText<IntVariable>("!IntVariable {InitialValue: 2}");
    int changes = 0;
    count->OnChangedEvent.Add({Self(), [&] { ++changes; }});
    // Going through Ref<Object> makes the cast find the contract at run time instead of from the
    // static type.
    const Ref<IVariable<int>> typed = Cast<IVariable<int>>(Ref<Object>(count));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->GetValue(), 2);
    // Setting through the contract takes the same path as the variable's own setter, so the
    // listener hears it.
    typed->SetValue(5);
    EXPECT_EQ(count->Value(), 5);
    EXPECT_EQ(changes, 1);
    // The contract is that of the exact value type: an int variable does not pass for a float one,
    // and the cast gives null.
    EXPECT_FALSE(Cast<IVariable<float>>(Ref<Object>(count)));
    // Any variable and any constant answer to their untyped bases.
    EXPECT_TRUE(Cast<AVariable<>>(count.Get()));
    EXPECT_TRUE(TypeOf<IntVariable>().IsA(TypeOf<AVariable<>>()));
    EXPECT_TRUE(TypeOf<TemplateReference>().IsA(TypeOf<AConstant<>>()));
}

// Each kind shows its value in its own way; a format given to a kind without one of its own is ignored.
TEST_F(VariableTest, EachKindShowsItsValue) {
    const auto flag = LoadText<BoolVariable>("!BoolVariable {InitialValue: true}");
    const auto count = LoadText<IntVariable>("!IntVariable {InitialValue: 1234}");
    const auto volume = LoadText<FloatVariable>("!FloatVariable {InitialValue: 0.5}");
    const auto share = LoadText<DoubleVariable>("!DoubleVariable {InitialValue: 3.14159}");
    const auto name = LoadText<StringVariable>("!StringVariable {InitialValue: Ada}");
    const auto spread = LoadText<FloatRangeVariable>("!FloatRangeVariable {InitialValue: [1, 2.5]}");
    // Without a format, float and double show two decimals and int none. The format "0.0" gives
    // 1234 a decimal, "0" cuts 3.14159 to 3, and the string ignores what it is given.
    EXPECT_THAT((std::vector{flag->ToText(), count->ToText(), count->ToText("0.0"), volume->ToText(), share->ToText(),
                             share->ToText("0"), name->ToText("0.0"), spread->ToText()}),
                ElementsAre("True", "1234", "1234.0", "0.50", "3.14", "3", "Ada", "[L: 1 ] [U: 2.5 ]"));
    EXPECT_EQ(share->ToString(), "3.14");
}

// A listener that throws stops its dispatch, and the value it was told of stays stored.
TEST_F(VariableTest, AThrowingListenerStopsItsDispatchOnly) {
    const auto count = LoadText<IntVariable>("!IntVariable {InitialValue: 1}");
    int later = 0;
    // OnChangedEvent is dispatched before OnValueChangedEvent, so the exception keeps the second
    // listener from being told. The value was stored before the dispatch and remains 2.
    count->OnChangedEvent.Add({Self(), [] { throw Exception("refused"); }});
    count->OnValueChangedEvent.Add({Self(), [&] { ++later; }});
    EXPECT_THROW(count->SetValue(2), Exception);
    EXPECT_EQ(count->Value(), 2);
    EXPECT_EQ(later, 0);

    // Cleared, it is back at its start without a word, and tells nobody it knew before.
    count->Clear();
    EXPECT_EQ(count->Value(), 1);
    // This would throw if the refusing listener were still registered.
    count->SetValue(3);
    EXPECT_EQ(later, 0);
}

TEST_F(VariableTest, EditingAListLeavesItsInitialValueAlone) {
    const auto names = LoadText<ListOfStringsVariable>("!ListOfStringsVariable {InitialValue: [a]}");
    // The edit goes to the current list. If it shared storage with the initial value, Clear()
    // would bring back "a, b" instead of "a".
    names->EditValue().push_back("b");
    EXPECT_EQ(names->ToText(), "a, b");
    names->Clear();
    EXPECT_THAT(names->Value(), ElementsAre("a"));
}

}  // namespace
}  // namespace Korrin

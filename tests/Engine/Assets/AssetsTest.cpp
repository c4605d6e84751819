/*
 * Tests of how YAML content becomes assets and scene templates, and how they are unloaded. Small
 * reflected types stand in for game content: their REFLECT blocks fix the names, limits and checks
 * that the store applies when it reads a text. Most tests add texts under a key, load or check
 * that key, and compare the built object or the one reported mistake. The store is shared state
 * reached through Assets and AssetStore::Current(), so loops that reuse a key call Restart first.
 * Errors pile up until TakeErrors hands them over, so a test that expects a mistake must take it.
 */
#include "Engine/Assets/AssetReference.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/ContentReadAhead.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Storage/Files.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using AssetsTest = EngineTest;

enum class Gait { Walk, Fly };

// Not reflected itself; it is the element type that a list of quirks accepts, so a Beast written
// there is reported as no kind of IQuirk.
class IQuirk : public virtual Object {};

class Haste : public IQuirk {
    REFLECTED(Haste);

public:
    float Factor = 1;
};

class Beast : public Asset {
    REFLECTED(Beast);

public:
    int Health = 1;
    int Age = 0;
    Gait Moves = Gait::Walk;
    Color Tint;
    std::string Title;
    Ref<Beast> Rival;
    std::vector<Ref<IQuirk>> Quirks;
    AssetReference<Beast> Later;
    // Not reflected, so content cannot set it. It records what OnEnable saw, which shows whether
    // the rival had been filled in by then.
    int RivalHealthWhenEnabled = 0;

private:
    void OnEnable() override { RivalHealthWhenEnabled = Rival ? Rival->Health : 0; }
    void Validate(ContentCheck& check) const {
        if (Health < 0) check.Report("a beast needs health");
    }
};

class Sign : public Component {
    REFLECTED(Sign);

public:
    std::string Words;
    int Size = 0;
    // Weak, so signs that point at themselves or at each other do not keep one another alive.
    Weak<Sign> Other;
    Ref<IQuirk> Quirk;
};

/// Carries an asset in a scene.
class Pen : public Component {
    REFLECTED(Pen);

public:
    // A strong reference: while a pen is in the scene, its asset survives UnloadUnused.
    Ref<Beast> Carried;
};

/// What a flock may be: a few birds, over some seconds, under at least one name.
class Flock : public Asset {
    REFLECTED(Flock);

public:
    int Birds = 1;
    float Pace = 1;
    Vector2 Seconds{0, 1};
    std::vector<std::string> Names{"Rook"};
};

REFLECT(Flock, Asset) {
    FIELD(Birds).Min(1).Max(100);
    // There is no lower limit, so -4 passes unreported, while 1e308 comes out as 10.
    FIELD(Pace).Max(10);
    // The limit holds for each component by itself: [-2, 5] becomes [0, 5].
    FIELD(Seconds).Min(0);
    FIELD(Names).NonEmpty();
}

REFLECT(Pen, Component) {
    FIELD(Carried);
}

REFLECT(Haste, Object) {
    // The shorthand lets a bare value stand for the field, so "!Haste 2" gives a Factor of 2.
    // Content accepts the JSON name as a tag too, as in "!Hurry 2".
    type.Shorthand("Factor").JsonName("Hurry");
    FIELD(Factor);
}

REFLECT(Beast, Asset) {
    type.Check(&Beast::Validate).FormerName("Creature");
    // JSON is written with "health" alone; the aliases are only read. Content may write Health,
    // HitPoints, _HitPoints or hp.
    FIELD(Health).Json("health").Alias("_HitPoints").Alias("hp");
    // Without its underscore this alias would be the name of the field above. A field's own name
    // wins, so "Health: 7" sets Health, and only "_Health: 8" reaches Age.
    FIELD(Age).Json("age").Alias("_Health");
    FIELD(Moves);
    FIELD(Tint);
    FIELD(Title);
    FIELD(Rival);
    FIELD(Quirks);
    FIELD(Later);
}

REFLECT(Sign, Component) {
    FIELD(Words);
    FIELD(Size);
    FIELD(Other);
    FIELD(Quirk);
}

// Wisp and Ogre name each other as rivals, so neither can be finished before the other is begun.
// The test also follows a constant built on a constant, and a parameter whose default, Nobody, is
// replaced through "with".
TEST_F(AssetsTest, AssetsBuildOnEachOtherAndMayReferInACircle) {
    AddContent("Constants/Colours", "{Amber: '#ff8000', Faint: [$Amber, 0.5]}");
    AddContent("Beasts", R"(
assets:
  _Flier: !Beast {params: {Name: Nobody}, Moves: Fly, Title: "${Name} the Winged", Tint: $Faint}
  Wisp: {use: Beasts/_Flier, with: {Name: Wisp}, Health: 5, Rival: Beasts/Ogre, Quirks: [!Haste 2]}
  Ogre: !Beast {Health: 9, Rival: Beasts/Wisp, Title: 1.10})");

    const Ref<Beast> wisp = Await(Assets::LoadAsync<Beast>("Beasts/Wisp"));

    EXPECT_EQ(wisp->Moves, Gait::Fly);
    EXPECT_EQ(wisp->Title, "Wisp the Winged");
    EXPECT_EQ(wisp->Tint, Color::FromBytes(255, 128, 0).WithAlpha(0.5f));
    EXPECT_EQ(Cast<Haste>(wisp->Quirks.at(0))->Factor, 2);
    EXPECT_EQ(wisp->Rival->Rival, wisp);
    // The unquoted 1.10 reaches a text field as it was written, not as the number 1.1.
    EXPECT_EQ(wisp->Rival->Title, "1.10");
    // Wisp's Health was already 5 when Ogre was enabled. Had OnEnable run before the fields were
    // read, this would be the default of 1.
    EXPECT_EQ(wisp->Rival->RivalHealthWhenEnabled, 5);
    // The list is sorted, and _Flier, whose name begins with an underscore, is not in it although
    // Wisp builds on it.
    EXPECT_THAT(Assets::KeysOf(TypeOf<Beast>()), ElementsAre("Beasts/Ogre", "Beasts/Wisp"));
}

// One older name serves content and saved JSON alike; content takes it with or without its underscore, and a field's
// own name wins over an older one, its own or another field's.
TEST_F(AssetsTest, OlderNamesAreReadByContentAsByJson) {
    // Each row gives a text and the Health and Age expected of it; 1 and 0 are the defaults of a
    // field that the text does not set.
    const struct {
        const char* Yaml;
        int Health;
        int Age;
    } cases[] = {
        {"!Beast {_HitPoints: 3}", 3, 0},
        {"!Beast {HitPoints: 3}", 3, 0},
        {"!Beast {hp: 3}", 3, 0},
        {"!Creature {HitPoints: 4}", 4, 0},
        {"!Beast {Health: 5, HitPoints: 6}", 5, 0},
        {"!Beast {HitPoints: 6, Health: 5}", 5, 0},
        {"!Beast {Health: 7}", 7, 0},
        {"!Beast {_Health: 8}", 1, 8},
    };
    for (const auto& one : cases) {
        Restart();
        Assets::AddText("Case", one.Yaml);
        // An older name is accepted silently: it counts as no mistake.
        EXPECT_THAT(Assets::CheckAll(), testing::IsEmpty()) << one.Yaml;
        const Ref<Beast> beast = Await(Assets::LoadAsync<Beast>("Case"));
        EXPECT_EQ(beast->Health, one.Health) << one.Yaml;
        EXPECT_EQ(beast->Age, one.Age) << one.Yaml;
    }
    Restart();
    Assets::AddText("Case", "!Beast {Quirks: [!Hurry 2]}");  // the name that JSON gives the type
    EXPECT_THAT(Assets::CheckAll(), testing::IsEmpty());
    EXPECT_EQ(Cast<Haste>(Await(Assets::LoadAsync<Beast>("Case"))->Quirks.at(0))->Factor, 2);
    const Ref<JsonSerializer> json = New<JsonSerializer>();
    const auto read = [&](const char* text) { return json->FromJson<Ref<Beast>>(Json::Parse(text)); };
    EXPECT_EQ(read(R"({"_HitPoints": 3})")->Health, 3);
    EXPECT_EQ(read(R"({"hp": 3})")->Health, 3);
    EXPECT_EQ(read(R"({"$type": "Creature", "health": 4})")->Health, 4);
    EXPECT_EQ(read(R"({"health": 5, "_HitPoints": 6})")->Health, 5);
    EXPECT_EQ(read(R"({"_Health": 8})")->Age, 8);
    // What was read under an older name is written under the current one, and only the two fields
    // with a JSON name appear.
    EXPECT_EQ(json->ToJson(*read(R"({"hp": 2})")).Dump(), R"({"health":2,"age":0})");
}

// A button template is used inside a window template, which the prototype then uses and changes,
// so values from three levels meet in one object.
TEST_F(AssetsTest, ATemplateMergesWithTheOneItUses) {
    AddContent("Ui/Button", R"(
params: {Label: ~}
components: [!Sign {Other: "#Label"}]
children: [{name: Label, components: [!Sign {Words: $Label, Size: 20}]}])");
    // The slot is where children added by a user of this template go, unless they name an existing
    // path or say "into".
    AddContent("Ui/Window", R"(
slot: Panel
components: [!Sign {Size: 3, Quirk: !Haste 4}]
children: [{name: Panel, children: [{name: Close, use: Ui/Button}]}])");
    // Play lands in the slot, as Panel/Play. Panel/Close/Label already exists, so its Sign is
    // changed in place, from Size 20 to 7. Ribbon asks for the root with "into: ." and becomes the
    // second child there, after Panel.
    const Ref<SceneObject> prototype = LoadText<SceneObject>(R"(
use: Ui/Window
components: [!Sign {Other: "#Play/Label"}]
children:
  - {name: Play, use: Ui/Button, with: {Label: Go}}
  - {name: Panel/Close/Label, components: [!Sign {Size: 7}]}
  - {name: Ribbon, into: .})");

    SceneObject& window = Instantiate(*prototype);

    const Sign& root = *window.GetComponent<Sign>();
    // The root has one Sign merged from two texts: Size and Quirk come from the window template,
    // Other from the prototype.
    EXPECT_EQ(root.Size, 3);
    EXPECT_EQ(root.Other->Words, "Go");
    // Two references written at different levels, "#Play/Label" and the button's own "#Label",
    // must resolve to the same Sign.
    EXPECT_EQ(root.Other, window.Find("Panel/Play")->GetComponent<Sign>()->Other);
    EXPECT_EQ(window.Find("Panel/Close")->GetComponent<Sign>()->Other->Size, 7);
    EXPECT_EQ(window.Child(1).Name(), "Ribbon");
    // An instance gets a quirk of its own, so changing it leaves the prototype as it was.
    EXPECT_NE(root.Quirk, prototype->GetComponent<Sign>()->Quirk);
    EXPECT_EQ(Cast<Haste>(root.Quirk)->Factor, 4);
}

// A file that nothing builds on is let go of once built; content added later may still build on it.
TEST_F(AssetsTest, ContentAddedLaterBuildsOnFilesThatWereBuiltAlready) {
    const std::filesystem::path folder = SaveDirectory() / "content";
    Files::Write(folder / "Ogre.yaml", "!Beast {Health: 9, Title: Ogre}");
    Files::Write(folder / "Beasts.yaml", R"(assets:
  _Flier: !Beast {Moves: Fly}
  Imp: !Beast {Title: Imp}
  Wisp: {use: Beasts/_Flier, Health: 5})");
    AssetStore::Current().Open(folder);
    EXPECT_EQ(Assets::Load<Beast>("Beasts/Wisp")->Moves, Gait::Fly);
    EXPECT_EQ(Assets::Load<Beast>("Beasts/Imp")->Health, 1);
    EXPECT_EQ(Assets::Load<Beast>("Ogre")->Health, 9);

    // Imp and Ogre have been built by now, so these two need the contents of files that the store
    // is already done with.
    Assets::AddText("Troll", "{use: Beasts/Imp, Health: 12}");
    Assets::AddText("Giant", "{use: Ogre, Health: 20}");
    EXPECT_EQ(Assets::Load<Beast>("Troll")->Title, "Imp");
    EXPECT_EQ(Assets::Load<Beast>("Troll")->Health, 12);
    EXPECT_EQ(Assets::Load<Beast>("Giant")->Title, "Ogre");
    EXPECT_THAT(Assets::KeysOf(TypeOf<Beast>()), ElementsAre("Beasts/Imp", "Beasts/Wisp", "Giant", "Ogre", "Troll"));
    EXPECT_THAT(Assets::CheckAll(), testing::IsEmpty());
}

// The window's start reads the folder on a thread of its own; what the store makes of it is the same, and a file's
// mistake is reported once, by the main thread, when the store takes the files.
TEST_F(AssetsTest, AFolderReadAheadOpensAsOneReadAtOnce) {
    const std::filesystem::path folder = SaveDirectory() / "content";
    Files::Write(folder / "Ogre.yaml", "!Beast {Health: 9, Rival: Beasts/Imp}");
    Files::Write(folder / "Beasts.yaml", "assets:\n  Imp: !Beast {Title: Imp}\n  Wisp: {use: Beasts/Imp, Health: 5}");
    Files::Write(folder / "Broken.yaml", "!Beast\nTitle: [a\n");
    Files::Write(folder / "Notes.txt", "not content");
    for (const bool ahead : {false, true}) {
        Restart();
        // Made in both rounds, but handed to the store only in the second; in the first it goes
        // unused while the store reads the folder itself.
        ContentReadAhead reading(folder);
        AssetStore::Current().Open(folder, ahead ? &reading : nullptr);
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Broken.yaml:3: broken YAML"))) << ahead;
        EXPECT_EQ(Assets::Load<Beast>("Ogre")->Rival->Title, "Imp");
        EXPECT_EQ(Assets::Load<Beast>("Beasts/Wisp")->Health, 5);
        EXPECT_THAT(Assets::KeysOf(TypeOf<Beast>()), ElementsAre("Beasts/Imp", "Beasts/Wisp", "Ogre"));
    }
    // Nobody takes it: the thread stops and is waited for.
    {
        const ContentReadAhead abandoned(folder);
    }
}

// Each text holds exactly one mistake, and the expected message begins right after the file name,
// with the line number.
TEST_F(AssetsTest, EachMistakeIsReportedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"!Beast\nTitle: [a\n", ":3: broken YAML"},
        {"!Beast\nHealth: 1\nHealth: 2", ":3: broken YAML: 'Health' is given twice"},
        {"!Beest {}", ":1: there is no type 'Beest'"},
        {"!Beast\nHelth: 3", ":2: Beast has no field 'Helth'"},
        {"!Beast\nHealth: lots", ":2: Beast.Health: expected a whole number, found text"},
        {"!Beast\nMoves: Swim", ":2: Beast.Moves: Gait has no enumerator 'Swim'"},
        {"!Beast\nRival: Nobody", ":2: Beast.Rival: there is no asset 'Nobody'"},
        {"!Beast\nRival: Plain", ":2: Beast.Rival: the template 'Plain' has no Beast at its root"},
        {"!Beast\nLater: Plain", ":2: the template 'Plain' has no Beast at its root"},
        {"!Beast\nQuirks:\n  - !Haste 1\n  - !Beast {}", ":4: Beast.Quirks: Beast is no kind of IQuirk"},
        {"!Beast\nTint: $Nothing", ":2: there is no parameter or constant 'Nothing'"},
        {"!Beast\nHealth: -1", ":1: a beast needs health"},
        {"name: A\ncomponents: [!Sign {Other: '#B'}]", ":2: Sign.Other: there is no object 'B'"},
        {"name: A\nchildren: [{use: Case}]", ":2: a cycle of templates: Case > Case"},
        {"use: Plain\nwith: {Size: 1}", ":2: Plain has no parameter 'Size'"},
        {"[1, 2]", ":1: expected a mapping"},
    };
    for (const auto& [yaml, mistake] : cases) {
        Restart();
        // A template with no components and no parameters, for the cases that refer to something
        // of the wrong kind.
        Assets::AddText("Plain", "name: Plain");
        Assets::AddText("Case", yaml);
        const auto expected = ElementsAre(testing::HasSubstr(std::string("Case.yaml") + mistake));
        EXPECT_THAT(Assets::CheckAll(), expected) << yaml;
        // The mistake that CheckAll returns is also logged as an error, once. Taking it here keeps
        // it out of the next round.
        EXPECT_THAT(TakeErrors(), expected);
    }
}

// What the game cannot play is reported where it is written, and what it reads is brought within the limits, so that
// nothing downstream hangs on two billion birds or turns a speed round.
TEST_F(AssetsTest, AValueOutsideItsLimitsIsReportedAndBroughtWithinThem) {
    // The defaults equal those of Flock, so a row need only state the value that its text changes.
    struct Case {
        const char* Yaml;
        const char* Mistake;
        int Birds = 1;
        float Pace = 1;
        Vector2 Seconds{0, 1};
    };
    // Two billion still fits an int, so it is the field's limit that catches it, not the reading
    // of the number.
    const Case cases[] = {
        {"!Flock\nBirds: 2000000000", ":2: Flock.Birds must be from 1 to 100", 100},
        {"!Flock\nBirds: -3", ":2: Flock.Birds must be from 1 to 100", 1},
        {"!Flock\nPace: 1e308", ":2: Flock.Pace must be at most 10", 1, 10},
        {"!Flock\nSeconds: [-2, 5]", ":2: Flock.Seconds must be at least 0", 1, 1, {0, 5}},
        {"!Flock\nNames: []", ":2: Flock.Names must not be empty"},
    };
    for (const Case& fault : cases) {
        Restart();
        Assets::AddText("Case", fault.Yaml);
        const auto expected = ElementsAre(testing::HasSubstr(std::string("Case.yaml") + fault.Mistake));
        EXPECT_THAT(Assets::CheckAll(), expected) << fault.Yaml;
        EXPECT_THAT(TakeErrors(), expected);
        // A value outside its limits does not stop the asset from loading.
        const Ref<Flock> flock = Assets::Load<Flock>("Case");
        EXPECT_EQ(flock->Birds, fault.Birds) << fault.Yaml;
        EXPECT_EQ(flock->Pace, fault.Pace) << fault.Yaml;
        EXPECT_EQ(flock->Seconds, fault.Seconds) << fault.Yaml;
    }

    // Within the limits, and at them, nothing is said.
    Restart();
    const Ref<Flock> flock = LoadText<Flock>("!Flock {Birds: 100, Pace: -4, Seconds: [0, 600], Names: [Jay]}");
    EXPECT_EQ(flock->Birds, 100);
    EXPECT_EQ(flock->Pace, -4);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Each asset is held in a different way, or not at all: by a local, by another asset, by a
// component in the scene, weakly, or only by its partner in a circle.
TEST_F(AssetsTest, UnloadingLetsGoOfWhatNothingHoldsAndTheNextLoadBuildsItAgain) {
    AddContent("Beasts", R"(
assets:
  Held: !Beast {Rival: Beasts/HeldByHeld}
  HeldByHeld: !Beast {}
  Carried: !Beast {}
  Loose: !Beast {Health: 3, Quirks: [!Haste 2]}
  Watched: !Beast {}
  Wisp: !Beast {Rival: Beasts/Ogre}
  Ogre: !Beast {Rival: Beasts/Wisp})");
    AddContent("Signs/Used", "components: [!Sign {Words: used, Other: '#'}]");
    AddContent("Signs/Idle", "components: [!Sign {Words: idle, Quirk: !Haste 3}]");

    Ref<Beast> held = Assets::Load<Beast>("Beasts/Held");
    Spawn("components: [!Pen {Carried: Beasts/Carried}]");
    // The reference is dropped at the end of the statement. The 7 is written to the loaded object
    // only, so a rebuilt one must show 3 again.
    Assets::Load<Beast>("Beasts/Loose")->Health = 7;
    const Weak<Beast> watched = Assets::Load<Beast>("Beasts/Watched");
    // Wisp and Ogre hold each other, so their reference counts alone would keep them; they must
    // still be found unused.
    Assets::Load<Beast>("Beasts/Wisp");
    // Holding this component has to keep the whole template loaded.
    const Ref<Sign> used = Assets::Load<Sign>("Signs/Used");  // A component of the template, not its root.
    // Only the copy is kept, and a copy does not hold its template, so Signs/Idle may go.
    SceneObject& copy = Instantiate(*Assets::Load<SceneObject>("Signs/Idle"));

    // Leaves out keys from outside this test's two folders, so other assets that happen to be
    // unloaded do not disturb the comparison.
    const auto unloadOurs = [] {
        std::vector<std::string> keys = Assets::UnloadUnused();
        std::erase_if(keys,
                      [](const std::string& key) { return !key.starts_with("Beasts/") && !key.starts_with("Signs/"); });
        return keys;
    };
    EXPECT_THAT(unloadOurs(),
                UnorderedElementsAre("Beasts/Loose", "Beasts/Ogre", "Beasts/Watched", "Beasts/Wisp", "Signs/Idle"));
    RunFrames();
    EXPECT_FALSE(watched);
    for (const char* key : {"Beasts/Held", "Beasts/HeldByHeld", "Beasts/Carried", "Signs/Used"})
        EXPECT_TRUE(Assets::IsLoaded(key)) << key;
    EXPECT_FALSE(Assets::IsLoaded("Beasts/Loose"));
    // The same object as before, not one built anew.
    EXPECT_EQ(Assets::Load<Sign>("Signs/Used"), used);
    EXPECT_EQ(copy.GetComponent<Sign>()->Words, "idle");
    EXPECT_EQ(Cast<Haste>(copy.GetComponent<Sign>()->Quirk)->Factor, 3);

    const Ref<Beast> loose = Assets::Load<Beast>("Beasts/Loose");
    EXPECT_EQ(loose->Health, 3);
    EXPECT_EQ(Cast<Haste>(loose->Quirks.at(0))->Factor, 2);
    const Ref<Beast> wisp = Assets::Load<Beast>("Beasts/Wisp");
    EXPECT_EQ(wisp->Rival->Rival, wisp);
    // The circle is built afresh and Ogre again sees a filled-in Wisp, whose Health here is the
    // default of 1.
    EXPECT_EQ(wisp->Rival->RivalHealthWhenEnabled, 1);
    // HeldByHeld was reachable only through Held, so both go in one call. The rest stays, held by
    // the pen and by the locals used, loose and wisp.
    held = nullptr;
    EXPECT_THAT(unloadOurs(), ElementsAre("Beasts/Held", "Beasts/HeldByHeld"));
}

}  // namespace
}  // namespace Engine

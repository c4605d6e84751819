/*
 * Checks the widgets that turn data into visible things: lists that instantiate a template per
 * item, and switchers that show preset values on scene objects. A bundle holds presets, each
 * mapping visual ids to values of one kind; a switcher's elements tie such an id to a target, and
 * applying a bundle looks up the id and writes its value there. Atomic displays do this for an
 * object that offers a name, a preset or a bundle. The tests share the ids and the tile template
 * added by the fixture's constructor, and collect the errors and warnings they expect.
 */
#include "Engine/Format/Strings.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Korrin/CustomUI/AtomicDisplays.h"
#include "Korrin/CustomUI/DynamicButtonList.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The least a button list needs here: a component whose click the tests can raise by hand with
// RaiseClicked.
class ListedTile final : public Component, public IClickableComponent {
    REFLECTED(ListedTile);
};
REFLECT(ListedTile, Component) {}

// Carries the list as a reflected field, so that scene text can author its Template and
// ParentTransform.
class TileListView final : public Component {
    REFLECTED(TileListView);

public:
    DynamicButtonList<ListedTile> Tiles;
};
REFLECT(TileListView, Component) {
    FIELD(Tiles);
}

// Offers a fixed name and a bundle, but no description and no colour preset of its own. Displays
// for those must leave their targets alone or turn to the bundle.
class DisplayedThing final : public Asset, public INameTextSource, public IVisualPresetBundleSource {
    REFLECTED(DisplayedThing);

public:
    std::string Name() const override { return "Wisp"; }
    // Points into this asset, so the result is valid only while the asset is; tests that use it
    // later hold on to the Ref.
    const VisualPresetBundle* GetVisualPresetBundle() const override { return &Visual; }

    VisualPresetBundle Visual;
};
REFLECT(DisplayedThing, Asset) {
    FIELD(Visual);
}

/// A colour of its own beside a whole look.
class ColoredThing final : public Asset, public IColorPresetSource, public IVisualPresetBundleSource {
    REFLECTED(ColoredThing);

public:
    const ColorVisualPreset* ColorPreset() const override { return Own; }
    const VisualPresetBundle* GetVisualPresetBundle() const override { return Look; }

    // The two sources are set independently, so a test can give the same colour id one value here
    // and another in the bundle.
    const ColorVisualPreset* Own = nullptr;
    const VisualPresetBundle* Look = nullptr;
};
REFLECT(ColoredThing, Asset) {}

class DisplaysTest : public KorrinTest {
protected:
    DisplaysTest() {
        // The three ids are reached as Visuals/Name, Visuals/Color and Visuals/Model in scene
        // text, and by their bare names as keys in the text given to Thing.
        AddContent("Visuals",
                   "assets: {Name: !StringVisualID {}, Color: !ColorVisualID {}, Model: !TemplateVisualID {}}");
        AddContent("Tile", "components: [!ListedTile {}]");
    }

    // The list's parent is its own object, which starts with two children: Header, which is no
    // tile, and Authored, which is one. Index 0 is therefore the authored tile once it is adopted,
    // and sibling positions run one ahead of list positions.
    DynamicButtonList<ListedTile>& SpawnList() {
        return Spawn(R"(
components: [!TileListView {Tiles: {Template: Tile, ParentTransform: "#"}}]
children: [{name: Header}, {name: Authored, use: Tile}])")
            .GetComponent<TileListView>()
            ->Tiles;
    }
    // Takes the bundle as a text map from id name to value, for example {Color: '#ff0000'}, and
    // loads a new asset for each call.
    Ref<DisplayedThing> Thing(const std::string& visual) {
        return LoadText<DisplayedThing>("!DisplayedThing {Visual: " + visual + "}");
    }
};

TEST_F(DisplaysTest, AListAdoptsGrowsAndHidesButNeverShrinks) {
    auto& tiles = SpawnList();
    // Only the authored tile is adopted, and the header is passed over. The second call finds
    // nothing new and answers 0, so a repeated call cannot list a tile twice.
    EXPECT_EQ(tiles.TryFindAndIncludeExistingObjects(), 1);
    EXPECT_EQ(tiles.TryFindAndIncludeExistingObjects(), 0);
    // GetObjectAt answers an impossible index with null, whereas the index operator makes the
    // tiles it lacks.
    EXPECT_EQ(tiles.GetObjectAt(-1), nullptr);
    // With false as the second argument, asking for five tiles does not create the four that are
    // missing.
    tiles.ActivateFirstXItems(5, false);
    EXPECT_EQ(tiles.Count(), 1);
    // Reading index 2 creates tiles 1 and 2. The children are then Header at 0, Authored at 1 and
    // the new ones at 2 and 3.
    EXPECT_EQ(tiles[2].Owner().SiblingIndex(), 3);

    // The third tile is switched off but stays in the list, ready for reuse, as the count of 3
    // below shows.
    tiles.UpdateActiveState(2);
    std::vector<bool> active;
    for (ListedTile& tile : tiles.Items()) active.push_back(tile.Owner().ActiveSelf());
    EXPECT_THAT(active, ElementsAre(true, true, false));
    EXPECT_EQ(std::ranges::distance(tiles), 3) << "the list itself walks its items";
    EXPECT_EQ(&*std::ranges::next(tiles.begin(), 2), &tiles[2]);

    // The template has no Text, so making an item must throw. The child count of 4 further down,
    // the header and three tiles, shows that the failed attempt leaves no stray object under the
    // parent.
    DynamicObjectList<Text> unfit(tiles.Template(), tiles.ParentTransform());
    EXPECT_THROW(unfit[0], Exception);
    // A missing template throws only when an item is asked for, not on construction, and adds
    // nothing to the list.
    DynamicObjectList<Text> untemplated(Ref<SceneObject>(), tiles.ParentTransform());
    EXPECT_THROW(untemplated[0], Exception);
    EXPECT_EQ(untemplated.Count(), 0);
    EXPECT_EQ(tiles.ParentTransform()->ChildCount(), 4);
    EXPECT_EQ(tiles.Controllers.at(2).Get(), &tiles[2]);

    // Without a parent there is nowhere to search: the answer is 0 and an error is logged, but
    // nothing is thrown.
    DynamicButtonList<ListedTile> parentless;
    EXPECT_EQ(parentless.TryFindAndIncludeExistingObjects(), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[DynamicButtonList] ParentTransform is not set")));
}

TEST_F(DisplaysTest, AButtonListTellsTheItemThenTheIndexUntilDisposedOf) {
    auto& tiles = SpawnList();
    tiles.TryFindAndIncludeExistingObjects();
    std::vector<std::string> heard;
    // The index listener is added before the item listener, yet the item is expected first in what
    // is heard. The order thus comes from the list and not from who subscribed first.
    tiles.OnButtonClickedIndex().AddListener(Self(), [&](int index) { heard.push_back(std::to_string(index)); });
    tiles.OnButtonClicked().AddListener(Self(), [&](ListedTile& tile) { heard.push_back(tile.Owner().Name()); });
    // Adoption filled only index 0, so this makes a new tile, which takes the template's name
    // "Tile".
    ListedTile& made = tiles[1];
    made.RaiseClicked();
    tiles[0].RaiseClicked();
    ListedTile& stranger = *Spawn("name: Stranger\ncomponents: [!ListedTile {}]").GetComponent<ListedTile>();
    // The stranger is wired to the list without being one of its items. Its click still raises the
    // item signal, which is why "Stranger" is heard, and only the search for its index throws.
    tiles.RegisterClickListener(stranger);
    EXPECT_THAT([&] { stranger.RaiseClicked(); }, ThrowsMessage<Exception>(HasSubstr("Clicked button not found")));
    tiles.OnClick(made);
    // Holds have an index signal of their own, so holding the first tile adds "held 0" and no
    // click entries.
    tiles.OnButtonHoldIndex().AddListener(Self(), [&](int index) { heard.push_back("held " + std::to_string(index)); });
    tiles.OnHold(tiles[0]);
    EXPECT_THAT([&] { tiles.OnHold(stranger); }, ThrowsMessage<Exception>(HasSubstr("Held button not found")));
    // Taken before Dispose to show that the signal object itself remains and has merely lost its
    // listeners.
    Signal<int>& clicks = tiles.OnButtonClickedIndex();
    tiles.Dispose();
    EXPECT_TRUE(clicks.Listener.IsEmpty());
    // The tile outlives the list's disposal, and its click must no longer reach anyone; the
    // expected entries end with "held 0".
    made.RaiseClicked();
    EXPECT_THAT(heard, ElementsAre("Tile", "1", "Authored", "0", "Stranger", "Tile", "1", "held 0"));
}

TEST_F(DisplaysTest, AButtonListSearchesForTheSenderOnlyOnceItsIndexSignalIsRead) {
    auto& tiles = SpawnList();
    ListedTile& stranger = *Spawn("name: Stranger\ncomponents: [!ListedTile {}]").GetComponent<ListedTile>();
    tiles.OnClick(stranger);
    // Called for its side effect: from the first read of this signal on, each click needs an
    // index. Before that, the same stranger's click passed without a search.
    tiles.OnButtonClickedIndex();
    EXPECT_THAT([&] { tiles.OnClick(stranger); }, ThrowsMessage<Exception>(HasSubstr("Clicked button not found")));
}

TEST_F(DisplaysTest, SwitchersShowTheLastValueOfEachIdUpToAMissingBundle) {
    // One id may have several targets, as Color has here. Frame carries both a Graphic and an
    // Image, so the !Image tag picks the one that is meant.
    SceneObject& root = Spawn(R"(
components: [!VisualPresetDisplay {Switchers: {Name: "#Title", Color: ["#Title", !Image "#Frame"], Model: "#Stage"}}]
children:
  - {name: Title, components: [!RectTransform {}, !Text {}]}
  - {name: Frame, components: [!Graphic {}, !Image {}]}
  - {name: Stage, children: [{name: Placeholder}]})");
    const auto first = Thing("{Name: !Plain One, Color: '#00ff00', Model: Tile}");
    const auto second = Thing("{Color: '#ff0000'}");
    // For each id the later bundle wins, and the null ends the list. Color goes from green to red,
    // and the repeated first bundle after the null must not turn it green again. Name stays "One",
    // as the second bundle has none.
    root.GetComponent<VisualPresetDisplay>()->ApplyPresets(
        VisualBundles{&first->Visual, &second->Visual, nullptr, &first->Visual});
    EXPECT_EQ(root.Find("Title")->GetComponent<Text>()->GetText(), "One");
    EXPECT_EQ(root.Find("Title")->GetComponent<Text>()->GetColor(), Color(1, 0, 0));
    EXPECT_EQ(root.Find("Frame")->GetComponent<Image>()->GetColor(), Color(1, 0, 0));
    // The placeholder is gone: an instance replaces whatever stood under its parent.
    ASSERT_EQ(root.Find("Stage")->ChildCount(), 1);
    EXPECT_EQ(root.Find("Stage")->Child(0).Name(), "Tile");

    // A target destroyed after it was bound gets a warning when presets are applied, not an
    // exception.
    root.Find("Stage")->DestroyImmediately();
    root.GetComponent<VisualPresetDisplay>()->ApplyPresets(first->Visual);
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("Parent of ID")));
}

// A template reference whose asset is gone is named in the warning, and the parent keeps its children.
TEST_F(DisplaysTest, TheTemplateSwitcherWarnsOfATemplateThatIsGone) {
    SceneObject& stage = Spawn("name: Stage\nchildren: [{name: Sign}]");
    const auto switcher = New<TemplateVisualSwitcher>();
    ASSERT_TRUE(switcher->TryBind(stage, Assets::Load<TemplateVisualID>("Visuals/Model")));
    // The value has the right type but holds an empty reference, so this exercises the missing
    // template and not a type mismatch.
    switcher->ApplyValue(Weak<SceneObject>(&stage), std::any(Ref<SceneObject>()));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("TemplateVisualSwitcher: Template of ID Model")));
    EXPECT_EQ(stage.ChildCount(), 1);
}

// Elements authored under their older names still bind: a disabled one leaves its parent's children alone.
TEST_F(DisplaysTest, ASwitcherElementReadsItsOlderNames) {
    SceneObject& root = Spawn(R"(
components:
  - !VisualPresetDisplay
    Switchers:
      - !TemplateVisualSwitcher [{updatedObject: "#Stage", visualId: Visuals/Model, enabled: false}]
      - !ColorVisualSwitcher [{updatedObject: "#Title", visualId: Visuals/Color}]
children:
  - {name: Title, components: [!RectTransform {}, !Text {}]}
  - {name: Stage, children: [{name: Placeholder}]})");
    // The bundle has a value for both ids. Title turns red because its element is enabled by
    // default, while Stage keeps its placeholder only because its element says enabled: false.
    root.GetComponent<VisualPresetDisplay>()->ApplyPresets(Thing("{Color: '#ff0000', Model: Tile}")->Visual);
    EXPECT_EQ(root.Find("Title")->GetComponent<Text>()->GetColor(), Color(1, 0, 0));
    ASSERT_EQ(root.Find("Stage")->ChildCount(), 1);
    EXPECT_EQ(root.Find("Stage")->Child(0).Name(), "Placeholder");
}

// A colour goes to a graphic, a sprite or particles; a renderer of any other kind, bound all the same, keeps its tint.
TEST_F(DisplaysTest, AColourSwitcherTintsOnlyGraphicsSpritesAndParticles) {
    SceneObject& root = Spawn(R"(
components:
  - !VisualPresetDisplay
    Switchers:
      - !ColorVisualSwitcher
        - {Target: !SpriteRenderer "#Flag", VisualId: Visuals/Color}
        - {Target: !ParticleSystem "#Sparks", VisualId: Visuals/Color}
        - {Target: !MeshRenderer "#Body", VisualId: Visuals/Color}
children:
  - {name: Flag, components: [!SpriteRenderer {}]}
  - {name: Sparks, components: [!ParticleSystem {}]}
  - {name: Body, components: [!MeshRenderer {}]})");
    root.GetComponent<VisualPresetDisplay>()->ApplyPresets(Thing("{Color: '#ff0000'}")->Visual);
    EXPECT_EQ(root.Find("Flag")->GetComponent<SpriteRenderer>()->Tint, Color(1, 0, 0));
    EXPECT_EQ(root.Find("Sparks")->GetComponent<ParticleSystem>()->Tint, Color(1, 0, 0));
    // Body is bound to the same id and was offered the same red, so white means that the switcher
    // left it alone.
    EXPECT_EQ(root.Find("Body")->GetComponent<MeshRenderer>()->Tint, Color::WHITE);
}

// Each kind of switcher names itself and its columns for the authoring tools, sorts by its order and equals any other
// of its class.
TEST_F(DisplaysTest, ASwitcherTellsItsKindAndSortsByItsOrder) {
    // The checks after the loop pick rows by position (0, 2, 3, 4 and 10), so a new row belongs at
    // the end or those indexes must be adapted. Labels are not unique: "Colors" and "Sprites" each
    // appear twice.
    const struct {
        Ref<AVisualSwitcher<>> Switcher;
        std::string_view Label;
        std::string_view TargetColumn;
    } kinds[] = {
        {New<StringVisualSwitcher>(), "String", "Target"},
        {New<LocalizedStringVisualSwitcher>(), "Localized String", "Target"},
        {New<ColorVisualSwitcher>(), "Colors", "Target"},
        {New<GradientVisualSwitcher>(), "Gradients", "Target"},
        {New<ParticleSystemColorVisualSwitcher>(), "Colors", "Target"},
        {New<SpriteRendererColorVisualSwitcher>(), "SpriteRenderer Color", "Target"},
        {New<SpriteVisualSwitcher>(), "Sprites", "Target"},
        {New<SpriteRendererSpriteVisualSwitcher>(), "Sprites", "Target"},
        {New<RendererMaterialVisualSwitcher>(), "Materials", "Target"},
        {New<RendererMaterialMainTextureSpriteVisualSwitcher>(), "Materials Main Textures", "Target"},
        {New<TemplateVisualSwitcher>(), "Templates", "Parent"},
    };
    for (const auto& kind : kinds) {
        EXPECT_EQ(kind.Switcher->TypeLabel(), kind.Label);
        EXPECT_EQ(kind.Switcher->TargetColumnName(), kind.TargetColumn) << kind.Label;
        EXPECT_EQ(kind.Switcher->VisualIdColumnName(), "ID");
    }
    const Ref<AVisualSwitcher<>> color = New<ColorVisualSwitcher>();
    EXPECT_EQ(color->CompareTo(color.Get()), 0);
    // A missing switcher sorts before an existing one.
    EXPECT_GT(color->CompareTo(nullptr), 0);
    EXPECT_LT(kinds[0].Switcher->CompareTo(color.Get()), 0);
    EXPECT_GT(kinds[10].Switcher->CompareTo(color.Get()), 0);
    // A zero from CompareTo means only an equal place in the order; whether two switchers are
    // equal is decided by their class.
    EXPECT_EQ(kinds[3].Switcher->CompareTo(color.Get()), 0) << "a gradient sorts with the colours";
    EXPECT_TRUE(color->Equals(*kinds[2].Switcher));
    // Equal switchers must share a hash code, or a hashed collection would treat them as
    // different.
    EXPECT_EQ(color->HashCode(), kinds[2].Switcher->HashCode());
    EXPECT_FALSE(color->Equals(*kinds[4].Switcher)) << "a kind of colour switcher is a class of its own";
}

// A copy holds the same elements in a list of its own; elements are equal by their targets.
TEST_F(DisplaysTest, ASwitcherCopyKeepsItsElementsWhenTheOriginalIsCleared) {
    SceneObject& root = Spawn(R"(
components: [!VisualPresetDisplay {Switchers: [!ColorVisualSwitcher [{Target: "#Title", VisualId: Visuals/Color}]]}]
children: [{name: Title, components: [!RectTransform {}, !Text {}]}])");
    const auto original = New<ColorVisualSwitcher>();
    auto& id = *Assets::Load<ColorVisualID>("Visuals/Color");
    Text& title = *root.Find("Title")->GetComponent<Text>();
    ASSERT_TRUE(original->TryBind(*root.Find("Title"), &id))
        << "a scene object stands for the part that shows a colour";
    EXPECT_EQ(original->Elements()[0]->Target().Get(), &title);
    // The refused id must leave no element behind; the count of 1 after copying confirms that only
    // the colour was bound.
    EXPECT_FALSE(original->TryBind(*root.Find("Title"), New<SpriteVisualID>())) << "an id of another kind";

    const auto copy = Cast<ColorVisualSwitcher>(original->GetCopy());
    // Clearing the original before the copy is used shows that the two do not share one list.
    original->ClearElements();
    ASSERT_EQ(copy->ElementsCount(), 1);
    copy->TryApplyPreset(Thing("{Color: '#0000ff'}")->Visual.TryGetPreset<ColorVisualPreset>());
    EXPECT_EQ(title.GetColor(), Color(0, 0, 1));
    // A preset of another kind is passed over, with nothing thrown.
    copy->TryApplyPreset(New<SpriteVisualPreset>().Get());

    using Element = VisualSwitcherElement<ColorVisualID>;
    // Same target with another id is equal, and the same id without the target is not. The hash
    // ignores the id as well, so it agrees with equality.
    EXPECT_TRUE(copy->Elements()[0]->Equals(*New<Element>(&title, New<ColorVisualID>())));
    EXPECT_FALSE(copy->Elements()[0]->Equals(*New<Element>(nullptr, &id)));
    EXPECT_EQ(copy->Elements()[0]->HashCode(), New<Element>(&title, nullptr)->HashCode());
}

// Moving older switchers into a bundle copies those with elements, which then show the bundle's presets, and empties
// the old ones; an empty or missing one is passed over.
TEST_F(DisplaysTest, ABundleMigratesOlderSwitchersAsCopies) {
    SceneObject& root = Spawn(R"(
children: [{name: Title, components: [!RectTransform {}, !Text {}]}, {name: Sign, components: [!RectTransform {}, !Text {}]}])");
    const auto old = New<ColorVisualSwitcher>();
    ASSERT_TRUE(old->TryBind(*root.Find("Title"), Assets::Load<ColorVisualID>("Visuals/Color")));
    const auto empty = New<StringVisualSwitcher>();
    VisualSwitcherBundle bundle;
    // The two entries to be passed over come first, so the migration has to carry on beyond them
    // to reach the switcher that has something to move.
    bundle.TryMigrateSwitchers({nullptr, empty, old});
    EXPECT_EQ(old->ElementsCount(), 0);

    Text& title = *root.Find("Title")->GetComponent<Text>();
    bundle.ApplyPresets(Thing("{Color: '#0000ff'}")->Visual);
    EXPECT_EQ(title.GetColor(), Color(0, 0, 1)) << "the copy took the old switcher's elements";

    // The emptied switcher moves nothing more, and what it binds later is not the bundle's: the bundle holds a copy.
    bundle.TryMigrateSwitchers({old});
    // Binding Sign to the old switcher now would colour Sign too if the bundle held that switcher
    // itself.
    ASSERT_TRUE(old->TryBind(*root.Find("Sign"), Assets::Load<ColorVisualID>("Visuals/Color")));
    bundle.ApplyPresets(Thing("{Color: '#ff0000'}")->Visual);
    EXPECT_EQ(title.GetColor(), Color(1, 0, 0));
    EXPECT_NE(root.Find("Sign")->GetComponent<Text>()->GetColor(), Color(1, 0, 0));
}

// With the check, one template is instantiated once: a second parent whose id gives the same one in the same preset
// gets none. Without it, each application starts anew. The instance keeps the template's name and sits at the parent.
TEST_F(DisplaysTest, TheTemplateSwitcherCanLeaveTheSameTemplateInPlace) {
    for (const bool check : {true, false}) {
        SceneObject& root = Spawn(fmt::format(R"(
components:
  - !VisualPresetDisplay
    Switchers:
      - !TemplateVisualSwitcher
        CheckIfSameTemplate: {}
        Elements: [{{Target: "#Left", VisualId: Visuals/Model}}, {{Target: "#Right", VisualId: Visuals/Model}}]
children: [{{name: Left, children: [{{name: Sign}}]}}, {{name: Right}}])",
                                              check));
        const auto thing = Thing("{Model: Tile}");
        auto& display = *root.GetComponent<VisualPresetDisplay>();
        // With the check, Left gets the tile and Right, asking for the same template in the same
        // application, gets none. Without it each parent gets its own.
        display.ApplyPresets(thing->Visual);
        SceneObject& left = *root.Find("Left");
        ASSERT_EQ(left.ChildCount(), 1) << check;
        // Kept only to compare addresses after the second application. Without the check the
        // object may be gone by then, so it must not be read through this pointer.
        const SceneObject* first = &left.Child(0);
        EXPECT_EQ(first->Name(), "Tile");
        EXPECT_EQ(first->LocalPosition(), Vector3(0));
        EXPECT_EQ(root.Find("Right")->ChildCount(), check ? 0 : 1);

        display.ApplyPresets(thing->Visual);
        RunFrames();
        ASSERT_EQ(left.ChildCount(), 1);
        EXPECT_EQ(&left.Child(0) == first, check) << "the check leaves the first instance in place";
    }
}

TEST_F(DisplaysTest, APresetStartsAnElementAtItsKindsValueAndSortsByItsOrder) {
    auto& color = *Assets::Load<ColorVisualID>("Visuals/Color");
    auto& name = *Assets::Load<StringVisualID>("Visuals/Name");
    const auto colors = New<ColorVisualPreset>();
    // An element made by the preset starts with its kind's value, white for a colour. One
    // constructed directly, as further down, starts clear.
    EXPECT_EQ(colors->CreateElement(color).PresetValue(), Color::WHITE);
    const ColorGradient corners = New<GradientVisualPreset>()->CreateElement(*New<GradientVisualID>()).PresetValue();
    EXPECT_EQ(corners.Kind(), ColorGradientKind::Single);
    for (const Color corner : {corners.TopLeft(), corners.TopRight(), corners.BottomLeft(), corners.BottomRight()})
        EXPECT_EQ(corner, Color::CLEAR) << "a gradient starts transparent black";
    EXPECT_EQ(ColorVisualPreset::Element(&color).PresetValue(), Color::CLEAR) << "an element without a value";
    // Setting the same id twice overwrites the value and adds no second element.
    colors->Set(color, Color::RED);
    colors->Set(color, Color::GREEN);
    ASSERT_EQ(colors->ElementsCount(), 1);
    EXPECT_EQ(colors->Elements()[0], ColorVisualPreset::Element(&color)) << "elements are equal by their id";

    // Of two elements with one id only the first counts, for reading and for writing; a copy keeps its own list.
    colors->Elements().emplace_back(&color, Color::BLUE);
    ASSERT_TRUE(colors->TrySet(color, std::any(Color::BLACK)));
    ASSERT_EQ(colors->ElementsCount(), 2);
    EXPECT_EQ(std::any_cast<Color>(colors->TryGet(color)), Color::BLACK);
    EXPECT_EQ(colors->Elements()[1].PresetValue(), Color::BLUE);
    EXPECT_FALSE(colors->TrySet(color, std::any(New<Sprite>()))) << "a sprite is no colour";
    EXPECT_FALSE(colors->TrySet(*New<SpriteVisualID>(), std::any(Color::RED))) << "nor a sprite id a colour id";
    // Guards the next check: if the id had no lower-case letters, its upper-case form would be the
    // same string and the lookup would prove nothing.
    ASSERT_NE(Strings::ToUpper(color.UniqueID()), color.UniqueID());
    EXPECT_FALSE(colors->TryGetValueByUniqueID(Strings::ToUpper(color.UniqueID())).has_value())
        << "unique ids are compared exactly";
    const Ref<IVisualPreset<>> copy = colors->GetCopy();
    // The copy was taken while there were two elements, and it still has them after the original
    // is emptied.
    colors->ClearElements();
    EXPECT_EQ(copy->ElementsCount(), 2);
    EXPECT_FALSE(colors->TryGetFirstPresetValue());
    // Filled again so that the equality check at the end compares a preset with elements against
    // an empty one.
    colors->Set(color, Color::GREEN);

    const auto sprites = New<SpriteVisualPreset>();
    const auto icon = New<Sprite>();
    // The first element has an id but no sprite. The search for a first value must skip it and
    // return the icon of the second.
    sprites->Elements().emplace_back(New<SpriteVisualID>());
    sprites->Elements().emplace_back(New<SpriteVisualID>(), icon);
    ASSERT_TRUE(sprites->TryGetFirstPresetValue());
    EXPECT_EQ(*sprites->TryGetFirstPresetValue(), icon) << "the first element that has a sprite";
    // An empty reference is refused even though the preset has an element for this id.
    EXPECT_FALSE(sprites->TrySet(*sprites->Elements()[0].VisualId(), std::any(Ref<Sprite>()))) << "no sprite";

    const auto strings = New<StringVisualPreset>();
    ASSERT_TRUE(strings->TrySet(name, std::any(std::string("Ember"))));
    EXPECT_EQ(strings->TryGetValueByUniqueID<std::string>(name.UniqueID()), "Ember");
    // Asking for the wrong type gives no value, where a bare any_cast to a value would throw.
    EXPECT_EQ(strings->TryGetValueByUniqueID<Color>(name.UniqueID()), std::nullopt) << "a text is no colour";

    EXPECT_EQ(colors->CompareTo(colors.Get()), 0);
    EXPECT_GT(colors->CompareTo(nullptr), 0);
    // Presets sort in the same sequence as their switchers: texts before colours, and gradients
    // level with colours.
    EXPECT_LT(strings->CompareTo(colors.Get()), 0);
    EXPECT_EQ(New<GradientVisualPreset>()->CompareTo(colors.Get()), 0);
    EXPECT_TRUE(colors->Equals(*New<ColorVisualPreset>())) << "whatever their elements";
    EXPECT_EQ(colors->HashCode(), New<ColorVisualPreset>()->HashCode());
    EXPECT_FALSE(colors->Equals(*strings));
}

// The content checker refuses a template element with an id and nowhere to put it, and warns of a parent whose other
// children the switcher would destroy.
TEST_F(DisplaysTest, TheTemplateSwitcherChecksItsElements) {
    // This element names an id but no target, which counts as an error. The second screen is
    // usable but risky, since its Stage has two children that an instance would replace, so it
    // gets only a warning.
    AddContent("Screens/Broken", R"(
components: [!VisualPresetDisplay {Switchers: [!TemplateVisualSwitcher [{VisualId: Visuals/Model}]]}])");
    AddContent("Screens/Crowded", R"(
components: [!VisualPresetDisplay {Switchers: [!TemplateVisualSwitcher [{Target: "#Stage", VisualId: Visuals/Model}]]}]
children: [{name: Stage, children: [{name: Sign}, {name: Lamp}]}])");
    // CheckAll returns the error and also logs it, so the same message has to be collected from
    // the log as well. The warning is not part of the returned list.
    EXPECT_THAT(Assets::CheckAll(), ElementsAre(testing::HasSubstr("Target is null in element Model")));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Target is null in element Model")));
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("'Stage' has 2 children")));
}

TEST_F(DisplaysTest, ATargetThatCannotShowItsIdIsAMistake) {
    // The '#' target is an object with only the display on it, so there is no text to write the
    // name to. The error comes on spawning, before any preset is applied.
    Spawn(R"(components: [!VisualPresetDisplay {Switchers: {Name: "#"}}])");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("has nothing that can show the Name")));
}

TEST_F(DisplaysTest, EachChildDisplayShowsOnlyWhatTheObjectHas) {
    // The parent lists its own object, which makes the displays beside it the ones that receive
    // what it is given. "#Title" has only a Text and no display.
    SceneObject& root = Spawn(R"(
components:
  - !ParentAtomicDisplay {ChildDisplays: ["#Title", "#"]}
  - !NameTextAtomicUI {NameText: "#Title"}
  - !DescriptionTextAtomicUI {DescriptionText: "#Story"}
  - !NameTextAvailabilityAtomicUI {AvailabilityToggle: "#"}
  - !ColorPresetAtomicUI {GraphicTargets: [{Target: "#Story", VisualId: Visuals/Color}]}
  - !ToggleObject {}
children: [{name: Title, components: [!Text {}]}, {name: Story, components: [!Text {Text: old}]}])");
    // The thing has a name and a colour in its bundle but no description, so Story turns red and
    // keeps its text "old".
    root.GetComponent<ParentAtomicDisplay>()->DisplayObject(Thing("{Color: '#ff0000'}").Get());
    EXPECT_TRUE(root.GetComponent<AToggleableBehaviour>()->State());
    // Null turns the availability toggle off, but the name and the colour keep what they last
    // showed, as the checks below confirm.
    root.GetComponent<ParentAtomicDisplay>()->DisplayObject(nullptr);
    EXPECT_FALSE(root.GetComponent<AToggleableBehaviour>()->State());
    EXPECT_EQ(root.Child(0).GetComponent<Text>()->GetText(), "Wisp");
    EXPECT_EQ(root.Child(1).GetComponent<Text>()->GetText(), "old");
    EXPECT_EQ(root.Child(1).GetComponent<Text>()->GetColor(), Color(1, 0, 0));

    // A preset may also be handed over by itself, to a display of its kind.
    const Ref<DisplayedThing> blue = Thing("{Color: '#0000ff'}");
    // The interface is chosen by the kind of preset, so a caller holding only a colour preset can
    // use the display without any source object.
    auto* colors = Cast<IAtomicDisplay<ColorVisualPreset>>(root.GetComponent<ColorPresetAtomicUI>());
    ASSERT_TRUE(colors && blue->Visual.TryGetPreset<ColorVisualPreset>());
    colors->DisplayTargetPreset(*blue->Visual.TryGetPreset<ColorVisualPreset>());
    static_assert(std::is_base_of_v<IVisualPresetSource<>, IColorPresetSource>);
    EXPECT_EQ(root.Child(1).GetComponent<Text>()->GetColor(), Color(0, 0, 1));
}

// An object's own preset wins over the one in its bundle; a bundle without that kind leaves the display as it was, and
// an entry of the parent that is no display is passed over.
TEST_F(DisplaysTest, AnObjectsOwnPresetWinsOverItsBundle) {
    SceneObject& root = Spawn(R"(
components: [!ParentAtomicDisplay {ChildDisplays: ["#Story", "#Look"]}]
children:
  - {name: Story, components: [!Text {Text: old}]}
  - name: Look
    components:
      - !ColorPresetAtomicUI {GraphicTargets: [{Target: "#Story", VisualId: Visuals/Color}]}
      - !VisualPresetBundleAtomicUI {VisualSwitcherBundle: {Name: "#Story"}})");
    const auto red = Thing("{Color: '#ff0000'}");
    const auto named = Thing("{Name: !Plain Wisp}");
    const Text& story = *root.Find("Story")->GetComponent<Text>();
    const auto thing = New<ColoredThing>();
    // The object's own preset says red and its bundle says blue for the same id, so the colour
    // shown reveals which of the two was used.
    thing->Own = red->Visual.TryGetPreset<ColorVisualPreset>();
    thing->Look = &Thing("{Color: '#0000ff', Name: !Plain Bundled}")->Visual;
    root.GetComponent<ParentAtomicDisplay>()->DisplayObject(thing.Get());
    // The bundle display beside it has a switcher for the name only. The colour can thus come only
    // from the colour display, which must prefer red.
    EXPECT_EQ(story.GetColor(), Color(1, 0, 0));
    EXPECT_EQ(story.GetText(), "Bundled");

    // This object has neither a colour preset of its own nor one in its bundle, so red stays from
    // the object before, while the text changes.
    root.GetComponent<ParentAtomicDisplay>()->DisplayObject(named.Get());
    EXPECT_EQ(story.GetColor(), Color(1, 0, 0)) << "no colour in the bundle";
    EXPECT_EQ(story.GetText(), "Wisp");
    auto* look = root.Find("Look")->GetComponent<VisualPresetBundleAtomicUI>();
    // Both assets offer a bundle, so either can be shown; a plain scene object does not and is
    // refused.
    EXPECT_TRUE(look->CanDisplay(thing.Get()) && look->CanDisplay(named.Get()));
    EXPECT_FALSE(look->CanDisplay(root.Find("Story")));
}

TEST_F(DisplaysTest, AMaterialGoesToItsSlotOnlyWhereTheRendererHasOne) {
    AddContent("Visuals/Paint", "!MaterialVisualID {}");
    for (const char* key : {"Body", "Eyes", "Gold"}) AddContent(key, "!Material {}");
    // The renderer has slots 0 and 1. Index 1 replaces Eyes with Gold, while 2 and -1 lie outside,
    // so both slots keep their materials.
    for (const auto& [index, second] : {std::pair(1, "Gold"), {2, "Eyes"}, {-1, "Eyes"}}) {
        SceneObject& model =
            Spawn(fmt::format(R"(components: [!MeshRenderer {{Materials: [Body, Eyes]}}, !VisualPresetDisplay {{
            Switchers: [!RendererMaterialVisualSwitcher [{{Target: {{Renderer: "#", MaterialIndex: {}}}, VisualId: Visuals/Paint}}]]}}])",
                              index));
        model.GetComponent<VisualPresetDisplay>()->ApplyPresets(Thing("{Paint: Gold}")->Visual);
        EXPECT_THAT(model.GetComponent<MeshRenderer>()->GetSharedMaterials(),
                    ElementsAre(Assets::Load<Material>("Body"), Assets::Load<Material>(second)))
            << index;
    }
}

TEST_F(DisplaysTest, AMainTextureGoesToOneRendererAndNotToTheSharedMaterial) {
    AddContent("Visuals/Skin", "!SpriteVisualID {}");
    AddContent("Scales", "!Sprite {}");
    // The two Rim values tell the materials apart, so a copy can be traced to its source even
    // though it is a different object.
    AddContent("Shared", "!Material {Rim: 3}");
    AddContent("Eyes", "!Material {Rim: 2}");
    // Index 1 selects Shared, the second slot. Eyes in the first is there to show what happens to
    // a material that is not a target.
    SceneObject& model = Spawn(R"(components: [!MeshRenderer {Materials: [Eyes, Shared]}, !VisualPresetDisplay {
        Switchers: [!RendererMaterialMainTextureSpriteVisualSwitcher [{Target: {Renderer: "#", MaterialIndex: 1}, VisualId: Visuals/Skin}]]}])");
    model.GetComponent<VisualPresetDisplay>()->ApplyPresets(Thing("{Skin: Scales}")->Visual);
    // Read after applying, this list holds the renderer's own copies and no longer the loaded
    // assets.
    const std::vector<Ref<Material>>& own = model.GetComponent<MeshRenderer>()->GetSharedMaterials();
    ASSERT_EQ(own.size(), 2u);
    // The target's copy has the new texture and keeps Rim 3 from Shared, so the other values were
    // carried over.
    EXPECT_EQ(own[1]->Textures.GetOr("_MainTex"), Assets::Load<Sprite>("Scales"));
    EXPECT_EQ(own[1]->Rim, 3);
    EXPECT_NE(own[0], Assets::Load<Material>("Eyes")) << "asking for its own materials copies every one";
    EXPECT_EQ(own[0]->Rim, 2);
    EXPECT_TRUE(own[0]->Textures.empty());
    // The asset must stay without a texture, or every other renderer that uses it would show the
    // change too.
    EXPECT_TRUE(Assets::Load<Material>("Shared")->Textures.empty());
}

}  // namespace
}  // namespace Korrin

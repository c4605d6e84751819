/*
 * Checks the wall of cells and the towers on it: numbering, placement, limits, rebuilding by tier,
 * saving, ranges and gauges. Tower definitions and object pools follow. GridTest and
 * DefinitionTest are two names for one fixture, which begins with a wall of five cells whose first
 * holds the hero, so four are free. A controller in the scene stands for a tower instance that
 * belongs to the run, and many tests check that the two stay in step. Expected errors are taken
 * with TakeErrors(), which empties the list for the next step.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"
#include "Entities/Level/ALevelContext.h"
#include "Entities/Level/Attachments/LaserWeaponConfigs.h"
#include "Entities/Level/Attachments/RangeVisualizer.h"
#include "Entities/Level/Attachments/RangedWeaponConfig.h"
#include "Entities/Level/GridArea/GridGenerator.h"
#include "Entities/Level/GridArea/PreviewSlot.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadChanceTablePreset.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionsTranslator.h"
#include "Entities/Level/Towers/Definitions/RedadLevelVisualDefinitions.h"
#include "Entities/Level/Towers/Filters/RedadFilters.h"
#include "Entities/Level/Towers/RedadFactory.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Level/Towers/TowerTest.h"
#include "Entities/Level/Views/RedadHUD.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/Modifiers/PlayerVariables.h"
#include "Entities/Pooling/PoolRegistry.h"
#include "Entities/Pooling/PoolingRequirements.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

/// A run that may use only its first few cells, as a challenge's does; it plays nothing else.
class LimitedLevelContext final : public ALevelContext {
    REFLECTED(LimitedLevelContext);

public:
    explicit LimitedLevelContext(int limit = 0) : _limit(limit) {}

    std::string GameModeAnalyticsID() const override { return "limited"; }
    std::string StageGroupAnalyticsID() const override { return {}; }
    int StageNumber() const override { return 1; }
    Ref<StageInstance> GetStageInstance() const override { return nullptr; }
    // The one answer that matters to the wall: how many cells, counted from the first, the run may
    // use.
    int RedadCountLimit() const override { return _limit; }
    Ref<SkillChoiceWindowContext> SkillChoiceContext() const override { return nullptr; }
    Ref<ALevelFlowDefinition> LevelFlowDefinition() const override { return nullptr; }
    std::vector<const VisualPresetBundle*> GetVisualBundle() const override { return {}; }
    Ref<TextureScrollerPreset> GetBackgroundScrollerPreset() const override { return nullptr; }
    std::vector<Ref<ALevelMutator>> GetLevelMutators() const override { return {}; }

private:
    int _limit;
};
REFLECT(LimitedLevelContext, ALevelContext) {}

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using GridTest = TowerTest;

TEST_F(GridTest, CellsAreNumberedRowByRowWithinTheGrid) {
    const Vector2Int size(5, 2);
    // Index = y * width + x, here 1 * 5 + 3 = 8.
    EXPECT_EQ(GridHelper::CoordsToIndex(3, 1, size), 8);
    EXPECT_EQ(GridHelper::IndexToCoords(8, size), Vector2Int(3, 1));
    EXPECT_EQ(GridHelper::TryCoordsToIndex(4, 0, size), 4);
    // One step past each of the four edges. Without a check (5, 0) would quietly become index 5,
    // which is the cell (0, 1) of the next row.
    for (const Vector2Int& outside : {Vector2Int(5, 0), Vector2Int(-1, 0), Vector2Int(0, 2), Vector2Int(0, -1)}) {
        EXPECT_EQ(GridHelper::TryCoordsToIndex(outside.x, outside.y, size), std::nullopt)
            << outside.x << "," << outside.y;
        // The plain form throws where the Try form answers nullopt.
        EXPECT_THROW(GridHelper::CoordsToIndex(outside.x, outside.y, size), std::out_of_range);
    }
    // A row is concave when its width leaves 2 or 3 on division by 4, so 6 (leaving 2) is and 8
    // (leaving 0) is not.
    for (const int width : {2, 3, 6, 7, 10, 11}) EXPECT_TRUE(GridHelper::IsConcave({width, 1})) << width;
    for (const int width : {1, 4, 5, 8, 9}) EXPECT_FALSE(GridHelper::IsConcave({width, 1})) << width;

    // A cell made from coordinates alone starts locked; the flag in front unlocks it.
    const auto built =
        New<Grid>(std::vector{New<Cell>(Vector2Int(0, 0)), New<Cell>(true, Vector2Int(1, 0))}, Vector2Int(2, 1));
    EXPECT_EQ(built->Size(), Vector2Int(2, 1));
    ASSERT_EQ(built->Cells().size(), 2u);
    EXPECT_FALSE(built->Cells()[0]->IsUnlocked());
    EXPECT_TRUE(built->Cells()[1]->IsUnlocked());
    EXPECT_TRUE(built->IsConcave());
}

TEST_F(GridTest, TowersFillTheWallAndTheRunsRecord) {
    const auto definition = Define("");
    // The hero has one of the five cells, and each Build takes one more.
    for (int free = 4; free > 0; --free) {
        EXPECT_EQ(Wall().GetFreeCellCount(), free);
        Build(*definition);
    }
    EXPECT_EQ(Scene().GetTowersManager()->TrySpawnRedad(*definition), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("No free cell available"));
    // The cell at (1, 0) is held by another tower, so moving the hero there is refused.
    EXPECT_FALSE(Wall().TryPlaceRedad(*Wall().CurrentTowers()[0], *Wall().TryGetCellController({1, 0})));
    EXPECT_THROW(Wall().TryGetCellController({5, 0}), std::out_of_range);
    EXPECT_EQ(Wall().TryGetCellController(*Wall().GetGrid()->Cells()[2]), Wall().TryGetCellController({2, 0}));

    const auto& recorded = Level().CurrentRunInstance()->GridTowers();
    ASSERT_EQ(recorded.size(), 5u);
    // The run holds the very instance that the controller shows, not a copy, and in the same order
    // as the wall.
    EXPECT_EQ(recorded[3], &Wall().CurrentTowers()[3]->GetRedadInstance());
    EXPECT_EQ(recorded[3]->SlotCoords(), Vector2Int(3, 0));
}

TEST_F(GridTest, APlacementIsAnnouncedOnlyWhenItStands) {
    const auto definition = Define("");
    RedadController& first = *Build(*definition)->ParentRedad();
    RedadController& second = *Build(*definition)->ParentRedad();
    // Building does not tell which cell was taken, so the cell is found by its occupant.
    const auto cells = Wall().GetCellControllers([&](CellController& cell) { return cell.OccupiedRedad() == &first; });
    ASSERT_EQ(cells.size(), 1u);
    CellController& cell = *cells.front();

    // Stands as the owner of the listeners below, so it has to live as long as the test.
    const Ref<Object> listener = New<Object>();
    std::vector<RedadController*> placed;
    AGame::GlobalEventAggregator().Register(listener.Get(), [&](const RedadPlacedEvent& event) {
        EXPECT_EQ(&event.Cell, &cell);
        placed.push_back(&event.Redad);
    });
    // The second tower is refused by the first one's cell, and a refused placement sends no event.
    EXPECT_FALSE(Wall().TryPlaceRedad(second, cell));
    EXPECT_TRUE(placed.empty());
    // A tower may be placed again on the cell it already has, and that counts as a placement.
    EXPECT_TRUE(Wall().TryPlaceRedad(first, cell));
    EXPECT_THAT(placed, ElementsAre(&first));
    EXPECT_THAT(Level().CurrentRunInstance()->GridTowers(), Contains(&first.GetRedadInstance()));

    // A cell speaks only of a change of its lock.
    Cell& data = *Wall().GetGrid()->Cells()[4];
    // The fifth cell is still empty here: the hero and two towers hold the first three.
    const int free = Wall().GetFreeCellCount();
    int changes = 0;
    data.OnStateChanged.AddListener(listener.Get(), [&] { ++changes; });
    // The cell is unlocked already, so nothing changes and nothing is announced.
    data.SetUnlocked(true);
    EXPECT_EQ(changes, 0);
    data.SetUnlocked(false);
    data.SetUnlocked(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Wall().TryGetCellController({4, 0})->IsUnlocked());
    // A locked cell is not free, even when it is empty.
    EXPECT_EQ(Wall().GetFreeCellCount(), free - 1);
}

// The roster notes the highest tier each tower has stood at, and calls it new only when its first stand is at tier 1.
TEST_F(GridTest, APlacementRaisesTheTowersHighestTierAndOnlyAFirstOneAtTierOneMakesItNew) {
    const auto definition = Define("");
    RedadController& tower = *Build(*definition)->ParentRedad();
    // Build has placed the tower once already, at tier 1, which is the introduction that makes it
    // new.
    EXPECT_EQ(std::pair(definition->MaxSeenStage(), definition->IsNew()), std::pair(1, true));

    const auto cells = Wall().GetCellControllers([&](CellController& each) { return each.OccupiedRedad() == &tower; });
    ASSERT_EQ(cells.size(), 1u);
    CellController& cell = *cells.front();
    const std::tuple<int, int, bool, int, bool> placements[] = {
        // seen before, tier placed at, new before, then seen, then new
        {0, 3, false, 3, false},  // a first stand above tier 1 is no introduction
        {3, 1, false, 3, false},  // a lower tier lowers nothing
        {2, 3, true, 3, true},    // a higher tier raises the record and leaves the flag alone
    };
    for (const auto& [seen, tier, wasNew, nowSeen, nowNew] : placements) {
        // The record is set by hand for each row, so that no row depends on the one before.
        definition->SetMaxSeenStage(seen);
        definition->SetIsNew(wasNew);
        // The tower is reached through its cell and not through the reference above, because a
        // change of tier can replace a spawned tower's controller.
        cell.OccupiedRedad()->GetRedadInstance().SetTier(tier);
        ASSERT_TRUE(Wall().TryPlaceRedad(*cell.OccupiedRedad(), cell));
        EXPECT_EQ(std::pair(definition->MaxSeenStage(), definition->IsNew()), std::pair(nowSeen, nowNew))
            << "seen " << seen << ", placed at tier " << tier;
    }
}

TEST_F(GridTest, ATowerWithoutATemplateIsNamedAndNothingIsPlaced) {
    // With an empty TierData there is nothing to build the tower from at tier 1.
    const auto definition = Define("", "", "UniqueID: Beacon, TierData: []");
    EXPECT_EQ(Scene().GetTowersManager()->TrySpawnRedad(*definition), nullptr);
    EXPECT_THAT(TakeErrors(),
                Contains(fmt::format("The tower '{}' has no template for tier 1", definition->AssetName())));
    // The failed spawn has taken no cell and left no entry in the run, which still knows the hero
    // alone.
    EXPECT_EQ(Wall().GetFreeCellCount(), 4);
    EXPECT_EQ(Level().CurrentRunInstance()->GridTowers().size(), 1u);
}

TEST_F(GridTest, ATowerOverTwoCellsCountsAndIsSavedOnce) {
    const auto definition = Define("");
    RedadController& tower = *Build(*definition)->ParentRedad();
    // The tower already holds the second cell and now gets the third too. Free cells are counted
    // by cell, 5 - 3 = 2, while the lists name the tower once.
    Wall().SetCellOccupied(*Wall().CellControllers()[2], &tower);
    EXPECT_EQ(std::ranges::count(Wall().CurrentTowers(), &tower), 1);
    EXPECT_EQ(std::ranges::count(Level().CurrentRunInstance()->GridTowers(), &tower.GetRedadInstance()), 1);
    EXPECT_EQ(Wall().GetFreeCellCount(), 2);
}

TEST_F(GridTest, ARunLimitedToThreeTowersOffersOnlyTheFirstThreeCells) {
    const auto definition = Define("");
    // Fills the wall, so that towers also stand on the two cells past the limit.
    for (int free = 4; free > 0; --free) Build(*definition);
    const Ref<RunInstance> limited = New<RunInstance>(New<LimitedLevelContext>(3));
    // The old run is unlinked first, as linking over linked data is refused with an error.
    Wall().UnlinkData();
    Wall().Initialize(*limited, Level().GetPlayerVariables().BuildArea());

    EXPECT_EQ(Wall().CellControllers().size(), 3u);
    EXPECT_EQ(Wall().CurrentTowers().size(), 3u) << "the towers beyond the limit do not count";
    EXPECT_EQ(Wall().GetFreeCellCount(), 0);
    EXPECT_FALSE(Wall().TryGetFreeCell());
    EXPECT_TRUE(Wall().TryGetCellController({2, 0}));
    // Two kinds of miss: a cell past the run's limit gives nothing, while coordinates outside the
    // grid throw, as the next line shows.
    EXPECT_FALSE(Wall().TryGetCellController({3, 0})) << "inside the grid, past the limit";
    EXPECT_THROW(Wall().TryGetCellController({5, 0}), std::out_of_range);

    // Emptying a cell also takes its tower out of the run's record, which goes from three to two.
    Wall().SetCellOccupied(*Wall().CellControllers()[2], nullptr);
    EXPECT_EQ(Wall().GetFreeCellCount(), 1);
    EXPECT_EQ(limited->GridTowers().size(), 2u) << "the run records the towers of its own cells";
}

// A cell stays lit while anything still wants it so, and links to one cell of the run at a time.
TEST_F(GridTest, ACellsHighlightIsCountedAndDataIsLinkedOnce) {
    CellController& cell = *Wall().CellControllers()[0];
    const SceneObject& highlight = *cell.Owner().Find("Highlight");
    EXPECT_FALSE(highlight.ActiveSelf()) << "hidden from the start";
    cell.SetHighlightActive(true);
    // Two requests and one withdrawal leave one, so the cell stays lit.
    cell.SetHighlightActive(true);
    cell.SetHighlightActive(false);
    EXPECT_TRUE(highlight.ActiveSelf());
    cell.SetHighlightActive(false);
    EXPECT_FALSE(highlight.ActiveSelf());
    // One withdrawal too many. If it took the count to -1, the request after it would bring just 0
    // and the cell would stay dark.
    cell.SetHighlightActive(false);
    cell.SetHighlightActive(true);
    EXPECT_TRUE(highlight.ActiveSelf()) << "the count never falls below nothing";

    Cell* linked = cell.GetCell();
    // Drops whatever was reported so far, so that the four refusals below are the whole list.
    TakeErrors();
    cell.LinkData(nullptr);
    // The new cell is gone at the end of this line. The refusal must leave the old link in place
    // and keep nothing of the new one.
    cell.LinkData(New<Cell>(true, Vector2Int(0, 0)).Get());
    Wall().LinkData(nullptr);
    Wall().LinkData(New<Grid>(Vector2Int(5, 1)).Get());
    EXPECT_THAT(TakeErrors(),
                ElementsAre("You are trying to link null data to CellController",
                            "You are trying to link data to CellController that already has data linked",
                            "You are trying to link null data to GridController",
                            "You are trying to link data to GridController that already has data linked"));
    EXPECT_EQ(cell.GetCell(), linked);
}

// A tower that a skill spawned is rebuilt at each step up; the hero and the towers restored from the run keep theirs.
TEST_F(GridTest, OnlySpawnedTowersAreRebuiltAtEachTier) {
    // A Weak turns empty when its controller is destroyed, which is how the test sees a rebuild.
    Weak<RedadController> spawned = Build(*Define("Damage: 10"))->ParentRedad();
    // The instance outlives its controllers and carries the tier from one to the next.
    const Ref<RedadInstance> rising = &spawned->GetRedadInstance();
    for (const int tier : {2, 3}) {
        rising->IncrementTier();
        Play().RunFrames();
        EXPECT_FALSE(spawned) << "rebuilt for tier " << tier;
        // The hero is at 0 and the rebuilt tower has kept its place at 1.
        spawned = Wall().CurrentTowers()[1];
        EXPECT_EQ(spawned->BuiltForTier(), tier);
        EXPECT_EQ(&spawned->GetRedadInstance(), rising);
    }
    EXPECT_EQ(Level().CurrentRunInstance()->GridTowers()[1], rising);
    // Two controllers, the hero's and the newest: those for the earlier tiers are gone.
    EXPECT_EQ(Wall().Owner().GetComponentsInChildren<RedadController>().size(), 2u);

    RunInstance& run = *Level().CurrentRunInstance();
    // Destroys the controllers while the run keeps the instances. Linking the same run again then
    // builds the towers anew from its record, which makes them restored ones.
    for (RedadController* tower : Wall().CurrentTowers()) Scene().GetRedadFactory()->DestroyRedadController(*tower);
    Wall().UnlinkData();
    Wall().Initialize(run, Level().GetPlayerVariables().BuildArea());
    std::vector<Weak<RedadController>> restored;
    for (RedadController* tower : Wall().CurrentTowers()) restored.emplace_back(tower);
    ASSERT_EQ(restored.size(), 2u);
    const int heroTier = restored[0]->BuiltForTier();
    run.GridTowers()[0]->IncrementTier();
    rising->IncrementTier();
    Wait(0.1);
    EXPECT_TRUE(restored[0] && restored[1]) << "restored towers keep their controllers";
    EXPECT_EQ(restored[0]->BuiltForTier(), heroTier);
    // The instance has taken another step, but the controller is still the one built for tier 3.
    EXPECT_EQ(restored[1]->BuiltForTier(), 3);
    // The highest tier is that of the instance, whatever tier its controller was built for.
    EXPECT_EQ(Wall().GetHighestRedadTierOnGrid(*rising->Definition()), rising->Tier());
}

// Each step up is announced once and saved; at the last tier a step does nothing, and such a tower merges with none.
TEST_F(GridTest, ATowerRisesOneTierAtATimeUpToItsLast) {
    // A separate instance that stands on no cell, so its steps leave the wall alone.
    const Ref<RedadInstance> tower = Wall().CurrentTowers()[0]->Definition().CreateInstance();
    const int last = tower->Definition()->MaxTier();
    ASSERT_GT(last, 1);
    int announced = 0;
    std::vector<DirtyFlag> dirty;
    tower->SignalTierChanged.AddListener(tower.Get(), [&] { ++announced; });
    tower->AddDirtyFlagChangeListener({tower.Get(), [&](DirtyFlag flag) { dirty.push_back(flag); }});

    EXPECT_TRUE(tower->CanMergeWith(*Wall().CurrentTowers()[0]->Definition().CreateInstance()));
    // That is last + 1 steps from tier 1. The first last - 1 of them count, and the two left over
    // must do nothing.
    for (int step = 0; step <= last; ++step) tower->IncrementTier();
    EXPECT_EQ(tower->Tier(), last);
    EXPECT_EQ(announced, last - 1);
    // Compared with itself, definition and tier are sure to match, so the last tier is the one
    // reason to refuse.
    EXPECT_FALSE(tower->CanMergeWith(*tower));
    tower->SetNumActiveSkillUpgrades(2);
    EXPECT_EQ(dirty, std::vector(last - 1, DirtyFlag::OnEndOfFrame)) << "the skill count is not saved";
    tower->SetTier(last);
    // SetTier() does not compare with the present tier, unlike a step past the last one, which is
    // silent. Listeners must bear hearing the same tier twice.
    EXPECT_EQ(announced, last) << "the same tier set again is announced again";
}

TEST_F(GridTest, ATowerIsSavedWithoutItsSkillCount) {
    const Ref<RedadInstance> tower = Wall().CurrentTowers()[0]->Definition().CreateInstance(2);
    tower->SetSlotCoords({3, 0});
    tower->SetNumActiveSkillUpgrades(4);
    const std::string saved = JsonDataStorageUtils::Serialize(tower);
    // The whole text is compared, so renaming, adding or reordering a field fails here. That
    // matters because saves already written use this form.
    EXPECT_EQ(
        saved,
        R"({"def":"Lantern","tier":2,"slot":{"x":3,"y":0},"prefabVisID":null,"isCardStoredUntilNextRound":false})");
    const auto read = JsonDataStorageUtils::Deserialize<Ref<RedadInstance>>(saved);
    EXPECT_TRUE(read->CanMergeWith(*tower));
    EXPECT_EQ(read->SlotCoords(), tower->SlotCoords());
    // Both constructors, with and without the extra null, must save the same as an instance that
    // was given its tier and slot by setters.
    EXPECT_EQ(JsonDataStorageUtils::Serialize(New<RedadInstance>(tower->Definition(), 2, Vector2Int(3, 0))), saved);
    EXPECT_EQ(JsonDataStorageUtils::Serialize(New<RedadInstance>(tower->Definition(), 2, nullptr, Vector2Int(3, 0))),
              saved);
}

TEST_F(GridTest, AMergeAnimationCallsBackWhenItEnds) {
    RedadController& tower = *Wall().CurrentTowers()[0];
    int appeared = 0;
    int disappeared = 0;
    tower.PlayMergeAppearAnimation({&tower, [&] { ++appeared; }});
    // Starts while the first animation may still be running; it must not swallow the first one's
    // callback.
    tower.PlayMergeDisappearAnimation({&tower, [&] { ++disappeared; }});
    Wait(1);
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(disappeared, 1);
}

TEST_F(GridTest, PressingATowerShowsItsRangeForAWhile) {
    const SceneObject& range = *Wall().CurrentTowers()[0]->Owner().Find("Range/Shown");
    Play().Tap("Cell1");
    // The second press comes about 2 seconds after the first. The range is still shown 2 seconds
    // after that press and is gone 3.5 seconds after it.
    Wait(2);
    Play().Tap("Cell1");
    Wait(2);
    EXPECT_TRUE(range.ActiveSelf());
    Wait(1.5);
    EXPECT_FALSE(range.ActiveSelf());
}

// A band from 2 to 6 is drawn 4 ahead with its edges 2 either side of that, and the disc around the tower reaches 6;
// wherever the range is moved, it is drawn at its own scale, however its holder is scaled.
TEST_F(GridTest, ARangeIsDrawnAtItsOwnScaleFromItsRoot) {
    SceneObject& tower = Wall().CurrentTowers()[0]->Owner();
    RangeVisualizer& range = *tower.GetComponentInChildren<RangeVisualizer>();
    const auto local = [&](const std::string& path) { return range.Owner().Find("Shown/" + path); };
    range.UpdateVisual(WeaponRangeAreaType::Rectangle, {2, 6});
    // The scale is a diameter, 2 * 6. The band's centre is (2 + 6) / 2 = 4, its edges lie (6 - 2)
    // / 2 = 2 to either side, and its fill is 4 long.
    EXPECT_EQ(local("Disc")->LocalScale(), Vector3(12));
    EXPECT_EQ(local("Band")->LocalPosition().z, 4);
    EXPECT_EQ(local("Band/Near")->LocalPosition().z, -2);
    EXPECT_EQ(local("Band/Far")->LocalPosition().z, 2);
    EXPECT_EQ(local("Band/Fill")->LocalScale(), Vector3(1, 1, 4));

    // With the holder at double size, the visual must shrink its local scale to keep a world scale
    // of 1.
    tower.SetLocalScale(Vector3(2));
    for (const Vector3& root : {Vector3(1, 0, 3), Vector3(-1, 0, 5)}) {
        range.SetRoot(root);
        EXPECT_LT(Distance(range.Owner().WorldScale(), Vectors::ONE), 1e-5f);
        EXPECT_LT(Distance(range.Owner().Position(), root), 1e-5f);
    }
}

// A cell's gauge shows the tower standing there and how far it has reloaded (full for a tower without a cooldown),
// and nothing once the cell is empty. A gauge meant for a cell that the wall does not have is an authoring mistake.
TEST_F(GridTest, AGaugeFollowsItsCellsTowerAndItsReloading) {
    // The gauge of an empty cell may be inactive, so the search has to include inactive objects.
    const RedadHUD& gauge = *Wall().CellControllers()[1]->Owner().GetComponentInChildren<RedadHUD>(Inactive::Include);
    const AToggleableBehaviour& shown = *gauge.Owner().GetComponent<AToggleableBehaviour>();
    const Image& fill = *gauge.Owner().Find("Bar/Fill")->GetComponent<Image>();
    Wait(0.1);
    EXPECT_FALSE(shown.State());

    // A target within reach keeps the tower firing, so that there is a reload to watch.
    Dummy({0, 0, 6});
    const auto weapon = Arm("Damage: 1, Cooldown: 2, ProjectileSpeed: 30");
    Wait(3);
    EXPECT_TRUE(shown.State());
    // The gauge shows the part already reloaded: with 0.5 of 2 seconds still to go it would stand
    // at 1 - 0.25 = 0.75.
    EXPECT_NEAR(fill.FillAmount(), 1 - weapon->GetCurrentCooldown() / weapon->GetCooldown(), 0.02);
    // These bounds make sure that the tower was caught in the middle of a reload; a gauge stuck at
    // empty or full would fail.
    EXPECT_GT(fill.FillAmount(), 0.2);
    EXPECT_LT(fill.FillAmount(), 0.8);

    TakeDownSecond();
    Wait(0.1);
    EXPECT_FALSE(shown.State());
    // With a cooldown of 0 the fraction would be a division by zero, so the gauge has to answer
    // full by itself.
    Arm("Damage: 1, Cooldown: 0");
    Wait(0.5);
    EXPECT_TRUE(shown.State());
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1);

    // The count of the tower's upgrades, which shows only while it has one.
    const AToggleableBehaviour& counted = *gauge.Owner().Find("Bar")->GetComponent<AToggleableBehaviour>();
    const Text& count = *gauge.Owner().Find("Bar/Upgrades/Number")->GetComponent<Text>();
    EXPECT_FALSE(counted.State());
    RedadInstance& tower = Wall().CurrentTowers()[1]->GetRedadInstance();
    tower.SetNumActiveSkillUpgrades(2);
    // No frame runs between the change and this check, so the gauge must react to the change
    // itself and not wait for its next update.
    EXPECT_TRUE(counted.State());
    EXPECT_EQ(count.GetText(), "2");
    tower.SetNumActiveSkillUpgrades(0);
    EXPECT_FALSE(counted.State());
    EXPECT_EQ(count.GetText(), "0");

    // The wall's slots are 0 to 4, so 5 is the first that does not exist.
    Assets::AddText("Test/Gauge", "components: [!RedadHUD {RedadSlotIndex: 5}]");
    Instantiate(*Assets::Load<SceneObject>("Test/Gauge"));
    Wait(0.1);
    EXPECT_THAT(TakeErrors(), ElementsAre("Redad slot index out of range"));
}

TEST_F(GridTest, AGeneratorLaysOutHexagonsForItsGrid) {
    Assets::AddText("Test/Cell", R"(components: [!CellController {ContentParent: "#"}])");
    Assets::AddText("Test/Grid", R"(
components:
  - !GridController {}
  - !GridGenerator
    LayoutHandler: !HexagonalGridLayoutHandler {CellSize: [2, 4], FixedOffset: [0, 1], PerCellOffset: [2, 0]}
    GridSize: [3, 2]
    Parent: "#"
    GridController: "#"
    CellControllerTemplate: Test/Cell)");
    SceneObject& root = Instantiate(*Assets::Load<SceneObject>("Test/Grid"));
    root.GetComponent<GridGenerator>()->Generate();
    // Generating again must replace the cells of the first time: 3 * 2 = 6 children, not 12.
    root.GetComponent<GridGenerator>()->Generate();
    Wait(0.1);
    EXPECT_EQ(root.ChildCount(), 6);
    std::vector<Vector3> backRow;
    // Picks out the second row, whose cells all lie beyond z 4.
    const auto isBehind = [](const CellController& cell) { return cell.SnapPosition().z > 4; };
    for (CellController* cell : root.GetComponent<GridController>()->GetCellControllers(isBehind))
        backRow.push_back(cell->SnapPosition());
    // Columns are 2 apart and centred on x 0, and the middle one stands 2 farther back than its
    // neighbours. The order from left to right is checked too.
    EXPECT_THAT(backRow, ElementsAre(Vector3(-2, 0, 5), Vector3(0, 0, 7), Vector3(2, 0, 5)));
}

TEST_F(GridTest, APreviewSlotCarriesATowerAndLeansIntoTheMove) {
    auto& slot = SceneObject::Create("Hand").AddComponent<PreviewSlot>();
    RedadController& hero = *Wall().CurrentTowers()[0];
    // Hands the hero over to the slot, so that it travels with the slot from here on.
    hero.UpdateSlot(slot);
    slot.SetTargetPosition({0, 0, 30});
    Wait(0.1);
    // After 0.1 seconds the slot is still on its way to the distant target and leans 20 degrees
    // about the x axis.
    EXPECT_NEAR(ToEuler(slot.Owner().Rotation()).x, 20, 0.01);
    Wait(2);
    EXPECT_NEAR(hero.Owner().Position().z, 30, 0.01);
}

using DefinitionTest = TowerTest;

TEST_F(DefinitionTest, PerksApplyByLevelWhateverTheirOrder) {
    // Level 5 is written before level 2 on purpose: the result must come from the levels and not
    // from the order of the list.
    const auto tower = Define("Damage: 10, Cooldown: 1", "", R"(LoadoutLevelOverrides: [
        {Level: 5, AttributeOverrides: {Damage: 50}, HitModifierOverrides: [!EchoHitModifier {}],
         ModifierOverrides: [!FloatSimpleModifierTemplate {Modifier: DamageModifier, Value: 7}]},
        {Level: 2, AttributeOverrides: {ProjectileSpeed: 3, Damage: 20}, HitModifierOverrides: [!EchoHitModifier {}],
         ModifierOverrides: [!FloatSimpleModifierTemplate {Modifier: DamageModifier, Value: 1}]}])");
    const auto damageAt = [&](int level) {
        return Korrin::AttributeHolderExtensions::TryGetAttributeValue<float>(*tower, *GlobalAttributes::Damage(),
                                                                              level);
    };
    EXPECT_EQ(damageAt(1), 10);
    // Level 4 has no entry of its own and keeps what level 2 gave.
    EXPECT_EQ(damageAt(4), 20);
    EXPECT_EQ(damageAt(5), 50);
    // Levels end at 20, so for 21 there is no value at all, not the last one.
    EXPECT_EQ(damageAt(21), std::nullopt);
    EXPECT_EQ(tower->GetAttributes(5).front()->Definition(), GlobalAttributes::Damage());
    // Two levels up to 5 bring an echo, yet the list is that of a single entry, so the same kind
    // of modifier does not pile up.
    EXPECT_EQ(tower->GetRuntimeHitModifiers(5), tower->LoadoutLevelOverrides()[0].HitModifierOverrides());
    EXPECT_THAT(tower->GetRuntimeHitModifiers(1), ElementsAre()) << "a look at a later level leaves nothing behind";

    // A level past the end is held at 20.
    tower->SetCurrentLoadoutLevel(25);
    tower->ModifiersUpdatedSignal.Dispatch(*tower);
    EXPECT_EQ(tower->CurrentLoadoutLevel(), 20);
    const float heroDamage = Wall().CurrentTowers()[0]->Weapon()->BaseDamage().BaseValue();
    // Level 5 gives 50 and its modifier adds 7. The 1 from level 2 is replaced and not added as
    // well, which would make 58.
    EXPECT_EQ(Build(*tower)->BaseDamage(), 57);
    // The perks belong to one definition, so the hero, built from another, is unchanged.
    EXPECT_EQ(Wall().CurrentTowers()[0]->Weapon()->BaseDamage(), heroDamage);
}

TEST_F(DefinitionTest, AChanceTableDrawsByFrequency) {
    Assets::AddText("Test/Table", R"(!RedadChanceTablePreset
RedadDefinitions: [{Definition: Towers/Lantern}, {Definition: Towers/Mortar, Frequency: 3}])");
    auto bag = Assets::Load<RedadChanceTablePreset>("Test/Table")->CreateBag();
    int mortars = 0;
    for (int draw = 0; draw < 1000; ++draw) mortars += bag.GetRandom()->UniqueID() == "Mortar";
    // The first entry names no frequency and weighs 1 against 3, so three draws in four, 750,
    // should be mortars. For independent draws the standard deviation is about 14, so 60 leaves
    // ample room.
    EXPECT_NEAR(mortars, 750, 60);
}

TEST_F(DefinitionTest, AnUnlockEntryStandsForItsTowerWhateverItsLevel) {
    Assets::AddText("Test/Unlocking", R"(!RedadUnlockingConfig
RedadUnlockConfigs: [{ProfileLevel: 3, RedadDefinition: Towers/Mortar}, {ProfileLevel: 5, RedadDefinition: Towers/Mortar}])");
    const auto unlocking = Assets::Load<RedadUnlockingConfig>("Test/Unlocking");
    const Ref<ARedadDefinition<>> mortar = Assets::Load<ARedadDefinition<>>("Towers/Mortar");
    // With entries at levels 3 and 5 for the same tower, the answer is 3.
    EXPECT_EQ(unlocking->TryGetProfileLevelForRedad(*mortar), 3);
    EXPECT_EQ(unlocking->TryGetProfileLevelForRedad(*Assets::Load<ARedadDefinition<>>("Towers/Lantern")), std::nullopt);
    // Here the level must match exactly: 5 lists the tower again, and 4 lists nothing, though the
    // tower was unlocked at 3.
    EXPECT_THAT(unlocking->GetTowersUnlockedAtLevel(5), ElementsAre(mortar));
    EXPECT_THAT(unlocking->GetTowersUnlockedAtLevel(4), ElementsAre());

    // Equality looks at the tower and ignores the level. The hash must do the same, or equal
    // entries would be lost in a hash table.
    EXPECT_EQ(RedadUnlockConfig(3, mortar), RedadUnlockConfig(5, mortar));
    EXPECT_EQ(RedadUnlockConfig(3, mortar).GetHashCode(), RedadUnlockConfig(5, mortar).GetHashCode());
    EXPECT_NE(RedadUnlockConfig(3, mortar), RedadUnlockConfig(3, nullptr));
    EXPECT_EQ(RedadUnlockConfig(3, nullptr).GetHashCode(), 0u);
}

TEST_F(DefinitionTest, SmallTablesAnswerOutsideTheirRange) {
    Assets::AddText("Test/LevelLooks", "!RedadLevelVisualDefinitions {VisualPresetBundlePerLevel: [{}, {}]}");
    const auto looks = Assets::Load<RedadLevelVisualDefinitions>("Test/LevelLooks");
    EXPECT_NE(looks->GetForLevel(1), looks->GetForLevel(2));
    // Levels count from 1, and whatever lies outside the two entries gets the last look, also when
    // it is too low.
    for (const int level : {0, 3, -1}) EXPECT_EQ(looks->GetForLevel(level), looks->GetForLevel(2)) << level;
    // An empty table has no last entry to fall back on and answers null.
    EXPECT_EQ(New<RedadLevelVisualDefinitions>()->GetForLevel(1), nullptr);

    // Without a name of its own, a damage type reads as its id with the words apart.
    Assets::AddText("Test/FireDamage", "!DamageTypeDefinition {}");
    EXPECT_EQ(Assets::Load<DamageTypeDefinition>("Test/FireDamage")->NiceName(), "Fire Damage");

    const Ref<RedadInstance> lantern = Assets::Load<ARedadDefinition<>>("Towers/Lantern")->CreateInstance();
    // A filter that names no category lets nothing through.
    EXPECT_FALSE(Load<ARedadFilter>("!RedadCategoryFilter {}")->Check(*lantern));
    EXPECT_TRUE(
        Load<ARedadFilter>("!RedadDefinitionFilter {Definitions: [Towers/Mortar, Towers/Lantern]}")->Check(*lantern));
}

TEST_F(DefinitionTest, AnUpgradeNeedsBothCoinsAndMaterials) {
    ARedadDefinition<>& tower = Wall().CurrentTowers()[0]->Definition();
    ICurrencyManager& wallet = *AGame::Service<ICurrencyManager>();
    const auto [price, materials] = tower.GetNextUpgradePrice();
    // Makes sure that the tower under test is one the player has equipped.
    EXPECT_TRUE(std::ranges::count(AGame::Service<LoadoutManager>()->AllEquippedTowers(), &tower) > 0);
    wallet.SetCurrency(price);
    // One material short with the coins exactly enough; further down it is the other way round. So
    // both limits are tested right at their edge.
    tower.SetMaterialCount(materials.Value() - 1);
    EXPECT_FALSE(tower.HasEnoughCurrencyForNextUpgrade());
    tower.SetMaterialCount(materials.Value());
    EXPECT_TRUE(tower.HasEnoughCurrencyForNextUpgrade());
    wallet.SetCurrency(price.CopyWithValue(price.Value() - 1));
    EXPECT_FALSE(tower.HasEnoughCurrencyForNextUpgrade());
    tower.SetCurrentLoadoutLevel(tower.MaxLoadoutLevel());
    // The coins are still one short here. At the highest level there is no price left to miss, so
    // a true answer does not mean that an upgrade is to be had.
    EXPECT_TRUE(tower.HasEnoughCurrencyForNextUpgrade());
}

// A gun's reach goes up to the whole arena, a beam's to twice that; content beyond is brought back and told. A beam
// that authors no reach keeps its default, which lies beyond the authored limit.
TEST_F(DefinitionTest, TheReachIsHeldWithinItsKindsLimits) {
    using Reach = float (IWeaponWithRangeConfig::*)() const;
    // Pointers to the interface's getters let one table check the inner and the outer reach alike.
    const Reach inner = &IWeaponWithRangeConfig::WeaponRelativeMinimalRange;
    const Reach outer = &IWeaponWithRangeConfig::WeaponRelativeRange;
    const std::tuple<std::string, Reach, float, const char*> cases[] = {
        {"!RangedWeaponConfig {InstantHit: true, TargetResolver: !ClosestEnemyResolver {}, WeaponRelativeMinimalRange: "
         "0.5}",
         inner, 0.5f, nullptr},
        {"!RangedWeaponConfig {InstantHit: true, TargetResolver: !ClosestEnemyResolver {}, WeaponRelativeMinimalRange: "
         "1.5}",
         inner, 1, "RangedWeaponConfig.WeaponRelativeMinimalRange must be from 0 to 1"},
        {"!DirectionalLaserWeaponConfig {RelativeRange: 1, WeaponRelativeMinimalRange: 1.5}", inner, 1.5f, nullptr},
        {"!TrackingLaserWeaponConfig {RelativeRange: 1, RelativeMinimalRange: 2.5}", inner, 2,
         "TrackingLaserWeaponConfig.WeaponRelativeMinimalRange must be from 0 to 2"},
        {"!DirectionalLaserWeaponConfig {RelativeRange: 1.8}", outer, 1.8f, nullptr},
        {"!TrackingLaserWeaponConfig {RelativeRange: 2.5}", outer, 2,
         "TrackingLaserWeaponConfig.RelativeRange must be from 0 to 2"},
        {"!DirectionalLaserWeaponConfig {}", outer, 5, nullptr},
    };
    for (const auto& [yaml, reach, held, mistake] : cases) {
        const auto config = Load<AWeaponWithRangeConfig>(yaml);
        // The pointers belong to the interface, so they are applied through a reference to it;
        // virtual calls still reach the actual config.
        const IWeaponWithRangeConfig& reached = *config;
        EXPECT_EQ((reached.*reach)(), held) << yaml;
        // A row without a mistake must load in silence; a value that is merely right is not
        // enough.
        if (mistake) {
            EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(mistake))) << yaml;
        } else {
            EXPECT_THAT(TakeErrors(), IsEmpty()) << yaml;
        }
    }
}

TEST_F(DefinitionTest, AttributesAreScaledAndRouted) {
    const AttributeFields fields =
        Define(
            "Damage: 10, Cooldown: 2, DamageFrequency: 0.5, AttackDuration: 1, TotalHits: 5, SweepingAngle: 90, "
            "LaserDamageBonusPerBounce: 2.5")
            ->GetAttributes();
    const auto beam = New<DirectionalLaserWeaponConfig>();
    // The last argument scales single attributes: damage becomes 10 * 1.5 = 15, and the hits 5 *
    // 1.5 = 7.5, cut to 7 because they are whole numbers.
    AttachmentConfigExtensions::ApplyAttributes(
        *beam, fields, 1, {{GlobalAttributes::TotalHits(), 1.5f}, {GlobalAttributes::Damage(), 1.5f}});
    beam->ApplyAttribute(*GlobalAttributes::Damage(), 3);
    EXPECT_EQ(beam->Damage, 15) << "an int is no damage";
    EXPECT_EQ(beam->TotalHits, 7);
    EXPECT_EQ(beam->SweepingAngleRange, 45) << "it does not sweep";
    // Worked out from the fields and not from the scaled beam: hits of 10 every 0.5 seconds for 1
    // second make 20, over a cycle of 2 + 1 seconds. The scaled 15 would give 10.
    EXPECT_NEAR(beam->GetWeaponDps(fields, 1), 6.67, 0.01);

    const auto tracker = New<TrackingLaserWeaponConfig>();
    AttachmentConfigExtensions::ApplyAttributes(*tracker, fields);
    // The authored 2.5 loses its fraction, as this bonus is a whole number.
    EXPECT_EQ(tracker->DamageBonusPerBounce, 2);

    // A beam's config handed to a gun is reported as an error and does not throw.
    Wall().CurrentTowers()[0]->Attachment()->Initialize(*beam, nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre("Parent config is not of type RangedWeaponConfig"));
}

// A power figure is 0, and an error, where the attributes it is made from are missing or would divide by nothing.
TEST_F(DefinitionTest, APowerFigureNeedsItsAttributes) {
    const Ref<WeaponConfig> gun = New<RangedWeaponConfig>(), beam = New<DirectionalLaserWeaponConfig>();
    const struct {
        Ref<WeaponConfig> config;
        const char* attributes;
        float dps;
        const char* error;
    } cases[] = {
        {gun, "Damage: 10, Cooldown: 2", 5, nullptr},
        {gun, "Damage: 10", 0, "Weapon definition is missing required attributes: Damage or Cooldown"},
        {gun, "Damage: 10, Cooldown: 0", 0, "Cooldown for RangedWeaponConfig must be greater than zero"},
        {beam, "Damage: 10, Cooldown: 2, DamageFrequency: 0.5", 0,
         "Weapon definition is missing required attributes: Damage, Cooldown, DamageFrequency or SweepDuration"},
        {beam, "Damage: 10, Cooldown: 2, DamageFrequency: 0, AttackDuration: 1", 0,
         "DamageFrequency for  must be greater than zero"},
    };
    for (const auto& [config, attributes, dps, error] : cases) {
        const AttributeFields fields = Define(attributes)->GetAttributes();
        // Drops what defining the tower may have reported about such attributes, so that the
        // errors read below come from the power figure alone.
        TakeErrors();
        // For the valid gun this is 10 damage / 2 seconds = 5.
        EXPECT_FLOAT_EQ(config->GetWeaponDps(fields, 1), dps) << attributes;
        if (error) {
            EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error))) << attributes;
        } else {
            EXPECT_THAT(TakeErrors(), IsEmpty()) << attributes;
        }
    }
}

using PoolTest = GameTest;

TEST_F(PoolTest, NamesAreUniqueAndRequirementsShareTheirPool) {
    Boot();
    PoolRegistry& registry = *AGame::Service<PoolRegistry>();
    // Held weakly, so that the test can later see that this pool has been destroyed.
    const Weak<PoolGroup> old = registry.GetOrCreatePool("Sparks");
    // The name is taken, so creating answers null, where GetOrCreatePool would hand out the
    // existing pool. It does so quietly: neither error below is about this call.
    EXPECT_EQ(registry.CreatePool("Sparks"), nullptr);
    EXPECT_EQ(registry.GetOrCreatePool("  "), nullptr);
    // A second pool of the same name arrives as a scene object and goes at once. Its going must
    // not strike the first pool from the registry.
    SceneObject::Create("Sparks").AddComponent<PoolGroup>().Owner().DestroyImmediately();
    EXPECT_THAT(TakeErrors(), ElementsAre("Pool with empty name is not allowed!", HasSubstr("already exists")));
    EXPECT_EQ(old, registry.TryGetPool("Sparks"));
    EXPECT_EQ(registry.GetPools().GetOr("Sparks"), old);
    EXPECT_THAT(registry.ToString(), HasSubstr("Sparks"));

    PoolingRequirements wanted;
    wanted.GetOrAddRequirement("Sparks", *Assets::Load<SceneObject>("Look/Burst")).Count = 2;
    wanted.GetOrAddRequirement("Sparks", *Assets::Load<SceneObject>("Look/Glow")).Count = 1;
    // The copy has counts of its own, so adding it doubles the original: 2 + 1 becomes 4 + 2.
    PoolingRequirements again(wanted);
    PoolingRequirementsExtensions::MergeAdditive(&wanted, &again);
    wanted.InitializePools();
    Play().Wait(0.1);
    // Setting up the requirements has replaced the earlier pool of that name.
    EXPECT_FALSE(old);
    // Both templates share one pool, which holds 4 bursts and 2 glows.
    EXPECT_EQ(registry.TryGetPool("Sparks")->ParkedCount(), 6);
}

TEST_F(PoolTest, MergingSettlesOnlyTheRequirementsThatBothHave) {
    Boot();
    using namespace PoolingRequirementsExtensions;
    const auto burst = Assets::Load<SceneObject>("Look/Burst");
    const auto glow = Assets::Load<SceneObject>("Look/Glow");
    PoolingRequirements target;
    target.GetOrAddRequirement("A", *burst).Count = 2;
    target.GetOrAddRequirement("B", *glow).Count = 1;
    PoolingRequirements other;
    other.GetOrAddRequirement("A", *burst).Count = 3;
    // The same pool name with another template is a different requirement, so this one has no
    // partner in the target.
    other.GetOrAddRequirement("A", *glow).Count = 9;
    other.GetOrAddRequirement("C", *glow).Count = 4;
    const auto counts = [&] {
        std::vector<int> all;
        for (const PoolingRequirement& requirement : target.Requirements) all.push_back(requirement.Count);
        return all;
    };

    EXPECT_EQ(MergeAdditive(&target, &other), &target);
    // The shared burst becomes 2 + 3 = 5. What the other side alone has is not taken over, and the
    // target's own glow stays at 1.
    EXPECT_THAT(counts(), ElementsAre(5, 1));
    EXPECT_EQ(MergeExcessive(&target, &other), &target);
    // This merge keeps the larger count: 5 against 3 changes nothing, and the 7 set below wins.
    EXPECT_THAT(counts(), ElementsAre(5, 1));
    other.Requirements.front().Count = 7;
    MergeExcessive(&target, &other);
    EXPECT_THAT(counts(), ElementsAre(7, 1));

    // With one side missing, the other is returned as it is.
    EXPECT_EQ(MergeAdditive(nullptr, &other), &other);
    EXPECT_EQ(MergeAdditive(&target, nullptr), &target);
    // Without a function to settle the counts there is no result, and the target keeps what it
    // had.
    EXPECT_EQ(Merge(&target, &other, {}), nullptr);
    EXPECT_THAT(counts(), ElementsAre(7, 1));
}

}  // namespace
}  // namespace Entities

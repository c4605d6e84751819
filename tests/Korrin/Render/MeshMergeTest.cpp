/*
 * Checks how many source meshes become few merged ones, from the raw arrays up to the component
 * that drives a rebuild. Sources are queued under an id, sorted into groups by material, and
 * written into containers of at most 65,535 vertices when the group is applied; a removal is
 * queued in the same way and closes the gap it leaves. The one-shot merge is checked beside it,
 * where each source becomes a bone, and so are the coordinate rewrites that a source can carry
 * into the merge. Most tests queue through the fixture's merger and let frames run before they
 * read the result, while some drive the arrays, plans and groups directly.
 */
#include "Engine/Application/FrameStep.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Render/BoundsProvider.h"
#include "Korrin/Render/MergedMesh.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"
#include "Korrin/Render/MeshMerge/MeshMerger.h"
#include "Korrin/Render/MeshModification/MeshModificationWrapper.h"
#include "Korrin/Render/MeshModification/MeshUVModifications.h"

namespace Korrin {
namespace {

using testing::_, testing::ElementsAre;

// Gives each test a new merger, and sources so plain that the expected numbers can be counted by
// hand.
class MeshMergeTest : public KorrinTest {
protected:
    /// One triangle over the first of so many vertices.
    static Ref<Mesh> Strip(size_t vertices) {
        // The triangle uses indices 0 to 2, so at least three vertices are needed. The positions
        // stay zero; where a source lands is told by the matrix it is queued with.
        const auto mesh = New<Mesh>();
        mesh->Edit() = {.Positions = std::vector<Vector3>(vertices), .SubMeshes = {{0, 1, 2}}};
        return mesh;
    }
    // A different x for each source lets a test tell from a merged position which source it came
    // from.
    MergedMeshID Add(Ref<Mesh> mesh, float x = 0, Ref<IMeshModification> modification = nullptr) {
        return merger.EnqueueMesh(Material::Default(), *mesh, ComposeMatrix({x, 0, 0}, {}, Vectors::ONE), modification);
    }
    // Queuing does not build anything yet, so frames must run before the merged data is read. The
    // result refers to the mesh's own data, which a later rebuild may rewrite.
    const MeshData& Merged(size_t index = 0) {
        RunFrames();
        return merger.GetMergedMeshes()->at(index)->GetMesh()->Data();
    }

    MeshMerger& merger = SceneObject::Create("Merger").AddComponent<MeshMerger>();
};

TEST_F(MeshMergeTest, RemovalCompactsPaddedLists) {
    const auto red = Strip(3);
    red->Edit().Colors.assign(3, Color::RED);
    const MergedMeshID first = Add(Strip(4));
    // Brings colours and two more coordinate channels into a merge where the other sources have
    // none, so the lists of the merged mesh have to be padded for those.
    Add(red, 1, New<MeshUV123Modification>(Vector2(1), Vector2(0.1f, 0.9f), 7));
    // Leaves again before a frame has run and so never reaches the merged mesh: 4 + 3 + 3 vertices
    // remain.
    merger.EnqueueMeshRemoval(Add(Strip(9)));
    Add(Strip(3), 2);
    EXPECT_EQ(Merged().Positions.size(), 10u);
    EXPECT_TRUE(merger.EnqueueMeshRemoval(first));
    // The second request fails although no rebuild has run in between: an id stops counting as
    // soon as its removal is queued.
    EXPECT_FALSE(merger.EnqueueMeshRemoval(first));
    const MeshData& mesh = Merged();
    // With the first four vertices gone, the red source moves to 0 to 2 and the last one to 3 to
    // 5, and the triangle indices are rewritten to match.
    EXPECT_THAT(mesh.SubMeshes[0], ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_EQ(mesh.Positions.at(3).x, 2);
    // Padding is white for colours and zero for coordinates, and it has to move together with the
    // positions; otherwise the red of one source would end up on its neighbour.
    EXPECT_THAT(mesh.Colors, ElementsAre(Color::RED, _, _, Color::WHITE, _, _));
    EXPECT_THAT(mesh.Uvs[1], ElementsAre(Vector2(1, 0), _, _, Vector2(), _, _));
    EXPECT_EQ(mesh.Uvs[2].at(0), Vector2(0.1f, 7));
    const SubMeshContainer& container = merger.GroupDict().Find(first.GroupID)->Get()->SubMeshContainers().at(0);
    EXPECT_EQ(std::tuple(container.VertexCount(), container.IndexCount(), container.MeshCount()), std::tuple(6, 6, 2));
}

TEST_F(MeshMergeTest, TheArraysOfARebuildMoveSourcesOnlyTowardsTheFrontAndKeepTheirRoom) {
    MeshArrays arrays(8, 12, 0);
    EXPECT_FALSE(arrays.IsUV2Set());
    // Room is reserved ahead, but the channel does not count as set until something is written to
    // it.
    EXPECT_GE(arrays.Uvs2().capacity(), 8u) << "made with room for the vertices";
    EXPECT_EQ(arrays.EmptyUvs3().capacity(), 0u);
    const auto tilted = Strip(3);
    // One normal is too short to be given a direction, one has length two and one has length one;
    // they are expected back as zero, up and forward.
    tilted->Edit().Normals = {{1e-6f, 0, 0}, {0, 2, 0}, {0, 0, 1}};
    SubMeshDetail dropped, kept;
    arrays.Append(tilted->Data(), Matrix4(1), dropped);
    // Lands behind the first source's 3 vertices and 3 indices, so its triangle 0, 1, 2 is stored
    // as 3, 4, 5.
    arrays.Append(Strip(4)->Data(), ComposeMatrix({1, 0, 0}, {}, Vectors::ONE), kept);
    EXPECT_EQ(std::tuple(kept.VertexStart, kept.IndexStart, kept.MeshIndex), std::tuple(3, 3, 1));
    EXPECT_THAT(arrays.Normals, ElementsAre(Vectors::ZERO, Vectors::UP, Vectors::FORWARD, _, _, _, _));
    EXPECT_FALSE(arrays.IsUV2Set()) << "padded only once a modification writes it";
    EXPECT_THAT(arrays.Triangles, ElementsAre(0, 1, 2, 3, 4, 5));

    // Compaction starts with the write offsets at the front and copies just the sources that stay.
    // Since dropped is not copied, kept slides from vertex 3 to 0 and overwrites it, and its
    // indices are lowered by the same 3.
    arrays.VertexOffset = arrays.TriangleOffset = arrays.MeshOffset = 0;
    arrays.CopyMeshToCurrentOffset(kept);
    // Has to come after the copying, because the offsets then mark the end of what was kept: of
    // the 7 vertices, 4 remain.
    arrays.CutOffUnusedListRange();
    EXPECT_EQ(std::tuple(kept.VertexStart, kept.IndexStart, kept.MeshIndex), std::tuple(0, 0, 0));
    EXPECT_THAT(arrays.Triangles, ElementsAre(0, 1, 2));
    EXPECT_EQ(arrays.Vertices.size(), 4u);
    EXPECT_EQ(arrays.Vertices[0].x, 1);
    // Moving an element from index 0 to index 1 leads away from the front, where a copy could
    // overwrite data that is still to be moved, so it is refused.
    EXPECT_THROW(MeshArrays::CopyDownwards(arrays.Vertices, 0, 1, 1), std::invalid_argument);

    const size_t room = arrays.Vertices.capacity();
    // Empties the lists but keeps their memory, so a later rebuild of the same size need not
    // allocate again.
    arrays.Reset();
    EXPECT_TRUE(arrays.Vertices.empty() && arrays.Triangles.empty());
    EXPECT_EQ(arrays.Vertices.capacity(), room);
    EXPECT_EQ(std::tuple(arrays.VertexOffset, arrays.TriangleOffset, arrays.MeshOffset), std::tuple(0, 0, 0));
}

TEST_F(MeshMergeTest, ARebuildLeavesAContainerWithoutChangesAloneAndEmptiesOneWhoseSourcesLeft) {
    Add(Strip(65000));
    // 65,000 + 600 vertices exceed 65,535, so this source opens a second container.
    const MergedMeshID second = Add(Strip(600));
    // The address is kept because equal contents alone would not show that the list had been
    // replaced.
    const Vector3* untouched = Merged(0).Positions.data();
    merger.EnqueueMeshRemoval(second);
    // An emptied container is not taken away: it keeps its index and its mesh, with nothing in it.
    EXPECT_TRUE(Merged(1).Positions.empty());
    EXPECT_EQ(Merged(0).Positions.data(), untouched);
    const SubMeshContainer& emptied = merger.GroupDict().Find(second.GroupID)->Get()->SubMeshContainers().at(1);
    EXPECT_EQ(std::tuple(emptied.VertexCount(), emptied.IndexCount(), emptied.MeshCount()), std::tuple(0, 0, 0));
}

TEST_F(MeshMergeTest, AFullContainerOverflowsAndFreedRoomIsUsedAtOnce) {
    // One vertex more than a container can hold is refused while queuing, before a group is made
    // for the material.
    EXPECT_THAT([&] { Add(Strip(65536)); }, testing::ThrowsMessage<Exception>("Model is too large (>65,535)"));
    EXPECT_TRUE(merger.MaterialGroupDict().empty()) << "a refused source leaves the merger as it was";
    const MergedMeshID large = Add(Strip(65000));
    // 65,000 + 536 is one vertex too many for the first container and goes to a second. The next
    // source, with 535, fills the first one exactly, so earlier containers are tried again for
    // later sources.
    Add(Strip(536));
    Add(Strip(535));
    EXPECT_EQ(Merged(0).Positions.size(), 65535u);
    EXPECT_EQ(Merged(1).Positions.size(), 536u);
    const auto& containers = merger.GroupDict().Find(large.GroupID)->Get()->SubMeshContainers();
    EXPECT_EQ(containers.at(1).ID(), containers.at(0).ID() + 1) << "containers are numbered as they are made";
    EXPECT_EQ(containers.at(1).VertexCount(), 536);
    // The removal and the addition meet in one rebuild: the first container drops to 535 vertices
    // and takes the 5 new ones, although it was full when they were queued.
    merger.EnqueueMeshRemoval(large);
    Add(Strip(5));
    EXPECT_EQ(Merged(0).Positions.size(), 540u);
}

// Once placed, a source is left alone, loses its renderer, is switched off or loses its mesh; a mesh that code made is
// never merged, and an action of no such kind is refused.
TEST_F(MeshMergeTest, EachOnMergeActionActsOnTheSourceOnceItIsPlaced) {
    AddContent("Box", "!Mesh {Parts: [{Shape: Box}]}");
    // Without automatic rebuilds the test decides when to apply, and with which action.
    merger.AutoApply = false;
    merger.ApplyWorldToLocalMatrix = false;
    // The merger stands away from the origin so that world and local space give different results
    // at the end.
    merger.Owner().SetPosition({5, 0, 0});
    const auto source = [&] {
        SceneObject& object = Spawn("components: [!MeshRenderer {Mesh: Box}]");
        object.SetPosition({1, 0, 0});
        return object.GetComponent<MeshRenderer>();
    };
    MeshRenderer* made = source();
    made->SetMesh(Strip(3));
    // A refused source gets the invalid id and uses up no number, which is why the ids below still
    // start at 1.
    EXPECT_EQ(merger.EnqueueFilter(*made), MergedMeshID::GetInvalid());
    merger.Apply();
    EXPECT_EQ(merger.GetMergedMeshes(), std::nullopt) << "nothing was queued";

    // A destroyed object shows itself here by its missing mesh; its two flags read as before.
    struct Case {
        OnMergeAction action;
        bool enabled, active, drawing;
    };
    uint32_t id = 0;
    for (const Case& c :
         {Case{OnMergeAction::None, true, true, true}, Case{OnMergeAction::DisableRenderer, false, true, true},
          Case{OnMergeAction::DeactivateParentObject, true, false, true},
          Case{OnMergeAction::DestroyParentObject, true, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        MeshRenderer* renderer = source();
        EXPECT_EQ(merger.EnqueueFilter(*renderer).ID, ++id);
        merger.Apply(c.action);
        EXPECT_EQ(renderer->Enabled(), c.enabled);
        EXPECT_EQ(renderer->Owner().ActiveSelf(), c.active);
        EXPECT_EQ(static_cast<bool>(renderer->GetMesh()), c.drawing);
    }
    const MeshData& merged = merger.GetMergedMeshes()->at(0)->GetMesh()->Data();
    // A box one unit wide at x = 1 begins at 0.5. Relative to the merger at x = 5 it would begin
    // at -4.5.
    EXPECT_FLOAT_EQ(std::ranges::min(merged.Positions, {}, &Vector3::x).x, 0.5f) << "in world space";

    // Queued so that the unknown action has a source to act on.
    merger.EnqueueFilter(*source());
    EXPECT_THROW(merger.Apply(static_cast<OnMergeAction>(4)), std::out_of_range);
}

// A merger whose meshes are made once asks for no dynamic meshes; a one-shot group never does.
TEST_F(MeshMergeTest, MergedMeshesAreMarkedDynamicOnlyWhenTheMergerSaysSo) {
    MeshMerger& once = *Spawn("components: [!MeshMerger {MarkMeshDynamic: false}]").GetComponent<MeshMerger>();
    once.EnqueueMesh(Material::Default(), *Strip(3), ComposeMatrix({}, {}, Vectors::ONE));
    RunFrames();
    ASSERT_EQ(once.GetMergedMeshes()->size(), 1u);
    EXPECT_FALSE(once.GetMergedMeshes()->at(0)->GetMesh()->IsDynamic());
    Add(Strip(3));
    RunFrames();
    EXPECT_TRUE(merger.GetMergedMeshes()->at(0)->GetMesh()->IsDynamic()) << "by default";

    SceneObject& root = Spawn("components: [!MergedMesh {}]");
    // The group is made directly, without a merger whose setting it could follow.
    MaterialMergedGroup group(root, Material::Default());
    group.EnsureEntriesExistAt(0);
    EXPECT_FALSE(group.SubMeshContainers[0].MergedMesh()->IsDynamic());
}

TEST_F(MeshMergeTest, APlanCountsWhatStaysApartFromWhatLeavesAndTakesAdditionsIntoWhatStays) {
    const auto detail = [](int vertices, int indices, bool leaves) {
        const auto made = New<SubMeshDetail>();
        made->VertexCount = vertices;
        made->IndexCount = indices;
        if (leaves) made->MarkForDeletion();
        return made;
    };
    SubMeshContainer container;
    // Two sources leave and one stays, so 4 + 5 = 9 vertices and 6 + 9 = 15 indices count as
    // removed, and 3 of each remain.
    container.SubMeshInfos = {detail(4, 6, true), detail(3, 3, false), detail(5, 9, true)};
    SubMeshContainerUpdater plan(container);
    EXPECT_EQ(std::tuple(plan.VertexCount(), plan.IndexCount(), plan.MeshCount()), std::tuple(3, 3, 1));
    EXPECT_EQ(std::tuple(plan.RemovingVertexCount(), plan.RemovingIndexCount(), plan.RemovingMeshCount()),
              std::tuple(9, 15, 2));
    // Leaving sources no longer take up room: 3 + 65,532 is exactly the limit. A single vertex
    // more is then refused, and the refusal must not change the totals.
    EXPECT_TRUE(plan.TryToAddNewMesh(EnqueuedMesh(nullptr, Matrix4(1), detail(65532, 12, false), nullptr)));
    EXPECT_FALSE(plan.TryToAddNewMesh(EnqueuedMesh(nullptr, Matrix4(1), detail(1, 3, false), nullptr)));
    EXPECT_EQ(std::tuple(plan.VertexCount(), plan.IndexCount(), plan.MeshCount()), std::tuple(65535, 15, 2));
}

TEST_F(MeshMergeTest, APooledDetailComesBackUnreleasedAndIsHandedOutOnce) {
    const Ref<SubMeshDetail> first = SubMeshDetail::GetMergedSubMeshInfo();
    EXPECT_FALSE(first->IsMerged);
    // The numbers all differ, so two arguments stored in each other's place would be noticed.
    first->SetValues(DoubleShortID(7, 9), 10, 4, 30, 6, 2);
    EXPECT_EQ(std::tuple(first->PathID.SubID2(), first->VertexStart, first->IndexCount, first->MeshIndex),
              std::tuple(9, 10, 6, 2));
    first->Dispose();
    // A second release must have no effect. If it put the detail into the pool again, two later
    // callers would share one object, which the last check rules out while again is still in use.
    first->Dispose();
    EXPECT_TRUE(first->IsReleased);
    const Ref<SubMeshDetail> again = SubMeshDetail::GetMergedSubMeshInfo();
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->IsReleased);
    EXPECT_NE(SubMeshDetail::GetMergedSubMeshInfo(), first) << "given back once, handed out once";
}

TEST_F(MeshMergeTest, ARemovalGoesToTheGroupThatItsIdNames) {
    const auto other = New<Material>();
    const MergedMeshID mine = Add(Strip(3));
    const MergedMeshID theirs = merger.EnqueueMesh(*other, *Strip(4), Matrix4(1));
    // The bare number does not identify a source, since both are the first of their group; a
    // removal needs the group's part of the id as well.
    ASSERT_EQ(mine.ID, theirs.ID) << "Each group counts its own sources.";
    // Names a group that does not exist, and is turned down without touching the source of the
    // same number elsewhere.
    EXPECT_FALSE(merger.EnqueueMeshRemoval({static_cast<uint16_t>(theirs.GroupID + 1), theirs.ID}));
    EXPECT_TRUE(merger.EnqueueMeshRemoval(theirs));
    EXPECT_EQ(Merged(0).Positions.size(), 3u);
    EXPECT_EQ(merger.GroupDict().Find(static_cast<uint16_t>(theirs.GroupID))->Get(),
              merger.MaterialGroupDict().Find(other)->Get());
    EXPECT_EQ(merger.GetMergedMeshForMaterial(*other), std::vector<MeshRenderer*>())
        << "Its one source left before it was merged.";
    // The lookup by material reports its search as errors; they are taken here without being
    // checked.
    TakeErrors();
}

// A group knows its material, the parent of its containers and its factory; what it queues waits for the rebuild, and a
// container from its factory is not one of its own until the rebuild takes it.
TEST_F(MeshMergeTest, AGroupQueuesUntilTheRebuildAndItsFactoryFollowsTheCustomSettings) {
    const auto custom = New<Material>();
    const auto swapped = New<Material>();
    // Two entries name the same material on purpose, with different settings, to show which of
    // them is used.
    merger.CustomSettings = {{custom, {true, true, ShadowCastingMode::On, false, swapped}},
                             {custom, {false, false, ShadowCastingMode::Off, false}}};
    merger.InitializeMaterialMergedMesh(*custom);
    MaterialMeshGroup& group = **merger.MaterialGroupDict().Find(custom);
    EXPECT_EQ(&group.GetMaterial(), custom.Get());
    EXPECT_EQ(&group.ParentTransform(), &merger.Owner());
    ASSERT_EQ(group.SubMeshContainers().size(), 1u) << "made with its first container";
    EXPECT_EQ(&group.SubMeshContainers()[0].MeshFilter->GetMaterial(), swapped.Get()) << "the first entry counts";

    const SubMeshContainer spare = group.GetNewMaterialGroupContainer();
    EXPECT_EQ(spare.MeshFilter->Owner().Parent(), &merger.Owner());
    EXPECT_EQ(group.SubMeshContainers().size(), 1u);

    EXPECT_EQ(group.EnqueueMesh(*Strip(3), Matrix4(1), nullptr).ID, 1u);
    EXPECT_EQ(group.EnqueueMesh(*Strip(3), Matrix4(1), nullptr).ID, 2u);
    EXPECT_EQ(group.SubMeshAdditions().size(), 2u);
    EXPECT_TRUE(group.DirtyFlag());
    // Applying a group directly empties its queue and clears the dirty flag; both sources fit into
    // the container made at the start.
    group.Apply(Matrix4(1), OnMergeAction::None);
    EXPECT_TRUE(group.SubMeshAdditions().empty());
    EXPECT_FALSE(group.DirtyFlag());
    EXPECT_EQ(group.SubMeshContainers()[0].MeshCount(), 2);

    // This factory takes the material as passed, and puts the renderer under the object it is
    // given.
    MeshRenderer& plain = merger.DefaultMeshContainerFactory(spare.MeshFilter->Owner(), Material::Default());
    EXPECT_EQ(&plain.GetMaterial(), &Material::Default());
    EXPECT_EQ(plain.Owner().Parent(), &spare.MeshFilter->Owner());
}

// Without a list of the caller's, one is made only when there is something to put in it.
TEST_F(MeshMergeTest, TheMergedMeshListsAppendToTheCallersList) {
    const auto unused = New<Material>();
    unused->SetAssetName("Unused");
    EXPECT_EQ(merger.GetMergedMeshes(), std::nullopt);
    EXPECT_EQ(merger.GetMergedMeshForMaterial(*unused), std::nullopt);
    // The second message ends without a count, because there is no list to count.
    EXPECT_THAT(TakeErrors(), ElementsAre("searched Unused", "destList "));

    Add(Strip(3));
    RunFrames();
    MeshRenderer* merged = merger.GetMergedMeshes()->at(0);
    // The null entry stands for something the caller already had: it must stay in front, and it is
    // included in the count of 2 reported below.
    EXPECT_THAT(*merger.GetMergedMeshes(std::vector<MeshRenderer*>{nullptr}), ElementsAre(nullptr, merged));
    EXPECT_THAT(*merger.GetMergedMeshForMaterial(Material::Default(), std::vector<MeshRenderer*>{nullptr}),
                ElementsAre(nullptr, merged));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("searched "), testing::StartsWith("Found "),
                                          "containers 1", "destList 2"));
}

TEST_F(MeshMergeTest, AOneShotMergeMakesEachSourceABoneAndSkipsItsOwnResult) {
    AddContent("Box", "!Mesh {Parts: [{Shape: Box}]}");
    SceneObject& root = Spawn("components: [!MergedMesh {}, !BoundsProvider {}]");
    for (const float x : {0.0f, 4.0f})
        Spawn("components: [!MeshRenderer {Mesh: Box}]", &root).SetLocalPosition({x, 0, 0});
    root.SetPosition({10, 0, 0});
    // The second run would find the merged result among the children. If it were merged as a
    // source, there would be more than two bones.
    for (int i = 0; i < 2; ++i) root.GetComponent<MergedMesh>()->MergeChildrenAndDestroy();
    // The result comes behind the two sources, which still count as children at this point.
    const MeshData& mesh = root.Child(2).GetComponent<MeshRenderer>()->GetMesh()->Data();
    EXPECT_EQ(mesh.BindPoses.size(), 2u);
    // The last vertex comes from the second source and so follows bone 1.
    EXPECT_EQ(mesh.BoneWeights.back().Bones.x, 1);

    root.GetComponent<BoundsProvider>()->AutoDetectBounds();
    // The boxes are centred at x = 10 and 14 and are one unit wide, so together they span 9.5 to
    // 14.5: centre 12, width 5.
    EXPECT_EQ(root.GetComponent<BoundsProvider>()->GetBounds(), Bounds::FromSize({12, 0, 0}, {5, 1, 1}));
}

// A group fills each container up to 65,535 vertices before it makes the next, and a merge writes what waits into its
// own container; merging the same sources again merges them twice.
TEST_F(MeshMergeTest, AOneShotGroupFillsEachContainerToItsLimitBeforeTheNext) {
    AddContent("Box", "!Mesh {Parts: [{Shape: Box}]}");
    SceneObject& root = Spawn("components: [!MergedMesh {}]");
    const auto box = [&] {
        return Spawn("components: [!MeshRenderer {Mesh: Box}]", &root).GetComponent<MeshRenderer>();
    };
    MaterialMergedGroup group(root, Material::Default());
    const MeshRenderer& first = *box();
    const int vertices = static_cast<int>(first.GetMesh()->Data().Positions.size());
    EXPECT_EQ(group.GetContainerSpace(3), MaterialMergedGroup::MAX_VERTICES) << "nothing there yet";
    group.EnsureEntriesExistAt(0);
    // Pretends that the container is full except for one box, which saves building tens of
    // thousands of vertices.
    group.SubMeshContainers[0].VertCount = MaterialMergedGroup::MAX_VERTICES - vertices;
    group.EnqueueMesh(*box());
    group.EnqueueMesh(*box());
    ASSERT_EQ(group.SubMeshContainers.size(), 2u);
    EXPECT_EQ(group.SubMeshAdditions[0].Filters.size(), 1u) << "an exact fit";
    EXPECT_EQ(group.SubMeshAdditions[1].Filters.size(), 1u);
    // Queued sources already count against the space, before any of them is merged.
    EXPECT_EQ(group.GetContainerSpace(0), 0);
    EXPECT_EQ(group.SubMeshContainers[1].ID(), group.SubMeshContainers[0].ID() + 1);
    // Takes back the pretended count before the merge, since the container's mesh holds none of
    // those vertices.
    group.SubMeshContainers[0].VertCount = 0;
    group.AddMeshes(nullptr, OnMergeAction::None);
    EXPECT_TRUE(group.SubMeshAdditions.empty());
    for (const MaterialGroupContainer& container : group.SubMeshContainers) {
        EXPECT_EQ(container.MergedMesh()->Data().Positions.size(), static_cast<size_t>(vertices));
        EXPECT_EQ(container.MeshCount, 1);
        EXPECT_EQ(container.MergedMesh()->Data().BindPoses.size(), 1u);
    }

    MergedMesh& merged = *root.GetComponent<MergedMesh>();
    merged.Filters = {box()};
    merged.MergeMeshFilters();
    merged.MergeMeshFilters();
    ASSERT_EQ(merged.MaterialGroupDict.size(), 1u);
    const MaterialGroupContainer& container = merged.MaterialGroupDict.begin()->second.SubMeshContainers.at(0);
    EXPECT_EQ(container.MergedMesh()->Data().Positions.size(), 2u * vertices);
    EXPECT_EQ(container.MeshCount, 2);
}

// What each kind writes into the three channels, by itself at a world place and while merged at a container's place.
TEST_F(MeshMergeTest, EachKindOfCoordinateRewriteFillsItsOwnChannels) {
    using Channel = std::optional<Vector2>;
    // An empty Alone0 means that the kind refuses to work outside a merge; an empty optional in
    // the other channels means that the list stays empty, not that it holds zeros.
    struct Case {
        Ref<AMeshUVModification> Kind;
        Channel Alone0, Merged0, Second, Third;
    };
    auto lenient = New<MeshUV1AndUV2Modification>(Vector2(2), Vector2(0.5f, 0));
    // Without the offset the coordinates are only scaled when the kind works alone, to (0.5, 1);
    // merged, the offset is still added, giving (1, 1).
    lenient->ApplyOffset = false;
    // The pivot is the x and z of the place used below, (2, 5, -1); its height is left out.
    const Vector2 uv(0.25f, 0.5f), pivot(2, -1);
    // In the first row (0.25, 0.5) is doubled to (0.5, 1) and moved by (0.5, 0), which makes (1,
    // 1). In the last row the copy carries 8 where the original had 7, and this shows up in the
    // third channel.
    const std::vector<Case> cases = {
        {New<MeshUVModification>(Vector2(2), Vector2(0.5f, 0), 4), Vector2(1), Vector2(1), {}, {}},
        {New<MeshUVScaleModification>(Vector2(2), Vector2(3, 4), 0), uv * 2.0f, uv * 2.0f, {}, Vector2(3, 4)},
        {New<MeshUV2Modification>(), {}, uv, pivot, {}},
        {lenient, uv * 2.0f, Vector2(1), pivot, {}},
        {New<MeshUV123Modification>(Vector2(2), Vector2(0.1f, 0.9f), 7)->CopyWithYOffset(8), uv * 2.0f, uv * 2.0f,
         pivot, Vector2(0.1f, 8)},
    };
    const Matrix4 place = ComposeMatrix({2, 5, -1}, {}, Vectors::ONE);
    for (size_t row = 0; row < cases.size(); ++row) {
        const Case& c = cases[row];
        const auto source = Strip(3);
        source->Edit().Uvs[0].assign(3, uv);
        const auto uvsOf = [](const Channel& each) {
            return each ? std::vector<Vector2>(3, *each) : std::vector<Vector2>();
        };

        MeshArrays arrays;
        SubMeshDetail detail;
        // The source's matrix is the identity, so the pivot can only come from the place passed
        // last.
        c.Kind->Apply(*source, detail, arrays, Matrix4(1), place);
        MeshData merged;
        arrays.WriteTo(merged);
        EXPECT_EQ(merged.Uvs[0], uvsOf(c.Merged0)) << row;
        EXPECT_EQ(merged.Uvs[1], uvsOf(c.Second)) << row;
        EXPECT_EQ(merged.Uvs[2], uvsOf(c.Third)) << row;

        const auto alone = New<Mesh>();
        if (!c.Alone0) {
            EXPECT_ANY_THROW(c.Kind->Apply(*source, *alone, place)) << row;
            EXPECT_ANY_THROW(c.Kind->Reset(*source, *alone)) << row;
            continue;
        }
        c.Kind->Apply(*source, *alone, place);
        EXPECT_EQ(alone->Data().Uvs[0], uvsOf(c.Alone0)) << row;
        EXPECT_EQ(alone->Data().Uvs[1], uvsOf(c.Second)) << row;
        EXPECT_EQ(alone->Data().Uvs[2], uvsOf(c.Third)) << row;
        // Going back needs the source again, as its first channel is what gets restored.
        c.Kind->Reset(*source, *alone);
        EXPECT_EQ(alone->Data().Uvs[0], source->Data().Uvs[0]) << row;
        // Without a place, the pivot is the origin.
        c.Kind->Apply(*alone);
        if (c.Second) EXPECT_EQ(alone->Data().Uvs[1], uvsOf(Vector2())) << row;
    }
}

TEST_F(MeshMergeTest, AModifiedRendererLeavesTheSharedMeshAlone) {
    auto& renderer = SceneObject::Create("Tile").AddComponent<MeshRenderer>();
    renderer.SetMesh(Strip(3));
    renderer.GetMesh()->Edit().Uvs[0] = {{0.25f, 0.5f}};
    auto& wrapper = renderer.Owner().AddComponent<MeshModificationWrapper>();
    // A kind that only merges refuses by itself, and leaves the renderer with the mesh it shares.
    EXPECT_ANY_THROW(New<MeshUV2Modification>()->Apply(renderer));
    EXPECT_ANY_THROW(New<MeshUV2Modification>()->Reset(renderer));
    EXPECT_EQ(renderer.GetMesh(), wrapper.OriginalMesh());
    // Only now does the renderer get a mesh of its own, so the rewrite does not reach other users
    // of the shared one.
    New<MeshUVModification>(Vector2(2), Vector2(0.5f, 0))->Apply(renderer);
    // The copy is stored under the original mesh, which is how it is found again once the wrapper
    // has gone back to the original.
    CachedMeshModifications::CacheModifiedMesh(*wrapper.OriginalMesh(), *renderer.GetMesh());
    wrapper.RestoreOriginalMesh();
    EXPECT_EQ(renderer.GetMesh()->Data().Uvs[0][0], Vector2(0.25f, 0.5f));
    EXPECT_TRUE(CachedMeshModifications::TrySetCachedModifiedMesh(wrapper));
    EXPECT_EQ(renderer.GetMesh()->Data().Uvs[0][0], Vector2(1));

    // Destroying leaves a cached or shown copy with nothing to draw, and never touches the original.
    const Ref<Mesh> modified = renderer.GetMesh();
    // Empties the cache and the copies in it, so the lookup that worked before has to fail now.
    FrameStep::Run(Phase::Starting);  // as the game starts
    EXPECT_TRUE(modified->Data().Positions.empty());
    EXPECT_FALSE(CachedMeshModifications::TrySetCachedModifiedMesh(wrapper));
    const Ref<Mesh> second = New<Mesh>();
    second->Edit() = wrapper.OriginalMesh()->Data();
    wrapper.SetModifiedMesh(second);
    wrapper.RestoreOriginalMesh(true);
    EXPECT_TRUE(second->Data().Positions.empty());
    EXPECT_EQ(renderer.GetMesh(), wrapper.OriginalMesh());
    // The original is already shown here, so asking to destroy the modified mesh must not empty
    // the original: its 3 positions stay.
    wrapper.RestoreOriginalMesh(true);
    EXPECT_EQ(renderer.GetMesh()->Data().Positions.size(), 3u);
}

}  // namespace
}  // namespace Korrin

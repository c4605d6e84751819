/*
 * Merges meshes that share a material into as few containers as first fit allows, in two phases.
 * Queuing a source finds or makes its material's group, picks a container with room and adds the
 * source's counts to the addition at the same index. Merging sizes the new lists from those
 * counts, copies each source in behind what the container already holds, and clears the additions.
 * Containers and their totals stay, so a later merge appends to them. A source's mesh must
 * therefore keep its counts between the two phases.
 */
#include "Korrin/Render/MergedMesh.h"

#include <stdexcept>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Korrin::inline Render {

REFLECT(MergedMesh, Component) {
    FIELD(Filters);
    FIELD(SpecifyTargetTransform);
    FIELD(TargetTransform);
}

namespace {

int CountOf(size_t size) {
    return static_cast<int>(size);
}

// Counts indices, not triangles, over all submeshes, since a merged mesh has just one: submeshes
// of 6 and 3 indices give 9.
size_t IndexCount(const MeshData& mesh) {
    size_t count = 0;
    for (const std::vector<uint32_t>& indices : mesh.SubMeshes) count += indices.size();
    return count;
}

}  // namespace

// Containers

MaterialGroupContainer::MaterialGroupContainer(MeshRenderer& meshFilter)
    : MeshFilter(&meshFilter), _id(CurrentID()++) {}

// Handed out by reference so that the constructors can take the value and step it; after 65,535 it
// wraps to 0.
uint16_t& MaterialGroupContainer::CurrentID() {
    static EngineLocal<uint16_t> next;
    return *next;
}

// Null once the container's renderer is gone; AddMeshes then passes the container by.
Mesh* MaterialGroupContainer::MergedMesh() const {
    return MeshFilter ? MeshFilter->GetMesh().Get() : nullptr;
}

void MaterialGroupContainer::AddValues(int vertCount, int normCount, int triCount, int uvCount, int meshCount) {
    VertCount += vertCount;
    NormCount += normCount;
    TriCount += triCount;
    UvCount += uvCount;
    MeshCount += meshCount;
}

void MaterialGroupAddition::AddValues(int vertCount, int normCount, int triCount, int uvCount) {
    VertCount += vertCount;
    NormCount += normCount;
    TriCount += triCount;
    UvCount += uvCount;
}

// Groups

MaterialMergedGroup::MaterialMergedGroup(SceneObject& parentTransform, Engine::Material& material)
    : Material(&material), ParentTransform(&parentTransform), _id(CurrentID()++) {}

uint16_t& MaterialMergedGroup::CurrentID() {
    static EngineLocal<uint16_t> next;
    return *next;
}

MaterialGroupContainer MaterialMergedGroup::GetNewMaterialGroupContainer(SceneObject& parentTransform) {
    MeshRenderer& filter = ContainerFactory ? ContainerFactory(parentTransform, *Material)
                                            : MergedMesh::DefaultMeshContainerFactory(parentTransform, *Material);
    return MaterialGroupContainer(filter);
}

// The lists are grown separately because a merge clears the additions but keeps the containers, so
// their lengths differ afterwards.
void MaterialMergedGroup::EnsureEntriesExistAt(int index) {
    while (CountOf(SubMeshAdditions.size()) <= index) SubMeshAdditions.emplace_back();
    while (CountOf(SubMeshContainers.size()) <= index)
        SubMeshContainers.push_back(GetNewMaterialGroupContainer(*ParentTransform));
}

// An index past the end of a list counts as nothing held or waiting there. With 40,000 vertices
// held and 20,000 waiting, 5,535 are left.
int MaterialMergedGroup::GetContainerSpace(int index) const {
    const size_t at = static_cast<size_t>(index);
    const int held = at < SubMeshContainers.size() ? SubMeshContainers[at].VertCount : 0;
    const int waiting = at < SubMeshAdditions.size() ? SubMeshAdditions[at].VertCount : 0;
    return MAX_VERTICES - held - waiting;
}

// Takes the first fit, so a small source can fill an earlier gap: of 40,000, 30,000 and 20,000
// vertices, the first and third share container 0. The loop ends only because a new container has
// room for MAX_VERTICES, so the caller must not ask for more.
int MaterialMergedGroup::GetFreeContainerIndex(int vertexCount) {
    for (int index = 0;; ++index) {
        EnsureEntriesExistAt(index);
        if (GetContainerSpace(index) >= vertexCount) return index;
    }
}

void MaterialMergedGroup::EnqueueMesh(MeshRenderer& meshFilter) {
    if (!MergeSources::IsMergeable(meshFilter)) return;
    const MeshData& mesh = meshFilter.GetMesh()->Data();
    // Checked before a container is sought, as the search would never end for a larger mesh.
    if (mesh.Positions.size() > MAX_VERTICES) throw std::length_error("Model is too large (>65,535)");
    const int vertices = CountOf(mesh.Positions.size());
    MaterialGroupAddition& addition = SubMeshAdditions[static_cast<size_t>(GetFreeContainerIndex(vertices))];
    addition.Filters.emplace_back(&meshFilter);
    addition.AddValues(vertices, CountOf(mesh.Normals.size()), CountOf(IndexCount(mesh)), CountOf(mesh.Uvs[0].size()));
}

void MaterialMergedGroup::AddMeshes(SceneObject*, OnMergeAction onMergeAction, const MeshContainerFactory&) {
    for (size_t index = 0; index < SubMeshAdditions.size(); ++index) {
        const MaterialGroupAddition& addition = SubMeshAdditions[index];
        if (addition.Filters.empty()) continue;
        MaterialGroupContainer& container = SubMeshContainers[index];
        Mesh* merged = container.MergedMesh();
        if (!merged) continue;
        const Matrix4 worldToLocal = glm::inverse(ParentTransform->LocalToWorld());
        // Takes the totals from before this merge, so it must come ahead of AddValues. Normals and
        // coordinates start at the vertex offset, because all three lists run in step.
        MergedMeshArrays arrays{.VertOffset = container.VertCount,
                                .NormOffset = container.VertCount,
                                .TriOffset = container.TriCount,
                                .UvOffset = container.VertCount,
                                .MeshOffset = container.MeshCount};
        container.AddValues(addition.VertCount, addition.VertCount, addition.TriCount, addition.VertCount,
                            CountOf(addition.Filters.size()));
        const MeshData& old = merged->Data();
        // Copies what the container held and pads it to the new total: 100 old vertices and 50
        // waiting give a list of 150, with the new ones written from 100 on.
        const auto sized = [](auto& list, const auto& start, int size) {
            list.assign(start.begin(), start.end());
            list.resize(static_cast<size_t>(size));
        };
        sized(arrays.Vertices, old.Positions, container.VertCount);
        sized(arrays.Normals, old.Normals, container.VertCount);
        sized(arrays.Uvs, old.Uvs[0], container.VertCount);
        sized(arrays.BoneWeights, old.BoneWeights, container.VertCount);
        sized(arrays.Triangles, old.SubMeshes.empty() ? std::vector<uint32_t>() : old.SubMeshes[0], container.TriCount);
        sized(arrays.BindPoses, old.BindPoses, arrays.MeshOffset + CountOf(addition.Filters.size()));
        for (const Weak<MeshRenderer>& filter : addition.Filters) {
            // The slots counted for a source that has gone stay in the lists; its triangle indices
            // remain 0, and such triangles cover no area.
            if (!filter || !filter->GetMesh()) continue;
            AddMeshFilterToContainer(*filter, arrays, worldToLocal);
            // Comes after the copy, because the action may destroy the source.
            MergeSources::Finish(filter.Get(), onMergeAction);
        }
        MeshData& data = merged->Edit();
        data.Positions = std::move(arrays.Vertices);
        data.Normals = std::move(arrays.Normals);
        data.BoneWeights = std::move(arrays.BoneWeights);
        data.Uvs[0] = std::move(arrays.Uvs);
        data.SubMeshes = {std::move(arrays.Triangles)};
        data.BindPoses = std::move(arrays.BindPoses);
    }
    SubMeshAdditions.clear();
}

void MaterialMergedGroup::AddMeshFilterToContainer(const MeshRenderer& meshFilter, MeshArrays& arrays,
                                                   const Matrix4& worldToLocal) {
    const MeshData& source = meshFilter.GetMesh()->Data();
    // Kept apart, as VertOffset moves on below. With 100 vertices already in the container, a
    // source triangle 0, 1, 2 becomes 100, 101, 102.
    const int first = arrays.VertOffset;
    for (const std::vector<uint32_t>& indices : source.SubMeshes) {
        for (const uint32_t index : indices) arrays.Triangles[static_cast<size_t>(arrays.TriOffset++)] = index + first;
    }
    // Identity, because the vertices below are already moved into the container's space.
    arrays.BindPoses[static_cast<size_t>(arrays.MeshOffset)] = Matrix4(1);
    const Matrix4 placement = worldToLocal * meshFilter.Owner().LocalToWorld();
    for (const Vector3& position : source.Positions) {
        const size_t at = static_cast<size_t>(arrays.VertOffset++);
        // Full weight on the source's own bone, so that its vertices move together as one rigid
        // piece.
        arrays.BoneWeights[at] = {.Bones = {arrays.MeshOffset, 0, 0, 0}, .Weights = {1, 0, 0, 0}};
        arrays.Vertices[at] = Vector3(placement * Vector4(position, 1));
    }
    // The 0 as fourth component keeps the translation out of a direction.
    for (const Vector3& normal : source.Normals)
        arrays.Normals[static_cast<size_t>(arrays.NormOffset++)] = Vector3(placement * Vector4(normal, 0));
    for (const Vector2& uv : source.Uvs[0]) arrays.Uvs[static_cast<size_t>(arrays.UvOffset++)] = uv;
    // A source without normals or coordinates leaves zeros for its vertices, so that the next one's line up.
    arrays.NormOffset = arrays.UvOffset = arrays.VertOffset;
    ++arrays.MeshOffset;
}

// The component

void MergedMesh::MergeChildren(OnMergeAction onMergeAction) {
    const std::vector<MeshRenderer*> children = Owner().GetComponentsInChildren<MeshRenderer>();
    MergeCustomOldschool({children.begin(), children.end()}, onMergeAction);
}

void MergedMesh::MergeCustomOldschool(const std::vector<Weak<MeshRenderer>>& meshFilters, OnMergeAction onMergeAction,
                                      const MeshContainerFactory&) {
    for (const Weak<MeshRenderer>& source : meshFilters) {
        if (source) Enqueue(*source, Owner());
    }
    // Also merges whatever was queued earlier and is still waiting, with the same action.
    MergeEnqueued(onMergeAction);
}

MergedMesh& MergedMesh::EnqueueFilter(SceneObject* parent) {
    if (!parent) return *this;
    for (MeshRenderer* source : parent->GetComponentsInChildren<MeshRenderer>()) EnqueueFilter(*source);
    return *this;
}

MergedMesh& MergedMesh::EnqueueFilter(MeshRenderer& source) {
    Enqueue(source, GetTargetTransform());
    return *this;
}

void MergedMesh::MergeEnqueued(OnMergeAction onMergeAction, const MeshContainerFactory&) {
    for (auto& [material, group] : MaterialGroupDict) group.AddMeshes(&Owner(), onMergeAction);
}

void MergedMesh::Clear() {
    // The map is emptied before anything is destroyed, which also drops the sources still waiting;
    // the next source starts a new group.
    for (const auto& [material, group] : std::exchange(MaterialGroupDict, {})) {
        for (const MaterialGroupContainer& container : group.SubMeshContainers) {
            if (container.MeshFilter) container.MeshFilter->Owner().Destroy();
        }
    }
    Filters.clear();
}

MeshRenderer& MergedMesh::DefaultMeshContainerFactory(SceneObject& parentTransform, Engine::Material& material) {
    return MergeSources::CreateContainer(parentTransform, material, false);
}

void MergedMesh::Enqueue(MeshRenderer& source, SceneObject& parent) {
    if (!MergeSources::IsMergeable(source)) return;
    Engine::Material& material = source.GetMaterial();
    // A group is made only for a material not yet in the map, so the parent given with a
    // material's first source sets the space for the whole group until Clear.
    MaterialGroupDict.try_emplace(&material, parent, material).first->second.EnqueueMesh(source);
}

}  // namespace Korrin::inline Render

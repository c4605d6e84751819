#pragma once

#include <functional>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Rendering/MeshData.h"
#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/MergeSources.h"

namespace Engine {
class Mesh;
}  // namespace Engine

namespace Korrin::inline Render {

/// One merged mesh of a group, and what it holds so far.
class MaterialGroupContainer {
public:
    explicit MaterialGroupContainer(MeshRenderer& meshFilter);

    uint16_t ID() const { return _id; }
    Mesh* MergedMesh() const;
    void AddValues(int vertCount, int normCount, int triCount, int uvCount, int meshCount);
    /// The next container's ID; the first is 0.
    static uint16_t& CurrentID();

    Weak<MeshRenderer> MeshFilter;
    int VertCount = 0;
    int NormCount = 0;
    int TriCount = 0;
    int UvCount = 0;
    int MeshCount = 0;  ///< Sources, each a bone of the merged mesh.

private:
    uint16_t _id;
};

/// The sources waiting to go into one container, and what they hold.
struct MaterialGroupAddition {
    void AddValues(int vertCount, int normCount, int triCount, int uvCount);

    std::vector<Weak<MeshRenderer>> Filters;
    int VertCount = 0;
    int NormCount = 0;
    int TriCount = 0;
    int UvCount = 0;
};

/// The lists that a merge writes a container's mesh into, and where it writes next.
struct MergedMeshArrays {
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<uint32_t> Triangles;
    std::vector<Vector2> Uvs;
    std::vector<Matrix4> BindPoses;
    std::vector<BoneWeight> BoneWeights;
    int VertOffset = 0;
    int NormOffset = 0;
    int TriOffset = 0;
    int UvOffset = 0;
    int MeshOffset = 0;
};

/// The sources of one material, and the merged meshes, of up to 65,535 vertices each, that they go into.
class MaterialMergedGroup {
public:
    static constexpr int MAX_VERTICES = 65535;
    using MeshArrays = MergedMeshArrays;
    using MeshContainerFactory = Korrin::MeshContainerFactory;

    MaterialMergedGroup(SceneObject& parentTransform, Engine::Material& material);
    virtual ~MaterialMergedGroup() = default;

    uint16_t ID() const { return _id; }
    /// The next group's ID; the first is 0.
    static uint16_t& CurrentID();

    MaterialGroupContainer GetNewMaterialGroupContainer(SceneObject& parentTransform);
    /// Makes the additions and the containers up to the index, the containers at once.
    void EnsureEntriesExistAt(int index);
    /// The vertices that the container at the index can still take, beside what waits for it.
    int GetContainerSpace(int index) const;
    /// The first container with room for that many vertices, made if need be.
    int GetFreeContainerIndex(int vertexCount);
    /// Throws "Model is too large (>65,535)" for a source that no container could hold; meshes that code made and
    /// sources without a mesh are passed by.
    void EnqueueMesh(MeshRenderer& meshFilter);
    /// Merges what waits into its containers, where the sources stand now, and then does the action to each. The
    /// containers' space is the parent's, and they were made as the sources came, so neither the transform nor the
    /// factory given here is used.
    void AddMeshes(SceneObject* transform, OnMergeAction onMergeAction,
                   const MeshContainerFactory& containerFactory = {});
    /// Adds one source, as one more bone, at the arrays' offsets.
    virtual void AddMeshFilterToContainer(const MeshRenderer& meshFilter, MeshArrays& meshArrays,
                                          const Matrix4& worldToLocal);

    Ref<Engine::Material> Material;
    std::vector<MaterialGroupContainer> SubMeshContainers;
    std::vector<MaterialGroupAddition> SubMeshAdditions;  ///< The one at an index goes into the container there.
    Weak<SceneObject> ParentTransform;                    ///< The containers' parent, and the space they are in.
    MeshContainerFactory ContainerFactory;                ///< None: MergedMesh::DefaultMeshContainerFactory.

private:
    uint16_t _id;
};

/// Merges meshes once, by material, where they stand at that moment. Each source becomes one bone of its merged mesh.
/// To take sources out again, use a MeshMerger.
class MergedMesh final : public Component {
    REFLECTED(MergedMesh);

public:
    using MeshContainerFactory = Korrin::MeshContainerFactory;

    void MergeMeshFilters() { MergeCustomOldschool(Filters, OnMergeAction::None); }
    void MergeChildren(OnMergeAction onMergeAction = OnMergeAction::None);
    void MergeChildrenAndDisableRenderer() { MergeChildren(OnMergeAction::DisableRenderer); }
    void MergeChildrenAndDeactivate() { MergeChildren(OnMergeAction::DeactivateParentObject); }
    void MergeChildrenAndDestroy() { MergeChildren(OnMergeAction::DestroyParentObject); }
    /// Into the space of its own object, whatever the target. Groups make their containers with the default factory, so
    /// the one given to this and to MergeEnqueued is not used.
    void MergeCustomOldschool(const std::vector<Weak<MeshRenderer>>& meshFilters, OnMergeAction onMergeAction,
                              const MeshContainerFactory& meshContainerFactory = {});

    /// Everything that is active on and below an object.
    MergedMesh& EnqueueFilter(SceneObject* parent);
    /// Throws for more than 65,535 vertices.
    MergedMesh& EnqueueFilter(MeshRenderer& source);
    void MergeEnqueued(OnMergeAction onMergeAction = OnMergeAction::None,
                       const MeshContainerFactory& meshContainerFactory = {});
    /// Destroys the merged meshes, and forgets the Filters.
    void Clear();

    SceneObject& GetTargetTransform() const { return SpecifyTargetTransform ? *TargetTransform : Owner(); }
    /// A new child of the parent at its origin, with an empty mesh named after the parent and the material.
    static MeshRenderer& DefaultMeshContainerFactory(SceneObject& parentTransform, Engine::Material& material);

    std::vector<Weak<MeshRenderer>> Filters;
    bool SpecifyTargetTransform = false;
    Weak<SceneObject> TargetTransform;
    OrderedMap<Ref<Engine::Material>, MaterialMergedGroup> MaterialGroupDict;

private:
    void Enqueue(MeshRenderer& source, SceneObject& parent);
};

}  // namespace Korrin::inline Render

/*
 * Sorts sources by material into groups and has those groups rebuild their merged meshes.
 * Enqueuing finds or makes the group of the material, and the id it returns names that group,
 * which is how a removal finds its way back. The merger's dirty flag says that some group may have
 * work; Apply clears it and passes the same matrix and merge action to every group, each of which
 * checks its own flag.
 */
#include "Korrin/Render/MeshMerge/MeshMerger.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Render/MeshMerge/MeshArrays.h"

namespace Korrin::inline Render::inline MeshMerge {

REFLECT_STRUCT(RendererSettings) {
    FIELD(ProbesEnabled);
    FIELD(ReceiveShadows);
    FIELD(CastShadows);
    FIELD(DynamicOccluded);
    FIELD(ChangeMaterial);
    FIELD(NewMaterial);
}

REFLECT_STRUCT(MaterialRendererSettings) {
    FIELD(TargetMaterial);
    FIELD(Settings);
}

REFLECT(MeshMerger, Component) {
    FIELD(SpecifyTargetTransform);
    FIELD(TargetTransform);
    FIELD(MarkMeshDynamic);
    FIELD(AutoApply);
    FIELD(ApplyWorldToLocalMatrix);
    FIELD(RendererSettings);
    FIELD(CustomSettings);
}

namespace {

void AddContainers(const MaterialMeshGroup& group, std::vector<MeshRenderer*>& list) {
    for (const SubMeshContainer& container : group.SubMeshContainers()) list.push_back(container.MeshFilter.Get());
}

}  // namespace

MergedMeshID MeshMerger::EnqueueFilter(MeshRenderer& source, Ref<IMeshModification> meshModification) {
    if (!MergeSources::IsMergeable(source)) return MergedMeshID::GetInvalid();
    // Checked before the flag is raised or a group is made, so an oversized mesh leaves no trace.
    // The size after modification is checked later, by the group.
    MeshArrays::RequireFits(source.GetMesh()->Data());
    _dirtyFlag = true;
    return GroupOf(source.GetMaterial(), false).EnqueueMesh(source, std::move(meshModification));
}

MergedMeshID MeshMerger::EnqueueMesh(Material& material, Mesh& mesh, const Matrix4& localToWorld,
                                     Ref<IMeshModification> meshModification) {
    MeshArrays::RequireFits(mesh.Data());
    _dirtyFlag = true;
    return GroupOf(material, false).EnqueueMesh(mesh, localToWorld, std::move(meshModification));
}

// False for an unknown group and for a source already removed; in both cases no rebuild is asked
// for.
bool MeshMerger::EnqueueMeshRemoval(MergedMeshID id) {
    const auto* group = _groupDict.Find(id.GroupID);
    if (!group || !(*group)->EnqueueMeshRemoval(id)) return false;
    return _dirtyFlag = true;
}

void MeshMerger::Apply(OnMergeAction onMergeAction, const MeshContainerFactory&) {
    // Cleared before the groups run, so a source enqueued while they finish their sources raises
    // it again for the next call.
    if (!std::exchange(_dirtyFlag, false)) return;
    std::optional<Matrix4> worldToLocal;
    // Inverted once, from where the target stands now, while each source brings the matrix it had
    // when enqueued. Left empty, it tells the groups to keep world space.
    if (ApplyWorldToLocalMatrix) worldToLocal = glm::inverse(GetTargetTransform().LocalToWorld());
    for (const Ref<MaterialMeshGroup>& group : _materialGroupDict.Values()) group->Apply(worldToLocal, onMergeAction);
}

auto MeshMerger::GetMergedMeshes(MeshFilterList destList) const -> MeshFilterList {
    // With no groups the argument comes back untouched, so no list stays no list; groups without
    // containers still yield an empty one.
    if (_materialGroupDict.empty()) return destList;
    if (!destList) {
        size_t count = 0;
        for (const Ref<MaterialMeshGroup>& group : _materialGroupDict.Values())
            count += group->SubMeshContainers().size();
        destList.emplace().reserve(count);
    }
    for (const Ref<MaterialMeshGroup>& group : _materialGroupDict.Values()) AddContainers(*group, *destList);
    return destList;
}

// For a material without a group the argument comes back as it was. Otherwise the containers are
// appended to it, or to a new list with just enough room.
auto MeshMerger::GetMergedMeshForMaterial(Material& material, MeshFilterList destList) const -> MeshFilterList {
    Debug::LogError(fmt::format("searched {}", material.AssetName()));
    if (const auto* group = _materialGroupDict.Find(&material)) {
        if (!destList) destList.emplace().reserve((*group)->SubMeshContainers().size());
        AddContainers(**group, *destList);
        Debug::LogError(fmt::format("Found {}", (*group)->GetMaterial().AssetName()));
        Debug::LogError(fmt::format("containers {}", (*group)->SubMeshContainers().size()));
    }
    Debug::LogError(destList ? fmt::format("destList {}", destList->size()) : "destList ");
    return destList;
}

void MeshMerger::OnLateUpdate() {
    if (AutoApply) Apply();
}

// An existing group is returned as it is, whatever the flag says, so asking for a first container
// has an effect just when the group is new.
MaterialMeshGroup& MeshMerger::GroupOf(Material& material, bool initializeFirstContainer) {
    if (const auto* group = _materialGroupDict.Find(&material)) return **group;
    // The factory holds a bare pointer to this merger, so a group must not make containers after
    // the merger is gone. In return it reads the settings as they are at each call.
    const auto factory = [this](SceneObject& parent, Material& groupMaterial) -> MeshRenderer& {
        return DefaultMeshContainerFactory(parent, groupMaterial);
    };
    // One group goes into both maps: by material for enqueuing, by id for removal. Adding to one
    // alone would break the other path.
    const auto group = _materialGroupDict[&material] =
        New<MaterialMeshGroup>(&material, &Owner(), factory, initializeFirstContainer);
    _groupDict[group->ID()] = group;
    return *group;
}

// Settings are applied when a container is made; changing them later does not touch existing ones.
// With ChangeMaterial set, NewMaterial must be set too, since it is dereferenced. The group stays
// filed under the source's material even when its containers draw with another.
MeshRenderer& MeshMerger::DefaultMeshContainerFactory(SceneObject& parentTransform, Material& material) {
    const auto custom =
        std::ranges::find_if(CustomSettings, [&](const auto& entry) { return entry.TargetMaterial == &material; });
    const Korrin::RendererSettings& settings = custom == CustomSettings.end() ? RendererSettings : custom->Settings;
    return MergeSources::CreateContainer(parentTransform, settings.ChangeMaterial ? *settings.NewMaterial : material,
                                         MarkMeshDynamic);
}

}  // namespace Korrin::inline Render::inline MeshMerge

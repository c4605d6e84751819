#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/MaterialMeshGroup.h"

namespace Korrin::inline Render::inline MeshMerge {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

/// How a merged mesh is drawn. Our renderer has no probes, shadow maps or occlusion, so only the material shows.
struct RendererSettings {
    REFLECTED_STRUCT(RendererSettings);

    RendererSettings() = default;
    RendererSettings(bool probesEnabled, bool receiveShadows, ShadowCastingMode castShadows, bool dynamicOccluded)
        : ProbesEnabled(probesEnabled),
          ReceiveShadows(receiveShadows),
          CastShadows(castShadows),
          DynamicOccluded(dynamicOccluded) {}
    /// Draws with the new material.
    RendererSettings(bool probesEnabled, bool receiveShadows, ShadowCastingMode castShadows, bool dynamicOccluded,
                     Ref<Material> newMaterial)
        : RendererSettings(probesEnabled, receiveShadows, castShadows, dynamicOccluded) {
        ChangeMaterial = true;
        NewMaterial = std::move(newMaterial);
    }

    bool ProbesEnabled = false;
    bool ReceiveShadows = false;
    ShadowCastingMode CastShadows = ShadowCastingMode::Off;
    bool DynamicOccluded = false;
    bool ChangeMaterial = false;
    Ref<Material> NewMaterial;
};

/// The same for the sources of one material.
struct MaterialRendererSettings {
    REFLECTED_STRUCT(MaterialRendererSettings);

    MaterialRendererSettings() = default;
    MaterialRendererSettings(Ref<Material> targetMaterial, RendererSettings settings)
        : TargetMaterial(std::move(targetMaterial)), Settings(std::move(settings)) {}

    Ref<Material> TargetMaterial;
    RendererSettings Settings;
};

/// Draws many small meshes as a few large ones, while they come and go. Nothing is merged before the next Apply, and
/// a source stays where it was when it was enqueued.
class MeshMerger final : public Component {
    REFLECTED(MeshMerger);

public:
    using MeshContainerFactory = Korrin::MeshContainerFactory;

    /// An invalid id for a mesh that code made. Both throw for more than 65,535 vertices.
    MergedMeshID EnqueueFilter(MeshRenderer& source, Ref<IMeshModification> meshModification = nullptr);
    MergedMeshID EnqueueMesh(Material& material, Mesh& mesh, const Matrix4& localToWorld,
                             Ref<IMeshModification> meshModification = nullptr);
    bool EnqueueMeshRemoval(MergedMeshID id);
    /// Makes the material's first container ahead of need.
    void InitializeMaterialMergedMesh(Material& material) { GroupOf(material, true); }
    /// Rebuilds the containers that changed. Each group makes its containers with the factory it was made with, so the
    /// one given here is not used.
    void Apply(OnMergeAction onMergeAction = OnMergeAction::None,
               const MeshContainerFactory& meshContainerFactory = {});

    /// A caller's list of merged meshes, or none.
    using MeshFilterList = std::optional<std::vector<MeshRenderer*>>;
    /// The list given, with the merged meshes appended; without one, a new list, unless there is nothing to list.
    MeshFilterList GetMergedMeshes(MeshFilterList destList = {}) const;
    /// Says in the error log what it searched and found.
    MeshFilterList GetMergedMeshForMaterial(Material& material, MeshFilterList destList = {}) const;
    /// A child of the parent with a new mesh and a renderer set up by RendererSettings, or by the first entry of
    /// CustomSettings for the material.
    MeshRenderer& DefaultMeshContainerFactory(SceneObject& parentTransform, Material& material);
    SceneObject& GetTargetTransform() const { return SpecifyTargetTransform ? *TargetTransform : Owner(); }
    /// The groups by their material, and the same by their id.
    const OrderedMap<Ref<Material>, Ref<MaterialMeshGroup>>& MaterialGroupDict() const { return _materialGroupDict; }
    const OrderedMap<uint16_t, Ref<MaterialMeshGroup>>& GroupDict() const { return _groupDict; }

    bool SpecifyTargetTransform = false;
    Weak<SceneObject> TargetTransform;
    bool MarkMeshDynamic = true;          ///< Its merged meshes change as sources come and go.
    bool AutoApply = true;                ///< Late in every frame.
    bool ApplyWorldToLocalMatrix = true;  ///< False leaves the vertices in world space.
    Korrin::RendererSettings RendererSettings;
    std::vector<MaterialRendererSettings> CustomSettings;  ///< The first for a material counts.

private:
    void OnLateUpdate() override;
    MaterialMeshGroup& GroupOf(Material& material, bool initializeFirstContainer);

    bool _dirtyFlag = false;
    OrderedMap<Ref<Material>, Ref<MaterialMeshGroup>> _materialGroupDict;
    OrderedMap<uint16_t, Ref<MaterialMeshGroup>> _groupDict;
};

}  // namespace Korrin::inline Render::inline MeshMerge

#pragma once

#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

/// Draws a mesh at its object. All that share a mesh and a material take one draw call.
class MeshRenderer : public Renderer {
    REFLECTED(MeshRenderer);

public:
    const Ref<Mesh>& GetMesh() const { return _Mesh; }
    void SetMesh(Ref<Mesh> mesh) { _Mesh = std::move(mesh); }
    /// The mesh, to be changed for this renderer alone; the first call copies it.
    Mesh& OwnMesh();
    /// Shared with other renderers; the default one when it has none.
    Material& GetMaterial() const { return _Material ? *_Material : Material::Default(); }
    void SetMaterial(Ref<Material> material) { _Material = std::move(material); }

    float GetFloat(const std::string& name) const override;
    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

protected:
    void SubmitMesh(DrawList& list, Mesh& mesh) const;

private:
    Material& MaterialWithBlock() const;

    Ref<Mesh> _Mesh;
    Ref<Material> _Material;
    Weak<Mesh> _ownMesh;
    mutable Ref<Material> _materialWithBlock;
};

}  // namespace Engine

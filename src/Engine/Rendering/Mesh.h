#pragma once

#include <optional>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Rendering/Gpu.h"
#include "Engine/Rendering/MeshData.h"
#include "Engine/Rendering/MeshPart.h"

namespace Engine {

class ContentCheck;

/// One appearance of a mesh, as the shader receives it.
struct MeshInstance {
    Matrix4 ToWorld;
    Color Tint = Color::WHITE;
    Vector4 Floats{0, 1, 0, 0};  ///< See Material::ObjectFloats.

    float Opacity() const { return Tint.a * Floats.y; }
};

/// A model. Content composes one from parts, which happens when it is first needed; code may edit the result.
class Mesh final : public Asset {
    REFLECTED(Mesh);

public:
    /// Composed from parts, as opposed to made by code.
    bool IsAuthored() const { return !_Parts.empty(); }
    const MeshData& Data();
    /// Ask again for each round of changes.
    MeshData& Edit();
    Bounds GetBounds();
    /// Says that code will edit it often, so that its data is kept where that is cheap.
    void MarkDynamic() { _dynamic = true; }
    bool IsDynamic() const { return _dynamic; }

    /// Only while drawing, with a shader in use. `part` is one sub-mesh; without one, all of them.
    void Draw(const Gpu::DrawState& state, const std::vector<MeshInstance>& instances,
              std::optional<size_t> part = std::nullopt);

private:
    void Upload();
    void Validate(ContentCheck& check) const;

    std::vector<MeshPart> _Parts;

    MeshData _data;
    bool _composed = false;
    std::optional<Bounds> _bounds;
    std::optional<Gpu::Geometry> _geometry;
    std::vector<size_t> _partStarts;  ///< Where each sub-mesh's indices begin, and where the last ends.
    bool _uploaded = false;
    bool _dynamic = false;
};

}  // namespace Engine

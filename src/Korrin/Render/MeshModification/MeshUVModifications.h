#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Render/MeshMerge/IMeshModification.h"

namespace Korrin::inline Render::inline MeshModification {

/// Rewrites texture coordinates, so that objects which share a material can differ.
class AMeshUVModification : public IMeshModification {
public:
    int GetFinalVertexCount(Mesh& mesh) const override;
    int GetFinalIndexCount(Mesh& mesh) const override;

    using IMeshModification::Apply;
    void Apply(Mesh& source, Mesh& destination, const std::optional<Matrix4>& localToWorld = {}) const override;
    void Apply(MeshRenderer& renderer) const override;
    void Apply(Mesh& mesh, SubMeshDetail& detail, MeshArrays& arrays, const Matrix4& meshLocalToWorld,
               const Matrix4& containerWorldToLocal) const override {
        Apply(mesh, detail, arrays, containerWorldToLocal * meshLocalToWorld);
    }
    void Apply(Mesh& mesh, SubMeshDetail& detail, MeshArrays& arrays, const Matrix4& placement) const override;

    /// Copies channel 0 back. To undo Apply on a renderer, use a MeshModificationWrapper.
    void Reset(Mesh& source, Mesh& destination) const;
    void Reset(MeshRenderer& renderer) const override;

    Vector2 UVScale;
    Vector2 UVOffset;

protected:
    /// What a kind writes: a scale and an offset for channel 0, and a constant for each of the others.
    struct Channels {
        Vector2 Scale{1};
        Vector2 Offset;
        std::optional<Vector2> Second, Third;
    };

    AMeshUVModification(Vector2 uvScale, Vector2 uvOffset) : UVScale(uvScale), UVOffset(uvOffset) {}

    /// `pivot` is the object's origin on the ground.
    virtual Channels GetChannels(Vector2 pivot, bool merging) const = 0;
};

/// Scales and offsets channel 0.
class MeshUVModification final : public AMeshUVModification {
public:
    MeshUVModification(Vector2 uvScale, Vector2 uvOffset, int offsetIndex = 0)
        : AMeshUVModification(uvScale, uvOffset), OffsetIndex(offsetIndex) {}

    int OffsetIndex;

private:
    Channels GetChannels(Vector2, bool) const override { return {UVScale, UVOffset}; }
};

/// Scales channel 0, and leaves the offset to the shader, in channel 2.
class MeshUVScaleModification final : public AMeshUVModification {
public:
    MeshUVScaleModification(Vector2 uvScale, Vector2 uvOffset, int offsetIndex = 0)
        : AMeshUVModification(uvScale, uvOffset), OffsetIndex(offsetIndex) {}

    int OffsetIndex;

private:
    Channels GetChannels(Vector2, bool) const override { return {.Scale = UVScale, .Third = UVOffset}; }
};

/// Writes the pivot into channel 1. It works only in a merge.
class MeshUV2Modification final : public AMeshUVModification {
public:
    MeshUV2Modification() : AMeshUVModification(Vector2(1), {}) {}

private:
    Channels GetChannels(Vector2 pivot, bool merging) const override;
};

/// Scales and offsets channel 0, and writes the pivot into channel 1.
class MeshUV1AndUV2Modification final : public AMeshUVModification {
public:
    MeshUV1AndUV2Modification(Vector2 uvScale, Vector2 uvOffset) : AMeshUVModification(uvScale, uvOffset) {}

    bool ApplyOffset = true;  ///< A merge always does.

private:
    Channels GetChannels(Vector2 pivot, bool merging) const override {
        return {UVScale, merging || ApplyOffset ? UVOffset : Vector2(), pivot};
    }
};

/// Scales channel 0, and writes the pivot into channel 1 and the offset, with a y of its own, into channel 2.
class MeshUV123Modification final : public AMeshUVModification {
public:
    MeshUV123Modification(Vector2 uvScale, Vector2 uvOffset, float yOffset)
        : AMeshUVModification(uvScale, uvOffset), YOffset(yOffset) {}

    Ref<MeshUV123Modification> CopyWithYOffset(float yOffset) const {
        return New<MeshUV123Modification>(UVScale, UVOffset, yOffset);
    }

    float YOffset;

private:
    Channels GetChannels(Vector2 pivot, bool) const override {
        return {UVScale, {}, pivot, Vector2(UVOffset.x, YOffset)};
    }
};

}  // namespace Korrin::inline Render::inline MeshModification

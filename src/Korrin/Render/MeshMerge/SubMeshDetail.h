#pragma once

#include <cstdint>

#include "Korrin/Prelude.h"

namespace Korrin::inline Render::inline MeshMerge {

/// Names a source of a MeshMerger.
struct MergedMeshID {
    static MergedMeshID GetInvalid() { return {}; }

    bool IsValid() const { return GroupID != 0 && ID != 0; }
    uint32_t GetHashCode() const { return ID ^ static_cast<uint32_t>(GroupID) << 24; }
    std::string ToString() const { return fmt::format("GID: {}, ID: {}", GroupID, ID); }
    bool operator==(const MergedMeshID&) const = default;

    uint16_t GroupID = 0;
    uint32_t ID = 0;
};

/// Two short ids in one word.
struct DoubleShortID {
    explicit DoubleShortID(uint32_t id = 0) : ID(id) {}
    DoubleShortID(uint16_t subID1, uint16_t subID2) : ID(subID1 | static_cast<uint32_t>(subID2) << 16) {}

    uint16_t SubID1() const { return static_cast<uint16_t>(ID); }
    uint16_t SubID2() const { return static_cast<uint16_t>(ID >> 16); }

    uint32_t ID;
};

/// Where one source lies in a merged mesh.
struct SubMeshDetail final : Object {
    /// One from the pool that all details share: not merged, and not released. The merge itself makes its own.
    static Ref<SubMeshDetail> GetMergedSubMeshInfo();

    void SetValues(DoubleShortID pathID, int vertexStart, int vertexCount, int indexStart, int indexCount,
                   int meshIndex);
    /// Back to the pool, released.
    void Dispose();
    /// It leaves its container at the next rebuild, and its room is free for that rebuild's additions.
    void MarkForDeletion() { IsMarkedForDeletion = true; }

    Korrin::MergedMeshID MergedMeshID;
    DoubleShortID PathID;  ///< For the caller's own use.
    int VertexStart = 0, VertexCount = 0;
    int IndexStart = 0, IndexCount = 0;
    int DecalStart = 0, DecalCount = 0;
    int MeshIndex = 0;  ///< Its place among the sources.
    bool IsMerged = false;
    bool IsReleased = false;  ///< It has left its container.
    bool IsMarkedForDeletion = false;
};

}  // namespace Korrin::inline Render::inline MeshMerge

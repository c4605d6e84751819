#pragma once

#include <utility>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine {

/// Copies of templates made ahead of their use, so that the moment that wants one does not pay for the copying. A
/// waiting copy lies, as a template does, outside every scene, where nothing of it wakes or runs; one that is taken
/// is placed and woken as Instantiate places and wakes a new copy, so that it starts exactly as that would.
class CopyStock {
public:
    CopyStock() = default;
    ~CopyStock() { Keep({}); }
    CopyStock(const CopyStock&) = delete;
    CopyStock& operator=(const CopyStock&) = delete;

    using Counts = std::vector<std::pair<const SceneObject*, int>>;
    /// Copies each template now until its count of copies wait, and lets go of the copies beyond it; a template that
    /// the counts leave out keeps none. Restock keeps the counts afterwards.
    void Keep(const Counts& counts);
    /// The same counts, but the copying and the letting go are left to Restock, one copy at a time.
    void KeepLater(const Counts& counts) { SetCounts(counts); }
    /// As Instantiate: a waiting copy if there is one, else a new one.
    SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             SceneObject* parent = nullptr);
    /// Makes one copy for the first template below its count, or else lets go of one beyond the count of another;
    /// false when every template has its count.
    bool Restock();
    int Waiting(const SceneObject& original) const;
    /// Of every template.
    int Waiting() const;

private:
    struct Shelf {
        Weak<SceneObject> Original;
        int Count = 0;
        std::vector<Ref<SceneObject>> Copies;
    };

    /// A copy holds itself through its components, as an object in a scene does, until it is destroyed.
    void SetCounts(const Counts& counts);
    Shelf* ShelfOf(const SceneObject& original);
    const Shelf* ShelfOf(const SceneObject& original) const;

    std::vector<Shelf> _shelves;
};

}  // namespace Engine

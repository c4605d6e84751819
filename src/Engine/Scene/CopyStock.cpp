/*
 * Keeps a shelf of waiting copies for each template. SetCounts only records the wanted numbers;
 * Restock moves one copy towards them per call, and Keep repeats it until nothing is left to do.
 * Instantiate takes from a shelf, which leaves it below its count for the next Restock to refill.
 */
#include "Engine/Scene/CopyStock.h"

#include <algorithm>

#include "Engine/Scene/Instantiate.h"

namespace Engine {

void CopyStock::SetCounts(const Counts& counts) {
    // Templates missing from the new counts stay at zero, and Restock then drains their shelves.
    // If a template is named twice, its last count holds.
    for (Shelf& shelf : _shelves) shelf.Count = 0;
    for (const auto& [original, count] : counts) {
        Shelf* shelf = ShelfOf(*original);
        if (!shelf) shelf = &_shelves.emplace_back(Shelf{.Original = const_cast<SceneObject*>(original)});
        shelf->Count = std::max(count, 0);
    }
}

void CopyStock::Keep(const Counts& counts) {
    SetCounts(counts);
    while (Restock()) {
    }
}

SceneObject& CopyStock::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                    SceneObject* parent) {
    Shelf* shelf = ShelfOf(original);
    if (!shelf || shelf->Copies.empty()) return Engine::Instantiate(original, position, rotation, parent);
    const Ref<SceneObject> copy = std::move(shelf->Copies.back());
    shelf->Copies.pop_back();
    // The active state is read from the template now, not when the copy was made.
    PlaceCopy(*copy, position, rotation, original.ActiveSelf(), parent);
    return *copy;
}

bool CopyStock::Restock() {
    for (Shelf& shelf : _shelves) {
        // A shelf whose template is gone gets no new copies.
        if (shelf.Original && static_cast<int>(shelf.Copies.size()) < shelf.Count) {
            shelf.Copies.push_back(DetachedCopy(*shelf.Original));
            return true;
        }
    }
    for (Shelf& shelf : _shelves) {
        // Reached only when no shelf can be filled further, so making goes before letting go.
        if (static_cast<int>(shelf.Copies.size()) > shelf.Count) {
            // A copy holds itself through its components, as an object in a scene does, until it is destroyed.
            shelf.Copies.back()->DestroyImmediately();
            shelf.Copies.pop_back();
            return true;
        }
    }
    // No shelf is above its count here, so those with a count of zero are empty.
    std::erase_if(_shelves, [](const Shelf& shelf) { return shelf.Count == 0; });
    return false;
}

int CopyStock::Waiting(const SceneObject& original) const {
    const Shelf* shelf = ShelfOf(original);
    return shelf ? static_cast<int>(shelf->Copies.size()) : 0;
}

int CopyStock::Waiting() const {
    size_t waiting = 0;
    for (const Shelf& shelf : _shelves) waiting += shelf.Copies.size();
    return static_cast<int>(waiting);
}

const CopyStock::Shelf* CopyStock::ShelfOf(const SceneObject& original) const {
    for (const Shelf& shelf : _shelves) {
        if (shelf.Original.Get() == &original) return &shelf;
    }
    return nullptr;
}

CopyStock::Shelf* CopyStock::ShelfOf(const SceneObject& original) {
    // Without as_const this would call itself.
    return const_cast<Shelf*>(std::as_const(*this).ShelfOf(original));
}

}  // namespace Engine

#include "Engine/Scene/CopyStock.h"

#include <algorithm>

#include "Engine/Scene/Instantiate.h"

namespace Engine {

void CopyStock::LetGo(std::vector<Ref<SceneObject>>& copies, size_t keep) {
    while (copies.size() > keep) {
        copies.back()->DestroyImmediately();
        copies.pop_back();
    }
}

void CopyStock::Keep(const Counts& counts) {
    std::erase_if(_shelves, [&](Shelf& shelf) {
        const bool kept =
            std::ranges::any_of(counts, [&](const auto& count) { return shelf.Original.Get() == count.first; });
        if (!kept) LetGo(shelf.Copies, 0);
        return !kept;
    });
    for (const auto& [original, count] : counts) {
        Shelf* shelf = ShelfOf(*original);
        if (!shelf) shelf = &_shelves.emplace_back(Shelf{.Original = const_cast<SceneObject*>(original)});
        shelf->Count = std::max(count, 0);
        LetGo(shelf->Copies, shelf->Count);
        while (static_cast<int>(shelf->Copies.size()) < shelf->Count) shelf->Copies.push_back(DetachedCopy(*original));
    }
}

SceneObject& CopyStock::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                    SceneObject* parent) {
    Shelf* shelf = ShelfOf(original);
    if (!shelf || shelf->Copies.empty()) return Engine::Instantiate(original, position, rotation, parent);
    const Ref<SceneObject> copy = std::move(shelf->Copies.back());
    shelf->Copies.pop_back();
    PlaceCopy(*copy, position, rotation, original.ActiveSelf(), parent);
    return *copy;
}

bool CopyStock::Restock() {
    for (Shelf& shelf : _shelves) {
        if (!shelf.Original) continue;
        if (static_cast<int>(shelf.Copies.size()) < shelf.Count) {
            shelf.Copies.push_back(DetachedCopy(*shelf.Original));
            return true;
        }
    }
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
    return const_cast<Shelf*>(std::as_const(*this).ShelfOf(original));
}

}  // namespace Engine

#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(APersistentSaveNode, Object) {}

void APersistentSaveParent::RegisterNode(const Ref<IPersistentSaveNode>& node) {
    if (!node) return;
    const Action<DirtyFlag> listener{this, &APersistentSaveParent::OnChildDirty};
    node->RemoveDirtyFlagChangeListener(listener);
    node->AddDirtyFlagChangeListener(listener);
    node->OnRegistered();
}

void APersistentSaveParent::UnregisterNode(const Ref<IPersistentSaveNode>& node) {
    if (!node) return;
    node->RemoveDirtyFlagChangeListener({this, &APersistentSaveParent::OnChildDirty});
    node->OnUnregistered();
}

void APersistentSaveRoot::ReportPopPastZero() const {
    // Once the game's root is gone, its services let go of their roots in whatever order they are destroyed.
    if (AGame::HasInstance()) Log::Error("[{}] Popping when referenceCount == 0", TypeName());
}

}  // namespace Korrin

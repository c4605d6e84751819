/*
 * Passes dirty marks from a save object on to the variable that holds it, and lets users of the
 * object keep that variable alive. The variable introduces itself through
 * SetPersistentDataContainer and is held weakly; a reference count above 0 adds a strong hold.
 * Count and strong hold change together in SetReferenceCount, which push, pop, disposal and a
 * change of variable go through.
 */
#include "Korrin/Saving/DataContainers/APersistentVariableSaveObjectDirty.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(APersistentVariableSaveObjectDirty, Object) {}

void APersistentVariableSaveObjectDirty::SetDirty(DirtyFlag flag) {
    if (IPersistentDataContainer* container = TryGetContainer()) container->SetDirty(flag);
}

void APersistentVariableSaveObjectDirty::ClearDirty() {
    if (IPersistentDataContainer* container = TryGetContainer()) container->ClearDirty();
}

DirtyFlag APersistentVariableSaveObjectDirty::DirtyFlagValue() const {
    const IPersistentDataContainer* container = TryGetContainer();
    return container ? container->DirtyFlagValue() : DirtyFlag::NoChange;
}

IPersistentDataContainer* APersistentVariableSaveObjectDirty::TryGetContainer() const {
    return _keptContainer ? _keptContainer.Get() : _container.Get();
}

void APersistentVariableSaveObjectDirty::SetPersistentDataContainer(IPersistentDataContainer* container) {
    _container = container;
    // Setting the unchanged count again moves the strong hold to the new variable, or drops it
    // when the count is 0.
    SetReferenceCount(_referenceCount);
}

int APersistentVariableSaveObjectDirty::PushReferenceCount() {
    return SetReferenceCount(_referenceCount + 1);
}

int APersistentVariableSaveObjectDirty::PopReferenceCount() {
    if (_referenceCount > 0) return SetReferenceCount(_referenceCount - 1);
    ReportPopPastZero();
    // A count that cannot fall holds nothing either: this lets go of a variable handed in at construction.
    return SetReferenceCount(0);
}

void APersistentVariableSaveObjectDirty::ReportPopPastZero() const {
    // Disposal resets the count, and a user that lets go afterwards has done nothing wrong.
    if (TryGetContainer()) Log::Error("[{}].PopReferenceCount - popping when referenceCount == 0", TypeName());
}

void APersistentVariableSaveObjectDirty::Dispose() {
    // With the weak link gone too, a later push raises the count but holds nothing until another
    // variable is set.
    _container = nullptr;
    ClearReferenceCount();
}

int APersistentVariableSaveObjectDirty::SetReferenceCount(int count) {
    _keptContainer = count > 0 ? _container.Get() : nullptr;
    return _referenceCount = count;
}

}  // namespace Korrin

#include "Korrin/Saving/DataContainers/APersistentVariableSaveObjectDirty.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(APersistentVariableSaveObjectDirty, Object) {}

void APersistentVariableSaveObjectDirty::SetDirty(DirtyFlag flag) {
    if (_container) _container->SetDirty(flag);
}

void APersistentVariableSaveObjectDirty::ClearDirty() {
    if (_container) _container->ClearDirty();
}

DirtyFlag APersistentVariableSaveObjectDirty::DirtyFlagValue() const {
    return _container ? _container->DirtyFlagValue() : DirtyFlag::NoChange;
}

void APersistentVariableSaveObjectDirty::SetPersistentDataContainer(IPersistentDataContainer* container) {
    _container = container;
    SetReferenceCount(_referenceCount);
}

int APersistentVariableSaveObjectDirty::PushReferenceCount() {
    return SetReferenceCount(_referenceCount + 1);
}

int APersistentVariableSaveObjectDirty::PopReferenceCount() {
    if (_referenceCount > 0) return SetReferenceCount(_referenceCount - 1);
    // Disposal resets the count, and a user that lets go afterwards has done nothing wrong.
    if (_container) ReportPopPastZero();
    return 0;
}

void APersistentVariableSaveObjectDirty::ReportPopPastZero() const {
    Log::Error("[{}].PopReferenceCount - popping when referenceCount == 0", TypeName());
}

void APersistentVariableSaveObjectDirty::Dispose() {
    _container = nullptr;
    ClearReferenceCount();
}

int APersistentVariableSaveObjectDirty::SetReferenceCount(int count) {
    _keptContainer = count > 0 ? _container.Get() : nullptr;
    return _referenceCount = count;
}

}  // namespace Korrin

/*
 * Fills shared roles with one user's objects while a sequence is built, and stores the table as a
 * plain map.
 */
#include "Korrin/Tweens/TweenReferences.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(TweenObjectReference, Asset) {}

REFLECT_STRUCT(TweenObjectReferenceValueSet) {
    FIELD(_Presets);
}

void TweenObjectReferenceValueSet::AssignTempReferences() const {
    for (const auto& [reference, object] : _Presets) reference->TempValue = object;
}

void TweenObjectReferenceValueSet::ClearTempReferences() const {
    // Sets null and restores no earlier value, so two holders that share a role must not be bound
    // one inside the other.
    for (const auto& [reference, object] : _Presets) reference->TempValue = nullptr;
}

void TweenObjectReferenceValueSet::ReadFrom(const Json& node, Reader& reader) {
    CodecOf<TweenReferences>().Read(node, &_Presets, reader);
}

Json TweenObjectReferenceValueSet::WriteTo(Writer& writer) const {
    return CodecOf<TweenReferences>().Write(&_Presets, writer);
}

}  // namespace Korrin

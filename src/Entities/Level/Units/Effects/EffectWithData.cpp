/*
 * Reflects, compares and hashes an effect paired with its data.
 */
#include "Entities/Level/Units/Effects/EffectWithData.h"

#include <typeindex>

#include "Engine/Core/HashOf.h"
#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT_STRUCT(EffectWithData) {
    FIELD(_Effect).Json("effect").Required();
    FIELD(_Data).Json("data").Required();
}

bool EffectWithData::Equals(const EffectWithData& other) const {
    // Two missing data are equal; one missing is not.
    return _Effect == other._Effect && (_Data && other._Data ? _Data->Equals(*other._Data) : _Data == other._Data);
}

// Data of one class but different values share a hash, and Equals tells them apart.
size_t EffectWithData::GetHashCode() const {
    if (!_Data) return HashOf(_Effect);
    const AEffectData& data = *_Data;
    return HashOf(_Effect, std::type_index(typeid(data)));
}

}  // namespace Entities

#include "Entities/Level/Units/Effects/EffectWithData.h"

#include <typeindex>

#include "Engine/Core/HashOf.h"
#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT_STRUCT(EffectWithData) {
    FIELD(Effect).Json("effect").Required();
    FIELD(Data).Json("data").Required();
}

bool EffectWithData::Equals(const EffectWithData& other) const {
    return Effect == other.Effect && (Data && other.Data ? Data->Equals(*other.Data) : Data == other.Data);
}

size_t EffectWithData::GetHashCode() const {
    if (!Data) return HashOf(Effect);
    const AEffectData& data = *Data;
    return HashOf(Effect, std::type_index(typeid(data)));
}

}  // namespace Entities

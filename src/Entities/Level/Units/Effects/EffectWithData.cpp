#include "Entities/Level/Units/Effects/EffectWithData.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT_STRUCT(EffectWithData) {
    FIELD(Effect).Json("effect").Required();
    FIELD(Data).Json("data").Required();
}

bool EffectWithData::operator==(const EffectWithData& other) const {
    return Effect == other.Effect && (Data && other.Data ? Data->Equals(*other.Data) : Data == other.Data);
}

}  // namespace Entities

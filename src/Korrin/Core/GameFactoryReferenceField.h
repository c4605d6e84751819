#pragma once

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline GameFactory::inline Universal {

/// One authored value of any type.
template <class T>
class GameFactoryReferenceField {
public:
    REFLECTED_STRUCT_TEMPLATE(GameFactoryReferenceField) { FIELD(_Value); }

    explicit GameFactoryReferenceField(T value = {}) : _Value(std::move(value)) {}

private:
    T _Value;
};

}  // namespace Korrin::inline GameFactory::inline Universal

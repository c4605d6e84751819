#include "Entities/Level/Units/FieldTest.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

/// Only an asset can be a file, so this one carries any other object.
class FieldTestValue final : public Asset {
    REFLECTED(FieldTestValue);

public:
    Ref<Object> Value;
};

REFLECT(FieldTestValue, Asset) {
    FIELD(Value);
}

Ref<Object> FieldTest::LoadObject(const std::string& yaml) {
    const std::string key = fmt::format("Test/Value{}", ++_valueCount);
    Assets::AddText(key, "!FieldTestValue\nValue: " + yaml);
    return Assets::Load<FieldTestValue>(key)->Value;
}

}  // namespace Entities

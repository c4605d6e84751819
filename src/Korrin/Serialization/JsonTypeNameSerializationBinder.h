#pragma once

#include <string>

#include "Engine/Json/JsonSerializer.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// What reading a "$type" that no name binds throws. Inside a list, the element is skipped while the options say so.
using JsonSerializationBinderException = JsonTypeException;

/// The names that "$type" uses in saves: those in the types' descriptions, and on top of them any registered here.
class JsonTypeNameSerializationBinder final : public IJsonTypeBinder {
public:
    /// Knows the names of the stored values that describe no fields of their own, such as "UDateTime".
    JsonTypeNameSerializationBinder();

    std::string BindToName(const Type& type) const override;
    const Type* BindToType(std::string_view name) const override;

    void RegisterType(const Type& type, const std::string& name);
    /// Read, never written. A name registered here comes before the types' own names.
    void RegisterFormerName(const Type& type, const std::string& name) { _formerNameToType[name] = &type; }
    void BindNameToTypeOnly(const std::string& name, const Type& type) { _nameToType[name] = &type; }

private:
    OrderedMap<std::string, const Type*> _formerNameToType;
    OrderedMap<std::string, const Type*> _nameToType;
    OrderedMap<const Type*, std::string> _typeToName;
};

}  // namespace Korrin

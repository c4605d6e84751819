#pragma once

#include "Engine/Reflection/Type.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A stored reference to a described class. It keeps its text even when no class bears that name, so that a later build
/// that has the class resolves it again.
class UType final {
public:
    UType(const Type* type = nullptr) : _ClassRef(GetClassRef(type)), _type(type) {}
    UType(const Type& type) : UType(&type) {}

    /// The class's full name; empty for none.
    static std::string GetClassRef(const Type* type);
    const std::string& ClassRef() const { return _ClassRef; }
    const Type* GetType() const { return _type; }
    /// Keeps the stored text current, so that nothing needs doing before the reference is written.
    void SetType(const Type* type) {
        _type = type;
        _ClassRef = GetClassRef(type);
    }
    operator const Type*() const { return _type; }
    std::string ToString() const;
    /// By the class it names; two that name none are equal, whatever text they keep.
    bool operator==(const UType& other) const { return _type == other._type; }

    /// Takes a short name too.
    static UType FromJson(const Json& node);
    Json ToJson() const;

private:
    std::string _ClassRef;  ///< The only stored field.
    const Type* _type;
};

}  // namespace Korrin

/// By the class's name, so that a set of them does not depend on where the descriptions lie; 0 for none.
template <>
struct std::hash<Korrin::UType> {
    size_t operator()(const Korrin::UType& type) const {
        return type.GetType() ? std::hash<std::string_view>()(type.GetType()->FullName()) : 0;
    }
};

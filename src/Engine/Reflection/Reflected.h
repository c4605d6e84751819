#pragma once

#include "Engine/Core/Object.h"

namespace Engine {
struct TypeDetails;
template <class T>
class TypeBuilder;
}  // namespace Engine

/// First line of a class (derived from Object) that content can author, cloning can copy or JSON can store.
/// Its .cpp lists the fields with REFLECT; see Reflect.h.
#define REFLECTED(Class)                         \
public:                                          \
    ::Engine::Instance Reflect() const override; \
    REFLECTED_STRUCT(Class);                     \
                                                 \
private:                                         \
    static_assert(true)

/// The same for a plain struct; its .cpp uses REFLECT_STRUCT.
#define REFLECTED_STRUCT(Struct)                              \
    using DescribedType = Struct;                             \
    static void DescribeType(::Engine::TypeDetails& details); \
    static void DescribeFields(::Engine::TypeBuilder<Struct> type)

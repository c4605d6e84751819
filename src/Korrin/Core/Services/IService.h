#pragma once

#include "Engine/Reflection/Type.h"
#include "Korrin/Core/TypeIndex.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Marks what can stand in the root's registry. Derive from it virtually.
class IService : public virtual Object {};

/// The type under which a service is registered.
struct ServiceKey {
    size_t Index = 0;
    const Type* KeyType = nullptr;

    template <class T>
    static ServiceKey Of() {
        static_assert(std::is_base_of_v<IService, T>);
        return {TYPE_INDEX<T>, &TypeOf<T>()};
    }
};

/// Hears of every change to the registry; `type` is the registration key.
class IServiceRegistrationHandler : public virtual Object {
public:
    virtual void OnServiceRegistered(Object& service, const Type& type) = 0;
    virtual void OnServiceUnregistered(Object& service, const Type& type) = 0;
};

}  // namespace Korrin

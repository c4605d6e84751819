#pragma once

#include <functional>

#include "Engine/Reflection/Type.h"
#include "Korrin/Prelude.h"

// The contracts between the start-up loader and what it loads.

namespace Korrin {

/// Takes how far a load has come, from 0 to 1, any number of times. The default one tells nobody.
using ProgressCallback = Action<float>;

/// Types in the order of their addition, each once.
class TypeSet {
public:
    template <class... Types>
    void Add() {
        (Add(TypeOf<Types>()), ...);
    }
    void Add(const Type& type);
    void Add(const TypeSet& types);
    bool Contains(const Type& type) const;

    auto begin() const { return _types.begin(); }
    auto end() const { return _types.end(); }

private:
    std::vector<const Type*> _types;
};

/// The base of every loader contract.
class ILoadInterface : public virtual Object {};

/// Something that start-up brings up: a component of a template item, or the target of a serialized item.
class ILoadable : public virtual ILoadInterface {
public:
    virtual Task<> Load(ProgressCallback progress) = 0;
};

/// Declares the services that it needs. The order of loading comes from the authored dependencies alone.
class IDependencyOwner : public virtual ILoadInterface {
public:
    virtual TypeSet GetDependencies() const = 0;
};

/// Declares the types that it stands for in others' dependencies.
class IDependencyRepresentative : public virtual ILoadInterface {
public:
    virtual TypeSet GetRepresentedTypes() const = 0;
};

/// Shows the first thing that the player sees once everything has loaded.
class ILoadFinalizer : public virtual ILoadInterface {
public:
    /// False when it had nothing to do.
    virtual Task<bool> TryFinalizeLoad() = 0;
};

}  // namespace Korrin

#pragma once

#include <typeindex>

#include "Korrin/Modifiers/IModifier.h"

namespace Korrin::inline Modifiers {

/// Decides which receivers a modifier acts on.
class AModifierApplyConstraint : public virtual Object {
    REFLECTED(AModifierApplyConstraint);

public:
    virtual bool CanApplyTo(IModifierReceiver& receiver) const = 0;
    /// Whether it makes sense for that modifier.
    virtual bool CanConstraint(const IModifier<>& modifier) const { return true; }
    /// Names the constraint in a template's id.
    virtual std::string UniqueID() const = 0;
    /// Being of the same class, unless a subclass has more to compare.
    virtual bool Equals(const AModifierApplyConstraint& other) const { return typeid(*this) == typeid(other); }
    /// Equal constraints hash alike: by class, unless a subclass compares a member, which it then hashes.
    virtual size_t GetHashCode() const { return std::hash<std::type_index>()(typeid(*this)); }
};

/// Accepts every receiver.
class NoneModifierApplyConstraint final : public AModifierApplyConstraint {
    REFLECTED(NoneModifierApplyConstraint);

public:
    bool CanApplyTo(IModifierReceiver&) const override { return true; }
    std::string UniqueID() const override { return "None"; }
};

}  // namespace Korrin::inline Modifiers

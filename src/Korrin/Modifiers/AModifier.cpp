/*
 * Holds the parts of modifiers that do not depend on the stat: reflection, copying, comparison and
 * value text. The GetCopy overloads here build on the plain GetCopy(), which clones through
 * reflection, and then call Initialize on the clone to replace its id, provider and, if one is
 * given, its constraint.
 */
#include "Korrin/Modifiers/AModifier.h"

#include <typeindex>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Clone.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Korrin::inline Modifiers {

REFLECT(AModifierApplyConstraint, Object) {}

REFLECT(NoneModifierApplyConstraint, AModifierApplyConstraint) {}

REFLECT(AModifier<>, Object) {
    FIELD(_Constraint);
}

REFLECT(AFloatModifier<>, AModifier<float>) {
    FIELD(_Type);
}

REFLECT(AIntModifier<>, AModifier<int>) {}

REFLECT(ABoolModifier<>, AModifier<bool>) {}

Weak<IModifierProvider> IModifierProvider::Undefined() {
    // Callers get only a weak reference, so this strong one keeps the provider alive. It is made
    // on first use.
    static EngineLocal<Ref<IModifierProvider>> undefined;
    if (!*undefined) *undefined = New<SimpleModifierProvider>();
    return *undefined;
}

Ref<IModifier<>> IModifier<>::GetCopy(Weak<IModifierProvider> provider) const {
    return GetCopy(ID(), Constraint(), provider);
}

Ref<IModifier<>> IModifier<>::GetCopy(std::string id, Ref<AModifierApplyConstraint> constraint,
                                      Weak<IModifierProvider> provider) const {
    const Ref<IModifier<>> copy = GetCopy();
    copy->Initialize(std::move(id), std::move(constraint), provider ? provider : IModifierProvider::Undefined());
    return copy;
}

bool IModifier<>::ModifierTypeComparer::Equals(const IModifier<>& a, const IModifier<>& b) const {
    if (&a == &b) return true;
    if (typeid(a) != typeid(b)) return false;
    // Two modifiers of one class that both lack a constraint are equal here, whatever their ids,
    // because null matches null.
    if (a.ID() == b.ID() || a.Constraint() == b.Constraint()) return true;
    return a.Constraint() && b.Constraint() && a.Constraint()->Equals(*b.Constraint());
}

size_t IModifier<>::ModifierTypeComparer::GetHashCode(const IModifier<>& modifier) const {
    return std::hash<std::type_index>()(typeid(modifier));
}

void AModifier<>::Initialize(std::string id, Ref<AModifierApplyConstraint> constraint,
                             Weak<IModifierProvider> provider) {
    _id = std::move(id);
    _provider = provider;
    if (constraint) _Constraint = std::move(constraint);
}

Ref<AModifier<>> AModifier<>::GetCopyExplicit() const {
    DeepCloner cloner;
    // Naming the constraint as its own counterpart makes the clone share it. This must come before
    // CopyFields, which would otherwise clone the constraint as well.
    if (_Constraint) cloner.SetCounterpart(*_Constraint, _Constraint);
    const Ref<AModifier> copy = Cast<AModifier<>>(cloner.MakeCounterpart(*this));
    cloner.CopyFields(Reflect(), copy->Reflect().Address);
    // The id and provider are not reflected fields, so CopyFields passes them over. A new member
    // without a FIELD entry needs its own line here.
    copy->_id = _id;
    copy->_provider = _provider;
    return copy;
}

std::string AFloatModifier<>::GetStringValue() const {
    // Gives the shortest digits that read back as the same float: 0.1, where std::to_string would
    // give 0.100000.
    return fmt::to_string(Value());
}

std::string AFloatModifier<>::GetStringValue(const ABaseNumberFormatterDefinition& formatter) const {
    return formatter.FormatValue(Value());
}

std::string AIntModifier<>::GetStringValue(const ABaseNumberFormatterDefinition& formatter) const {
    return formatter.FormatValue(Value());
}

}  // namespace Korrin::inline Modifiers

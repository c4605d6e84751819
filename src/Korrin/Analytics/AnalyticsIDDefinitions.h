#pragma once

#include <concepts>

#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"

namespace Korrin {

/// Groups the analytics ids of a definition class, and of the classes below it, under another base type than its
/// own, for the tools that list ids. The running game never reads it:
/// `type.With(AnalyticsBaseTypeOverrideAttribute{&TypeOf<ABaseCurrencyDefinition>()})`.
struct AnalyticsBaseTypeOverrideAttribute : Attribute {
    explicit AnalyticsBaseTypeOverrideAttribute(const Type* baseType) : BaseType(baseType) {}
    const Type* BaseType;
};

/// A definition that a save stores by id and analytics report by theirs.
template <class T>
concept AnalyticsIDSavedDefinition =
    std::derived_from<T, ISavedDefinition> && std::derived_from<T, IAnalyticsIdentifiable>;

/// A translator of a family of definitions that analytics report; it adds nothing to the translator.
template <class TDefinition, class TTranslator, class TInvalidatedDefinition = TDefinition>
    requires AnalyticsIDSavedDefinition<TDefinition> && std::derived_from<TInvalidatedDefinition, TDefinition>
class AAnalyticsIDDefinitionsTranslator
    : public ADefinitionsTranslator<TDefinition, TTranslator, TInvalidatedDefinition> {
    REFLECTED_TEMPLATE(AAnalyticsIDDefinitionsTranslator,
                       ADefinitionsTranslator<TDefinition, TTranslator, TInvalidatedDefinition>) {}
};

}  // namespace Korrin

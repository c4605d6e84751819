#pragma once

namespace Korrin {

// The families of providers and variants. X<> is any of its kind and carries the behaviour; X<TDefinition> (and
// X<TDefinition, TVariant> for providers that own variants) is one whose offers are TDefinitions and whose variants
// are TVariants, a typed shell over X<>.

template <class TDefinition = void>
class ABaseOfferDefinitionProvider;
template <class TDefinition = void, class TVariant = void>
class APresetOfferDefinitionProvider;
template <class TDefinition = void, class TVariant = void>
class AOfferDefinitionProvider;
template <class TDefinition = void, class TVariant = void>
class APeriodicOfferSelectorDefinitionProvider;

template <class TDefinition = void>
class IBaseOfferVariant;
template <class TDefinition = void>
class ABaseOfferVariant;
template <class TDefinition = void>
class AOfferVariant;
template <class TDefinition = void>
class IBaseSaleVariant;
template <class TDefinition = void>
class ASaleVariant;
template <class TDefinition = void>
class AOneTimeSaleVariant;
template <class TDefinition = void>
class APeriodicSaleVariant;
template <class TDefinition = void>
class TriggeredSaleOfferVariant;
template <class TDefinition = void>
class IBasePeriodicOfferVariant;
template <class TDefinition = void>
class ABasePeriodicOfferVariant;

}  // namespace Korrin

#pragma once

#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/UniversalOffers/Definitions/ABaseOfferDefinitionProvider.h"

namespace Korrin {

inline namespace Utils {
inline namespace Helpers {
inline namespace Random {
class IRandom;
}  // namespace Random
}  // namespace Helpers
}  // namespace Utils

/// One provider of a roll table, with its relative weight.
struct OfferRollTableRecord {
    REFLECTED_STRUCT(OfferRollTableRecord);

    const Ref<ABaseOfferDefinitionProvider<>>& Offer() const { return _Offer; }
    float Frequency() const { return _Frequency; }

private:
    Ref<ABaseOfferDefinitionProvider<>> _Offer;
    float _Frequency = 1;
};

/// Draws offer providers by weight, as a shop's slots do. A provider listed twice has both chances.
class OfferRollTableDefinition : public SavedDefinition {
    REFLECTED(OfferRollTableDefinition);

public:
    using ProviderFilter = std::function<bool(const ABaseOfferDefinitionProvider<>&)>;

    /// Null when no record passes the filter. The filter sees each candidate once per record, in list order.
    Ref<ABaseOfferDefinitionProvider<>> TryGenerateOffer(const ProviderFilter& filter = nullptr,
                                                         Ref<IRandom> random = nullptr) const;
    /// Among the providers of one kind.
    template <class T>
    Ref<T> TryGenerateOffer(const std::function<bool(const T&)>& filter = nullptr,
                            Ref<IRandom> random = nullptr) const {
        return Cast<T>(TryGenerateOffer(
            [&](const ABaseOfferDefinitionProvider<>& provider) {
                const auto* typed = dynamic_cast<const T*>(&provider);
                return typed && (!filter || filter(*typed));
            },
            std::move(random)));
    }

    const std::vector<OfferRollTableRecord>& Records() const { return _Records; }

private:
    std::vector<OfferRollTableRecord> _Records;
};

class OfferRollTableDefinitionsTranslator final
    : public ADefinitionsTranslator<OfferRollTableDefinition, OfferRollTableDefinitionsTranslator> {
    REFLECTED(OfferRollTableDefinitionsTranslator);
};

}  // namespace Korrin

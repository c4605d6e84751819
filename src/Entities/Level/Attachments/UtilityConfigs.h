#pragma once

#include "Entities/Level/Attachments/AttachmentConfig.h"

namespace Entities {

/// A utility that earns coins.
class CoinAttachmentConfig final : public AttachmentConfig {
    REFLECTED(CoinAttachmentConfig);

public:
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;

    int CoinGain = 10;
};

/// A utility that mends the base.
class HealAttachmentConfig final : public AttachmentConfig {
    REFLECTED(HealAttachmentConfig);

public:
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;

    float HealPercentage = 10;
};

/// A utility that charges the base's shield.
class ShieldAttachmentConfig final : public AttachmentConfig {
    REFLECTED(ShieldAttachmentConfig);

public:
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;

    float ShieldGain = 10;
};

/// A utility that refills the boost.
class BoostAbilityRefillAttachmentConfig final : public AttachmentConfig {
    REFLECTED(BoostAbilityRefillAttachmentConfig);

public:
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;

    float TimeRefill = 5;  ///< Seconds.
};

}  // namespace Entities

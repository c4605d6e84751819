/*
 * Ties the number of each utility config to a JSON key and to one global attribute. Every
 * ApplyAttribute passes the attribute to the base class first and then on to RouteAttribute,
 * together with the kind's attribute and field.
 */
#include "Entities/Level/Attachments/UtilityConfigs.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

// The key is written out apart from the member's name, so renaming the member must leave the
// string alone, or existing data no longer matches it.
REFLECT(CoinAttachmentConfig, AttachmentConfig) {
    FIELD(CoinGain).Json("CoinGain");
}

REFLECT(HealAttachmentConfig, AttachmentConfig) {
    FIELD(HealPercentage).Json("HealPercentage");
}

REFLECT(ShieldAttachmentConfig, AttachmentConfig) {
    FIELD(ShieldGain).Json("ShieldGain");
}

REFLECT(BoostAbilityRefillAttachmentConfig, AttachmentConfig) {
    FIELD(TimeRefill).Json("TimeRefill");
}

void CoinAttachmentConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    AttachmentConfig::ApplyAttribute(attribute, value);
    RouteAttribute(attribute, value, GlobalAttributes::CoinGain(), CoinGain);
}

void HealAttachmentConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    AttachmentConfig::ApplyAttribute(attribute, value);
    RouteAttribute(attribute, value, GlobalAttributes::HealthGain(), HealPercentage);
}

void ShieldAttachmentConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    AttachmentConfig::ApplyAttribute(attribute, value);
    RouteAttribute(attribute, value, GlobalAttributes::ShieldGain(), ShieldGain);
}

// The names do not match here: BurstGain is the attribute paired with the seconds in TimeRefill.
void BoostAbilityRefillAttachmentConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    AttachmentConfig::ApplyAttribute(attribute, value);
    RouteAttribute(attribute, value, GlobalAttributes::BurstGain(), TimeRefill);
}

}  // namespace Entities

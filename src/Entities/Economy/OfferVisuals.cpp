/*
 * Holds the look of an offer and merges it with the changes of a variant. The REFLECT blocks tie
 * the fields to their JSON names. GetOverridenBundle starts from GetCopy and replaces the copy's
 * decorator and parameter lists with merged ones, so the bundle it is called on keeps its own.
 */
#include "Entities/Economy/OfferVisuals.h"

#include <algorithm>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"

namespace Entities {

REFLECT(LocalizationParamPreset, Object) {
    FIELD(_Key).Json("Key");
    FIELD(_Localize).Json("Localize");
    FIELD(_Value).Json("Value");
    FIELD(_LocalizedValue).Json("LocValue");
}

REFLECT(OfferVisualBundle, Object) {
    FIELD(_NameLocalized).Json("Name");
    FIELD(_DescriptionLocalized).Json("Desc");
    FIELD(_Icon);
    FIELD(_AdditionalProductID).Json("SaleProd").Alias("_SaleProductID");
    FIELD(_Decorators).Json("Decors");
    FIELD(_LocalizationParameters).Json("Params");
}

REFLECT(SimpleOfferVisualBundleOverride, Object) {
    FIELD(_UseParentDecorators).Json("UseParentDecors");
    FIELD(_Decorators).Json("Decors");
    FIELD(_LocalizationParameters).Json("Params");
}

REFLECT(OfferDynamicData, Object) {
    FIELD(_DurationTimerID).Json("DurationTimer");
    FIELD(_DoubleFirstPurchase).Json("DoubleFirstPurchase");
}

std::string LocalizationParamPreset::Value() const {
    return _Localize ? _LocalizedValue.ToString() : _Value;
}

LocalizedString OfferVisualBundle::NameOf(const OfferVisualBundle* bundle) {
    if (!bundle || bundle->NameLocalized().IsEmpty()) return LocalizedString::UNDEFINED;
    return bundle->NameLocalized();
}

LocalizedString OfferVisualBundle::DescriptionOf(const OfferVisualBundle* bundle) {
    if (!bundle || bundle->DescriptionLocalized().IsEmpty()) return LocalizedString::UNDEFINED;
    return bundle->DescriptionLocalized();
}

Ref<OfferVisualBundle> OfferVisualBundle::GetCopy() const {
    const auto copy = New<OfferVisualBundle>();
    copy->_NameLocalized = _NameLocalized;
    copy->_DescriptionLocalized = _DescriptionLocalized;
    copy->_Icon = _Icon;
    copy->_AdditionalProductID = _AdditionalProductID;
    // The copy gets parameter and decorator lists of its own, but their entries are shared
    // references: replacing a list in the copy leaves this bundle alone, while changing an entry
    // shows in both.
    copy->_Decorators = _Decorators;
    copy->_LocalizationParameters = _LocalizationParameters;
    return copy;
}

Ref<OfferVisualBundle> OfferVisualBundle::GetOverridenBundle(
    const SimpleOfferVisualBundleOverride* bundleOverride) const {
    const Ref<OfferVisualBundle> merged = GetCopy();
    // Even without an override the caller gets a new bundle, not this one, and may set its lists
    // freely.
    if (!bundleOverride) return merged;
    OfferDecoratorList decorators;
    const auto keepDecorators = [&](const OfferDecoratorList& list) {
        for (const Ref<OfferDecoratorConfig>& config : list) {
            if (std::ranges::find(decorators, config) == decorators.end()) decorators.push_back(config);
        }
    };
    // Only a merge with the parent's list drops repeats; an override on its own stands as it was authored.
    if (bundleOverride->UseParentDecorators()) {
        // The parent's list goes first and sets the order: A and B here with B and C in the
        // override give A, B, C.
        keepDecorators(_Decorators);
        keepDecorators(bundleOverride->Decorators());
    } else {
        // Replaces the parent's decorators entirely, so an override with an empty list removes
        // them all.
        decorators = bundleOverride->Decorators();
    }
    LocalizationParamList parameters;
    const auto keep = [&](const LocalizationParamList& list) {
        for (const Ref<LocalizationParamPreset>& preset : list) {
            // Null entries have to go before the key comparison, which reads both presets; this
            // also keeps nulls out of the merged list.
            if (!preset) continue;
            const bool known = std::ranges::any_of(
                parameters, [&](const Ref<LocalizationParamPreset>& kept) { return kept->Key() == preset->Key(); });
            if (!known) parameters.push_back(preset);
        }
    };
    // The order decides who wins, as the first value of a key stays: count 3 here and count 5 in
    // the override give 3. Parameters are merged whether or not the parent's decorators are kept.
    keep(_LocalizationParameters);
    keep(bundleOverride->LocalizationParameters());
    merged->_Decorators = std::move(decorators);
    merged->_LocalizationParameters = std::move(parameters);
    return merged;
}

}  // namespace Entities

#pragma once

#include "Korrin/CurrencySystem/CurrencyAmount.h"

/// Adds amounts to an analytics event, as "coins_gained" or "coins_spent". An amount without a currency adds nothing.
namespace Korrin::CurrencyAnalytics {

inline std::string GetCurrencyGainedParamID(const ABaseCurrencyDefinition& currency) {
    return currency.GetAnalyticsID().ToString() + "_gained";
}

inline std::string GetCurrencySpentParamID(const ABaseCurrencyDefinition& currency) {
    return currency.GetAnalyticsID().ToString() + "_spent";
}

template <class Event>
Event& ParamAmount(Event& event, const std::string& name, const CurrencyAmount& amount) {
    if (amount.IsWhole()) {
        event.Param(name, amount.Value());
    } else {
        event.Param(name, amount.GetValue<double>());
    }
    return event;
}

template <class Event>
Event& ParamCurrencyGained(Event& event, const CurrencyAmount& amount) {
    return amount ? ParamAmount(event, GetCurrencyGainedParamID(*amount.CurrencyDefinition()), amount) : event;
}

template <class Event>
Event& ParamCurrencySpent(Event& event, const CurrencyAmount& amount) {
    return amount ? ParamAmount(event, GetCurrencySpentParamID(*amount.CurrencyDefinition()), amount) : event;
}

template <class Event>
Event& ParamCurrencySpent(Event& event, const std::vector<CurrencyAmount>& amounts) {
    for (const CurrencyAmount& amount : amounts) ParamCurrencySpent(event, amount);
    return event;
}

}  // namespace Korrin::CurrencyAnalytics

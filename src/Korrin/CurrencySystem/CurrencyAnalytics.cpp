/*
 * Names and adds event parameters for currency gained or spent, built from the currency's
 * analytics id and a suffix. The event is handed back, so that calls can be chained.
 */
#include "Korrin/CurrencySystem/CurrencyAnalytics.h"

#include "Korrin/Analytics/AnalyticsEvent.h"

namespace Korrin::CurrencyAnalytics {

namespace {

// Picks the overload by the currency's kind, so a whole amount is sent as an int.
AnalyticsEvent& ParamAmount(AnalyticsEvent& event, const std::string& name, const CurrencyAmount& amount) {
    return amount.IsWhole() ? event.Param(name, amount.Value()) : event.Param(name, amount.GetValue<double>());
}

}  // namespace

std::string GetCurrencyGainedParamID(const ABaseCurrencyDefinition& currency) {
    return currency.GetAnalyticsID().ToString() + "_gained";
}

std::string GetCurrencySpentParamID(const ABaseCurrencyDefinition& currency) {
    return currency.GetAnalyticsID().ToString() + "_spent";
}

AnalyticsEvent& ParamCurrencyGained(AnalyticsEvent& event, const CurrencyAmount& amount) {
    // The check comes first because the name is read from the currency, which may be null.
    return amount ? ParamAmount(event, GetCurrencyGainedParamID(*amount.CurrencyDefinition()), amount) : event;
}

AnalyticsEvent& ParamCurrencySpent(AnalyticsEvent& event, const CurrencyAmount& amount) {
    return amount ? ParamAmount(event, GetCurrencySpentParamID(*amount.CurrencyDefinition()), amount) : event;
}

AnalyticsEvent& ParamCurrencySpent(AnalyticsEvent& event, const std::vector<CurrencyAmount>& amounts) {
    // Amounts of one currency aren't merged here and would share a parameter name;
    // CurrencyAmount::SumUp merges them.
    for (const CurrencyAmount& amount : amounts) ParamCurrencySpent(event, amount);
    return event;
}

}  // namespace Korrin::CurrencyAnalytics

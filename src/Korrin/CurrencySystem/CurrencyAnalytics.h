#pragma once

#include "Korrin/CurrencySystem/CurrencyAmount.h"

namespace Korrin {

class AnalyticsEvent;

/// Adds amounts to an analytics event, as "coins_gained" or "coins_spent". An amount without a currency adds nothing.
namespace CurrencyAnalytics {

std::string GetCurrencyGainedParamID(const ABaseCurrencyDefinition& currency);
std::string GetCurrencySpentParamID(const ABaseCurrencyDefinition& currency);

AnalyticsEvent& ParamCurrencyGained(AnalyticsEvent& event, const CurrencyAmount& amount);
AnalyticsEvent& ParamCurrencySpent(AnalyticsEvent& event, const CurrencyAmount& amount);
AnalyticsEvent& ParamCurrencySpent(AnalyticsEvent& event, const std::vector<CurrencyAmount>& amounts);

}  // namespace CurrencyAnalytics

}  // namespace Korrin

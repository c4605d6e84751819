/*
 * Builds an analytics event by chained calls and turns its parameters into text or a flat map.
 * Parameters may nest as groups, which the map flattens and the text only counts.
 */
#include "Korrin/Analytics/AnalyticsEvent.h"

#include "Korrin/Analytics/EngagementTime.h"

namespace Korrin {

std::string AnalyticsParameter::ValueText() const {
    // The branches are chosen at compile time, since a group or an empty value has no plain
    // spelling; a group of three reads "(3 parameters)".
    const auto spell = []<class T>(const T& value) {
        if constexpr (std::is_same_v<T, AnalyticsParameters>) {
            return fmt::format("({} parameters)", value.size());
        } else if constexpr (std::is_same_v<T, std::monostate>) {
            return std::string();
        } else {
            return fmt::to_string(value);
        }
    };
    return std::visit(spell, Value);
}

AnalyticsEvent& AnalyticsEvent::Param(AnalyticsParameter parameter) {
    Parameters.push_back(std::move(parameter));
    return *this;
}

AnalyticsEvent& AnalyticsEvent::Params(std::span<const AnalyticsParameter> parameters) {
    // The span must not view this event's own Parameters, because inserting may move them.
    Parameters.insert(Parameters.end(), parameters.begin(), parameters.end());
    return *this;
}

std::optional<int64_t> AnalyticsExtensions::TimeInGame() {
    return Engagement::Time();
}

AnalyticsEvent& AnalyticsEvent::ParamTimeInGame() {
    const std::optional<int64_t> seconds = AnalyticsExtensions::TimeInGame();
    // Adds nothing when no time is known or the event already has one, so a value set earlier
    // wins.
    return seconds && !HasParam(AnalyticsExtensions::PARAM_TIME_IN_GAME)
               ? Param(AnalyticsExtensions::PARAM_TIME_IN_GAME, *seconds)
               : *this;
}

bool AnalyticsEvent::HasParam(std::string_view name) const {
    return std::ranges::find(Parameters, name, &AnalyticsParameter::ParameterName) != Parameters.end();
}

AnalyticsEvent& AnalyticsEvent::AsConversionEvent() {
    IsConversionEvent = true;
    return *this;
}

AnalyticsEvent& AnalyticsEvent::SetAutoAppendContextualParameters(bool append) {
    AutoAppendContextualParameters = append;
    return *this;
}

AnalyticsEvent& AnalyticsEvent::SuppressLoggingIntoPrimaryAnalyticsService() {
    IsLoggingIntoPrimaryAnalyticsServiceSuppressed = true;
    return *this;
}

AnalyticsEvent& AnalyticsEvent::AddCallbackOnLog(const Action<const AnalyticsEvent&>& callback) {
    OnLog.Add(callback);
    return *this;
}

std::string AnalyticsEvent::ToString() const {
    std::string text = EventName + "\n";
    if (!Parameters.empty()) text += "  Parameters:\n";
    for (const AnalyticsParameter& parameter : Parameters)
        text += fmt::format("    {0}: {1}\n", parameter.ParameterName, parameter.ValueText());
    return text;
}

// Groups are replaced in place by their members, at any depth, and their own names are lost: a,
// group(b, c), d becomes a, b, c, d. An empty group disappears.
AnalyticsParameters AnalyticsParameterExtensions::Flatten(const AnalyticsParameters& parameters) {
    AnalyticsParameters flat;
    for (const AnalyticsParameter& parameter : parameters) {
        if (const auto* group = std::get_if<AnalyticsParameters>(&parameter.Value)) {
            std::ranges::move(Flatten(*group), std::back_inserter(flat));
        } else {
            flat.push_back(parameter);
        }
    }
    return flat;
}

OrderedMap<std::string, AnalyticsParameter::ValueType> AnalyticsParameterExtensions::ToDictionary(
    const AnalyticsParameters& parameters) {
    OrderedMap<std::string, AnalyticsParameter::ValueType> values;
    for (const AnalyticsParameter& parameter : Flatten(parameters)) {
        // A later duplicate replaces the earlier value, so x=1 then x=2 gives 2; one without a
        // value is skipped and overwrites nothing.
        if (parameter.HasValue()) values[parameter.ParameterName] = parameter.Value;
    }
    return values;
}

}  // namespace Korrin

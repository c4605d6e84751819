#pragma once

#include <span>
#include <variant>

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Prelude.h"

namespace Korrin {

struct AnalyticsParameter;
using AnalyticsParameters = std::vector<AnalyticsParameter>;

/// One named value of an event, or a nameless group of them. One made empty has no value, and is not sent.
struct AnalyticsParameter {
    using ValueType = std::variant<std::monostate, int, int64_t, double, std::string, bool, AnalyticsParameters>;

    AnalyticsParameter() = default;
    AnalyticsParameter(std::string name, int value) : ParameterName(std::move(name)), Value(value) {}
    AnalyticsParameter(std::string name, int64_t value) : ParameterName(std::move(name)), Value(value) {}
    AnalyticsParameter(std::string name, double value) : ParameterName(std::move(name)), Value(value) {}
    AnalyticsParameter(std::string name, std::string value) : ParameterName(std::move(name)), Value(std::move(value)) {}
    /// Else a literal text would be taken for a flag.
    AnalyticsParameter(std::string name, const char* value) : AnalyticsParameter(std::move(name), std::string(value)) {}
    AnalyticsParameter(std::string name, bool value) : ParameterName(std::move(name)), Value(value) {}
    /// A group carried as one entry, which has no name of its own.
    explicit AnalyticsParameter(AnalyticsParameters group) : Value(std::move(group)) {}

    bool HasValue() const { return !std::holds_alternative<std::monostate>(Value); }

    std::string ParameterName;
    ValueType Value;

    std::string ValueText() const;
    bool operator==(const AnalyticsParameter&) const = default;
};

/// An event that is waiting to be delivered. Fill it in the statement that logs it, and never keep it:
/// `analytics->LogEvent("run_started").Param("stage", 4).Param("mode", "hard");`
class AnalyticsEvent {
public:
    AnalyticsEvent& Param(std::string name, int value) { return Param({std::move(name), value}); }
    AnalyticsEvent& Param(std::string name, int64_t value) { return Param({std::move(name), value}); }
    AnalyticsEvent& Param(std::string name, double value) { return Param({std::move(name), value}); }
    AnalyticsEvent& Param(std::string name, std::string value) { return Param({std::move(name), std::move(value)}); }
    AnalyticsEvent& Param(AnalyticsParameter parameter);
    AnalyticsEvent& Params(std::span<const AnalyticsParameter> parameters);
    AnalyticsEvent& ParamContext(std::string context) { return Param("context", std::move(context)); }
    /// The seconds that the player has spent in the game, if they are known and the event does not have them yet.
    AnalyticsEvent& ParamTimeInGame();
    bool HasParam(std::string_view name) const;

    AnalyticsEvent& AsConversionEvent();
    AnalyticsEvent& SetAutoAppendContextualParameters(bool append);
    /// The back end never sees it; conversion listeners and log callbacks still do.
    AnalyticsEvent& SuppressLoggingIntoPrimaryAnalyticsService();
    /// Called once, after delivery.
    AnalyticsEvent& AddCallbackOnLog(const Action<const AnalyticsEvent&>& callback);

    std::string ToString() const;

    std::string EventName;
    AnalyticsParameters Parameters;
    bool IsConversionEvent = false;
    bool AutoAppendContextualParameters = true;
    bool IsLoggingIntoPrimaryAnalyticsServiceSuppressed = false;
    ListenerList<const AnalyticsEvent&> OnLog;
};

/// Gathers the parameters of an event that takes them whole.
class AnalyticsParamsBuilder {
public:
    AnalyticsParamsBuilder& Add(AnalyticsParameter parameter) {
        _parameters.push_back(std::move(parameter));
        return *this;
    }
    /// In the order given.
    template <class... Parameter>
    AnalyticsParamsBuilder& AddMultiple(Parameter&&... parameters) {
        (_parameters.push_back(AnalyticsParameter(std::forward<Parameter>(parameters))), ...);
        return *this;
    }
    const AnalyticsParameters& ToArray() const { return _parameters; }
    operator std::span<const AnalyticsParameter>() const { return _parameters; }

private:
    AnalyticsParameters _parameters;
};

namespace AnalyticsExtensions {

inline constexpr const char* PARAM_LEVEL = "level";
inline constexpr const char* PARAM_RESULT = "result";
inline constexpr const char* PARAM_TIME_IN_GAME = "time_in_game";

/// The player's engaged seconds, as events report them.
std::optional<int64_t> TimeInGame();
inline AnalyticsEvent& ParamTimeInGame(AnalyticsEvent& event) {
    return event.ParamTimeInGame();
}
inline AnalyticsEvent& ParamContext(AnalyticsEvent& event, std::string context) {
    return event.ParamContext(std::move(context));
}

}  // namespace AnalyticsExtensions

namespace AnalyticsParameterExtensions {

/// With every group replaced by its members.
AnalyticsParameters Flatten(const AnalyticsParameters& parameters);
/// The same by name; of two with one name the later wins, and one without a value is left out.
OrderedMap<std::string, AnalyticsParameter::ValueType> ToDictionary(const AnalyticsParameters& parameters);

}  // namespace AnalyticsParameterExtensions

}  // namespace Korrin

#pragma once

#include <exception>

#include "Korrin/Prelude.h"

namespace Korrin {

enum class ServiceMessageLogType { Normal, Warning, Failure };
enum class ParameterType { ConfigurationParameter, EnvironmentVariable, SystemProperty };

/// Talks to the build server. Each call writes exactly one line to standard output, whatever its texts hold.
namespace TeamCityServiceMessages {

void MessageLog(std::string_view text, ServiceMessageLogType messageType);
/// The details are the exception's type and those nested in it.
void MessageException(const std::exception_ptr& exception);
void MessageProgressSingle(std::string_view message);
void BeginMessageProgress(std::string_view message);
void EndMessageProgress(std::string_view message);
void BeginMessageBlock(std::string_view name, std::optional<std::string_view> description = {});
void EndMessageBlock(std::string_view name);
void MessageBuildStop(std::string_view comment, bool reAddToQueue);
void MessageBuildProblem(std::string_view description, std::optional<std::string_view> identity = {});
void MessageSetParameter(std::string_view name, std::string_view value, ParameterType parameterType);

}  // namespace TeamCityServiceMessages

}  // namespace Korrin

#include "Korrin/Authoring/TeamCityServiceMessages.h"

#include <cstdio>

#include "Engine/Core/Exception.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Enum.h"
#include "Korrin/Utils/Extensions/ExceptionExtensions.h"

namespace Korrin {

namespace TeamCityServiceMessages {
namespace {

std::string Quoted(std::string_view text) {
    // A backslash is how a caller writes the escape character itself, as in "\n".
    std::string escaped = Strings::Replace(Strings::Replace(text, "|", "||"), "\\", "|");
    constexpr std::pair<const char*, const char*> ESCAPES[] = {
        {"'", "|'"}, {"[", "|["}, {"]", "|]"}, {"\n", "|n"}, {"\r", "|r"}};
    std::string quoted = "'";
    bool pipeIsOpen = false;
    for (const char letter : escaped) {
        const auto escape = std::ranges::find(ESCAPES, letter, [](const auto& entry) { return *entry.first; });
        // An open pipe would swallow the one that escapes this letter, and so let it end the value.
        if (escape != std::end(ESCAPES) && pipeIsOpen) quoted += '|';
        quoted += escape != std::end(ESCAPES) ? escape->second : std::string(1, letter);
        pipeIsOpen = letter == '|' && !pipeIsOpen;
    }
    return quoted + (pipeIsOpen ? "|'" : "'");
}

std::string Attribute(std::string_view name, std::optional<std::string_view> value) {
    return value ? fmt::format(" {}={}", name, Quoted(*value)) : "";
}

void Write(const std::string& message) {
    fmt::print("##teamcity[{}]\n", message);
    std::fflush(stdout);
}

}  // namespace

void MessageLog(std::string_view text, ServiceMessageLogType messageType) {
    Write("message" + Attribute("text", text) + Attribute("status", Strings::ToUpper(EnumName(messageType))));
}

void MessageException(const std::exception_ptr& exception) {
    std::vector<std::string> details;
    for (const auto& link : ExceptionExtensions::InnerExceptionsAndSelf(exception))
        details.push_back(DescribeException(link));
    const std::string_view first = details.empty() ? std::string_view() : details.front();
    const size_t colon = first.find(": ");
    Write("message" + Attribute("text", colon == first.npos ? first : first.substr(colon + 2)) +
          Attribute("errorDetails", Strings::Join(details, "\n")) + Attribute("status", "ERROR"));
}

void MessageProgressSingle(std::string_view message) {
    Write("progressMessage " + Quoted(message));
}

void BeginMessageProgress(std::string_view message) {
    Write("progressStart " + Quoted(message));
}

void EndMessageProgress(std::string_view message) {
    Write("progressFinish " + Quoted(message));
}

void BeginMessageBlock(std::string_view name, std::optional<std::string_view> description) {
    Write("blockOpened" + Attribute("name", name) + Attribute("description", description));
}

void EndMessageBlock(std::string_view name) {
    Write("blockClosed" + Attribute("name", name));
}

void MessageBuildStop(std::string_view comment, bool reAddToQueue) {
    Write("buildStop" + Attribute("comment", comment) + Attribute("readdToQueue", reAddToQueue ? "true" : "false"));
}

void MessageBuildProblem(std::string_view description, std::optional<std::string_view> identity) {
    Write("buildProblem" + Attribute("description", description) + Attribute("identity", identity));
}

void MessageSetParameter(std::string_view name, std::string_view value, ParameterType parameterType) {
    std::string prefix;
    if (parameterType == ParameterType::EnvironmentVariable) prefix = "env.";
    if (parameterType == ParameterType::SystemProperty) prefix = "system.";
    Write("setParameter" + Attribute("name", prefix.append(name)) + Attribute("value", value));
}

}  // namespace TeamCityServiceMessages

}  // namespace Korrin

/*
 * Builds service message lines for TeamCity and prints them to standard output. Each public
 * function passes its caller's texts through ReformatText, sets them between single quotes and
 * hands the finished line to Write. Nothing is remembered between calls, so a Begin function and
 * its End function are paired only by the text the caller gives both.
 */
#include "Korrin/Authoring/TeamCityServiceMessages.h"

#include <cstdio>

#include "Engine/Core/Exception.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Enum.h"
#include "Korrin/Utils/Extensions/ExceptionExtensions.h"

namespace Korrin {

namespace TeamCityServiceMessages {
namespace {

/// The text to stand between a value's quotes. A backslash is how a caller writes the escape character itself, as in
/// "\n".
std::string ReformatText(std::optional<std::string_view> text) {
    if (!text) return {};
    // Pipes are doubled before backslashes become pipes. The other way round, a written "\n" would
    // end as "||n", a literal pipe and an n, instead of the line break "|n".
    const std::string replaced = Strings::Replace(Strings::Replace(*text, "|", "||"), "\\", "|");
    constexpr std::pair<const char*, const char*> ESCAPES[] = {
        {"'", "|'"}, {"[", "|["}, {"]", "|]"}, {"\n", "|n"}, {"\r", "|r"}};
    std::string escaped;
    bool pipeIsOpen = false;
    for (const char letter : replaced) {
        const auto escape = std::ranges::find(ESCAPES, letter, [](const auto& entry) { return *entry.first; });
        // An open pipe would swallow the one that escapes this letter, and so let it end the value.
        if (escape != std::end(ESCAPES) && pipeIsOpen) escaped += '|';
        escaped += escape != std::end(ESCAPES) ? escape->second : std::string(1, letter);
        // Open means that an odd run of pipes has just been copied. A backslash before a quote
        // arrives here as a pipe and a quote, and leaves as "|||'": one escaped pipe, then one
        // escaped quote.
        pipeIsOpen = letter == '|' && !pipeIsOpen;
    }
    // Nor may one swallow the closing quote.
    return pipeIsOpen ? escaped + '|' : escaped;
}

void Write(const std::string& line) {
    fmt::print("{}\n", line);
    // Output to a pipe is buffered, so without the flush the server could get a message long after
    // the step it reports.
    std::fflush(stdout);
}

}  // namespace

// The status is the enumerator's name in capitals, as Warning gives WARNING, so renaming an
// enumerator changes what is sent.
void MessageLog(std::string_view text, ServiceMessageLogType messageType) {
    Write(fmt::format("##teamcity[message text='{}' status='{}']", ReformatText(text),
                      Strings::ToUpper(EnumName(messageType))));
}

void MessageException(const std::exception_ptr& exception) {
    std::vector<std::string> details;
    for (const auto& link : ExceptionExtensions::InnerExceptionsAndSelf(exception))
        details.push_back(DescribeException(link));
    // A view into the list's first entry, so the list must stay unchanged until the message is
    // written. An empty list still sends a message, with empty texts.
    const std::string_view first = details.empty() ? std::string_view() : details.front();
    // Drops what stands before the first ": ", so "Type: reason" is shown as "reason". A
    // description without one is shown whole.
    const size_t colon = first.find(": ");
    Write(fmt::format("##teamcity[message text='{}' errorDetails='{}' status='ERROR']",
                      ReformatText(colon == first.npos ? first : first.substr(colon + 2)),
                      ReformatText(Strings::Join(details, "\n"))));
}

void MessageProgressSingle(std::string_view message) {
    Write(fmt::format("##teamcity[progressMessage '{}']", ReformatText(message)));
}

void BeginMessageProgress(std::string_view message) {
    Write(fmt::format("##teamcity[progressStart '{}']", ReformatText(message)));
}

void EndMessageProgress(std::string_view message) {
    Write(fmt::format("##teamcity[progressFinish '{}']", ReformatText(message)));
}

void BeginMessageBlock(std::string_view name, std::optional<std::string_view> description) {
    // No description leaves the attribute out, while an empty one is still written, as
    // description=''.
    const std::string described = description ? fmt::format(" description='{}'", ReformatText(description)) : "";
    Write(fmt::format("##teamcity[blockOpened name='{}'{}]", ReformatText(name), described));
}

void EndMessageBlock(std::string_view name) {
    Write(fmt::format("##teamcity[blockClosed name='{}']", ReformatText(name)));
}

void MessageBuildStop(std::string_view comment, bool reAddToQueue) {
    Write(fmt::format("##teamcity[buildStop comment='{}' readdToQueue='{}']", ReformatText(comment), reAddToQueue));
}

void MessageBuildProblem(std::string_view description, std::optional<std::string_view> identity) {
    // The identity is escaped too: a quote in it would end the message.
    const std::string identified = identity ? fmt::format(" identity='{}'", ReformatText(identity)) : "";
    Write(fmt::format("##teamcity[buildProblem description='{}'{}]", ReformatText(description), identified));
}

void MessageSetParameter(std::string_view name, std::string_view value, ParameterType parameterType) {
    // A configuration parameter keeps its bare name; an environment variable X is sent as "env.X".
    std::string prefix;
    if (parameterType == ParameterType::EnvironmentVariable) prefix = "env.";
    if (parameterType == ParameterType::SystemProperty) prefix = "system.";
    Write(fmt::format("##teamcity[setParameter name='{}{}' value='{}']", prefix, ReformatText(name),
                      ReformatText(value)));
}

}  // namespace TeamCityServiceMessages

}  // namespace Korrin

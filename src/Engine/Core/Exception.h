#pragma once

#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace Engine {

/// A programming error. The frame logs it and goes on.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    template <class First, class... Rest>
    Exception(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest)
        : Exception(fmt::vformat(pattern, fmt::make_format_args(first, rest...))) {}
};

/// Thrown by `->` on a handle whose object is missing.
class MissingObjectException : public Exception {
public:
    using Exception::Exception;
};

/// Unwinds a task whose token was cancelled. It is not a std::exception, so that the handlers of real failures let
/// it pass.
struct OperationCanceled {};

/// "TypeOfTheException: its message".
std::string DescribeException(const std::exception_ptr& exception);

}  // namespace Engine

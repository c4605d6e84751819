#pragma once

#include <exception>

#include "Korrin/Prelude.h"

/// Helpers for exceptions that were thrown with std::throw_with_nested.
namespace Korrin::inline ExtensionMethods::ExceptionExtensions {

/// The exception, the one nested in it, and so on.
inline std::vector<std::exception_ptr> InnerExceptionsAndSelf(std::exception_ptr exception) {
    std::vector<std::exception_ptr> chain;
    while (exception) {
        try {
            std::rethrow_exception(chain.emplace_back(exception));
        } catch (const std::nested_exception& outer) {
            exception = outer.nested_ptr();
        } catch (...) {
            break;
        }
    }
    return chain;
}

}  // namespace Korrin::inline ExtensionMethods::ExceptionExtensions

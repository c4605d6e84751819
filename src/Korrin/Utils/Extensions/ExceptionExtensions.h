#pragma once

#include <cstddef>
#include <exception>
#include <iterator>

#include "Korrin/Prelude.h"

/// Helpers for exceptions that were thrown with std::throw_with_nested.
namespace Korrin::inline Core::inline ExtensionMethods::ExceptionExtensions {

/// The exception nested in this one, or null.
inline std::exception_ptr NestedIn(const std::exception_ptr& exception) {
    if (!exception) return nullptr;
    try {
        std::rethrow_exception(exception);
    } catch (const std::nested_exception& outer) {
        return outer.nested_ptr();
    } catch (...) {
        return nullptr;
    }
}

/// An exception and those nested in it, found one by one as a walk goes; each walk starts again at the first.
class ExceptionChain {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::exception_ptr;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::exception_ptr*;
        using reference = const std::exception_ptr&;

        Iterator() = default;
        explicit Iterator(std::exception_ptr exception) : _current(std::move(exception)) {}

        reference operator*() const { return _current; }
        pointer operator->() const { return &_current; }
        Iterator& operator++() {
            _current = NestedIn(_current);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _current == other._current; }

    private:
        std::exception_ptr _current;
    };

    explicit ExceptionChain(std::exception_ptr exception) : _exception(std::move(exception)) {}

    Iterator begin() const { return Iterator(_exception); }
    Iterator end() const { return {}; }

private:
    std::exception_ptr _exception;
};

/// The exception, the one nested in it, and so on.
inline ExceptionChain InnerExceptionsAndSelf(std::exception_ptr exception) {
    return ExceptionChain(std::move(exception));
}

}  // namespace Korrin::inline Core::inline ExtensionMethods::ExceptionExtensions

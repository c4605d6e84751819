/*
 * Turns a stored exception into a line of text by rethrowing it and catching it by type.
 */
#include "Engine/Core/Exception.h"

#include "Engine/Core/TypeName.h"

namespace Engine {

std::string DescribeException(const std::exception_ptr& exception) {
    if (!exception) return "No exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        // Through the reference, typeid gives the type that was actually thrown.
        return fmt::format("{}: {}", ShortTypeName(typeid(error)), error.what());
    } catch (const OperationCanceled&) {
        return "The operation was cancelled";
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace Engine

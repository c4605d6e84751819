#pragma once

#include <exception>
#include <string>

#include "Korrin/Prelude.h"

namespace Korrin {

/// What a backend operation of the framework returns in place of throwing: GameServicesResponse<> tells only how it
/// went, GameServicesResponse<T> also carries a T on success.
template <class T = void>
class GameServicesResponse;

template <>
class GameServicesResponse<void> {
public:
    GameServicesResponse() = default;
    GameServicesResponse(bool successful, std::string failureReason)
        : Sucessfull(successful), FailureReason(std::move(failureReason)) {}
    /// The reason is the exception's message, and the code its backend code when it is a backend request's failure.
    GameServicesResponse(bool successful, std::exception_ptr exception);

    static GameServicesResponse GetValidResponse() { return {true, std::string()}; }
    static GameServicesResponse GetInvalidResponse(std::string failureReason) {
        return {false, std::move(failureReason)};
    }
    static GameServicesResponse GetInvalidResponse(std::exception_ptr exception) {
        return {false, std::move(exception)};
    }

    bool Sucessfull = false;
    std::string FailureReason;  ///< Empty on success.
    int ErrorCode = 0;          ///< The backend's code when a backend request failed, else 0.
    std::exception_ptr Exception;
};

/// A response that carries a value on success.
template <class T>
class GameServicesResponse : public GameServicesResponse<> {
public:
    GameServicesResponse() = default;
    GameServicesResponse(T value, bool successful, std::string failureReason)
        : GameServicesResponse<>(successful, std::move(failureReason)), Value(std::move(value)) {}
    GameServicesResponse(T value, std::exception_ptr exception)
        : GameServicesResponse<>(false, std::move(exception)), Value(std::move(value)) {}

    static GameServicesResponse GetValidResponse(T value) { return {std::move(value), true, {}}; }
    static GameServicesResponse GetInvalidResponse(std::string failureReason) {
        return {T{}, false, std::move(failureReason)};
    }
    static GameServicesResponse GetInvalidResponse(std::exception_ptr exception) { return {T{}, std::move(exception)}; }

    T Value{};
};

}  // namespace Korrin

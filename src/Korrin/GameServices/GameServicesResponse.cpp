/*
 * Turns a caught exception into a response's reason and code by rethrowing it and catching it by
 * type; the code is set only for a failed backend request.
 */
#include "Korrin/GameServices/GameServicesResponse.h"

#include "Korrin/GameServices/IGameServicesSdk.h"

namespace Korrin {

GameServicesResponse<>::GameServicesResponse(bool successful, std::exception_ptr exception)
    : Sucessfull(successful), Exception(std::move(exception)) {
    // A null exception leaves the reason empty and the code 0.
    if (!Exception) return;
    try {
        std::rethrow_exception(Exception);
    } catch (const GameServicesRequestFailed& failure) {
        FailureReason = failure.what();
        ErrorCode = failure.ErrorCode();
    } catch (const std::exception& failure) {
        FailureReason = failure.what();
    } catch (...) {
        FailureReason = "unknown failure";
    }
}

}  // namespace Korrin

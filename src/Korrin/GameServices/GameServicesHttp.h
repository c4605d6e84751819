#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Korrin/GameServices/GameServicesResponse.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {

/// Calls a REST endpoint of the game backend, as the signed-in player.
namespace GameServicesHttp {

enum class Method : int32_t { Get = 0, Delete = 1, Post = 2, Put = 3, Head = 4 };
enum class AuthType : int32_t { Bearer = 0, Basic = 1 };

/// Pairs in the order in which they are sent.
using Parameters = std::vector<std::pair<std::string, std::string>>;

/// The URL with its query: each key and value percent-encoded, in their order.
std::string WithQuery(std::string url, const Parameters& queryParams);
/// The header value that carries the access token. An unknown type throws std::out_of_range.
std::string AuthorizationHeader(AuthType authType, std::string_view accessToken);

/// The body as text. Fails, without throwing, when the backend is not up, the player not signed in, the server
/// unreachable or the status an error.
Task<GameServicesResponse<std::string>> MakeApiCallForText(std::string url, Method method, Parameters queryParams = {},
                                                           bool requireAuth = true,
                                                           AuthType authType = AuthType::Bearer,
                                                           Parameters headerParams = {});

/// The body read into TResp with the saves' JSON reader, or as it is when TResp is text.
template <class TResp>
Task<GameServicesResponse<TResp>> MakeApiCall(std::string url, Method method, Parameters queryParams = {},
                                              bool requireAuth = true, AuthType authType = AuthType::Bearer,
                                              Parameters headerParams = {}) {
    auto text = co_await MakeApiCallForText(std::move(url), method, std::move(queryParams), requireAuth, authType,
                                            std::move(headerParams));
    if constexpr (std::is_same_v<TResp, std::string>) {
        co_return text;
    } else {
        if (!text.Sucessfull) {
            GameServicesResponse<TResp> failed = GameServicesResponse<TResp>::GetInvalidResponse(text.FailureReason);
            failed.ErrorCode = text.ErrorCode;
            failed.Exception = text.Exception;
            co_return failed;
        }
        try {
            co_return GameServicesResponse<TResp>::GetValidResponse(
                JsonDataStorageUtils::Deserialize<TResp>(text.Value));
        } catch (const std::exception&) {
            co_return GameServicesResponse<TResp>::GetInvalidResponse(
                std::string("Couldn't deserialize response body"));
        }
    }
}

}  // namespace GameServicesHttp

}  // namespace Korrin

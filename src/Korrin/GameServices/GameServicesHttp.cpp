/*
 * Builds a REST request from its parts, sends it and wraps the outcome in a response. The query
 * and the authorization header are made by helpers of their own; the token comes from the
 * installed SDK at the time of the call. Backend and transport failures come back as invalid
 * responses, while a method out of range throws.
 */
#include "Korrin/GameServices/GameServicesHttp.h"

#include "Engine/Core/Log.h"
#include "Engine/Crypto/Crypto.h"
#include "Engine/Device/Http.h"
#include "Korrin/GameServices/IGameServicesSdk.h"

namespace Korrin::GameServicesHttp {

namespace {

// Indexed by the numeric value of Method, so the order here must follow that enum.
constexpr std::string_view METHOD_NAMES[] = {"GET", "DELETE", "POST", "PUT", "HEAD"};

}  // namespace

// The first separator is '?', so the URL must not carry a query yet. Pairs a=1 and b=2 give
// "?a=1&b=2"; no pairs leave the URL as it was.
std::string WithQuery(std::string url, const Parameters& queryParams) {
    char separator = '?';
    for (const auto& [key, value] : queryParams) {
        url += separator;
        url += Http::Escape(key);
        url += '=';
        url += Http::Escape(value);
        separator = '&';
    }
    return url;
}

std::string AuthorizationHeader(AuthType authType, std::string_view accessToken) {
    switch (authType) {
        case AuthType::Bearer: return fmt::format("Bearer {}", accessToken);
        // Basic credentials are "user:password" in Base64; here the user is empty and the token is
        // the password, so "abc" is encoded as ":abc" and gives "OmFiYw==".
        case AuthType::Basic: return "Basic " + Crypto::ToBase64(fmt::format(":{}", accessToken));
    }
    throw std::out_of_range("authType");
}

Task<GameServicesResponse<std::string>> MakeApiCallForText(std::string url, Method method, Parameters queryParams,
                                                           bool requireAuth, AuthType authType,
                                                           Parameters headerParams) {
    using Response = GameServicesResponse<std::string>;
    const auto index = static_cast<size_t>(method);
    if (index >= std::size(METHOD_NAMES)) throw std::out_of_range("method");
    HttpRequest request{.Method = std::string(METHOD_NAMES[index]), .Url = WithQuery(std::move(url), queryParams)};
    if (requireAuth) {
        // Checked before sending, so a call that needs a player makes no request without one.
        const Ref<IGameServicesSdk> sdk = IGameServicesSdk::Installed();
        if (!sdk || !sdk->IsInitialized())
            co_return Response::GetInvalidResponse(std::string("GameServices not initialized"));
        if (!sdk->IsSignedIn()) co_return Response::GetInvalidResponse(std::string("User not authorized"));
        request.Headers.emplace_back("Authorization", AuthorizationHeader(authType, sdk->AccessToken()));
    }
    // A header of the caller's replaces one of the same name set here.
    for (auto& [name, value] : headerParams) {
        // When the caller lists one name twice, the later value wins for the same reason.
        std::erase_if(request.Headers, [&](const auto& header) { return header.first == name; });
        request.Headers.emplace_back(std::move(name), std::move(value));
    }
    try {
        const HttpResponse response = co_await Http::Send(std::move(request));
        if (response.Succeeded()) co_return Response::GetValidResponse(response.Body);
        Log::Error("{}", response.Error);
        co_return Response::GetInvalidResponse(response.Error);
    } catch (const std::exception& failure) {
        Log::Error("{}", failure.what());
        co_return Response::GetInvalidResponse(std::current_exception());
    }
}

}  // namespace Korrin::GameServicesHttp

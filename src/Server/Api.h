#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Device/BackendErrors.h"
#include "Engine/Json/Json.h"

/// What every call of the backend shares: its refusals, its answers and the reading of its bodies.
namespace Server {

namespace BackendErrors = Engine::BackendErrors;

struct HttpRequest;
struct HttpResponse;

/// A refusal of one of the kinds that clients read too, answered as {"error": {"kind", "code", "message"}}.
struct ApiError {
    ApiError(const BackendErrors::Kind& kind, std::string message, Engine::Json details = Engine::Json())
        : Status(kind.Status),
          Kind(kind.Name),
          Code(kind.Code),
          Message(std::move(message)),
          Details(std::move(details)) {}

    int Status;
    const char* Kind;
    int Code;
    std::string Message;
    Engine::Json Details;  ///< Members added to the error object beside the four above, when an object.
};

ApiError Malformed(std::string message);
ApiError InvalidToken(std::string message = "the access token is invalid or expired");
ApiError Forbidden();
ApiError NotFound(std::string message);
/// The token was a session of an account deleted since.
ApiError AccountDeleted();
/// Too much is waiting (answers, the database): the call was not served, or its change was taken back.
ApiError ServiceBusy();

/// An object of the members given, in their order: what most answers are.
Engine::Json ObjectOf(std::initializer_list<std::pair<std::string_view, Engine::Json>> members);

void Answer(HttpResponse& response, int status, const Engine::Json& body);
void Answer(HttpResponse& response, const ApiError& error);

/// The body as a JSON object; an empty body reads as an empty object.
Engine::Json ReadBody(const HttpRequest& request);
/// A text member; a missing or null one is refused when required, and reads as empty otherwise.
std::string TextMember(const Engine::Json& body, std::string_view name, bool required = true);
bool BoolMember(const Engine::Json& body, std::string_view name, bool fallback);
/// Control characters never belong in names or keys; they would only hide what a text is in logs and tools.
bool IsPlain(std::string_view text);

}  // namespace Server

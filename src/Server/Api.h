#pragma once

#include <string>
#include <string_view>

#include "Engine/Json/Json.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

/// What every call of the backend shares: its refusals, its answers and the reading of its bodies.
namespace Server {

/// A refusal, answered as {"error": {"kind", "code", "message"}}. The codes are stable: clients branch on them.
struct ApiError {
    int Status;
    const char* Kind;
    int Code;
    std::string Message;
    Engine::Json Details =
        Engine::Json();  ///< Members added to the error object beside the four above, when an object.
};

ApiError Malformed(std::string message);
ApiError Forbidden();
ApiError NotFound(std::string message);
/// Too much is waiting (answers, the database): the call was not served, or its change was taken back.
ApiError ServiceBusy();

void Answer(httplib::Response& response, int status, const Engine::Json& body);
void Answer(httplib::Response& response, const ApiError& error);

/// The body as a JSON object; an empty body reads as an empty object.
Engine::Json ReadBody(const httplib::Request& request);
/// A text member; a missing or null one is refused when required, and reads as empty otherwise.
std::string TextMember(const Engine::Json& body, std::string_view name, bool required = true);
bool BoolMember(const Engine::Json& body, std::string_view name, bool fallback);
/// Control characters never belong in names or keys; they would only hide what a text is in logs and tools.
bool IsPlain(std::string_view text);

}  // namespace Server

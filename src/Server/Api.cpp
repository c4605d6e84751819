/*
 * Builds the refusals, JSON answers and body checks that routes share. The readers throw an
 * ApiError on bad input, and one overload of Answer turns such an error into a JSON body, which
 * the other writes out with its status.
 */
#include "Server/Api.h"

#include <algorithm>

#include "Server/HttpServer.h"

namespace Server {

using Engine::Json;

ApiError Malformed(std::string message) {
    return {BackendErrors::MALFORMED_REQUEST, std::move(message)};
}
ApiError InvalidToken(std::string message) {
    return {BackendErrors::INVALID_TOKEN, std::move(message)};
}
ApiError Forbidden() {
    return {BackendErrors::FORBIDDEN, "a player may act only for themselves"};
}
ApiError AccountDeleted() {
    return {BackendErrors::ACCOUNT_DELETED, "the account of this session was deleted"};
}
ApiError NotFound(std::string message) {
    return {BackendErrors::NOT_FOUND, std::move(message)};
}
ApiError ServiceBusy() {
    return {BackendErrors::SERVICE_BUSY,
            "the server cannot serve this now; nothing was changed, and it may be asked again"};
}

Json ObjectOf(std::initializer_list<std::pair<std::string_view, Json>> members) {
    Json object = Json::MakeObject();
    for (const auto& [name, value] : members) {
        object.Set(name, value);
    }
    return object;
}

void Answer(HttpResponse& response, int status, const Json& body) {
    response.Status = status;
    response.SetContent(body.Dump(), "application/json");
}

void Answer(HttpResponse& response, const ApiError& error) {
    Json body = Json::MakeObject();
    Json inner = Json::MakeObject();
    inner.Set("kind", error.Kind);
    inner.Set("code", error.Code);
    inner.Set("message", error.Message);
    // Details of any other type are left out without an error.
    if (error.Details.IsObject()) {
        for (const Json::Member& member : error.Details.Members()) {
            inner.Set(member.Name, member.Value);
        }
    }
    body.Set("error", std::move(inner));
    Answer(response, error.Status, body);
}

/// The body as a JSON object; an empty body reads as an empty object.
Json ReadBody(const HttpRequest& request) {
    if (request.Body.empty()) {
        return Json::MakeObject();
    }
    Json body;
    try {
        body = Json::Parse(request.Body);
    } catch (const Engine::JsonException& error) {
        // Broken JSON leaves here as the same kind of refusal as a wrong member, so callers need
        // not know the parser's exception.
        throw Malformed(std::string("the body is not JSON: ") + error.what());
    }
    // Valid JSON such as [1] parses but stops here, so the member readers can count on an object.
    if (!body.IsObject()) {
        throw Malformed("the body must be a JSON object");
    }
    return body;
}

std::string TextMember(const Json& body, std::string_view name, bool required) {
    const Json* value = body.Find(name);
    // A null member counts as missing, but empty text does not: {"code": ""} passes even when
    // required, so a caller that needs content must check for it.
    if (!value || value->IsNull()) {
        if (required) {
            throw Malformed(std::string("\"") + std::string(name) + "\" is missing");
        }
        return {};
    }
    if (!value->IsString()) {
        throw Malformed(std::string("\"") + std::string(name) + "\" must be text");
    }
    return value->AsString();
}

bool BoolMember(const Json& body, std::string_view name, bool fallback) {
    const Json* value = body.Find(name);
    // Only a missing or null member takes the fallback; 1 or "true" is refused rather than
    // converted.
    if (!value || value->IsNull()) {
        return fallback;
    }
    if (!value->IsBool()) {
        throw Malformed(std::string("\"") + std::string(name) + "\" must be true or false");
    }
    return value->AsBool();
}

/// Control characters never belong in names or keys; they would only hide what a text is in logs and tools.
bool IsPlain(std::string_view text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, so below
    // 0x20, and pass for a control character.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

}  // namespace Server

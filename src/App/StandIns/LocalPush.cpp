/*
 * Plays the messaging service: it gives out a token and turns steered JSON into push messages. The
 * token and the failing switch live in the state file and survive a restart, while the count of
 * deliveries belongs to the object. Steer parses a message and hands it to Deliver, which counts
 * it, may bring the game to the front and lets Announce dispatch it a frame later.
 */
#include "App/StandIns/LocalPush.h"

#include "App/StandIns/LocalNotifications.h"
#include "App/StandIns/StandInFile.h"
#include "Engine/Application/Application.h"
#include "Engine/Format/Strings.h"
#include "Engine/Math/Random.h"
#include "Engine/Tasks/Waits.h"

namespace App {

using namespace Korrin;

namespace {

constexpr StandInFile STATE_FILE{LocalPush::FILE_NAME, "local push messaging's"};

}  // namespace

void LocalPush::Install() {
    Installed() = New<LocalPush>();
}

LocalPush* LocalPush::Current() {
    return Cast<LocalPush>(Installed().Get());
}

// Read from the file at each call, so a switch steered while a request waits still counts. A
// missing or non-boolean value means not failing.
bool LocalPush::IsFailing() {
    const Json file = STATE_FILE.Read();
    const Json* failing = file.Find("failing");
    return failing && failing->IsBool() && failing->AsBool();
}

Task<> LocalPush::RequestPermission() {
    co_await NextFrame();
    if (IsFailing()) throw Exception("the messaging service could not be reached");
}

Task<std::string> LocalPush::GetToken() {
    co_await NextFrame();
    if (IsFailing()) throw Exception("the messaging service gave no token");
    Json file = STATE_FILE.Read();
    if (const Json* token = file.Find("token"); token && token->IsString()) co_return token->AsString();
    // A device keeps its token until the app is reinstalled.
    std::string token;
    // Eight numbers of eight hex digits make a token of 64 characters; none is negative, which
    // keeps each at its width.
    for (int i = 0; i < 8; ++i) token += fmt::format("{:08x}", Engine::Random::Ids().Range(0, INT32_MAX));
    file.Set("token", token);
    STATE_FILE.Write(file);
    co_return token;
}

void LocalPush::Deliver(PushMessage message) {
    ++_delivered;
    // BringToFront returns a function that may be unset, so it is tested before it is called. Only
    // an opened message on a paused game gets there.
    if (message.NotificationOpened && Application::IsPaused() && LocalNotifications::BringToFront())
        LocalNotifications::BringToFront()();
    Announce(std::move(message));
}

// Takes the message by value, since the caller's own is gone by the next frame.
Task<> LocalPush::Announce(PushMessage message) {
    co_await NextFrame();
    MessageReceived.Dispatch(message);
}

Json LocalPush::Describe() const {
    const Json file = STATE_FILE.Read();
    Json described = Json::MakeObject();
    const Json* token = file.Find("token");
    described.Set("hasToken", token && token->IsString());
    described.Set("failing", IsFailing());
    described.Set("delivered", _delivered);
    return described;
}

void LocalPush::Steer(const std::vector<std::string>& words, Json& answer) {
    LocalPush* push = Current();
    if (!push) throw Exception("no local push messaging is installed");
    const std::string usage =
        R"(expected: service push {"data":{"act":"..."},"opened":true} (one word, without spaces) | fail | ok)";
    if (words.size() == 1 && (words[0] == "fail" || words[0] == "ok")) {
        Json file = STATE_FILE.Read();
        file.Set("failing", words[0] == "fail");
        STATE_FILE.Write(file);
    } else if (!words.empty()) {
        Json message;
        try {
            message = Json::Parse(Strings::Join(words, " "));
        } catch (const std::exception&) {
            throw Exception("{}", usage);
        }
        PushMessage delivered;
        const Json* data = message.Find("data");
        if (!message.IsObject() || (data && !data->IsObject())) throw Exception("{}", usage);
        if (data) {
            for (const auto& [key, value] : data->Members()) delivered.Data[key] = value.AsString();
        }
        const Json* opened = message.Find("opened");
        // Without a boolean here the message counts as not opened: {"data":{"act":"shop"}} puts
        // shop under act and arrives as unopened.
        delivered.NotificationOpened = opened && opened->IsBool() && opened->AsBool();
        push->Deliver(std::move(delivered));
    } else {
        throw Exception("{}", usage);
    }
    answer.Set("push", push->Describe());
}

}  // namespace App

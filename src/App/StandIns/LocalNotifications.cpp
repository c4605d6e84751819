/*
 * Keeps a simulated notification tray in a JSON file, read anew for each operation and written
 * back whole after a change. Send adds an entry with a fire time, and whether it is shown is
 * worked out by comparing that time with the clock. A tap takes the entry out of the file and
 * hands it to the game, from LaunchIntent at a start or through NotificationTapped a frame later.
 * A once-a-second loop, begun by Initialize, announces entries that come due. Channels and the
 * announced ids live only in the object.
 */
#include "App/StandIns/LocalNotifications.h"

#include "App/StandIns/StandInFile.h"
#include "App/StandIns/StandInWords.h"
#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Clock.h"

namespace App {

using namespace Korrin;

namespace {

// Both tables follow the order of their enums, because Write and Describe index them by enum
// value: NotAsked is 2 and gives "not-asked". Reorder one without the other and the saved words no
// longer match their values.
constexpr std::string_view PERMISSION_NAMES[] = {"granted", "denied", "not-asked"};
constexpr std::string_view REPLY_NAMES[] = {"grant", "deny", "unknown"};
/// What the device answers for each reply; 3 is a status the game has never heard of.
constexpr int REPLY_STATUS[] = {1, 2, 3};
constexpr StandInFile STATE_FILE{LocalNotifications::FILE_NAME, "local notifications'"};

// Held outside the object, so the id can be set before Install has created one.
std::optional<int>& LaunchNotification() {
    static EngineLocal<std::optional<int>> id;
    return *id;
}

/// The device's question, answered on a later frame.
class LocalPermissionRequest final : public INotificationPermissionRequest {
public:
    bool IsFinished() const override { return _status.has_value(); }
    // Reads 0 until the answer comes. No entry of REPLY_STATUS is 0, so a pending request cannot
    // be taken for an answered one.
    int Status() const override { return _status.value_or(0); }
    void Finish(int status) { _status = status; }

private:
    std::optional<int> _status;
};

// The coroutine holds its own Ref, so the request is still there after the wait even if the caller
// has let go of it. Reply::Deny, for example, has index 1 and finishes with status 2.
Task<> Answer(Ref<LocalPermissionRequest> request, LocalNotifications::Reply reply) {
    co_await NextFrame();
    request->Finish(REPLY_STATUS[static_cast<size_t>(reply)]);
}

Json ToJson(const DeviceNotification& notification) {
    Json entry = Json::MakeObject();
    entry.Set("id", notification.ID);
    entry.Set("channel", notification.Channel);
    entry.Set("title", notification.Title);
    entry.Set("text", notification.Text);
    entry.Set("at", notification.FireTime.ToIsoString());
    entry.Set("data", notification.IntentData);
    return entry;
}

std::optional<DeviceNotification> FromJson(const Json& entry) {
    const Json* id = entry.Find("id");
    const Json* at = entry.Find("at");
    // An entry without an integer id and a readable time can be neither matched nor timed, so it
    // is left out of the list. The next Write then drops it from the file as well.
    if (!id || !id->IsInteger() || !at || !at->IsString()) return std::nullopt;
    const std::optional<DateTime> fireTime = DateTime::Parse(at->AsString());
    if (!fireTime) return std::nullopt;
    return DeviceNotification{.ID = id->AsInt(),
                              .Channel = TextOf(entry, "channel"),
                              .Title = TextOf(entry, "title"),
                              .Text = TextOf(entry, "text"),
                              .FireTime = *fireTime,
                              .IntentData = TextOf(entry, "data")};
}

}  // namespace

void LocalNotifications::Install() {
    Installed() = New<LocalNotifications>();
}

LocalNotifications* LocalNotifications::Current() {
    return Cast<LocalNotifications>(Installed().Get());
}

void LocalNotifications::SetLaunchNotification(std::optional<int> id) {
    LaunchNotification() = id;
}

std::function<void()>& LocalNotifications::BringToFront() {
    static EngineLocal<std::function<void()>> bring;
    return *bring;
}

// Starts from the defaults in State and replaces them field by field, so a missing field, a wrong
// type or an unknown word leaves the default. A file that holds only "failStart": true gives
// NotAsked, Grant and an empty list.
LocalNotifications::State LocalNotifications::Read() {
    State state;
    const Json file = STATE_FILE.Read();
    if (const Json* permission = file.Find("permission"); permission && permission->IsString())
        state.Permission = FromWord<Permission>(PERMISSION_NAMES, permission->AsString()).value_or(state.Permission);
    if (const Json* reply = file.Find("reply"); reply && reply->IsString())
        state.Reply = FromWord<Reply>(REPLY_NAMES, reply->AsString()).value_or(state.Reply);
    if (const Json* fail = file.Find("failStart"); fail && fail->IsBool()) state.FailStart = fail->AsBool();
    if (const Json* scheduled = file.Find("scheduled"); scheduled && scheduled->IsArray()) {
        for (const Json& entry : scheduled->Items()) {
            if (std::optional<DeviceNotification> notification = FromJson(entry))
                state.Scheduled.push_back(std::move(*notification));
        }
    }
    return state;
}

// Builds the file from nothing but the given state. Callers therefore change a state that came
// from Read, or they would lose the fields they did not mean to touch.
void LocalNotifications::Write(const State& state) {
    Json file = Json::MakeObject();
    file.Set("permission", std::string(PERMISSION_NAMES[static_cast<size_t>(state.Permission)]));
    file.Set("reply", std::string(REPLY_NAMES[static_cast<size_t>(state.Reply)]));
    file.Set("failStart", state.FailStart);
    Json scheduled = Json::MakeArray();
    for (const DeviceNotification& notification : state.Scheduled) scheduled.Append(ToJson(notification));
    file.Set("scheduled", std::move(scheduled));
    STATE_FILE.Write(file);
}

// The comparison includes equality: a notification due at this very moment is already shown.
bool LocalNotifications::IsShown(const DeviceNotification& notification) {
    return notification.FireTime <= Clock::Now();
}

bool LocalNotifications::Initialize(int, const NotificationChannel& defaultChannel) {
    // A failing start leaves before the channel is registered and the loop is begun, so a later
    // call that succeeds still does both.
    if (Read().FailStart) return false;
    RegisterChannel(defaultChannel);
    // Initialize can be called again on the same object, and the loop never ends by itself.
    // Without the flag each call would add another loop reading the same file.
    if (!_watching) WatchWhileInFront();
    return true;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    // A channel id occurs once in the list: registering it again replaces the old channel in
    // place.
    const auto same = std::ranges::find(_channels, channel.ID, &NotificationChannel::ID);
    if (same != _channels.end()) {
        *same = channel;
    } else {
        _channels.push_back(channel);
    }
}

std::optional<DeviceNotification> LocalNotifications::LaunchIntent() {
    // Reading the id also clears it, so a second call returns nothing and one launch yields at
    // most one tap.
    const std::optional<int> id = std::exchange(LaunchNotification(), std::nullopt);
    if (!id) return std::nullopt;
    std::optional<DeviceNotification> tapped = TakeShown(*id);
    if (!tapped) Log::Warning("The game was started from notification {}, which is not shown", *id);
    return tapped;
}

bool LocalNotifications::PostingAllowed() const {
    return Read().Permission == Permission::Granted;
}

bool LocalNotifications::ShouldShowRationale() const {
    return Read().Permission == Permission::Denied;
}

Ref<INotificationPermissionRequest> LocalNotifications::RequestPermission() {
    State state = Read();
    const Ref<LocalPermissionRequest> request = New<LocalPermissionRequest>();
    if (state.Reply == Reply::Grant) state.Permission = Permission::Granted;
    if (state.Reply == Reply::Deny) state.Permission = Permission::Denied;
    // The permission is stored before the request is returned, while its status follows a frame
    // later. PostingAllowed can thus be true while IsFinished is still false. With Reply::Unknown
    // neither line above applies and the stored permission stays as it was.
    Write(state);
    Answer(request, state.Reply);
    return request;
}

void LocalNotifications::Send(const DeviceNotification& notification) {
    State state = Read();
    // An id stands for one entry, so sending it again replaces the earlier one. Its announced mark
    // goes too, or the new notification would come due without NotificationReceived.
    std::erase_if(state.Scheduled, [&](const DeviceNotification& each) { return each.ID == notification.ID; });
    std::erase(_announced, notification.ID);
    state.Scheduled.push_back(notification);
    Write(state);
}

// Removes waiting and shown entries alike, and an unknown id changes nothing in the list. A mark
// left in _announced does no harm, since Send clears it when the id is used again.
void LocalNotifications::Cancel(int id) {
    State state = Read();
    std::erase_if(state.Scheduled, [&](const DeviceNotification& each) { return each.ID == id; });
    Write(state);
}

void LocalNotifications::CancelAll() {
    State state = Read();
    state.Scheduled.clear();
    Write(state);
}

std::optional<DeviceNotification> LocalNotifications::TakeShown(int id) {
    State state = Read();
    const auto found = std::ranges::find_if(
        state.Scheduled, [&](const DeviceNotification& each) { return each.ID == id && IsShown(each); });
    if (found == state.Scheduled.end()) return std::nullopt;
    // Copied first, because the erase invalidates the iterator. With the entry gone from the file,
    // the same notification cannot be taken a second time.
    DeviceNotification tapped = *found;
    state.Scheduled.erase(found);
    Write(state);
    return tapped;
}

void LocalNotifications::Tap(int id) {
    std::optional<DeviceNotification> tapped = TakeShown(id);
    if (!tapped) {
        // TakeShown returns nothing both for an unknown id and for one whose time has not come.
        // The file is read once more only to tell the two apart in the message.
        const State state = Read();
        const auto later = std::ranges::find(state.Scheduled, id, &DeviceNotification::ID);
        if (later != state.Scheduled.end())
            throw Exception("notification {} is not shown before {}", id, later->FireTime.ToIsoString());
        throw Exception("no notification {} is scheduled", id);
    }
    // The callback may be unset, and calling an empty std::function throws, hence the test. The
    // first parentheses fetch the callback, the second call it.
    if (Application::IsPaused() && BringToFront()) BringToFront()();
    DeliverTap(std::move(*tapped));
}

// Takes the notification by value: the coroutine resumes after Tap has returned, when Tap's local
// is gone.
Task<> LocalNotifications::DeliverTap(DeviceNotification notification) {
    co_await NextFrame();
    NotificationTapped.Dispatch(notification);
}

Task<> LocalNotifications::WatchWhileInFront() {
    _watching = true;
    while (true) {
        co_await DelayRealtime(1);
        // Nothing is marked while the game is paused. What came due in the meantime is announced
        // at the first check after the return, if it is still in the file.
        if (Application::IsPaused()) continue;
        // Iterates over a snapshot that lives as long as the loop, so a listener may send or
        // cancel without disturbing the iteration.
        for (const DeviceNotification& notification : Read().Scheduled) {
            if (!IsShown(notification) || std::ranges::find(_announced, notification.ID) != _announced.end()) continue;
            // The mark must come before the dispatch. A listener may send the same id again, which
            // clears the mark; set afterwards, it would silence the new notification.
            _announced.push_back(notification.ID);
            NotificationReceived.Dispatch(notification);
        }
    }
}

Json LocalNotifications::Describe() const {
    const State state = Read();
    Json described = Json::MakeObject();
    described.Set("permission", std::string(PERMISSION_NAMES[static_cast<size_t>(state.Permission)]));
    described.Set("reply", std::string(REPLY_NAMES[static_cast<size_t>(state.Reply)]));
    described.Set("failing", state.FailStart);
    Json channels = Json::MakeArray();
    for (const NotificationChannel& channel : _channels) channels.Append(channel.ID);
    described.Set("channels", std::move(channels));
    // By id, so that a script can look at one.
    Json scheduled = Json::MakeObject();
    Json ids = Json::MakeArray();
    int shown = 0;
    for (const DeviceNotification& notification : state.Scheduled) {
        Json entry = ToJson(notification);
        // To the second, as a phone shows it; the file keeps the exact moment.
        const int64_t second = TimeSpan::FromSeconds(1).Ticks();
        // The remainder is the part of a second past the last whole one, so 12:00:05.7 is reported
        // as 12:00:05.
        entry.Set("at", notification.FireTime.AddTicks(-(notification.FireTime.Ticks() % second)).ToIsoString());
        const double seconds = (notification.FireTime - Clock::Now()).TotalSeconds();
        // Rounded up and held at zero: 0.2 seconds ahead gives 1, and 30 seconds overdue gives 0.
        // A script that waits this many seconds does not stop short of the moment.
        entry.Set("inSeconds", std::max<int64_t>(0, Math::CeilToInt64(seconds)));
        entry.Set("shown", IsShown(notification));
        shown += IsShown(notification) ? 1 : 0;
        scheduled.Set(std::to_string(notification.ID), std::move(entry));
        ids.Append(notification.ID);
    }
    described.Set("scheduled", std::move(scheduled));
    described.Set("ids", std::move(ids));
    described.Set("shown", shown);
    described.Set("settingsOpened", _settingsOpened);
    return described;
}

void LocalNotifications::Steer(const std::vector<std::string>& words, Json& answer) {
    LocalNotifications* notifications = Current();
    if (!notifications) throw Exception("no local notifications are installed");
    const std::string usage =
        "expected: service notification tap ID | permission granted|denied|not-asked | reply grant|deny|unknown | "
        "fail | ok";
    if (words.empty()) throw Exception("{}", usage);
    State state = Read();
    if (words[0] == "tap" && words.size() == 2) {
        const std::optional<int> id = Strings::ParseInt(words[1]);
        if (!id) throw Exception("{}", usage);
        // Tap changes the file itself, so this branch must not write the state read above: that
        // older copy would put the tapped entry back.
        notifications->Tap(*id);
    } else if (words[0] == "permission" && words.size() == 2) {
        const std::optional<Permission> permission = FromWord<Permission>(PERMISSION_NAMES, words[1]);
        if (!permission) throw Exception("{}", usage);
        state.Permission = *permission;
        Write(state);
    } else if (words[0] == "reply" && words.size() == 2) {
        const std::optional<Reply> reply = FromWord<Reply>(REPLY_NAMES, words[1]);
        if (!reply) throw Exception("{}", usage);
        state.Reply = *reply;
        Write(state);
    } else if ((words[0] == "fail" || words[0] == "ok") && words.size() == 1) {
        // Felt at the next Initialize; a loop that is already running goes on.
        state.FailStart = words[0] == "fail";
        Write(state);
    } else {
        throw Exception("{}", usage);
    }
    answer.Set("notification", notifications->Describe());
}

}  // namespace App

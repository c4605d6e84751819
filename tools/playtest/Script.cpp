#include "playtest/Script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "App/Playtest/AutoPlayer.h"
#include "App/Playtest/GameDriver.h"
#include "App/Playtest/GameState.h"
#include "App/StandIns/LocalAppLinks.h"
#include "App/StandIns/LocalAttribution.h"
#include "App/StandIns/LocalConsent.h"
#include "App/StandIns/LocalGameServices.h"
#include "App/StandIns/LocalMediation.h"
#include "App/StandIns/LocalNetwork.h"
#include "App/StandIns/LocalNotifications.h"
#include "App/StandIns/LocalOfferWall.h"
#include "App/StandIns/LocalPlatformSignIn.h"
#include "App/StandIns/LocalPush.h"
#include "App/StandIns/LocalShareSheet.h"
#include "App/StandIns/LocalStore.h"
#include "Engine/Application/FrameStep.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"
#include "Engine/Rendering/Gpu.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/ScratchFolder.h"
#include "Engine/Time/Clock.h"
#include "Engine/Time/Time.h"

namespace Playtest {

using namespace App;
using namespace Engine;

namespace {

/// The most that a command may be asked to do, so that a slip of the keyboard is refused instead of left running for
/// years. Skipping time costs nothing, so it has no bound.
struct Limit {
    double Most;
    std::string_view Unit;
};
/// A day of game time, which at 60 frames a second already takes an hour or more to play.
constexpr Limit SECONDS{24 * 60 * 60, "seconds, a day of game time"};
/// Far more than the longest trials play.
constexpr Limit RUNS{10'000, "runs"};
constexpr Limit ACTIONS{1'000'000, "actions"};

/// What follows a command's name, and the answer that it is building.
struct Call {
    GameDriver& Game;
    std::vector<std::string> Words;
    Json& Answer;

    double SignedNumber(size_t index) const {
        const std::optional<double> number = Strings::ParseDouble(Words[index]);
        if (!number || !std::isfinite(*number)) throw Exception("'{}' is not a number", Words[index]);
        return *number;
    }
    double Number(size_t index) const {
        if (SignedNumber(index) < 0) throw Exception("'{}' is negative", Words[index]);
        return SignedNumber(index);
    }
    double Number(size_t index, Limit limit) const {
        const double number = Number(index);
        if (number > limit.Most) throw Exception("'{}' is more than {} {}", Words[index], limit.Most, limit.Unit);
        return number;
    }
    int Count(size_t index, Limit limit) const { return Math::TruncateToInt(Number(index, limit)); }
    Vector2 Point(size_t index) const { return {Number(index), Number(index + 1)}; }
};

/// Only a folder of the checkout can be laid over the content: a path that leads out of it is refused, however it
/// is written.
std::filesystem::path CheckoutFolder(const std::string& name) {
    const std::filesystem::path checkout = std::filesystem::canonical(BuildInfo::SourceDirectory());
    std::error_code missing;
    const std::filesystem::path folder = std::filesystem::canonical(checkout / name, missing);
    if (missing) throw Exception("there is no folder {} in the checkout", name);
    if (std::ranges::mismatch(checkout, folder).in1 != checkout.end())
        throw Exception("{} is outside the checkout, {}", folder.string(), checkout.string());
    if (!std::filesystem::is_directory(folder)) throw Exception("{} is not a folder", name);
    return folder;
}

void State(const Call& call) {
    const Json state = GameState::Describe();
    for (const auto& [name, value] : state.Members()) call.Answer.Set(name, value);
}

void Shot(const Call& call) {
    call.Game.Shot(call.Words[0]);
    call.Answer.Set("drawCalls", Graphics::LastFrame().DrawCalls);
}

/// Screenshots taken as play goes on, whatever command is playing: one each time that many seconds of play have
/// passed, as PREFIX-01.png, PREFIX-02.png and so on. Time in the background, where nothing is drawn, does not count.
struct Shots {
    double Every;
    std::string Prefix;
    double Played = 0;
    int Taken = 0;
};

EngineLocal<std::optional<Shots>> shots;

void ShootWhenDue() {
    if (!shots.IfMade() || !*shots) return;
    Shots& due = **shots;
    due.Played += Time::UnscaledDeltaTime();
    if (due.Played < due.Every * (due.Taken + 1)) return;
    ++due.Taken;
    Graphics::AllowDrawingOnDemand();
    Graphics::SaveScreenshot(fmt::format("{}-{:02}.png", due.Prefix, due.Taken));
}

const FrameStep atTheEndOfAFrame{Phase::FrameEnd, 210, &ShootWhenDue};

void ShootEvery(const Call& call) {
    const double seconds = call.Number(0, SECONDS);
    if (seconds < 1) throw Exception("'{}' is less than a second", call.Words[0]);
    shots->emplace(seconds, call.Words[1]);
}

/// Fields written at the end of every frame, just after the saves have been handed to the disk: what the saves hold
/// at that moment, for whoever checks what a killed game comes back with.
struct Recording {
    std::vector<std::string> Fields;
    std::ofstream File;
    std::string Last;
};

EngineLocal<std::optional<Recording>> recording;

void RecordFrame() {
    if (!recording.IfMade() || !*recording) return;
    Recording& record = **recording;
    Json values = Json::MakeObject();
    for (const std::string& field : record.Fields) values.Set(field, GameState::Field(field));
    if (std::string line = values.Dump(); line != record.Last) {
        record.File << line << std::endl;
        record.Last = std::move(line);
    }
}

const FrameStep afterTheSaves{Phase::FrameEnd, 200, &RecordFrame};

void Record(const Call& call) {
    std::vector<std::string> fields = Strings::Split(call.Words[0], ',');
    for (const std::string& field : fields) GameState::Field(field);
    std::ofstream file(call.Words[1], std::ios::app);
    if (!file) throw Exception("{} cannot be written", call.Words[1]);
    recording->emplace(std::move(fields), std::move(file));
    RecordFrame();
}

template <AutoPlayer::Upgrades UPGRADES, AutoPlayer::Choices CHOICES = AutoPlayer::Choices::Best,
          AutoPlayer::Economy ECONOMY = AutoPlayer::Economy::ShopGifts,
          Entities::StageDiffMode MODE = Entities::StageDiffMode::Normal,
          AutoPlayer::Boosting BOOSTING = AutoPlayer::Boosting::WhenCharged>
void Autoplay(const Call& call) {
    call.Answer.Set(
        "runs", AutoPlayer::PlayRuns(call.Game, call.Count(0, RUNS), UPGRADES, {}, CHOICES, ECONOMY, MODE, BOOSTING));
    call.Answer.Set("objects", GameState::Field("objects"));
}

/// A list holds the value or is it (`[]` for an empty one); anything else is it. "wallet.Gems" looks inside a field.
bool StateHas(const Call& call, std::string& actual) {
    const std::vector<std::string> path = Strings::Split(call.Words[0], '.');
    Json value = GameState::Field(path.at(0));
    for (const std::string& member : path | std::views::drop(1)) {
        if (!value.Find(member)) throw Exception("{} has no '{}'", value.Dump(), member);
        value = Json(value[member]);
    }
    actual = value.Dump();
    const auto matches = [&](const Json& item) {
        return (item.IsString() ? item.AsString() : item.Dump()) == call.Words[1];
    };
    return matches(value) || (value.IsArray() && std::ranges::any_of(value.Items(), matches));
}

template <bool WANTED>
void Expect(const Call& call) {
    if (std::string actual; StateHas(call, actual) != WANTED) throw Exception("{} is {}", call.Words[0], actual);
}

/// What playtests can tell an outside service, one row a service: its stand-in reads the words and may add to the
/// answer.
struct Service {
    std::string_view Name;
    void (*Steer)(const std::vector<std::string>& words, Json& answer);
};

constexpr Service SERVICES[] = {
    {"store", &LocalStore::Steer},
    {"ads", &LocalMediation::Steer},
    {"consent", &LocalConsent::Steer},
    {"offerwall", &LocalOfferWall::Steer},
    {"network", &LocalNetwork::Steer},
    {"backend", &LocalGameServices::Steer},
    {"platform", &LocalPlatformSignIn::Steer},
    {"notification", &LocalNotifications::Steer},
    {"push", &LocalPush::Steer},
    {"link", &LocalAppLinks::Steer},
    {"share", &LocalShareSheet::Steer},
    {"attribution", &LocalAttribution::Steer},
};

void SteerService(const Call& call) {
    std::vector<std::string> words;
    std::istringstream stream(call.Words[1]);
    for (std::string word; stream >> std::quoted(word);) words.push_back(word);
    const auto service = std::ranges::find(SERVICES, call.Words[0], &Service::Name);
    if (service == std::end(SERVICES)) {
        std::vector<std::string> names;
        for (const Service& each : SERVICES) names.emplace_back(each.Name);
        throw Exception("there is no service '{}'; there are {}", call.Words[0], Strings::Join(names, ", "));
    }
    service->Steer(words, call.Answer);
    // A service answers on a later frame, so the game has a frame to hear what changed.
    call.Game.RunFrames(1);
}

std::vector<std::string>& DeviceArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

/// A script of the checkout, which another device plays.
std::filesystem::path CheckoutScript(const std::string& name) {
    const std::filesystem::path checkout = std::filesystem::canonical(BuildInfo::SourceDirectory());
    std::error_code missing;
    const std::filesystem::path file = std::filesystem::canonical(checkout / name, missing);
    if (missing || !std::filesystem::is_regular_file(file))
        throw Exception("there is no script {} in the checkout", name);
    if (std::ranges::mismatch(checkout, file).in1 != checkout.end())
        throw Exception("{} is outside the checkout, {}", file.string(), checkout.string());
    return file;
}

/// Runs the program with these arguments, its answers going to this one's log, and answers its exit status.
int RunDevice(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw Exception("the other device cannot be started: {}", std::strerror(failed));
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// The player's other phone: a playtest of its own, on a save folder that NAME keeps for the rest of the run, plays a
/// script of the checkout to its end, with this run's options and on its clock. This device stands still meanwhile, as
/// a phone in a pocket does, and plays on from where the other left the clock.
void OtherDevice(const Call& call) {
    static std::map<std::string, ScratchFolder> folders;
    static ScratchFolder shared;
    const std::filesystem::path script = CheckoutScript(call.Words[1]);
    const std::filesystem::path clock = shared.Path() / "clock.json";
    LeaveSharedClock(clock);
    std::vector<std::string> arguments{"/proc/self/exe"};
    arguments.insert(arguments.end(), DeviceArguments().begin(), DeviceArguments().end());
    arguments.insert(arguments.end(), {"--saves", folders[call.Words[0]].Path().string(), "--clock-file",
                                       clock.string(), script.string()});
    const int status = RunDevice(arguments);
    const DateTime before = Clock::UtcNow();
    TakeSharedClock(clock);
    const DateTime after = Clock::UtcNow();
    Clock::UseVirtual(before);
    if (after > before) call.Game.SkipTime((after - before).TotalSeconds());
    call.Answer.Set("device", call.Words[0]);
    call.Answer.Set("exit", status);
    if (status != 0)
        throw Exception("the device {} did not play {} through (exit {})", call.Words[0], call.Words[1], status);
}

struct Command {
    /// The name, then a word for each argument. A last argument called TEXT is the rest of the line.
    std::string_view Form;
    void (*Run)(const Call&);
};

constexpr Command COMMANDS[] = {
    {"wait SECONDS", [](const Call& c) { c.Game.Wait(c.Number(0, SECONDS)); }},
    {"wait-for NAME", [](const Call& c) { c.Game.WaitFor(c.Words[0]); }},
    {"wait-for NAME SECONDS", [](const Call& c) { c.Game.WaitFor(c.Words[0], c.Number(1, SECONDS)); }},
    {"tap NAME", [](const Call& c) { c.Game.Tap(c.Words[0]); }},
    {"tap X Y", [](const Call& c) { c.Game.Tap(c.Point(0)); }},
    {"tap-greyed NAME", [](const Call& c) { c.Game.TapGreyed(c.Words[0]); }},
    {"tap-held NAME", [](const Call& c) { c.Game.TapHeld(c.Words[0]); }},
    {"hold NAME SECONDS", [](const Call& c) { c.Game.Hold(c.Words[0], c.Number(1, SECONDS)); }},
    {"drag X1 Y1 X2 Y2", [](const Call& c) { c.Game.Drag(c.Point(0), c.Point(2)); }},
    {"type TEXT", [](const Call& c) { c.Game.Type(c.Words[0]); }},
    {"back", [](const Call& c) { c.Game.Back(); }},
    {"background", [](const Call& c) { c.Game.Background(); }},
    {"foreground", [](const Call& c) { c.Game.Foreground(); }},
    {"reboot", [](const Call& c) { c.Game.Reboot(); }},
    {"restart", [](const Call& c) { c.Game.Restart(); }},
    {"restart-with FOLDER", [](const Call& c) { c.Game.RestartWith(CheckoutFolder(c.Words[0])); }},
    {"restart-new-device", [](const Call& c) { c.Game.RestartNewDevice(); }},
    {"other-device NAME SCRIPT", &OtherDevice},
    {"skip-time SECONDS", [](const Call& c) { c.Game.SkipTime(c.SignedNumber(0)); }},
    {"shot FILE.png", &Shot},
    {"shots-every SECONDS PREFIX", &ShootEvery},
    {"state", &State},
    {"record FIELDS FILE", &Record},
    {"census", [](const Call& c) { c.Answer.Set("objects", GameState::Census()); }},
    {"monkey N", [](const Call& c) { c.Game.Monkey(c.Count(0, ACTIONS)); }},
    {"autoplay N", &Autoplay<AutoPlayer::Upgrades::Buy>},
    {"autoplay-without-upgrades N", &Autoplay<AutoPlayer::Upgrades::Never>},
    {"autoplay-at-random N", &Autoplay<AutoPlayer::Upgrades::Buy, AutoPlayer::Choices::AtRandom>},
    {"autoplay-boosting N",
     &Autoplay<AutoPlayer::Upgrades::Buy, AutoPlayer::Choices::Best, AutoPlayer::Economy::ShopGifts,
               Entities::StageDiffMode::Normal, AutoPlayer::Boosting::InEveryCrowd>},
    {"autoplay-keep-alone N", &Autoplay<AutoPlayer::Upgrades::Buy, AutoPlayer::Choices::KeepAlone>},
    {"autoplay-free N", &Autoplay<AutoPlayer::Upgrades::Buy, AutoPlayer::Choices::Best, AutoPlayer::Economy::Free>},
    {"autoplay-paying N",
     &Autoplay<AutoPlayer::Upgrades::Buy, AutoPlayer::Choices::Best, AutoPlayer::Economy::FirstGemPack>},
    {"autoplay-hard N", &Autoplay<AutoPlayer::Upgrades::Buy, AutoPlayer::Choices::Best, AutoPlayer::Economy::Free,
                                  Entities::StageDiffMode::Hard>},
    {"expect-text TEXT", [](const Call& c) { c.Game.WaitForText(c.Words[0], 5); }},
    {"service NAME TEXT", &SteerService},
    {"expect FIELD TEXT", &Expect<true>},
    {"expect-not FIELD TEXT", &Expect<false>},
};

/// The line's arguments, if it has the command's form. Double quotes keep words together.
std::optional<std::vector<std::string>> Match(const Command& command, std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    for (const std::string& part : Strings::Split(command.Form, ' ')) {
        std::string& word = words.emplace_back();
        if (!(part == "TEXT" ? std::getline(stream >> std::ws, word) : stream >> std::quoted(word)))
            return std::nullopt;
    }
    if (std::string more; stream >> more) return std::nullopt;
    words.erase(words.begin());
    return words;
}

std::string_view FirstWord(std::string_view line) {
    return line.substr(0, line.find_first_of(Strings::WHITESPACE));
}

void Dispatch(GameDriver& game, std::string_view line, Json& answer) {
    std::vector<std::string> forms;
    for (const Command& command : COMMANDS) {
        if (FirstWord(command.Form) != FirstWord(line)) continue;
        if (const auto words = Match(command, line)) return command.Run({game, *words, answer});
        forms.emplace_back(command.Form);
    }
    if (forms.empty()) throw Exception("there is no command '{}'", FirstWord(line));
    throw Exception("expected: {}", Strings::Join(forms, ", or "));
}

}  // namespace

void SetDeviceArguments(std::vector<std::string> arguments) {
    DeviceArguments() = std::move(arguments);
}

void TakeSharedClock(const std::filesystem::path& file) {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) return;
    const Json clock = Json::Parse(*text);
    if (const Json* now = clock.Find("now"); now && now->IsInteger()) {
        Clock::UseVirtual(DateTime::FromUnixMilliseconds(now->AsInt64()));
    }
    if (const Json* samples = clock.Find("samples")) LocalGameServices::TakeClockSamples(*samples);
}

void LeaveSharedClock(const std::filesystem::path& file) {
    Json clock = Json::MakeObject();
    clock.Set("now", Clock::UtcNow().ToUnixMilliseconds());
    clock.Set("samples", LocalGameServices::ClockSamples());
    Files::Write(file, clock.Dump());
}

Json RunCommand(GameDriver& game, std::string_view line) {
    Json answer = Json::MakeObject();
    answer.Set("ok", true);
    answer.Set("command", line);
    try {
        Dispatch(game, line, answer);
    } catch (const std::exception& failure) {
        answer.Set("ok", false);
        answer.Set("error", failure.what());
    }
    return answer;
}

bool RunScript(GameDriver& game, std::istream& script, std::ostream& answers) {
    bool succeeded = true;
    for (std::string text; std::getline(script, text);) {
        const std::string_view line = Strings::Trim(text);
        if (line.empty() || line.starts_with('#')) continue;
        const Json answer = RunCommand(game, line);
        succeeded &= answer["ok"].AsBool();
        answers << answer.Dump() << std::endl;
    }
    return succeeded;
}

std::string DescribeCommands() {
    std::string text = "Commands:";
    for (const Command& command : COMMANDS) text += fmt::format("\n  {}", command.Form);
    return text;
}

}  // namespace Playtest

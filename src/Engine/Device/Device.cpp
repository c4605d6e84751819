/*
 * Passes the game's requests to the desktop and announces them through signals, with the signals
 * and simulated answers held in one engine-local state. Web addresses go through `OpenWebAddress`,
 * `OpenUrl` and `HandOver`, each adding its own check or step. `OpenPage` enters at `HandOver`,
 * because `OpenUrl` refuses file addresses. A simulated answer takes precedence over the system's,
 * and without an interactive application opening and reachability count as successful without
 * asking the system.
 */
#include "Engine/Device/Device.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "Engine/Application/Application.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/ToastView.h"
#include "Engine/Device/WebPage.h"
#include "Engine/Format/Strings.h"
#include "Engine/Input/Clipboard.h"

namespace Engine::Device {
namespace {

struct State {
    Signal<std::string> urlOpened;
    Signal<std::string, bool> toast;
    Signal<std::string, std::string, std::string> textShared;
    Signal<Vibration> vibration;
    std::optional<NetworkReachability> simulatedReachability;
    std::optional<bool> simulatedOpening;
    std::vector<pid_t> openersAtWork;  ///< Still busy when last asked; reaped once they end.
};

EngineLocal<State> state;

/// Addresses also arrive in remote data. A path or an option would make the system's opener run something local.
bool IsOutsideAddress(const std::string& url) {
    const std::string scheme = Strings::ToLower(url.substr(0, url.find(':')));
    const auto inScheme = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    if (url.find(':') == std::string::npos || scheme.empty() || !std::ranges::all_of(scheme, inScheme)) return false;
    // A scheme starts with a letter. An option such as "-x:y" passes the character check above and
    // is stopped only here. The emptiness check has to come first, as this reads the first
    // character.
    if (!std::isalpha(scheme[0]) || std::ranges::any_of(url, [](unsigned char c) { return c < ' '; })) return false;
    return scheme != "file" && scheme != "javascript" && scheme != "data";
}

bool IsAnyNetworkUp() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return false;
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> cleanUp(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, and then the pointer is null.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        // Masking both flags and comparing with one asks for running and not loopback at once. The
        // loopback interface runs even on a machine with no connection.
        const bool connected = (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
        if (connected && (family == AF_INET || family == AF_INET6)) return true;
    }
    return false;
}

// Replaces the process with a fresh run of the same program; on success `execv` does not return.
// The kernel lists the arguments with a zero byte after each, hence the delimiter.
void StartOver() {
    std::vector<std::string> words;
    std::ifstream commandLine("/proc/self/cmdline");
    for (std::string word; std::getline(commandLine, word, '\0');) words.push_back(word);

    std::vector<char*> arguments;
    // Pointers are taken only when the list of words is complete, since a growing vector moves its
    // strings. `execv` finds the end by the null added below.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execv("/proc/self/exe", arguments.data());
}

bool HandOver(const std::string& url) {
    // The opener runs only when no answer is simulated and the application is interactive.
    // Otherwise the address counts as opened, unless the simulation says no, and the signal below
    // is still raised.
    const bool opened =
        state->simulatedOpening ? *state->simulatedOpening : !Application::IsInteractive() || RunSystemOpener(url);
    if (!opened) {
        Log::Warning("[Device] Could not open '{}': nothing on this system opens it", url);
        return false;
    }
    state->urlOpened.Dispatch(url);
    return true;
}

}  // namespace

bool RunSystemOpener(const std::string& url) {
    // `waitpid` gives 0 only while the child still runs. Its id, once it has ended, or -1 on an
    // error both take it off the list.
    std::erase_if(state->openersAtWork, [](pid_t opener) { return waitpid(opener, nullptr, WNOHANG) != 0; });
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&quiet, stream, "/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    std::string program = "xdg-open";
    // The address is an argument of its own and no shell splits it here, so characters such as "&"
    // arrive unchanged. The interface wants mutable pointers but leaves the text alone.
    std::vector<char*> arguments = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t opener = 0;
    // Returns an error number instead of setting `errno`, so anything but zero means that nothing
    // was started.
    const int failed = posix_spawnp(&opener, program.c_str(), &quiet, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return false;

    // It answers at once where nothing opens the address. A browser that it starts in the foreground keeps it busy, and
    // the game waits no longer than a player would for a page.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < giveUp) {
        int status = 0;
        // Asks every 10 ms without blocking. An opener that was killed by a signal counts as a
        // failure, like one with a non-zero exit code.
        if (waitpid(opener, &status, WNOHANG) == opener) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        usleep(10'000);
    }
    // An ended child stays in the process table until its parent collects it, so the next call
    // looks for it again.
    state->openersAtWork.push_back(opener);
    return true;
}

Signal<std::string>& UrlOpenedSignal() {
    return state->urlOpened;
}
Signal<std::string, bool>& ToastSignal() {
    return state->toast;
}
Signal<std::string, std::string, std::string>& TextSharedSignal() {
    return state->textShared;
}
Signal<Vibration>& VibrationSignal() {
    return state->vibration;
}

bool OpenUrl(const std::string& url) {
    if (!IsOutsideAddress(url)) {
        Log::Warning("[Device] Refused to open '{}'", url);
        return false;
    }
    return HandOver(url);
}

bool OpenPage(const WebPage& page) {
    return HandOver(page.Address());
}

bool IsWebAddress(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    const std::string scheme = Strings::ToLower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return false;
    // Browsers read a backslash as a slash, and could then find a different host from the one
    // checked below.
    if (std::ranges::any_of(url, [](unsigned char c) { return c <= ' ' || c == 0x7f || c == '\\'; })) return false;
    // The authority runs to the first "/", "?" or "#"; a user part before "@" is no host.
    const std::string_view rest = url.substr(colon + 3);
    // The authority "me@host:80" loses its user part and becomes "host:80", then the port is cut
    // and "host" is left to check. The last "@" counts, as a user part may contain one.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (host.starts_with('[')) {
        // An IPv6 address has colons of its own, so the host ends at the bracket and not at the
        // first colon: "[::1]:80" gives "[::1]". A position of 1 means empty brackets.
        const size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    const auto inHost = [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '[' || c == ']' || c == ':';
    };
    return !host.empty() && std::ranges::all_of(host, inHost) && host.front() != '.' && host.front() != '-';
}

bool OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("[Device] Refused to open '{}': not a web address", url);
        return false;
    }
    return OpenUrl(url);
}

void ShowToast(const std::string& message, bool longDuration) {
    ToastView::Show(message, longDuration);
    state->toast.Dispatch(message, longDuration);
}

void ShareText(const std::string& text, const std::string& subject, const std::string& mimeType) {
    Clipboard::SetText(text);
    state->textShared.Dispatch(text, subject, mimeType);
}

bool SupportsVibration() {
    return !state->vibration.Listener.IsEmpty();
}

void Vibrate(const Vibration& vibration) {
    const auto steps = std::ssize(vibration.Milliseconds);
    // Three steps allow a `RepeatFrom` of -1 to 2. An empty waveform passes with -1 alone, which
    // is what `CancelVibration` sends. The sizes are signed so that comparing them with -1 works.
    if (std::ssize(vibration.Amplitudes) != steps || vibration.RepeatFrom < -1 || vibration.RepeatFrom >= steps) {
        throw Exception("A vibration needs one amplitude for each duration, and can only repeat from one of them");
    }
    state->vibration.Dispatch(vibration);
}

void CancelVibration() {
    Vibrate({});
}

NetworkReachability InternetReachability() {
    if (state->simulatedReachability) return *state->simulatedReachability;
    // An interface that is up is reported as a local network, whatever its kind; the carrier
    // network is returned only when simulated.
    const bool reachable = !Application::IsInteractive() || IsAnyNetworkUp();
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void SimulateReachability(std::optional<NetworkReachability> reachability) {
    state->simulatedReachability = reachability;
}

void SimulateUrlOpening(std::optional<bool> opens) {
    state->simulatedOpening = opens;
}

void RestartProgram() {
    // At exit the saves are written and the window is closed.
    if (Application::IsInteractive()) std::atexit(StartOver);
    // This only asks for the end. `StartOver` was registered before it and runs when the process
    // exits, so the new run does not overlap the old one.
    Application::RequestQuit();
}

}  // namespace Engine::Device

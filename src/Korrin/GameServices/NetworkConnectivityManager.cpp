#include "Korrin/GameServices/NetworkConnectivityManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/Http.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/GameServices/StartUpWindow.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Korrin {

REFLECT(NetworkConnectivityManager, ALoadableServiceManager<>) {
    FIELD(_RequireConnection);
    FIELD(_UrlsToCheckConnectionTo);
    FIELD(_ErrorWindowDefinition);
}

namespace {

/// A probe is a few headers: one that takes longer than this finds no usable network either.
constexpr double PROBE_TIMEOUT_SECONDS = 10;

}  // namespace

Task<> NetworkConnectivityManager::LoadRoutine(ProgressCallback) {
    _isConnected = false;
    if (_RequireConnection) {
        co_await RequireConnection();
    } else {
        co_await CheckConnection();
    }
}

void NetworkConnectivityManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<WindowManager>();
}

Task<> NetworkConnectivityManager::RequireConnection() {
    while (!co_await CheckConnection()) co_await OpenErrorWindow();
}

Task<bool> NetworkConnectivityManager::CheckConnection() {
    for (int passes = MAX_AUTOMATIC_CHECK_ATTEMPTS; passes > 0; --passes) {
        // Copied, since a probe waits and the list is authored data that a remote value may replace meanwhile.
        const std::vector<std::string> urls = _UrlsToCheckConnectionTo;
        for (const std::string& url : urls) {
            if (co_await SendCheckConnectionRequest(url)) co_return true;
        }
        co_await DelayRealtime(PASS_PAUSE_SECONDS, DestroyToken());
    }
    co_return false;
}

Task<bool> NetworkConnectivityManager::SendCheckConnectionRequest(std::string url) {
    if (Device::InternetReachability() == NetworkReachability::NotReachable) co_return false;
    HttpResponse response;
    try {
        response = co_await Http::Send({.Method = "HEAD", .Url = url, .TimeoutSeconds = PROBE_TIMEOUT_SECONDS},
                                       DestroyToken());
    } catch (const std::exception& error) {
        Log::WriteException(std::current_exception(), this);
        // A probe that threw has no answer to show for it: it counts as one that could not connect.
        response = {.Result = HttpResult::ConnectionError, .Error = error.what()};
    }
    if (response.Result == HttpResult::ConnectionError || response.Result == HttpResult::ProtocolError) {
        Log::Error("[NetworkConnectivityManager] Connection error occurred ({}). {}", EnumName(response.Result),
                   response.Error);
        _isConnected = false;
        co_return false;
    }
    _isConnected = true;
    co_return true;
}

Task<> NetworkConnectivityManager::OpenErrorWindow() {
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    // Shared with the callback, which may come after this routine has been cancelled.
    const auto confirmed = std::make_shared<bool>(false);
    Ref<WindowDetail> detail;
    if (windows && _ErrorWindowDefinition) {
        detail = windows->OpenWindowOnRoot(_ErrorWindowDefinition, nullptr,
                                           {this, [confirmed](const WindowReturnData&) { *confirmed = true; }});
    }
    if (!detail) {
        // Without a window nobody can say "try again", so the next check comes after a pause instead.
        if (!std::exchange(_loggedMissingWindow, true)) {
            Log::Warning(
                "[NetworkConnectivityManager] No connection, and no error window to say so; checking again "
                "every {} s",
                WITHOUT_WINDOW_PAUSE_SECONDS);
        }
        co_await DelayRealtime(WITHOUT_WINDOW_PAUSE_SECONDS, DestroyToken());
        co_return;
    }
    co_await WaitForStartUpWindow([confirmed] { return *confirmed; }, DestroyToken());
}

void NetworkConnectivityManager::ReportConnectionProblem() {
    if (_RequireConnection) RequireConnection();
}

void NetworkConnectivityManager::OnAppPause(bool paused) {
    if (!paused && _RequireConnection) RequireConnection();
}

}  // namespace Korrin

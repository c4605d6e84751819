/*
 * Keeps one process-wide list of the URLs that the device layer signals as opened, logging each on
 * arrival; nothing is recorded until Install has added the listener.
 */
#include "App/StandIns/LocalUrlOpener.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/Device.h"

namespace App {

using namespace Engine;

namespace {

std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

void Record(const std::string& url) {
    Log::Info("[UrlOpener] Opened {}", url);
    Opened().push_back(url);
}

}  // namespace

void LocalUrlOpener::Install() {
    Device::UrlOpenedSignal().AddListener(&Record);
}

const std::vector<std::string>& LocalUrlOpener::OpenedUrls() {
    return Opened();
}

}  // namespace App

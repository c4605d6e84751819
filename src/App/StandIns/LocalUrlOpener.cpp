#include "App/StandIns/LocalUrlOpener.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Device/Device.h"
#include "Engine/Input/Clipboard.h"

namespace App {

using namespace Engine;

namespace {

Ref<LocalUrlOpener>& Current() {
    static EngineLocal<Ref<LocalUrlOpener>> opener;
    return *opener;
}

}  // namespace

void LocalUrlOpener::Install() {
    Current() = New<LocalUrlOpener>();
    Device::UrlOpenedSignal().AddListener(Current().Get(), &LocalUrlOpener::OnOpened);
}

Json LocalUrlOpener::Describe() {
    Json answer = Json::MakeObject();
    Json opened = Json::MakeArray();
    if (const Ref<LocalUrlOpener>& opener = Current())
        for (const std::string& url : opener->_opened) opened.Append(url);
    answer.Set("opened", std::move(opened));
    answer.Set("clipboard", Clipboard::Text());
    return answer;
}

}  // namespace App

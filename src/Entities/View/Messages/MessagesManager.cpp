/*
 * Queues short hints and shows them one at a time in an area that is added to the top UI while
 * loading. A request fixes its place at once, then ShowHint waits out the delay, joins _waiting
 * and goes on when it is at the front and _shown is empty. The hint objects are kept in _hints and
 * used again once inactive.
 */
#include "Entities/View/Messages/MessagesManager.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/View/Messages/HintMessage.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(MessagesManager, ALoadableServiceManager<>) {
    FIELD(_HintTemplate).Required();
    FIELD(_Area).Required();
    FIELD(_CheckmarkIcon);
    FIELD(_WarningIcon);
}

void MessagesManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // LoadRoutine asks for the window manager, so that has to be loaded first.
    dependencies.Add<WindowManager>();
}

Task<> MessagesManager::LoadRoutine(ProgressCallback) {
    AGame::Service<WindowManager>()->AddViewToTopUI(&_Area->Owner(), nullptr);
    return {};
}

void MessagesManager::SpawnHintPopupMessage(std::string text, Color color, SceneObject* position, Ref<Sprite> icon,
                                            float delay, float sizeMult) {
    // The place is taken now, since the anchor may be gone after the delay.
    Vector2 place;
    if (RectTransform* anchor = position ? position->GetComponent<RectTransform>() : nullptr) {
        const Rect onScreen = anchor->ScreenRect();
        // The top middle of the anchor, in the area's own coordinates; if it cannot be converted,
        // the default place stays.
        place = _Area->ScreenToLocal({onScreen.Center().x, onScreen.YMax()}).value_or(place);
    }
    ShowHint(std::move(text), color, place, std::move(icon), delay, sizeMult);
}

Task<> MessagesManager::ShowHint(std::string text, Color color, Vector2 place, Ref<Sprite> icon, float delay,
                                 float size) {
    if (delay > 0) co_await DelayRealtime(delay, DestroyToken());
    // Side by side, hints cover each other and the titles above them; the same words again would only say it twice.
    if (text == _shown || std::ranges::count(_waiting, text) > 0) co_return;
    // Nothing is awaited between the check and this line, so the same words cannot enter the queue
    // twice.
    _waiting.push_back(text);
    co_await Until([this, text] { return _shown.empty() && _waiting.front() == text; }, DestroyToken());
    _waiting.pop_front();
    _shown = text;
    // Runs however the coroutine ends; while _shown keeps its words, no other hint can start.
    const ScopeExit gone([this] { _shown.clear(); });
    const Weak<HintMessage> hint = &TakeHint();
    SceneObject& object = hint->Owner();
    object.SetActive(true);
    object.SetAsLastSibling();
    hint->SetUp(std::move(text), color, std::move(icon));

    const Rect area = _Area->GetRect();
    // At least 1 each way, so that the division below never meets a zero width.
    const Vector2 wanted = glm::max(RectTransform::Of(object).Size(), 1.0f);
    // Shrinks a hint that would be too wide: at size 1.5, a hint of 500 in an area of 600 gets
    // min(1.5, 1.2) = 1.2.
    const float scale = std::min(size, area.width / wanted.x);
    const Vector2 half = wanted * scale / 2.0f;
    place.y += half.y;
    object.SetLocalScale(Vector3(scale));
    object.SetLocalPosition({glm::min(glm::max(place, area.Min() + half), area.Max() - half), 0});

    co_await hint->Play();
    if (hint) hint->Owner().SetActive(false);
}

HintMessage& MessagesManager::TakeHint() {
    for (const Weak<HintMessage>& hint : _hints) {
        if (!hint->Owner().ActiveSelf()) return *hint;
    }
    return *_hints.emplace_back(&Instantiate(*_HintTemplate, &_Area->Owner()));
}

}  // namespace Entities

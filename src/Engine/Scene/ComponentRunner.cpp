/*
 * Calls component hooks for the frame loop. Enter queues a component that has not started;
 * RunFirstFrameHooks, at the head of a pass, starts it and puts it into the per-hook lists that
 * Run walks. Leave and MarkPaused alter only a member's place and its block's count, so they can
 * happen in the middle of a pass, and CloseHoles packs the list afterwards. Pause, focus and quit
 * notices bypass the lists and search the scenes. DestroyDoomed empties the two queues of deferred
 * destruction.
 */
#include "Engine/Scene/ComponentRunner.h"

#include <algorithm>
#include <span>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"

namespace Engine {
namespace {

EngineLocal<ComponentRunner> runner;

template <class Call>
void ForEachWoken(Call call) {
    // The search returns a vector of its own, so a hook may add objects without disturbing the
    // loop. The tests come right before each call, to pass over what an earlier hook destroyed.
    for (Component* component : Scene::FindComponents<Component>(Inactive::Include)) {
        if (component->HasWoken() && !component->IsDestroyed()) Guarded([&] { call(*component); }, component);
    }
}

}  // namespace

ComponentRunner& ComponentRunner::Current() {
    return *runner;
}

void ComponentRunner::DestroyDoomed() {
    // Destroying may doom more, so this repeats until both queues are empty. Each batch leaves its
    // queue first, or a hook's addition would grow the vector being walked.
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        for (const auto& component : std::exchange(_doomedComponents, {})) component->DestroyComponentImmediately();
        for (const auto& object : std::exchange(_doomedObjects, {})) object->DestroyImmediately();
    }
}

void ComponentRunner::NotifyPause(bool paused) {
    ForEachWoken([&](Component& component) { component.OnApplicationPause(paused); });
}

void ComponentRunner::NotifyFocus(bool focused) {
    ForEachWoken([&](Component& component) { component.OnApplicationFocus(focused); });
}

void ComponentRunner::NotifyQuit() {
    ForEachWoken([](Component& component) { component.OnApplicationQuit(); });
}

void ComponentRunner::Enter(Component& component) {
    if (!component._started) return _awaitingFirstFrame.push_back(&component);
    for (size_t hook = 0; hook < _lists.size(); ++hook) {
        if (component._hookPlaces[hook] == Component::NOT_LISTED) {
            List(component, static_cast<Component::FrameHook>(hook));
        }
    }
}

void ComponentRunner::List(Component& component, Component::FrameHook hook) {
    HookList& list = _lists[hook];
    const size_t place = list.Members.size();
    component._hookPlaces[hook] = static_cast<int>(place);
    list.Members.push_back(&component);
    list.PassedOver.push_back(component._hookPaused[hook]);
    // Place 64 is the first of block 1 and brings that block's counter; places 65 to 127 share it.
    if (place % BLOCK == 0) list.Running.push_back(0);
    if (!list.PassedOver.back()) ++list.Running[place / BLOCK];
}

void ComponentRunner::MarkPaused(Component& component, Component::FrameHook hook) {
    if (const int place = component._hookPlaces[hook]; place >= 0) {
        HookList& list = _lists[hook];
        uint8_t& passedOver = list.PassedOver[place];
        const bool ran = !passedOver;
        passedOver = component._hookPaused[hook];
        if (ran && passedOver) --list.Running[place / BLOCK];
        if (!ran && !passedOver) ++list.Running[place / BLOCK];
    }
}

void ComponentRunner::Leave(Component& component) {
    for (const auto hook : {Component::PHYSICS_STEP, Component::FRAME_UPDATE, Component::LATE_UPDATE}) {
        Unlist(component, hook);
    }
}

void ComponentRunner::Unlist(Component& component, Component::FrameHook hook) {
    int& place = component._hookPlaces[hook];
    if (place < 0) return;
    HookList& list = _lists[hook];
    // Nulled and not erased: erasing would shift later members under a running pass and falsify
    // their _hookPlaces.
    list.Members[place] = nullptr;
    if (!list.PassedOver[place]) --list.Running[place / BLOCK];
    list.PassedOver[place] = true;
    ++list.Holes;
    place = Component::NOT_LISTED;
}

void ComponentRunner::RunFirstFrameHooks() {
    // By index, because a hook may enable more components.
    for (size_t i = 0; i < _awaitingFirstFrame.size(); ++i) {
        Component* component = _awaitingFirstFrame[i].Get();
        if (!component || !component->_running || component->_started) continue;
        // Set before Enter, which would otherwise queue the component again. Listing comes before
        // the hook, so a hook that stops the component finds places to give up.
        component->_started = true;
        Enter(*component);
        Guarded([&] { component->OnFirstFrame(); }, component);
    }
    _awaitingFirstFrame.clear();
}

void ComponentRunner::Run(Component::FrameHook hook, void (Component::*call)()) {
    RunFirstFrameHooks();
    const HookList& list = _lists[hook];
    // The count is fixed here, so members that a hook adds wait for the next pass.
    for (size_t i = 0, count = list.Members.size(); i < count; ++i) {
        // A hook may resume a member of a later block, which is counted by the time the pass gets there.
        if (i % BLOCK == 0 && list.Running[i / BLOCK] == 0) {
            // With the loop's own step this reaches the next block: from 64 to 127, then 128.
            i += BLOCK - 1;
            continue;
        }
        if (list.PassedOver[i]) continue;
        Component* component = list.Members[i];
        Guarded([&] { (component->*call)(); }, component);
    }
    CloseHoles(hook);
}

void ComponentRunner::CloseHoles(Component::FrameHook hook) {
    HookList& list = _lists[hook];
    // Of 100 members, 25 holes are left and 26 are closed. Past this test there is at least one
    // hole to find.
    if (list.Holes * 4 <= list.Members.size()) return;
    // Those before the first hole stay where they are, and are not read: in a long list the holes are mostly near the
    // end, where the latest come and go.
    const size_t firstHole = std::ranges::find(list.Members, nullptr) - list.Members.begin();
    size_t kept = firstHole;
    for (size_t i = kept; i < list.Members.size(); ++i) {
        if (!list.Members[i]) continue;
        list.Members[kept] = list.Members[i];
        list.PassedOver[kept] = list.PassedOver[i];
        list.Members[kept]->_hookPlaces[hook] = static_cast<int>(kept);
        ++kept;
    }
    list.Members.resize(kept);
    list.PassedOver.resize(kept);
    list.Holes = 0;
    // Blocks wholly before the first hole keep their counts: with that hole at 130, counting
    // starts at block 2.
    CountRunning(list, firstHole / BLOCK);
}

void ComponentRunner::CountRunning(HookList& list, size_t firstBlock) {
    // Rounded up: 130 members need (130 + 63) / 64 = 3 blocks, the last holding 2.
    list.Running.resize((list.PassedOver.size() + BLOCK - 1) / BLOCK);
    for (size_t block = firstBlock; block < list.Running.size(); ++block) {
        const auto passedOver =
            std::span(list.PassedOver).subspan(block * BLOCK, std::min(BLOCK, list.PassedOver.size() - block * BLOCK));
        list.Running[block] = static_cast<uint8_t>(std::ranges::count(passedOver, 0));
    }
}

}  // namespace Engine

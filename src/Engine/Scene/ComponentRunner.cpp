#include "Engine/Scene/ComponentRunner.h"

#include <algorithm>
#include <span>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Exception.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"

namespace Engine {
namespace {

EngineLocal<ComponentRunner> runner;

/// How many components ahead of the one whose hook runs are fetched into the cache: the first line of each that the
/// virtual hook reads, and the two rounds of the direct hooks that fetch what they read.
constexpr size_t PREFETCH_AHEAD = 16;
constexpr std::array<size_t, 2> ROUNDS_AHEAD = {10, 4};

template <class Call>
void ForEachWoken(Call call) {
    for (Component* component : Scene::FindComponents<Component>(Inactive::Include)) {
        if (component->HasWoken() && !component->IsDestroyed()) Guarded([&] { call(*component); }, component);
    }
}

}  // namespace

ComponentRunner& ComponentRunner::Current() {
    return *runner;
}

void ComponentRunner::DestroyDoomed() {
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
    const Component::DirectHook* direct = component.DirectHookFor(hook);
    const uint8_t kind = direct ? KindOf(*direct) : 0;
    HookList& list = _lists[hook];
    const size_t place = list.Members.size();
    component._hookPlaces[hook] = static_cast<int>(place);
    list.Members.push_back(&component);
    list.Kinds.push_back(component._hookPaused[hook] ? kind | PASSED_OVER : kind);
    if (place % BLOCK == 0) list.Running.push_back(0);
    if (!(list.Kinds.back() & PASSED_OVER)) ++list.Running[place / BLOCK];
    if (direct && direct->BeforePass && std::ranges::find(list.KindsBeforePass, kind) == list.KindsBeforePass.end()) {
        list.KindsBeforePass.push_back(kind);
    }
}

uint8_t ComponentRunner::KindOf(const Component::DirectHook& direct) {
    const auto found = std::ranges::find(_directHooks, &direct);
    if (found != _directHooks.end()) return static_cast<uint8_t>(found - _directHooks.begin() + 1);
    // There are a few kinds of crowd, each with one or two hooks.
    if (_directHooks.size() == MOST_DIRECT_HOOKS) throw Exception("More than {} direct hooks", MOST_DIRECT_HOOKS);
    _directHooks.push_back(&direct);
    return static_cast<uint8_t>(_directHooks.size());
}

void ComponentRunner::MarkPaused(Component& component, Component::FrameHook hook) {
    if (const int place = component._hookPlaces[hook]; place >= 0) {
        HookList& list = _lists[hook];
        uint8_t& kind = list.Kinds[place];
        const bool ran = !(kind & PASSED_OVER);
        kind = component._hookPaused[hook] ? kind | PASSED_OVER : kind & ~PASSED_OVER;
        if (ran && (kind & PASSED_OVER)) --list.Running[place / BLOCK];
        if (!ran && !(kind & PASSED_OVER)) ++list.Running[place / BLOCK];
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
    list.Members[place] = nullptr;
    if (!(list.Kinds[place] & PASSED_OVER)) --list.Running[place / BLOCK];
    list.Kinds[place] |= PASSED_OVER;
    ++list.Holes;
    place = Component::NOT_LISTED;
}

void ComponentRunner::RunFirstFrameHooks() {
    // By index, because a hook may enable more components.
    for (size_t i = 0; i < _awaitingFirstFrame.size(); ++i) {
        Component* component = _awaitingFirstFrame[i].Get();
        if (!component || !component->_running || component->_started) continue;
        component->_started = true;
        Enter(*component);
        Guarded([&] { component->OnFirstFrame(); }, component);
    }
    _awaitingFirstFrame.clear();
}

void ComponentRunner::FetchAhead(const HookList& list, size_t place, int round) const {
    if (place >= list.Kinds.size() || list.Running[place / BLOCK] == 0) return;
    const uint8_t kind = list.Kinds[place];
    if (kind == 0 || (kind & PASSED_OVER)) return;
    if (const auto fetch = _directHooks[kind - 1]->FetchAhead) fetch(*list.Members[place], round);
}

void ComponentRunner::Run(Component::FrameHook hook, void (Component::*call)()) {
    RunFirstFrameHooks();
    const HookList& list = _lists[hook];
    for (const uint8_t kind : list.KindsBeforePass) Guarded(_directHooks[kind - 1]->BeforePass);
    for (size_t i = 0, count = list.Members.size(); i < count; ++i) {
        // A hook may resume a member of a later block, which is counted by the time the pass gets there.
        if (i % BLOCK == 0 && list.Running[i / BLOCK] == 0) {
            i += BLOCK - 1;
            continue;
        }
        // Most of a hook's cost in a crowd is fetching its component from memory; ask for those ahead meanwhile.
        // A hook may empty a later place or grow the list, which only makes a fetch useless.
        const size_t ahead = i + PREFETCH_AHEAD;
        if (ahead < count && list.Running[ahead / BLOCK] != 0 && list.Kinds[ahead] == 0) {
            __builtin_prefetch(list.Members[ahead]);
        }
        for (int round = 0; round < static_cast<int>(ROUNDS_AHEAD.size()); ++round) {
            FetchAhead(list, i + ROUNDS_AHEAD[round], round);
        }
        const uint8_t kind = list.Kinds[i];
        if (kind & PASSED_OVER) continue;
        Component* component = list.Members[i];
        if (kind) {
            Guarded([&] { _directHooks[kind - 1]->Run(*component); }, component);
        } else {
            Guarded([&] { (component->*call)(); }, component);
        }
    }
    CloseHoles(hook);
}

void ComponentRunner::CloseHoles(Component::FrameHook hook) {
    HookList& list = _lists[hook];
    if (list.Holes * 4 <= list.Members.size()) return;
    // Those before the first hole stay where they are, and are not read: in a crowd the holes are mostly near the end,
    // where the latest come and go.
    const size_t firstHole = std::ranges::find(list.Members, nullptr) - list.Members.begin();
    size_t kept = firstHole;
    for (size_t i = kept; i < list.Members.size(); ++i) {
        if (!list.Members[i]) continue;
        list.Members[kept] = list.Members[i];
        list.Kinds[kept] = list.Kinds[i];
        list.Members[kept]->_hookPlaces[hook] = static_cast<int>(kept);
        ++kept;
    }
    list.Members.resize(kept);
    list.Kinds.resize(kept);
    list.Holes = 0;
    CountRunning(list, firstHole / BLOCK);
}

void ComponentRunner::CountRunning(HookList& list, size_t firstBlock) {
    list.Running.resize((list.Kinds.size() + BLOCK - 1) / BLOCK);
    for (size_t block = firstBlock; block < list.Running.size(); ++block) {
        const auto kinds =
            std::span(list.Kinds).subspan(block * BLOCK, std::min(BLOCK, list.Kinds.size() - block * BLOCK));
        list.Running[block] =
            static_cast<uint8_t>(std::ranges::count_if(kinds, [](uint8_t kind) { return !(kind & PASSED_OVER); }));
    }
}

}  // namespace Engine

#include "Engine/Scene/ComponentRunner.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"

namespace Engine {
namespace {

EngineLocal<ComponentRunner> runner;

/// How many components ahead of the one whose hook runs are fetched into the cache: the first line of each that the
/// virtual hook reads, and the two rounds of the direct hooks that fetch what they read.
constexpr size_t PREFETCH_AHEAD = 16;
constexpr std::array<size_t, 2> ROUNDS_AHEAD = {10, 4};

constexpr uintptr_t PAUSED = 1;

bool IsPaused(const Component* member) {
    return (reinterpret_cast<uintptr_t>(member) & PAUSED) != 0;
}

Component* Marked(Component& component, bool paused) {
    return reinterpret_cast<Component*>(reinterpret_cast<uintptr_t>(&component) | (paused ? PAUSED : 0));
}

Component& Unmarked(Component* member) {
    return *reinterpret_cast<Component*>(reinterpret_cast<uintptr_t>(member) & ~PAUSED);
}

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
    component._hookPlaces[hook] = static_cast<int>(_lists[hook].Members.size());
    _lists[hook].Members.push_back({Marked(component, component._hookPaused[hook]), component.DirectHookFor(hook)});
}

void ComponentRunner::MarkPaused(Component& component, Component::FrameHook hook) {
    if (const int place = component._hookPlaces[hook]; place >= 0) {
        _lists[hook].Members[place].Marked = Marked(component, component._hookPaused[hook]);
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
    _lists[hook].Members[place].Marked = nullptr;
    ++_lists[hook].Holes;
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

void ComponentRunner::FetchAhead(const std::vector<Member>& members, size_t place, int round) {
    if (place >= members.size()) return;
    const Member& member = members[place];
    if (member.Marked && !IsPaused(member.Marked) && member.Direct && member.Direct->FetchAhead) {
        member.Direct->FetchAhead(*member.Marked, round);
    }
}

// The component is named only when the hook fails: turning it into the Object that names it reads its first line.
void ComponentRunner::RunDirect(const Member& member) {
    try {
        member.Direct->Run(*member.Marked);
    } catch (const OperationCanceled&) {
    } catch (...) {
        Log::WriteException(std::current_exception(), member.Marked);
    }
}

void ComponentRunner::Run(Component::FrameHook hook, void (Component::*call)()) {
    RunFirstFrameHooks();
    const std::vector<Member>& members = _lists[hook].Members;
    for (size_t i = 0, count = members.size(); i < count; ++i) {
        // Most of a hook's cost in a crowd is fetching its component from memory; ask for those ahead meanwhile.
        // A hook may empty a later place or grow the list, which only makes a fetch useless.
        if (i + PREFETCH_AHEAD < count) {
            const Member& ahead = members[i + PREFETCH_AHEAD];
            if (!ahead.Direct && !IsPaused(ahead.Marked)) __builtin_prefetch(ahead.Marked);
        }
        for (int round = 0; round < static_cast<int>(ROUNDS_AHEAD.size()); ++round) {
            FetchAhead(members, i + ROUNDS_AHEAD[round], round);
        }
        // A copy, since a hook may grow the list.
        const Member member = members[i];
        if (!member.Marked || IsPaused(member.Marked)) continue;
        if (member.Direct) {
            RunDirect(member);
        } else {
            Component* component = member.Marked;
            Guarded([&] { (component->*call)(); }, component);
        }
    }
    CloseHoles(hook);
}

void ComponentRunner::CloseHoles(Component::FrameHook hook) {
    HookList& list = _lists[hook];
    if (list.Holes * 4 <= list.Members.size()) return;
    std::erase_if(list.Members, [](const Member& member) { return !member.Marked; });
    list.Holes = 0;
    for (size_t i = 0; i < list.Members.size(); ++i) {
        Unmarked(list.Members[i].Marked)._hookPlaces[hook] = static_cast<int>(i);
    }
}

}  // namespace Engine

#include "Entities/Pooling/LevelPools.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Time/Time.h"
#include "Entities/Pooling/PoolRegistry.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

REFLECT(LevelPools, Component) {}

namespace {

EngineLocal<Weak<LevelPools>> current;

}  // namespace

LevelPools* LevelPools::Current() {
    return current->Get();
}

void LevelPools::ReturnInstance(SceneObject& instance) {
    if (_group) _group->Despawn(instance);
}

void LevelPools::PlayEffect(const ParticleSystem& effect, Vector3 position, Quaternion rotation) {
    if (!_group) return;
    const double endTime = Time::GameTime() + effect.Duration;
    if (Time::InPhysicsStep()) {
        _asked.push_back({&effect, effect.Identity(), position, rotation, endTime});
        return;
    }
    Playing(GetInstance(effect.Owner(), position, rotation), endTime);
}

void LevelPools::Playing(SceneObject& instance, double endTime) {
    if (_firstPlaying < _effects.size() && endTime < _effects.back().EndTime) _inEndOrder = false;
    _effects.push_back({&instance, endTime});
}

void LevelPools::OnWake() {
    _group = AGame::Service<PoolRegistry>()->GetOrCreatePool(PoolIDs::LEVEL_POOL_ID);
    *current = this;
}

void LevelPools::OnFrameUpdate() {
    const double now = Time::GameTime();
    // Taking an instance back may play another effect, which moves the list: each is read afresh.
    if (_inEndOrder) {
        while (_firstPlaying < _effects.size() && _effects[_firstPlaying].EndTime <= now) {
            const Weak<SceneObject> instance = std::exchange(_effects[_firstPlaying++].Instance, nullptr);
            if (instance) ReturnInstance(*instance);
        }
    } else {
        for (size_t index = _firstPlaying; index < _effects.size(); ++index) {
            if (_effects[index].EndTime > now) continue;
            const Weak<SceneObject> instance = std::exchange(_effects[index].Instance, nullptr);
            if (instance) ReturnInstance(*instance);
        }
        std::erase_if(_effects, [](const PlayingEffect& effect) { return !effect.Instance; });
        _firstPlaying = 0;
        _inEndOrder = std::ranges::is_sorted(_effects, {}, &PlayingEffect::EndTime);
    }
    ForgetEnded();
    // Those asked for in this frame's steps, once the ended ones are back on their shelves. One that has ended already
    // goes back at once, as it would have among the others.
    for (size_t index = 0; index < _asked.size(); ++index) {
        const AskedEffect asked = _asked[index];
        if (!asked.Identity.IsAlive()) continue;
        SceneObject& instance = GetInstance(asked.Effect->Owner(), asked.Position, asked.Rotation);
        if (asked.EndTime <= now) {
            ReturnInstance(instance);
        } else {
            Playing(instance, asked.EndTime);
        }
    }
    _asked.clear();
}

void LevelPools::ForgetEnded() {
    // The ended front goes once it is as long as the rest, which keeps each effect's share of the moves small.
    if (_firstPlaying == 0 || _firstPlaying < _effects.size() - _firstPlaying) return;
    _effects.erase(_effects.begin(), _effects.begin() + static_cast<ptrdiff_t>(_firstPlaying));
    _firstPlaying = 0;
    if (_effects.empty()) _inEndOrder = true;
}

void LevelPools::OnDestroy() {
    _asked.clear();
    if (_group && Current() == this) _group->DespawnAll();
}

}  // namespace Entities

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
    if (_group)
        _effects.push_back({&GetInstance(effect.Owner(), position, rotation), Time::GameTime() + effect.Duration});
}

void LevelPools::OnWake() {
    _group = AGame::Service<PoolRegistry>()->GetOrCreatePool(PoolIDs::LEVEL_POOL_ID);
    *current = this;
}

void LevelPools::OnFrameUpdate() {
    const double now = Time::GameTime();
    std::erase_if(_effects, [&](const PlayingEffect& effect) {
        if (effect.EndTime > now) return false;
        if (effect.Instance) ReturnInstance(*effect.Instance);
        return true;
    });
}

void LevelPools::OnDestroy() {
    if (_group && Current() == this) _group->DespawnAll();
}

}  // namespace Entities

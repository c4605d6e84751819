/*
 * Gives physics tests a listener that logs contacts as one string, so a single comparison covers
 * both their kind and their order, and spawns bodies from short text.
 */
#pragma once

#include <string>

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Contacts.h"
#include "Support/EngineTest.h"

namespace Engine {

/// Writes down what it hears: "+" and "-" and a name for a trigger's contact beginning and ending, "!" for a collision.
class Sensor final : public Component, public ITriggerListener, public ICollisionListener {
public:
    void OnTriggerEnter(Collider& other) override {
        Heard += "+" + other.Owner().Name();
        // Logged first, so anything the deactivation sets off is written after the "+".
        if (DeactivatesItself) Owner().SetActive(false);
    }
    void OnTriggerExit(Collider& other) override { Heard += "-" + other.Owner().Name(); }
    void OnCollisionEnter(const Collision& collision) override { Heard += "!" + collision.Other.Owner().Name(); }

    std::string Heard;
    bool DeactivatesItself = false;
};

class PhysicsTest : public EngineTest {
protected:
    // The extra text goes inside the braces, so it must be comma-separated pairs such as "scale:
    // 2".
    SceneObject& Ball(const std::string& name, float z, const std::string& more = "") {
        return Spawn(
            fmt::format("{{name: {}, position: [0, 0, {}], components: [!SphereCollider {{}}], {}}}", name, z, more));
    }
    Sensor& Shot(const std::string& trigger = "true") {
        // The collider sits on a child, while the Rigidbody and Sensor sit on the parent.
        return Spawn("components: [!Rigidbody {}]\nchildren: [{name: Tip, components: [!SphereCollider {IsTrigger: " +
                     trigger + "}]}]")
            .AddComponent<Sensor>();
    }
};

}  // namespace Engine

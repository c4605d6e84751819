#pragma once

#include <string>

#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Codec.h"

namespace Engine {

/// A field that names an asset or template without loading it. The content checker still sees that it is a T, and
/// that it has a `Part` at its root: `AssetReference<SceneObject, Camera>`.
template <class T, class Part = T>
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    /// Whether it has a key at all.
    explicit operator bool() const { return !_key.empty(); }
    /// Whether the content has that key.
    bool IsValid() const { return Assets::Exists(_key); }
    bool IsLoaded() const { return Assets::IsLoaded(_key); }
    bool operator==(const AssetReference&) const = default;

    /// Null without a key.
    Ref<T> Load() const { return _key.empty() ? nullptr : Assets::Load<T>(_key); }
    Task<Ref<T>> LoadAsync() const { return _key.empty() ? Task<Ref<T>>() : Assets::LoadAsync<T>(_key); }

    void ReadFrom(const Json& node, Reader& reader) {
        _key = node.IsNull() ? "" : node.AsString();
        if (!_key.empty()) reader.ExpectAsset(node, TypeOf<Part>());
    }
    Json WriteTo(Writer&) const { return _key; }

private:
    std::string _key;
};

}  // namespace Engine

#pragma once

#include <string>
#include <vector>

#include "Engine/Reflection/Codec.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class AssetStore;

/// Makes the objects of one expanded content file. It reports each mistake and reads on.
class ContentReader final : public Reader {
public:
    ContentReader(AssetStore& store, std::string assetName);

    /// An empty object of the class that the node's tag names. Throws unless that is a `declared` that can be made.
    static Ref<Object> Create(const Json& node, const Type& declared);
    /// Fills an object and hands it to the store, to be checked and enabled.
    void Fill(const Json& node, Object& object);

    /// Makes a tree of scene objects with empty components, so that they can refer to each other; FillTree follows.
    /// `node` must outlive that.
    Ref<SceneObject> MakeTree(const Json& node, const std::string& defaultName, SceneObject* parent = nullptr);
    void FillTree();

    bool IsContent() const override { return true; }
    void ReadFields(const Json& node, Instance target) override;
    Ref<Object> ReadObject(const Json& node, const Type& declared, Object* existing) override;
    bool ReadElement(const Json& node, size_t index, const std::function<void()>& read) override;
    void ExpectAsset(const Json& node, const Type& declared) override;

private:
    /// Runs `read`, and reports its failure as a mistake at `node`.
    bool Attempt(const Json& node, const std::function<void()>& read);
    /// `mapping` holds the field's siblings, when there are any.
    void ReadField(const std::string& name, const Json& value, Instance target, const Json* mapping = nullptr);
    void CheckLimits(const Field& field, void* address, const SourceLocation& where, const Type& type, bool given);
    void ReadObjectKey(const std::string& key, const Json& value, SceneObject& object);
    void AddComponent(const Json& node, SceneObject& object);

    Ref<Object> ReadInline(const Json& node, const Type& declared, Object* existing);
    Ref<Object> FindInTree(std::string_view path, const Type& declared) const;
    Ref<Object> LoadByKey(const std::string& key, const Type& declared);

    AssetStore& _store;
    std::string _assetName;
    std::vector<std::pair<const Json*, Component*>> _unfilled;
    SceneObject* _here = nullptr;  ///< The object whose component is being read.
    std::string _subject;          ///< "Class.Field", for messages.
};

}  // namespace Engine

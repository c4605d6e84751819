/*
 * Stores a save object as JSON by walking the fields its reflection describes, with one codec for
 * each field's value. Writing and reading mirror each other: codecs call back into the writer or
 * reader for nested objects, which recurse through WriteFields or ReadFields. Assets are stored as
 * their key, a string, and looked up again on reading. Loading and saving are synchronous only;
 * the asynchronous calls throw.
 */
#include "Korrin/Saving/Storage/JSDataStorage.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Codec.h"

namespace Korrin {

namespace {
class FieldWriter final : public Writer {
public:
    Json WriteFields(Instance source) override {
        // Objects that refer back to each other would recurse without end; this turns that into an
        // exception. The count is not wound back on a throw, which is harmless because
        // SerializeObject makes a new writer each time.
        if (++_depth > Json::MAX_DEPTH) throw JsonException("The objects are nested too deeply");
        Json body = Json::MakeObject();
        source.Description->ForEachField(source.Address, [&](const Field& field, void* owner) {
            if (field.ValueCodec) body.Set(field.Name, field.ValueCodec->Write(field.AddressIn(owner), *this));
        });
        --_depth;
        return body;
    }

    Json WriteObject(Object* object, const Type&) override {
        // Assets are tested first, so that one with described fields is still stored as a
        // reference and not written out whole.
        if (const auto* asset = Cast<Asset>(object)) return asset->Key();
        return object && DescribedTypeOf(*object) ? WriteFields(object->Reflect()) : Json();
    }

private:
    int _depth = 0;
};

class FieldReader final : public Reader {
public:
    FieldReader() { Replacing = true; }

    bool IsContent() const override { return false; }

    void ReadFields(const Json& node, Instance target) override {
        if (!node.IsObject()) throw JsonException("Expected an object, not {}", node.KindName());
        target.Description->ForEachField(target.Address, [&](const Field& field, void* owner) {
            // A field that the text lacks keeps the value it had in the target, so defaults
            // survive for fields added after a file was written.
            const Json* value = field.ValueCodec ? node.Find(field.Name) : nullptr;
            if (value) field.ValueCodec->Read(*value, field.AddressIn(owner), *this);
        });
    }

    Ref<Object> ReadObject(const Json& node, const Type& declared, Object*) override {
        if (node.IsNull()) return nullptr;
        if (node.IsString()) return Assets::TryLoad(node.AsString(), declared);
        const Ref<Object> object = declared.Create();
        ReadFields(node, object->Reflect());
        return object;
    }

    bool ReadElement(const Json&, size_t, const std::function<void()>& read) override { return read(), true; }
};
}  // namespace

bool AFieldDataStorage::SaveAsync(const ASaveObject::SavedCallback&) {
    throw Exception("{}SaveAsync is not implemented", LogInfo());
}

bool AFieldDataStorage::LoadAsync(const ASaveObject::SavedCallback&) {
    throw Exception("{}LoadAsync is not implemented", LogInfo());
}

void AFieldDataStorage::OnSaveObjectCreated(ASaveObject& object) {
    object.AddSaveListener({this, &ADataStorage::Save});
}

std::string AFieldDataStorage::SerializeObject(bool indented) const {
    return FieldWriter().WriteFields(BaseSaveObject().Reflect()).Dump(indented);
}

bool AFieldDataStorage::DeserializeObject(std::string_view text, ASaveObject& target) const {
    FieldReader().ReadFields(Json::Parse(text), target.Reflect());
    // Nothing is reported as left out: text of the wrong shape throws instead, possibly after
    // earlier fields were already filled.
    return true;
}

}  // namespace Korrin

#include "Server/Routes.h"

#include <algorithm>
#include <charconv>

#include "Server/Api.h"
#include "Server/HttpServer.h"
#include "Server/JsonSpans.h"

namespace Server {

using Engine::Json;

namespace {

/// The text of an object with one more member whose value is JSON text as it stands.
std::string WithRawMember(const Json& object, std::string_view name, std::string_view valueText) {
    std::string text = object.Dump();
    text.pop_back();
    text += text.size() > 1 ? ",\"" : "\"";
    text += name;
    text += "\":";
    text += valueText;
    text += '}';
    return text;
}

Json ItemKeyJson(const Item& item) {
    Json json = Json::MakeObject();
    json.Set("key", item.Key);
    json.Set("writeLock", std::to_string(item.Version));
    json.Set("modified", item.Modified);
    return json;
}

/// A writeLock as the client sends it back: the version's text, as the load and keys calls answer it.
int64_t WriteLockOf(const Json& lock) {
    int64_t version = -1;
    if (lock.IsString()) {
        std::string text = lock.AsString();
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
        // Only the spelling that the server answers: "01" or "-0" is no version it ever gave.
        if (error != std::errc() || end != text.data() + text.size() || text != std::to_string(version)) {
            version = -1;
        }
    }
    if (version < 0) {
        throw Malformed("a writeLock is the text of a version, as the server answered it");
    }
    return version;
}

/// The refusal of a write based on an older copy, with each conflicting key's current version.
ApiError WriteConflict(const std::vector<Item>& conflicts) {
    Json list = Json::MakeArray();
    for (const Item& item : conflicts) {
        Json entry = Json::MakeObject();
        entry.Set("key", item.Key);
        entry.Set("writeLock", std::to_string(item.Version));
        list.Append(std::move(entry));
    }
    Json details = Json::MakeObject();
    details.Set("conflicts", std::move(list));
    return {BackendErrors::WRITE_CONFLICT,
            "an item changed on the server since the client read it; nothing was written", std::move(details)};
}

}  // namespace

/// The player's cloud save.
std::vector<Route> ItemRoutes(const RouteContext& context) {
    const std::string player = PLAYER_PATH;
    return {
        // Saves many items at once: {"items": {"key": value, ...}, "writeLocks": {"key": "N", ...}}. Every item is
        // checked before any is written; a key with a writeLock is written only over the version the client read.
        // The values are kept as the client wrote them: found in the body's text and checked there, never re-written.
        {"POST", player + "/items", Access::Player,
         [context](Call& call) {
             std::vector<JsonSpans::Member> items;
             Json writeLocks;
             try {
                 for (JsonSpans::Member& member : JsonSpans::ObjectMembers(call.Request.Body, "items")) {
                     if (member.Name == "items") {
                         items = std::move(member.Members);
                     } else if (member.Name == "writeLocks") {
                         writeLocks = Json::Parse(member.Value);
                         if (writeLocks.IsObject()) JsonSpans::ObjectMembers(member.Value);  // no key given twice
                     }
                 }
             } catch (const Engine::JsonException& error) {
                 throw Malformed(std::string("the body is not a JSON object: ") + error.what());
             }
             if (items.empty()) {
                 throw Malformed("\"items\" must be an object of one or more keys");
             }
             if (items.size() > context.Settings.MaxItems) {
                 throw ApiError(BackendErrors::TOO_MANY_ITEMS, "more items than a player may keep");
             }
             if (!writeLocks.IsNull() && !writeLocks.IsObject()) {
                 throw Malformed("\"writeLocks\" must be an object of keys to versions");
             }
             std::vector<ItemWrite> toSave;
             for (const JsonSpans::Member& member : items) {
                 if (member.Name.empty() || member.Name.size() > context.Settings.MaxKeyBytes ||
                     !IsPlain(member.Name)) {
                     throw Malformed("an item key has 1 to " + std::to_string(context.Settings.MaxKeyBytes) +
                                     " bytes and no control characters");
                 }
                 if (member.Value.size() > context.Settings.MaxItemBytes) {
                     Json details = Json::MakeObject();
                     details.Set("key", member.Name);
                     throw ApiError(BackendErrors::ITEM_TOO_LARGE, "the item \"" + member.Name + "\" is over its cap",
                                    std::move(details));
                 }
                 std::optional<int64_t> basedOn;
                 if (const Json* lock = writeLocks.IsObject() ? writeLocks.Find(member.Name) : nullptr) {
                     basedOn = WriteLockOf(*lock);
                 }
                 toSave.push_back({member.Name, std::string(member.Value), basedOn});
             }
             SaveOutcome outcome =
                 context.Store.SaveItems(call.PlayerId, toSave, context.Clock(), context.Settings.MaxItems);
             switch (outcome.Result) {
                 case SaveResult::TooManyItems:
                     throw ApiError(BackendErrors::TOO_MANY_ITEMS, "more items than a player may keep");
                 case SaveResult::NoSuchPlayer: throw NotFound("no such player");
                 case SaveResult::WriteConflict: throw WriteConflict(outcome.Conflicts);
                 case SaveResult::Saved: break;
             }
             std::sort(outcome.Saved.begin(), outcome.Saved.end(),
                       [](const Item& a, const Item& b) { return a.Key < b.Key; });
             Json keys = Json::MakeArray();
             Json written = Json::MakeObject();
             for (const Item& item : outcome.Saved) {
                 keys.Append(ItemKeyJson(item));
                 written.Set(item.Key, ItemKeyJson(item));
             }
             return ObjectOf({{"keys", std::move(keys)}, {"items", std::move(written)}});
         }},
        // Loads the items of {"keys": [...]}, or every item when there is no list.
        {"POST", player + "/items/load", Access::Player,
         [context](Call& call) {
             Json body = ReadBody(call.Request);
             std::vector<std::string> keys;
             if (const Json* list = body.Find("keys"); list && !list->IsNull()) {
                 if (!list->IsArray() || list->Items().empty() || list->Items().size() > context.Settings.MaxItems) {
                     throw Malformed("\"keys\" must be a list of 1 to " + std::to_string(context.Settings.MaxItems) +
                                     " keys");
                 }
                 for (const Json& key : list->Items()) {
                     if (!key.IsString()) {
                         throw Malformed("every key must be text");
                     }
                     keys.push_back(key.AsString());
                 }
             }
             // Each value goes out as the text it was saved as, in one buffer made large enough at once, with room
             // for the status line and headers in front of it.
             std::vector<Item> loaded = context.Store.LoadItems(call.PlayerId, keys);
             size_t size = 1024;
             for (const Item& item : loaded) {
                 size += item.Key.size() * 2 + item.Value.size() + 128;
             }
             std::string items;
             items.reserve(size);
             items = "{\"items\":{";
             for (Item& item : loaded) {
                 items += items.size() > 10 ? "," : "";
                 items += Json(item.Key).Dump();
                 items += ':';
                 items += WithRawMember(ItemKeyJson(item), "value", item.Value);
                 std::string().swap(item.Value);  // each value is held once as the answer grows
             }
             items += "}}";
             return JsonText{std::move(items)};
         }},
        {"POST", player + "/items/delete", Access::Player,
         [context](Call& call) {
             Json body = ReadBody(call.Request);
             if (!context.Store.DeleteItem(call.PlayerId, TextMember(body, "key"))) {
                 throw NotFound("no such item");
             }
             return Json::MakeObject();
         }},
        {"GET", player + "/keys", Access::Player,
         [context](Call& call) {
             Json keys = Json::MakeArray();
             for (const Item& item : context.Store.ListKeys(call.PlayerId)) {
                 keys.Append(ItemKeyJson(item));
             }
             Json json = Json::MakeObject();
             json.Set("keys", std::move(keys));
             return json;
         }},
    };
}

}  // namespace Server

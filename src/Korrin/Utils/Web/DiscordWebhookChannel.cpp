/*
 * Turns a message into the webhook's JSON and posts it, with any text files, as one form. Send
 * looks up the address in the settings by the channel's id, builds the payload and the form, waits
 * for the answer and returns its outcome and body. Empty values are dropped while the JSON is
 * built, from the innermost records outwards. A failed request is logged with the address masked.
 */
#include "Korrin/Utils/Web/DiscordWebhookChannel.h"

#include "Engine/Assets/Settings.h"
#include "Engine/Core/Log.h"
#include "Engine/Format/Strings.h"
#include "Engine/Json/Json.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Korrin {

REFLECT(WebhookSettings, Object) {
    FIELD(Addresses);
}
REFLECT(DiscordWebhookChannel, AUniqueDefinition) {
    type.JsonName("DiscordWebhookChannel");
}
REFLECT(DiscordWebhookChannelProvider, ADefinitionsProvider<>) {}
REFLECT(WebhookChannelReadyCondition, ABoolCondition) {
    type.Shorthand("Channel");
    FIELD(_Channel).Required();
}

namespace {

using Channel = DiscordWebhookChannel;

bool IsEmpty(const Json& value) {
    if (value.IsObject()) return value.Members().empty();
    if (value.IsArray()) return value.Items().empty();
    return value == Json("");
}

// Nested records are built first, so emptiness travels outwards: an author with no name or links
// becomes an empty object, and the embed around it then drops "author". An embed with only the
// title "Hi" is written as {"title": "Hi"}.
Json Record(std::initializer_list<Json::Member> members) {
    Json record = Json::MakeObject();
    for (const auto& [name, value] : members) {
        if (!IsEmpty(value)) record.Set(name, value);
    }
    return record;
}

Json Write(const Channel::Field& field) {
    Json record = Record({{"name", field._Name}});
    // Set directly, since Record would drop a value that is present but empty.
    if (field._Value) record.Set("value", *field._Value);
    if (field._Inline) record.Set("inline", true);
    return record;
}

Json Write(const Channel::Embed& embed) {
    Json fields = Json::MakeArray();
    for (const Channel::Field& field : embed._Fields) fields.Append(Write(field));
    const Channel::EmbedAuthor& author = embed._EmbedAuthor;
    return Record({{"author", Record({{"name", author._Name}, {"url", author._Url}, {"icon_url", author._IconUrl}})},
                   {"title", embed._Title},
                   {"url", embed._Url},
                   {"description", embed._Description},
                   {"color", embed._Color},
                   {"image", Record({{"url", embed._Image._Url}})},
                   {"thumbnail", Record({{"url", embed._Thumbnail._Url}})},
                   {"fields", fields},
                   {"footer", Record({{"text", embed._Footer._Text}, {"icon_url", embed._Footer._IconUrl}})}});
}

}  // namespace

// A silent message with the content "Hi" gives {"content": "Hi", "flags": "4096"}; the flags stay
// a string.
Json DiscordWebhookChannel::Message::ToJson() const {
    Json embeds = Json::MakeArray();
    for (const Embed& embed : _Embed) embeds.Append(Write(embed));
    return Record({{"username", _UserName},
                   {"avatar_url", _AvatarUrl},
                   {"content", _Content},
                   {"flags", _flags},
                   {"embeds", embeds}});
}

int DiscordWebhookChannel::Message::Flags() const {
    // std::stoi throws on text that does not start with a number or does not fit an int. SetFlags
    // writes only text that it can read back, but _flags can also be assigned directly.
    return _flags.empty() ? 0 : std::stoi(_flags);
}

std::string DiscordWebhookChannel::TextFile::GetContentTypeMIME() const {
    switch (_Content) {
        case ContentType::txt: return "text/plain";
        case ContentType::xml: return "text/xml";
    }
    // Reached only by a value outside the enumeration; a new ContentType needs a case above.
    throw std::out_of_range("Content");
}

bool DiscordWebhookChannel::HasAddress() const {
    return !Settings::Get<WebhookSettings>().Addresses.GetOr(UniqueID()).empty();
}

// The message and files are taken by value so that they live in the coroutine's frame across the
// wait. The channel itself is not kept alive by this, and TypeName is called on it after the wait.
Task<Channel::WebRequestResult> DiscordWebhookChannel::Send(Message message, std::vector<TextFile> textFiles,
                                                            CancellationToken token) {
    const std::string address = Settings::Get<WebhookSettings>().Addresses.GetOr(UniqueID());
    // Ends before a form is built, with an empty response and no log entry.
    if (address.empty()) co_return WebRequestResult{HttpResult::ConnectionError};

    const Json payload = message.ToJson();
    HttpRequest request{.Method = "POST", .Url = address, .Form = BuildForm(payload, textFiles)};
    const HttpResponse response = co_await Http::Send(std::move(request), token);
    if (!response.Succeeded()) {
        // A server may quote the address, or only its last word, which is the secret part.
        const std::string answer =
            Strings::Replace(response.Error + " Response: " + response.Body, address, "<webhook>");
        const char* kind = response.Result == HttpResult::ProtocolError ? "] HTTP Error: " : "] Error: ";
        // The whole address was replaced first, and only then its last word. In the other order
        // the full address would no longer match, and the rest of it would stay in the text.
        Debug::LogError("[" + TypeName() + kind +
                        Strings::Replace(answer, address.substr(address.rfind('/') + 1), "<webhook>") +
                        " Json: vvvvv\n" + payload.Dump(true));
    }
    co_return WebRequestResult{response.Result, response.Body};
}

std::vector<HttpFormPart> DiscordWebhookChannel::BuildForm(const Json& payload,
                                                           const std::vector<TextFile>& textFiles) const {
    // The message is the first part of the form, even when no file follows.
    std::vector<HttpFormPart> form{{"payload_json", payload.Dump(), "application/json"}};
    for (size_t i = 0; i < textFiles.size(); ++i) {
        const TextFile& file = textFiles[i];
        // A file without a name or data is left out alone and the post goes on. Of three files
        // with a nameless one at index 1, those at 0 and 2 are sent; the logged index counts the
        // files as given.
        if (file._Filename.empty()) {
            Debug::LogErrorFormat("[{}].Send() - textFile at index {} has null or empty field '_Filename'", TypeName(),
                                  i);
        } else if (file._Data.empty()) {
            Debug::LogWarningFormat("[{}].Send() - textFile at index {} has null or empty field '_Data'", TypeName(),
                                    i);
        } else {
            form.push_back({file._Filename, file._Data, file.GetContentTypeMIME(), file._Filename});
        }
    }
    return form;
}

}  // namespace Korrin

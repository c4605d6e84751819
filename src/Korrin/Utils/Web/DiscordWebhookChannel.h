#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Device/Http.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Data/ADefinitionsProvider.h"
#include "Korrin/Data/AUniqueDefinition.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// The webhooks' section of the settings. Whoever knows an address can post to it, so none is ever logged.
class WebhookSettings final : public Object {
    REFLECTED(WebhookSettings);

public:
    OrderedMap<std::string, std::string> Addresses;  ///< By the id of the channel.
};

/// Posts messages and text files to a chat channel. Without an address in the WebhookSettings it sends nothing.
class DiscordWebhookChannel final : public AUniqueDefinition {
    REFLECTED(DiscordWebhookChannel);

public:
    // The records are built in code and written as the webhook's JSON; their members keep the names of that form.
    struct EmbedAuthor {
        std::string _Name, _Url, _IconUrl;
    };
    struct Field {
        std::string _Name;
        std::optional<std::string> _Value;  ///< Written whenever it is set, also when empty.
        bool _Inline = false;
    };
    struct Footer {
        std::string _Text, _IconUrl;
    };
    struct Link {
        std::string _Url;
    };

    /// A card below the text of a message.
    struct Embed {
        EmbedAuthor _EmbedAuthor;
        std::string _Title, _Url, _Description, _Color;
        Link _Image, _Thumbnail;
        std::vector<Field> _Fields;
        DiscordWebhookChannel::Footer _Footer;
    };

    /// Whatever is empty is not sent.
    struct Message {
        /// The flags are sent as decimal digits; none read as 0.
        int Flags() const;
        void SetFlags(int flags) { _flags = std::to_string(flags); }
        /// Raises no notification.
        void SetSilent() { SetFlags(4096); }
        Json ToJson() const;

        std::string _UserName, _AvatarUrl, _Content, _flags;
        std::vector<Embed> _Embed;
    };

    enum class ContentType { txt, xml };

    /// An attachment.
    struct TextFile {
        std::string GetContentTypeMIME() const;

        std::string _Filename, _Data;
        ContentType _Content = ContentType::txt;
    };

    /// How a post ended: the outcome and the body of the answer.
    struct WebRequestResult {
        HttpResult Result = HttpResult::InProgress;
        std::string Response;
    };

    /// Whether the settings give it an address, without which it cannot send.
    bool HasAddress() const;
    /// A failure is logged, not thrown.
    Task<WebRequestResult> Send(Message message, std::vector<TextFile> textFiles = {}, CancellationToken token = {});
    /// The post outlives the caller.
    void SendAndForget(Message message, std::vector<TextFile> textFiles = {}) {
        Send(std::move(message), std::move(textFiles));
    }

private:
    std::vector<HttpFormPart> BuildForm(const Json& payload, const std::vector<TextFile>& textFiles) const;
};

/// Holds while its channel has an address to send to.
class WebhookChannelReadyCondition final : public ABoolCondition {
    REFLECTED(WebhookChannelReadyCondition);

public:
    WebhookChannelReadyCondition() = default;
    explicit WebhookChannelReadyCondition(Ref<DiscordWebhookChannel> channel) : _Channel(std::move(channel)) {}

protected:
    bool GetValue() const override { return _Channel && _Channel->HasAddress(); }

private:
    Ref<DiscordWebhookChannel> _Channel;
};

/// Finds channels by id.
class DiscordWebhookChannelProvider final
    : public ADefinitionsProvider<DiscordWebhookChannel, DiscordWebhookChannelProvider> {
    REFLECTED(DiscordWebhookChannelProvider);
};

}  // namespace Korrin

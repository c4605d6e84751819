#include "Engine/Device/WebPage.h"

#include <fmt/format.h>

#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"

namespace Engine {

REFLECT(WebPage, Asset) {}

namespace {

// Reading it once here reports a page that cannot be read where the content is checked, not when a player asks for it.
Ref<Asset> ImportHtml(const std::filesystem::path& file) {
    if (!Files::Read(file)) throw Exception("The page cannot be read");
    return New<WebPage>(std::filesystem::absolute(file).lexically_normal());
}

const AssetImporter HTML_IMPORTER{".html", &TypeOf<WebPage>, &ImportHtml};

bool IsUnreserved(unsigned char c) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return letterOrDigit || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string WebPage::Address() const {
    std::string address = "file://";
    for (const unsigned char c : _file.generic_string()) {
        if (IsUnreserved(c)) {
            address += static_cast<char>(c);
        } else {
            address += fmt::format("%{:02X}", c);
        }
    }
    return address;
}

}  // namespace Engine

#pragma once

#include <filesystem>
#include <string>

#include "Engine/Assets/Asset.h"

namespace Engine {

/// A page of the content that the system's browser shows: every `.html` file is one. It ships with the game, so
/// that it can be read with no network.
class WebPage final : public Asset {
    REFLECTED(WebPage);

public:
    WebPage() = default;
    explicit WebPage(std::filesystem::path file) : _file(std::move(file)) {}

    /// Absolute.
    const std::filesystem::path& File() const { return _file; }
    /// The file's `file://` address, escaped so that a browser reads it as that file and nothing else.
    std::string Address() const;

private:
    std::filesystem::path _file;
};

}  // namespace Engine

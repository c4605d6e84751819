#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Json/Json.h"

namespace Engine {

/// The content folder's files, listed, read and their YAML parsed on a thread of its own, so that a window can open
/// meanwhile: it needs no content until it draws. The thread makes nothing but its own list and trees, which the main
/// thread takes whole; it logs nothing and touches nothing of the engine's.
class ContentReadAhead {
public:
    struct File {
        std::filesystem::path Path;
        bool Unreadable = false;
        /// The YAML as a tree; empty for other files and for broken YAML.
        std::optional<Json> Written;
        /// Broken YAML's text, which the main thread reads again to report where it breaks.
        std::optional<std::string> Broken;
    };

    /// Starts reading the folder.
    explicit ContentReadAhead(std::filesystem::path directory);
    /// Stops at the next file and waits for the thread, if nobody took what it read.
    ~ContentReadAhead();
    ContentReadAhead(const ContentReadAhead&) = delete;
    ContentReadAhead& operator=(const ContentReadAhead&) = delete;

    const std::filesystem::path& Directory() const { return _directory; }
    /// Waits for the thread, and gives every file in the order of `Files::ListRecursive`, once. A failure to list the
    /// folder is thrown here.
    std::vector<File> Take();

    /// The same, on the caller's thread.
    static std::vector<File> ReadAll(const std::filesystem::path& directory, std::stop_token stop = {});

private:
    std::filesystem::path _directory;
    std::vector<File> _files;
    std::exception_ptr _failure;
    std::jthread _thread;  ///< Last, so that it is joined before the rest goes.
};

}  // namespace Engine

#pragma once

#include <filesystem>

namespace Engine {

/// Keeps other processes out of a folder while it exists. The system lets go of it even when the process is killed.
class FolderLock {
public:
    /// Makes the folder if need be; throws std::filesystem::filesystem_error when it cannot be made or opened.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// False when somebody else was there first.
    bool IsHeld() const { return _held; }

private:
    int _descriptor = -1;
    bool _held = false;
};

}  // namespace Engine

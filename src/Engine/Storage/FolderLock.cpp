#include "Engine/Storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "Engine/Storage/Files.h"

namespace Engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    Files::CreateFolder(folder);
    _descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_descriptor < 0) {
        throw std::filesystem::filesystem_error("cannot open", folder, {errno, std::generic_category()});
    }
    // A file system without locks must not keep the player from playing.
    _held = flock(_descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

FolderLock::~FolderLock() {
    close(_descriptor);
}

}  // namespace Engine

/*
 * Makes a uniquely named temporary folder and deletes it with all its contents.
 */
#include "Engine/Storage/ScratchFolder.h"

#include <cstdlib>

#include "Engine/Core/Exception.h"

namespace Engine {

ScratchFolder::ScratchFolder() {
    std::string path = (std::filesystem::temp_directory_path() / "scratch-XXXXXX").string();
    // Replaces the X's in place, so afterwards the string holds the real name.
    if (!mkdtemp(path.data())) throw Exception("The temporary folder {} could not be made", path);
    _path = path;
}

ScratchFolder::~ScratchFolder() {
    // Takes the error instead of an exception, which must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace Engine

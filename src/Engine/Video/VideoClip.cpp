#include "Engine/Video/VideoClip.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"
#include "Engine/Video/VideoDecoder.h"

namespace Engine {

REFLECT(VideoClip, Asset) {}

namespace {

// Opening it once here reports a file that cannot be played where the content is checked, not when it is shown.
Ref<Asset> ImportWebm(const std::filesystem::path& file) {
    std::string bytes = Files::Read(file).value();
    VideoDecoder{bytes, VideoClip::MAX_SIDE};
    return New<VideoClip>(std::move(bytes));
}

const AssetImporter WEBM_IMPORTER{".webm", &TypeOf<VideoClip>, &ImportWebm};

}  // namespace

}  // namespace Engine

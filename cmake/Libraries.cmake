# The Debian packages behind these are listed in ./run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(THIRD_PARTY REQUIRED
    sdl2 SDL2_image glesv2 egl freetype2 harfbuzz libutf8proc bullet openal yaml-0.1 libcrypto zlib libcurl fmt
    libavformat libavcodec libswscale libavutil)

include_directories(SYSTEM ${THIRD_PARTY_INCLUDE_DIRS})
include_directories(src tools)

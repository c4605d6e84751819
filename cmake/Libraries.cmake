# The Debian packages behind these are listed in ./run.
find_package(PkgConfig REQUIRED)
pkg_check_modules(THIRD_PARTY REQUIRED
    sdl2 SDL2_image glesv2 egl freetype2 harfbuzz libutf8proc bullet openal yaml-0.1 libcrypto zlib libcurl fmt)
# Only the headers: the video decoder opens these libraries when the first video is read, since loading them with the
# program, and the hundred libraries that they bring in, was most of the time before main().
pkg_check_modules(VIDEO REQUIRED libavformat libavcodec libswscale libavutil)

include_directories(SYSTEM ${THIRD_PARTY_INCLUDE_DIRS} ${VIDEO_INCLUDE_DIRS})
include_directories(src tools)

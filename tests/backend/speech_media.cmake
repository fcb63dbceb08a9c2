# Test speech for the backend's tests and benchmarks (speech_media.h): made with FFmpeg and espeak-ng, or taken
# from pocketsphinx-testdata, whose folder pkg-config gives.
find_package(PkgConfig REQUIRED)
pkg_get_variable(CORVELLA_POCKETSPHINX_DATADIR pocketsphinx datadir)
add_library(corvella_speech_media STATIC "${CMAKE_CURRENT_LIST_DIR}/speech_media.cpp")
target_include_directories(corvella_speech_media PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(corvella_speech_media PUBLIC Qt6::Core)
target_compile_definitions(corvella_speech_media PRIVATE CORVELLA_POCKETSPHINX_DATADIR="${CORVELLA_POCKETSPHINX_DATADIR}")

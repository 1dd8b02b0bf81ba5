# JUCE 7 from Debian's juce-modules-source-data, compiled as one static library.
set(JUCE_MODULES_DIR "/usr/share/juce/modules" CACHE PATH "JUCE modules folder")
if(NOT EXISTS "${JUCE_MODULES_DIR}/juce_core/juce_core.h")
  message(FATAL_ERROR "JUCE modules not found in ${JUCE_MODULES_DIR} (run: make deps)")
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

# juce_gui_basics first: it is by far the longest file, so ninja starts it first.
set(_juce_modules juce_gui_basics juce_graphics juce_core juce_events juce_data_structures)
set(_juce_sources)
foreach(m IN LISTS _juce_modules)
  list(APPEND _juce_sources "${JUCE_MODULES_DIR}/${m}/${m}.cpp")
endforeach()

add_library(juce STATIC ${_juce_sources})
target_include_directories(juce SYSTEM PUBLIC "${JUCE_MODULES_DIR}")
target_compile_definitions(juce PUBLIC
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  JUCE_STANDALONE_APPLICATION=1
  JUCE_USE_CURL=0
  JUCE_WEB_BROWSER=0
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_USE_XRANDR=1
  JUCE_USE_XINERAMA=1
  JUCE_USE_XCURSOR=1
  JUCE_MODULE_AVAILABLE_juce_core=1
  JUCE_MODULE_AVAILABLE_juce_events=1
  JUCE_MODULE_AVAILABLE_juce_data_structures=1
  JUCE_MODULE_AVAILABLE_juce_graphics=1
  JUCE_MODULE_AVAILABLE_juce_gui_basics=1
  $<$<CONFIG:Debug>:DEBUG=1 _DEBUG=1>
  $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>)
# A debug build hands each failed assertion to the current juce::Logger (standard error when there is
# none), so a test can fail on one (tests/kit/TestMain.cpp). Only juce_core reads the flag beyond
# what a debug build does anyway, so it is set there alone and the rest of the build is unchanged.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_core/juce_core.cpp" PROPERTIES
  COMPILE_DEFINITIONS $<$<CONFIG:Debug>:JUCE_LOG_ASSERTIONS=1>)
target_link_libraries(juce PUBLIC
  PkgConfig::FREETYPE PNG::PNG JPEG::JPEG ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS} rt)
set_target_properties(juce PROPERTIES POSITION_INDEPENDENT_CODE ON)

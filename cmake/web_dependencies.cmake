# The libraries of the browser build, under the names the desktop build finds them by.
# scripts/web/deps builds them as static wasm libraries into QS_WEB_PREFIX; Recast and
# Detour come from their upstream commit (a machine without network points
# FETCHCONTENT_SOURCE_DIR_RECASTNAVIGATION at a copy of it).
set(QS_WEB_PREFIX "" CACHE PATH "Where scripts/web/deps installed the wasm libraries")
if(NOT EXISTS "${QS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QS_WEB_PREFIX (${QS_WEB_PREFIX}) holds no wasm libraries: build with scripts/build-web")
endif()

function(qs_web_library target)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM arg_LIBS PREPEND "${QS_WEB_PREFIX}/lib/lib")
  list(TRANSFORM arg_LIBS APPEND ".a")
  list(TRANSFORM arg_INCLUDES PREPEND "${QS_WEB_PREFIX}/include")
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
endfunction()

# SDL's own headers must come before the copy of SDL's headers Emscripten's sysroot has,
# so they are not system directories (those are searched after the sysroot's).
qs_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "/." "/SDL2")
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_NO_SYSTEM ON)
qs_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES "/.")
qs_web_library(nlohmann_json::nlohmann_json INCLUDES "/.")
qs_web_library(PkgConfig::STB LIBS stb INCLUDES "/stb" "/.")
qs_web_library(PkgConfig::IMGUI LIBS imgui INCLUDES "/imgui" "/.")
set(BULLET_INCLUDE_DIRS "${QS_WEB_PREFIX}/include/bullet")
set(BULLET_LIBRARIES "${QS_WEB_PREFIX}/lib/libBulletDynamics.a" "${QS_WEB_PREFIX}/lib/libBulletCollision.a"
                     "${QS_WEB_PREFIX}/lib/libLinearMath.a")

# Its libc++ offers coroutines only as the TS (engine/core/coroutine.h), which this
# clang warns it will drop in a later release.
# It also takes a routine that starts a new run of itself after its last wait for one
# that calls itself forever.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)

include(FetchContent)
FetchContent_Declare(recastnavigation
  GIT_REPOSITORY https://github.com/recastnavigation/recastnavigation.git
  GIT_TAG e75adf86f91eb3082220085e42dda62679f9a3ea)
FetchContent_GetProperties(recastnavigation)
if(NOT recastnavigation_POPULATED)
  FetchContent_Populate(recastnavigation)
  set(RECASTNAVIGATION_DEMO OFF CACHE BOOL "" FORCE)
  set(RECASTNAVIGATION_TESTS OFF CACHE BOOL "" FORCE)
  set(RECASTNAVIGATION_EXAMPLES OFF CACHE BOOL "" FORCE)
  add_subdirectory(${recastnavigation_SOURCE_DIR} ${recastnavigation_BINARY_DIR} EXCLUDE_FROM_ALL)
endif()
# Not our code to keep free of the newer compiler's warnings.
foreach(lib Recast Detour DetourCrowd)
  target_compile_options(${lib} PRIVATE -Wno-error -w)
endforeach()
set(RECAST_INCLUDE_DIR ${recastnavigation_SOURCE_DIR}/Recast/Include ${recastnavigation_SOURCE_DIR}/Detour/Include
                       ${recastnavigation_SOURCE_DIR}/DetourCrowd/Include)
set(RECAST_LIB Recast)
set(DETOUR_LIB Detour)
set(DETOUR_CROWD_LIB DetourCrowd)

# The game's components register themselves from their own files (game/CMakeLists.txt);
# CMake knows no whole-archive link for Emscripten, and wasm-ld takes the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

/*
 * Looks up each entry point in the header's list by name through SDL and stores it in the GlApi
 * member of that name.
 */
#include "engine/render/gl_api.h"

#include <SDL2/SDL_video.h>

namespace qs::render {

// Stops at the first failure: earlier members stay set, later ones are left untouched.
bool GlApi::load(const char** missing) {
#define QS_GL_LOAD(name)                                                                  \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name));           \
    if (!name) {                                                                          \
        if (missing) *missing = "gl" #name;                                               \
        return false;                                                                     \
    }
    QS_GL_FUNCTIONS(QS_GL_LOAD)
#undef QS_GL_LOAD
    return true;
}

}  // namespace qs::render

#pragma once
// Compiling and linking a shader pair for the current context.

#include <string>

#include "engine/render/gl_api.h"

namespace qs::render {

// 0 on failure, with the compiler's or linker's log in error. defines ("#define X 1\n"
// lines) go between the prelude and each body.
GLuint build_program(const GlApi& gl, const char* prelude, const char* vertex, const char* fragment, std::string* error,
                     const char* defines = "");

}  // namespace qs::render

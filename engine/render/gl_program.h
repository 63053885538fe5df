#pragma once
// Compiling and linking a shader pair for the current context.

#include <string>

#include "engine/render/gl_api.h"

namespace qs::render {

// 0 on failure, with the compiler's or linker's log in error.
GLuint build_program(const GlApi& gl, const char* prelude, const char* vertex, const char* fragment, std::string* error);

}  // namespace qs::render

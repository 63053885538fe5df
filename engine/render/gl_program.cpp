/*
 * Turns a vertex and a fragment source into a linked program, stopping at the first stage that
 * fails. The caller owns the returned program; on failure the objects made so far are deleted and
 * the log goes to error, which success leaves untouched.
 */
#include "engine/render/gl_program.h"

namespace qs::render {
namespace {

GLuint compile(const GlApi& gl, GLenum kind, const char* prelude, const char* defines, const char* body, std::string* error) {
    GLuint s = gl.CreateShader(kind);
    // GL joins the three strings in this order, and the prelude leads because #version must come
    // first. Null lengths mean each string must be null-terminated, so defines may be empty but
    // not null.
    const char* parts[] = {prelude, defines, body};
    gl.ShaderSource(s, 3, parts, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint build_program(const GlApi& gl, const char* prelude, const char* vertex, const char* fragment, std::string* error,
                     const char* defines) {
    GLuint vs = compile(gl, GL_VERTEX_SHADER, prelude, defines, vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(gl, GL_FRAGMENT_SHADER, prelude, defines, fragment, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return 0;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, vs);
    gl.AttachShader(p, fs);
    gl.LinkProgram(p);
    // Attached shaders are only marked for deletion and go when the program does, so this covers
    // both the success and the failure path.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        gl.DeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace qs::render

#pragma once
// The GL entry points the renderer calls, loaded at run time through SDL so the same
// binary runs on GL 3.3 core and GLES 3 without linking libGL. Only the calls both
// share are listed. Private to the renderer: nothing outside engine/render includes it.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1  // declares (never defines) the prototypes we take types from
#endif
#include <SDL2/SDL_opengl.h>

namespace qs::render {

#define QS_GL_FUNCTIONS(X)                                                                                         \
    X(GetString) X(GetIntegerv) X(GetError) X(Viewport) X(Scissor) X(ClearColor) X(Clear) X(Enable) X(Disable)     \
    X(BlendFunc) X(BlendFuncSeparate) X(BlendEquation) X(DepthMask) X(DepthFunc) X(CullFace) X(FrontFace)          \
    X(PolygonOffset) X(ColorMask) X(PixelStorei) X(ReadPixels) X(ReadBuffer) X(DrawBuffers) X(Finish) X(Flush)      \
    X(GenBuffers) X(DeleteBuffers) X(BindBuffer) X(BufferData) X(BufferSubData)                                    \
    X(GenVertexArrays) X(DeleteVertexArrays) X(BindVertexArray) X(EnableVertexAttribArray) X(VertexAttribPointer)  \
    X(CreateShader) X(ShaderSource) X(CompileShader) X(GetShaderiv) X(GetShaderInfoLog) X(DeleteShader)            \
    X(CreateProgram) X(AttachShader) X(LinkProgram) X(GetProgramiv) X(GetProgramInfoLog) X(DeleteProgram)          \
    X(UseProgram) X(GetUniformLocation) X(Uniform1i) X(Uniform1f) X(Uniform2f) X(Uniform3f) X(Uniform4f)           \
    X(Uniform4fv) X(UniformMatrix3fv) X(UniformMatrix4fv)                                                          \
    X(GenTextures) X(DeleteTextures) X(BindTexture) X(TexImage2D) X(TexParameteri) X(ActiveTexture)                \
    X(GenerateMipmap)                                                                                              \
    X(GenFramebuffers) X(DeleteFramebuffers) X(BindFramebuffer) X(FramebufferTexture2D)                            \
    X(FramebufferRenderbuffer) X(CheckFramebufferStatus) X(GenRenderbuffers) X(DeleteRenderbuffers)                \
    X(BindRenderbuffer) X(RenderbufferStorage) X(RenderbufferStorageMultisample) X(BlitFramebuffer)                \
    X(DrawElements) X(DrawArrays) X(DrawElementsInstanced) X(VertexAttribDivisor)

struct GlApi {
#define QS_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    QS_GL_FUNCTIONS(QS_GL_MEMBER)
#undef QS_GL_MEMBER

    // Fills every entry through SDL_GL_GetProcAddress with a context current; false
    // names the first entry point missing.
    bool load(const char** missing = nullptr);
};

}  // namespace qs::render

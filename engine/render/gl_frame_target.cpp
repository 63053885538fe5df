/*
 * Owns the off-window buffers a frame is drawn into: colour and depth for the scene, and a depth
 * texture for shadows. Callers run ensure() before drawing; it returns at once if nothing changed
 * and otherwise rebuilds everything. The frame target has one framebuffer when the scene is full
 * size and single-sampled, and two when it is multisampled or scaled, in which case a blit carries
 * colour from the scene buffer to the kept one. Both classes hold a reference to the GL table,
 * which must outlive them, and need their context current even when destroyed.
 */
#include "engine/render/gl_frame_target.h"

#include <algorithm>

namespace qs::render {

GlFrameTarget::~GlFrameTarget() { release(); }

// Leaves requested_samples_ and scene_scale_ alone; the zeroed resolved_fbo_ is enough to make the
// next ensure() rebuild.
void GlFrameTarget::release() {
    GLuint fbos[] = {scene_fbo_, resolved_fbo_};
    GLuint rbs[] = {scene_colour_, scene_depth_, resolved_colour_, resolved_depth_};
    for (GLuint f : fbos)
        if (f) gl_.DeleteFramebuffers(1, &f);
    for (GLuint r : rbs)
        if (r) gl_.DeleteRenderbuffers(1, &r);
    scene_fbo_ = scene_colour_ = scene_depth_ = resolved_fbo_ = resolved_colour_ = resolved_depth_ = 0;
    width_ = height_ = samples_ = scene_width_ = scene_height_ = 0;
}

bool GlFrameTarget::ensure(int width, int height, int samples, float scene_scale) {
    scene_scale = scene_scale < 0.25f ? 0.25f : (scene_scale > 1 ? 1 : scene_scale);
    // Compares the sample count asked for, not the one in use. A request for 4 samples at scale
    // 0.5 stores samples_ as 1, so checking against samples_ would rebuild the buffers on every
    // call.
    if (width == width_ && height == height_ && samples == requested_samples_ && scene_scale == scene_scale_ &&
        resolved_fbo_)
        return true;
    release();
    const int requested = samples;
    const bool scaled = scene_scale < 1;
    // A stretched blit reads one sample a pixel.
    if (scaled) samples = 1;
    // Rounds to the nearest pixel and never goes below 1: 1280 x 720 at 0.5 gives 640 x 360, and a
    // width of 1 at 0.25 gives 0 before the max lifts it to 1.
    const int sw = scaled ? std::max(1, static_cast<int>(static_cast<float>(width) * scene_scale + 0.5f)) : width;
    const int sh = scaled ? std::max(1, static_cast<int>(static_cast<float>(height) * scene_scale + 0.5f)) : height;
    auto renderbuffer_sized = [&](GLenum format, int s, int w, int h) {
        GLuint rb = 0;
        gl_.GenRenderbuffers(1, &rb);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, rb);
        if (s > 1)
            gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, w, h);
        else
            gl_.RenderbufferStorage(GL_RENDERBUFFER, format, w, h);
        return rb;
    };
    auto renderbuffer = [&](GLenum format, int s) { return renderbuffer_sized(format, s, width, height); };
    // Asks about whichever framebuffer is bound, so it has to be called before another one is
    // bound.
    auto complete = [&] { return gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; };

    gl_.GenFramebuffers(1, &resolved_fbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, resolved_fbo_);
    resolved_colour_ = renderbuffer(GL_RGBA8, 0);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_colour_);
    if (samples <= 1 && !scaled) {
        // Without multisampling the scene draws straight into the kept buffer.
        resolved_depth_ = renderbuffer(GL_DEPTH_COMPONENT24, 0);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolved_depth_);
    }
    bool ok = complete();
    // The kept buffer gets no depth in this case, because depth testing happens in the scene
    // buffer and only colour is copied across.
    if (ok && (samples > 1 || scaled)) {
        gl_.GenFramebuffers(1, &scene_fbo_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
        scene_colour_ = renderbuffer_sized(GL_RGBA8, samples, sw, sh);
        scene_depth_ = renderbuffer_sized(GL_DEPTH_COMPONENT24, samples, sw, sh);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_colour_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene_depth_);
        ok = complete();
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        // Frees whatever was built, so a refused combination leaves no half-made target and the
        // next call tries again.
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    scene_width_ = sw;
    scene_height_ = sh;
    scene_scale_ = scene_scale;
    requested_samples_ = requested;
    return true;
}

void GlFrameTarget::resolve() const {
    // Without a separate scene buffer the scene is already in the kept one, and there is nothing
    // to copy.
    if (scene_fbo_) resolve_into(resolved_fbo_);
}

// Needs a successful ensure() first, since the scene size is used as a divisor. Afterwards the
// read binding is the scene and the draw binding is fbo, so later drawing lands in fbo, while a
// pixel readback has to bind its own source. For example, 1280 x 720 from 640 x 360 divides evenly
// by 2 both ways and copies nearest; from 960 x 540 it leaves a remainder and is filtered.
void GlFrameTarget::resolve_into(GLuint fbo) const {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, scene());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // A whole-number stretch (the half-size scene) doubles each pixel evenly, and software
    // GL copies it a good deal faster than it filters; an uneven one is filtered, or rows
    // and columns would repeat unevenly.
    const bool whole = width_ % scene_width_ == 0 && height_ % scene_height_ == 0 &&
                       width_ / scene_width_ == height_ / scene_height_;
    gl_.BlitFramebuffer(0, 0, scene_width_, scene_height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                        whole ? GL_NEAREST : GL_LINEAR);
}

GlShadowMap::~GlShadowMap() {
    if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
    if (depth_) gl_.DeleteTextures(1, &depth_);
}

bool GlShadowMap::ensure(int size) {
    // size_ is recorded only on success, so after a failure this test does not match and the map
    // is built again.
    if (size == size_ && fbo_) return true;
    if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
    if (depth_) gl_.DeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
    size_ = 0;
    gl_.GenTextures(1, &depth_);
    gl_.BindTexture(GL_TEXTURE_2D, depth_);
    // Null data reserves storage without filling it. Only level 0 exists, so the minifying filter
    // must be one that uses no mipmaps, or the texture would be incomplete.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering on a compare texture gives 2 x 2 smoothing for free.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup yields 1 where the reference depth is at or below the stored one: 0.4 against a
    // stored 0.5 passes, 0.6 gives 0.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.GenFramebuffers(1, &fbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so colour output and reads are switched off for this
    // framebuffer. GLES 3.0 has no single-buffer glDrawBuffer, hence the one-element array.
    GLenum none = GL_NONE;
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
    bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (ok) size_ = size;
    return ok;
}

}  // namespace qs::render

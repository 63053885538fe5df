#pragma once
// Where a frame is drawn: a multisampled colour and depth pair, resolved into a plain
// colour buffer that outlives the frame, so screenshots can read it after the window
// has swapped and offscreen runs need no window buffer at all.

#include "engine/render/gl_api.h"

namespace qs::render {

class GlFrameTarget {
public:
    explicit GlFrameTarget(const GlApi& gl) : gl_(gl) {}
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // (Re)creates the buffers when the size, sample count or scene scale changed; false
    // when the driver refuses the combination. scene_scale below 1 draws the 3D scene
    // into a smaller single-sampled buffer that resolve() stretches over the kept one,
    // which the UI then paints at full size. [Limit: scene_scale 0.25..1]
    bool ensure(int width, int height, int samples, float scene_scale = 1);
    GLuint scene() const { return scene_fbo_ ? scene_fbo_ : resolved_fbo_; }
    int scene_width() const { return scene_width_; }
    int scene_height() const { return scene_height_; }
    GLuint resolved() const { return resolved_fbo_; }
    void resolve() const;
    // Stretches the scene straight into another framebuffer (the window's), leaving
    // the kept one as it was.
    void resolve_into(GLuint fbo) const;
    bool scaled() const { return scene_width_ != width_ || scene_height_ != height_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void release();
    const GlApi& gl_;
    GLuint scene_fbo_ = 0, scene_colour_ = 0, scene_depth_ = 0;
    GLuint resolved_fbo_ = 0, resolved_colour_ = 0, resolved_depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    int scene_width_ = 0, scene_height_ = 0;
    int requested_samples_ = 0;
    float scene_scale_ = 1;
};

class GlShadowMap {
public:
    explicit GlShadowMap(const GlApi& gl) : gl_(gl) {}
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool ensure(int size);
    GLuint framebuffer() const { return fbo_; }
    GLuint texture() const { return depth_; }
    int size() const { return size_; }

private:
    const GlApi& gl_;
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
};

}  // namespace qs::render

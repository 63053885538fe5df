#pragma once
// GPU textures by TextureId: the generated kinds made at start, then the game's own.

#include <vector>

#include "engine/render/gl_api.h"
#include "engine/render/image.h"
#include "engine/render/texture_kind.h"

namespace qs::render {

class GlTextureStore {
public:
    explicit GlTextureStore(const GlApi& gl);
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    TextureId add(const Image& image);
    // The GL name for an id; none and unknown ids give plain white, so a stale id
    // shows as untextured rather than as garbage.
    GLuint get(TextureId id) const;
    GLuint upload(const Image& image, bool mipmaps, bool repeat);

private:
    const GlApi& gl_;
    std::vector<GLuint> textures_;  // index = TextureId
};

}  // namespace qs::render

#include "engine/render/gl_texture_store.h"

namespace qs::render {

GlTextureStore::GlTextureStore(const GlApi& gl) : gl_(gl) {
    textures_.resize(first_custom_texture, 0);
    for (TextureId id = texture_id(TextureKind::white); id < first_custom_texture; ++id) {
        auto kind = static_cast<TextureKind>(id);
        bool font = kind == TextureKind::font;
        textures_[id] = upload(generate_texture(kind), true, !font);
        // Letters drawn smaller than the atlas draws them (a hint over a switch when the
        // 3D scene is drawn at reduced resolution) lost whole strokes to sparse samples
        // and could not be read. The atlas is packed tight, so only the first two
        // reductions are kept: past them a glyph's cell would take in its neighbours.
        if (font) gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
    }
}

GlTextureStore::~GlTextureStore() {
    for (GLuint t : textures_)
        if (t) gl_.DeleteTextures(1, &t);
}

GLuint GlTextureStore::upload(const Image& image, bool mipmaps, bool repeat) {
    GLuint t = 0;
    gl_.GenTextures(1, &t);
    gl_.BindTexture(GL_TEXTURE_2D, t);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mipmaps) gl_.GenerateMipmap(GL_TEXTURE_2D);
    return t;
}

TextureId GlTextureStore::add(const Image& image) {
    if (image.empty()) return 0;
    textures_.push_back(upload(image, true, true));
    return static_cast<TextureId>(textures_.size() - 1);
}

GLuint GlTextureStore::get(TextureId id) const {
    if (id == 0 || id >= textures_.size() || textures_[id] == 0) return textures_[texture_id(TextureKind::white)];
    return textures_[id];
}

}  // namespace qs::render

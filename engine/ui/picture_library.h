#pragma once
// Pictures made at run time (downloaded icons), kept by name for the UI. An Image whose
// sprite names one ("picture:3") shows it; the front end turns each into a texture once
// and draws it stretched over the image's rectangle. Headless, the pixels are kept and
// simply not drawn. Pictures live as long as the world; copies of an image share one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

class World;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes, top row first
};

class PictureLibrary {
public:
    // Keeps the picture and returns the sprite name that shows it.
    std::string add(Picture picture);
    // The picture a sprite name shows, or nullptr when it names none.
    const Picture* find(std::string_view sprite_name) const;
    // The index of a sprite name in the library (0, 1, ...), or -1.
    static int index_of(std::string_view sprite_name);
    std::size_t size() const { return pictures_.size(); }

    // The library of a world (made on first use and kept as a service).
    static PictureLibrary& of(World& world);

private:
    std::vector<std::unique_ptr<Picture>> pictures_;
};

}  // namespace qs

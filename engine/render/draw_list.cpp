/*
 * Reserves, empties and fills the frame's lists; text entries are offsets into one shared
 * character buffer, so both are cleared together.
 */
#include "engine/render/draw_list.h"

namespace qs::render {

DrawList::DrawList() {
    meshes_.reserve(2048);
    beams_.reserve(256);
    particles_.reserve(4096);
    texts_.reserve(256);
    rings_.reserve(256);
    focus_.reserve(16);
}


void DrawList::clear() {
    meshes_.clear();
    beams_.clear();
    particles_.clear();
    texts_.clear();
    rings_.clear();
    focus_.clear();
    text_.clear();
}

void DrawList::add_text(std::string_view text, TextDraw t) {
    // Taken before the append, so it marks this text's first character: "abc" after 5 stored
    // characters gets begin 5, size 3.
    t.text_begin = static_cast<std::uint32_t>(text_.size());
    t.text_size = static_cast<std::uint32_t>(text.size());
    text_.append(text);
    texts_.push_back(t);
}

}  // namespace qs::render

/*
 * Holds a 5 x 7 alphabet as strings, paints it into one texture and lays out lines of text as
 * quads that sample it. Painting and layout both put glyph g at column g % columns and row g /
 * columns, so they agree only while they share the table's order and the cell constants. Layout
 * turns each character but a space into a table index, and an unknown one into the index just past
 * the table, which is painted as a box. No mutable state is kept, so the calls may come in any
 * order.
 */
#include "engine/render/font.h"

#include <cstring>

namespace qs::render {
namespace {

// Each glyph is seven rows of five cells, top row first; '#' is ink.
struct Glyph {
    char c;
    const char* rows[7];
};

// An entry's position is its cell in the atlas, and the atlas size follows from the table's
// length. Each string needs five characters, as ink reads columns 0 to 4. A lower-case entry other
// than x would never be found, since glyph_index folds the letter first.
constexpr Glyph glyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'*', {".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."}},
};
constexpr int glyph_total = static_cast<int>(sizeof(glyphs) / sizeof(glyphs[0]));
constexpr int missing = glyph_total;  // the hollow box, drawn in the atlas after the rest

// Atlas: every font cell becomes a block of pixels, with a margin so filtering never
// bleeds a neighbour in.
constexpr int block = 3;
// 15 x 21 pixels of ink and 3 spare each way make 18 x 24. Ink starts 2 pixels in, which leaves 1
// after it.
constexpr int cell_w = 5 * block + 3, cell_h = 7 * block + 3;
constexpr int columns = 16;
// Counts the box as one more glyph and rounds up: 51 entries give (51 + 1 + 15) / 16 = 4 rows, so
// 288 x 96 pixels.
constexpr int rows = (glyph_total + 1 + columns - 1) / columns;
constexpr int atlas_w = columns * cell_w, atlas_h = rows * cell_h;

constexpr float advance = 6.0f / 7.0f;  // a letter and one cell of space, in heights

// A space has no entry and comes back as missing too, so callers test for it themselves.
int glyph_index(char c) {
    // A lower-case x stays the times sign of "x2"; other letters fold to capitals.
    if (c >= 'a' && c <= 'z' && c != 'x') c = static_cast<char>(c - 'a' + 'A');
    for (int i = 0; i < glyph_total; ++i)
        if (glyphs[i].c == c) return i;
    return missing;
}

bool ink(int index, int col, int row) {
    // Has to come before the table read, because missing is one past the last entry.
    if (index == missing) return row == 0 || row == 6 || col == 0 || col == 4;
    return glyphs[index].rows[row][col] == '#';
}

}  // namespace

bool font_has_glyph(char c) { return c == ' ' || glyph_index(c) != missing; }

// Characters without a glyph count as well, since they are drawn as boxes.
int glyph_count(std::string_view text) {
    int n = 0;
    for (char c : text) n += c != ' ' ? 1 : 0;
    return n < max_text_glyphs ? n : max_text_glyphs;
}

// Spaces count in full, even at the ends. "AB" at height 7 gives (2 * 6/7 - 1/7) * 7 = 11: two
// letters of 5 and a gap of 1.
float text_width(std::string_view text, float height) {
    if (text.empty()) return 0;
    // The last letter needs no trailing space.
    return (static_cast<float>(text.size()) * advance - 1.0f / 7.0f) * height;
}

int layout_text(std::string_view text, float height, GlyphQuad* out, int capacity) {
    // "AB" at height 7 starts at -5.5, so its letters span -5.5 to -0.5 and 0.5 to 5.5.
    float x = -text_width(text, height) * 0.5f;
    const float w = height * 5.0f / 7.0f;
    int n = 0;
    for (char c : text) {
        // Once capacity is reached the rest is dropped, but the quads already written keep their
        // places in the full line and are not centred again.
        if (c != ' ' && n < capacity) {
            int g = glyph_index(c);
            // One pixel before the ink on both axes. 'H' is entry 17, so column 1 and row 1: ax =
            // 19, ay = 25.
            int ax = (g % columns) * cell_w + 1, ay = (g / columns) * cell_h + 1;
            GlyphQuad& q = out[n++];
            q.min = {x, -height * 0.5f};
            q.max = {x + w, height * 0.5f};
            // Images go up top row first, so v = 0 is the atlas's top: the glyph's
            // bottom edge takes the larger v.
            q.uv_min = {static_cast<float>(ax) / atlas_w, static_cast<float>(ay + 7 * block + 1) / atlas_h};
            q.uv_max = {static_cast<float>(ax + 5 * block + 1) / atlas_w, static_cast<float>(ay) / atlas_h};
        }
        // Outside the test above, so a space still moves the next letter along.
        x += advance * height;
    }
    return n;
}

Image build_font_atlas() {
    Image img(atlas_w, atlas_h);
    // The bound is inclusive: the last pass paints the box at index missing.
    for (int g = 0; g <= glyph_total; ++g) {
        // Tied to the offsets in layout_text; moving one without the other shifts the letters
        // within their quads.
        int ox = (g % columns) * cell_w + 2, oy = (g / columns) * cell_h + 2;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!ink(g, col, row)) continue;
                // Only ink is written; other pixels keep what the Image constructor gave them.
                for (int by = 0; by < block; ++by)
                    for (int bx = 0; bx < block; ++bx) img.set(ox + col * block + bx, oy + row * block + by, 255, 255, 255, 255);
            }
    }
    return img;
}

}  // namespace qs::render

#pragma once
// How a label breaks into lines in its box. The painter draws by it and tests measure by
// it, so what is measured is what is drawn.

#include <imgui.h>

#include <string_view>

namespace qs {

// The lines a text wraps into at width wrap, each given as [line, cut). A line ends at a
// newline, else after the last gap of two or more blanks that fits (such gaps part a
// text's items: "1000 Coins,   C1 = 0,   c4 = 0" breaks between them, not inside one),
// else at the last word that fits; a word wider than the box still goes out, alone.
template <class F>
void for_each_line(ImFont& f, float size, const char* begin, const char* end, float wrap, F&& each) {
    for (const char* line = begin; line < end;) {
        const char* stop = f.CalcWordWrapPositionA(size / f.FontSize, line, end, wrap);
        if (stop == line) ++stop;
        const char* cut = stop;
        bool newline = false;
        for (const char* nl = line; nl < stop; ++nl)
            if (*nl == '\n') {
                cut = nl;
                stop = nl + 1;
                newline = true;
                break;
            }
        if (!newline && stop < end)
            for (const char* p = stop - 1; p > line; --p)
                if (p[0] == ' ' && p[-1] == ' ') {
                    while (p > line && p[-1] == ' ') --p;
                    if (p > line) cut = stop = p;
                    break;
                }
        each(line, cut);
        line = stop;
        while (line < end && *line == ' ') ++line;  // a wrapped line starts at its word
    }
}

// The block a label fills at size in a box wrap wide: its lines and the widest of them.
struct TextBlock {
    int lines = 0;
    float widest = 0;
};

inline TextBlock wrapped_block(ImFont& f, float size, float wrap, std::string_view text) {
    TextBlock b;
    for_each_line(f, size, text.data(), text.data() + text.size(), wrap, [&](const char* from, const char* to) {
        ++b.lines;
        const float w = f.CalcTextSizeA(size, 3.4e38f, 0, from, to).x;
        if (w > b.widest) b.widest = w;
    });
    return b;
}

// How far a line may reach past its box before it shows: a glyph's side bearing.
constexpr float kTextSlack = 2;

inline bool fits(ImFont& f, float size, float w, float h, std::string_view text) {
    const TextBlock b = wrapped_block(f, size, w, text);
    return b.widest <= w + kTextSlack && static_cast<float>(b.lines) * size <= h + kTextSlack;
}

// The size a label is drawn at for a player who asked for larger text (scale > 1): as
// much larger as its w x h box holds, in quarter steps, and never smaller than set.
inline float grown_size(ImFont& f, float set, float scale, float w, float h, std::string_view text) {
    if (scale <= 1) return set * scale;
    for (int step = 4; step > 0; --step) {
        const float size = set * (1 + (scale - 1) * static_cast<float>(step) / 4);
        if (fits(f, size, w, h, text)) return size;
    }
    return set;
}

// Where a label's lines land on the screen: the block centred in its box from top to
// bottom (so a block taller than its box spills over both edges), each line placed
// across it by alignment (0 left, 1 centre, 2 right). x and w span the widest line.
struct DrawnText {
    float size = 0;
    int lines = 0;
    float x = 0, y = 0, w = 0, h = 0;
};

inline DrawnText drawn_text(ImFont& f, float set, float scale, float x, float y, float w, float h, int alignment,
                            std::string_view text) {
    DrawnText d;
    d.size = grown_size(f, set, scale, w, h, text);
    const TextBlock b = wrapped_block(f, d.size, w, text);
    d.lines = b.lines;
    d.w = b.widest;
    d.h = static_cast<float>(b.lines) * d.size;
    d.y = y + (h - d.h) / 2;
    d.x = alignment == 0 ? x : alignment == 2 ? x + w - d.w : x + (w - d.w) / 2;
    return d;
}

}  // namespace qs

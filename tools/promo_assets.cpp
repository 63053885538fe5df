// Makes the bundled demo promotion: two data files (3+ and 18+ audiences) and one icon
// per demo game, all under content/promotion/. The icons are drawn here, from shapes;
// run it again after changing a game below, and commit what it writes.
//
//   build/default/tools/promo-assets content/promotion

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Icon width and height in pixels. Shapes are laid out in pixels from the centre, from -63.5 to
// 63.5, so a new size moves the card's edge but does not scale the emblems.
constexpr int kSide = 128;

struct Rgb {
    float r, g, b;
};

enum class Emblem { lantern, wave, knot, eye };

// kGames fills these fields by position. The five switches in a row all take a bool, so two of
// them swapped would still compile and only show in the data files.
struct DemoGame {
    const char* icon;       ///< file name under icons/
    const char* bundle_id;
    Rgb top, bottom, mark;  ///< background gradient and emblem colour
    Emblem emblem;
    bool status, main_menu, level_selection, game_pause, adults_only;
};

// Made-up games of the maker; this game itself is listed too, as a real file would.
const DemoGame kGames[] = {
    {"lantern.png", "com.qv.lanternwalk", {0.98f, 0.72f, 0.25f}, {0.78f, 0.30f, 0.12f}, {1, 0.97f, 0.85f}, Emblem::lantern, true, true, true, true, false},
    {"wave.png", "com.brisk.plays.tidedrift", {0.30f, 0.78f, 0.95f}, {0.10f, 0.30f, 0.62f}, {0.92f, 0.98f, 1}, Emblem::wave, true, true, false, true, false},
    {"knot.png", "com.pellumir.skyknot", {0.62f, 0.88f, 0.45f}, {0.18f, 0.52f, 0.28f}, {0.97f, 1, 0.92f}, Emblem::knot, false, true, true, false, false},
    {"eye.png", "com.qvn.nightwatch", {0.55f, 0.42f, 0.85f}, {0.20f, 0.12f, 0.40f}, {1, 0.90f, 0.55f}, Emblem::eye, true, true, true, true, true},
};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Coverage of a shape edge at signed distance d (negative inside), one pixel wide.
float cover(float d) { return clamp01(0.5f - d); }

// Signed distance to a centred square with rounded corners: the inner square, smaller by radius,
// is measured first and radius is then taken off. With half 63.5 and radius 24 the centre gives
// -39.5 - 24 = -63.5, and the corner (63.5, 63.5) gives about 33.9 - 24 = 9.9, which is outside.
float rounded_box(float x, float y, float half, float radius) {
    float qx = std::abs(x) - half + radius, qy = std::abs(y) - half + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Negative inside the shape, in roughly pixels, as cover expects; y grows downward. min joins two
// shapes, max keeps their overlap, and max with a negated distance cuts a hole.
float emblem_distance(Emblem e, float x, float y) {
    switch (e) {
        case Emblem::lantern: {  // a flame over a round lamp
            float lamp = std::hypot(x, y - 14) - 24;
            // Stretching x by 1.6 narrows the circle to a half width of about 9.4. It spans y from
            // -41 to -11, just above the lamp's top at -10.
            float flame = std::hypot(x * 1.6f, y + 26) - 15;
            return std::min(lamp, flame);
        }
        case Emblem::wave: {  // two crests
            // One wave is about 70 pixels long (2 pi / 0.09), and the band below is 14 pixels high
            // and cut off at 42 pixels on either side.
            float crest = y - 10 * std::sin(x * 0.09f);
            return std::max(std::abs(crest + 10) - 7, std::abs(x) - 42) * 0.9f;
        }
        case Emblem::knot: {  // a ring crossed by a bar
            float ring = std::abs(std::hypot(x, y) - 28) - 7;
            // The factor 0.7071 turns x + y into the distance from the diagonal, giving a bar 12
            // pixels wide. It ends at radius 44, 9 pixels beyond the ring's outer edge at 35.
            float bar = std::max(std::abs(x + y) * 0.7071f - 6, std::hypot(x, y) - 44);
            return std::min(ring, bar);
        }
        case Emblem::eye: {  // an almond with a pupil
            // The overlap of two circles of radius 48, centred 30 above and below, is 18 pixels
            // high each way from the centre and about 37.5 wide. The pupil is a hole through which
            // the background shows.
            float almond = std::max(std::hypot(x, y + 30) - 48, std::hypot(x, y - 30) - 48);
            float pupil = std::hypot(x, y) - 11;
            return std::max(almond, -pupil);
        }
    }
    // Far outside any shape, so cover gives 0 and a value with no case above draws no emblem.
    return 1e9f;
}

// Returns RGBA bytes, row by row from the top without padding, the layout main hands to
// stbi_write_png. The layers go on in order: gradient, shadow, emblem, rim, then the card's shape
// as alpha.
std::vector<unsigned char> draw(const DemoGame& g) {
    std::vector<unsigned char> px(static_cast<std::size_t>(kSide * kSide * 4));
    const float c = (kSide - 1) / 2.0f;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            float x = static_cast<float>(i) - c, y = static_cast<float>(j) - c;
            float t = static_cast<float>(j) / (kSide - 1);
            Rgb col{g.top.r + (g.bottom.r - g.top.r) * t, g.top.g + (g.bottom.g - g.top.g) * t, g.top.b + (g.bottom.b - g.top.b) * t};
            float mark = cover(emblem_distance(g.emblem, x, y));
            // A soft shadow under the emblem, then the emblem.
            float shade = 0.35f * cover(emblem_distance(g.emblem, x - 3, y - 4) / 3);
            // shade is at most 0.35, and its sample offset puts the shadow 3 pixels right and 4
            // down. Dividing the distance by 3 spreads its edge over three pixels.
            col = {col.r * (1 - shade), col.g * (1 - shade), col.b * (1 - shade)};
            col = {col.r + (g.mark.r - col.r) * mark, col.g + (g.mark.g - col.g) * mark, col.b + (g.mark.b - col.b) * mark};
            float box = rounded_box(x, y, c, 24);
            float rim = cover(std::abs(box + 3) - 1.5f) * 0.35f;
            col = {col.r + (1 - col.r) * rim, col.g + (1 - col.g) * rim, col.b + (1 - col.b) * rim};
            unsigned char* p = &px[static_cast<std::size_t>((j * kSide + i) * 4)];
            // Adding 0.5 makes the cast round to the nearest value; after clamping the most is
            // 255.5, which still becomes 255.
            p[0] = static_cast<unsigned char>(clamp01(col.r) * 255 + 0.5f);
            p[1] = static_cast<unsigned char>(clamp01(col.g) * 255 + 0.5f);
            p[2] = static_cast<unsigned char>(clamp01(col.b) * 255 + 0.5f);
            p[3] = static_cast<unsigned char>(cover(box) * 255 + 0.5f);
        }
    return px;
}

// One JSON object without a comma or newline after it; the caller places those. The strings go in
// unescaped, so they must hold no quotes or backslashes. A null icon gives an empty thumbnail_url.
std::string record(const char* icon, const char* id, bool status, bool main_menu, bool level_selection, bool game_pause) {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return std::string("  {\"thumbnail_url\": \"") + (icon ? std::string("content:promotion/icons/") + icon : "") +
           "\", \"bundleId\": \"" + id + "\", \"status\": " + b(status) + ", \"mainMenuAD\": " + b(main_menu) +
           ", \"levelSelectionAD\": " + b(level_selection) + ", \"gamePauseAD\": " + b(game_pause) + "}";
}

bool write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: promo-assets OUTPUT_DIR   (content/promotion)\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    // Also makes the output directory itself. It has to come first, since neither the PNG writer
    // nor the file stream creates directories.
    std::filesystem::create_directories(out / "icons");
    for (const DemoGame& g : kGames) {
        auto px = draw(g);
        std::string path = (out / "icons" / g.icon).string();
        if (!stbi_write_png(path.c_str(), kSide, kSide, 4, px.data(), kSide * 4)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    // The first record is written unconditionally, so each later one can bring its own leading
    // comma and none trails. With the games above, the 3+ file gets four records and the 18+ file
    // five.
    for (bool adults : {false, true}) {
        std::string text = "[\n" + record(nullptr, "com.quietstep.game", true, true, true, true);
        for (const DemoGame& g : kGames)
            if (!g.adults_only || adults)
                text += ",\n" + record(g.icon, g.bundle_id, g.status, g.main_menu, g.level_selection, g.game_pause);
        text += "\n]\n";
        if (!write_file(out / (adults ? "QVData_EighteenPlus.txt" : "QVData_ThreePlus.txt"), text)) {
            std::fprintf(stderr, "cannot write the data files in %s\n", out.string().c_str());
            return 1;
        }
    }
    return 0;
}

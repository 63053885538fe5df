#pragma once
// The record of one promoted game, as one object of the promotion data file:
//
//   [ { "thumbnail_url": "https://.../maze.png", "bundleId": "com.qv.maze", "status": true,
//       "mainMenuAD": true, "levelSelectionAD": false, "gamePauseAD": true }, ... ]
//
// Keys not listed are ignored; a missing key, or one of the wrong JSON type, leaves the
// property empty (text) or false.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace qs::game {

struct GameAttributesServer {
    std::string thumbnail_url;
    std::string bundleId;
    bool status = false;
    bool mainMenuAD = false;
    bool levelSelectionAD = false;
    bool gamePauseAD = false;

    void fields(Fields& f) {
        QS_STATE(f, thumbnail_url);
        QS_STATE(f, bundleId);
        QS_STATE(f, status);
        QS_STATE(f, mainMenuAD);
        QS_STATE(f, levelSelectionAD);
        QS_STATE(f, gamePauseAD);
    }
};

// What reading the file found.
struct PromotionFile {
    std::vector<GameAttributesServer> games;
    // The records that had a value of the wrong type, with the first such key, for the
    // one warning the reader gives ("record 2, key status").
    int mistyped_records = 0;
    std::string first_mistyped;
};

// Reads the file's text. Nothing, and why in problem, when it is not one JSON array (a
// cut-off file is not, nor one with a NUL byte anywhere: JSON text has none). An element that is not an object reads as a record with every
// value missing.
std::optional<PromotionFile> read_promotion_file(std::string_view text, std::string& problem);

// The server's "no promotion now": a body of "0", with or without the line end and spaces
// a server adds.
bool says_no_promotion(std::string_view body);

// An Android package name: two or more dot-separated parts, each a letter followed by
// letters, digits or underscores.
bool is_package_name(std::string_view name);

// A text from the downloaded file as a log line may carry it: control and non-ASCII
// bytes as \xNN, and no more than max_chars of it, so a hostile file cannot forge log
// lines, drive a terminal or fill the log.
std::string for_log(std::string_view text, std::size_t max_chars = 80);

}  // namespace qs::game

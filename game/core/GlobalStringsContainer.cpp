/*
 * Expands the shared music and sound lists into two static arrays, so a name added to a list turns
 * up here by itself; callers get a pointer they must not free.
 */
#include "game/core/GlobalStringsContainer.h"

#include "engine/core/registry.h"

namespace qs::game {

#define QS_SOUND_NAME_TEXT(name, loops) sound_names::name,

const char* const* all_music_names(int& count) {
    static const char* const names[] = {QS_MUSIC_NAMES(QS_SOUND_NAME_TEXT)};
    count = static_cast<int>(std::size(names));
    return names;
}

const char* const* all_sound_names(int& count) {
    static const char* const names[] = {QS_SOUND_NAMES(QS_SOUND_NAME_TEXT)};
    count = static_cast<int>(std::size(names));
    return names;
}

#undef QS_SOUND_NAME_TEXT

QS_REGISTER_COMPONENT(GlobalStringsContainer)

}  // namespace qs::game

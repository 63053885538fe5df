/*
 * Moves a name and its samples into a shared, read-only clip.
 */
#include "engine/audio/audio_clip.h"

namespace qs {

ClipPtr make_clip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::move(samples)});
}

}  // namespace qs

#pragma once
// The game's one audio player: owns a source per named entry on its persistent
// object and plays and stops music and sound effects by name, at the two volumes of
// the progress store. On the very first start it also grants the starting bombs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "engine/ui/widgets.h"
#include "game/core/playerPreferenceManagerScript.h"

namespace qs::game {

// One named entry, filled in the scene.
struct Sound {
    QS_RECORD(Sound)
    std::string name;
    AudioClipRef audioClip;
    bool loop = false;
    bool playOnAwake = false;
    bool playRandom = false;
    std::vector<AudioClipRef> audioClipsForRandomPlay;
    float volume = 1;
    float pitch = 1;
    // A looping sound stops when the scene that started it goes, unless it is meant to
    // go on in the next scene. Music always goes on: the scenes switch it themselves.
    bool outlivesScene = false;
    Ref<AudioSource> source;  ///< made at run time on the audio player's object

    void fields(Fields& f);
};

class AudioManager : public Component {
    QS_COMPONENT(AudioManager)
public:
    static inline SingleInstance<AudioManager> instance;

    Ref<playerPreferenceManagerScript> pPms;
    std::vector<Sound> Music;
    std::vector<Sound> sounds;

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void awake() override;
    void start() override;

    void PlayMusic(std::string_view nameOfMusic);
    void StopMusic(std::string_view nameOfMusic);
    void PlaySound(std::string_view nameOfSound);
    void StopSound(std::string_view nameOfSound);
    void UpdateMusicVolume();
    void UpdateSoundVolume();
    // The open scene is going: its looping sounds (an alarm, a tornado, a shock) go too.
    void StopSceneLoops();

    // The entry of that name, or nullptr (tests and tools).
    Sound* find_music(std::string_view name);
    Sound* find_sound(std::string_view name);

private:
    void play(std::string_view name, bool music);
    void stop(std::string_view name, bool music);
};

// Binds the settings sliders to the two stored volumes.
class SoundMusicSettingScript : public Component {
    QS_COMPONENT(SoundMusicSettingScript)
public:
    Ref<Slider> Soundvolume;
    Ref<Slider> Musicvolume;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;
    void onValueChangedOFMusic();
    void onValueChangedOFSound();
};

// Gives a button the click sound.
class PlayButtonClickSound : public Component {
    QS_COMPONENT(PlayButtonClickSound)
public:
    Ref<Button> button;
    void fields(Fields& f) override { QS_SETTING(f, button); }
    void start() override;
};

// Sounds and music from anywhere in the game: with no audio player in the run (a test's
// bare scene) they do nothing, as the single-instance slot answers.
inline void play_sound(const char* name) {
    if (auto* a = AudioManager::instance.use()) a->PlaySound(name);
}
inline void play_music(const char* name) {
    if (auto* a = AudioManager::instance.use()) a->PlayMusic(name);
}
inline void stop_music(const char* name) {
    if (auto* a = AudioManager::instance.use()) a->StopMusic(name);
}

}  // namespace qs::game

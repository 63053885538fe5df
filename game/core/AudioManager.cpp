/*
 * Gives each named music and sound entry an audio source of its own and plays, stops and sets the
 * volume of entries by name. awake() must come first: it fills up the lists, makes the sources and
 * finds the progress store on which start() and the volume updates rely. The public calls go
 * through play() and stop(), which pick the list and look the entry up. The settings sliders never
 * touch a source: they write the store, then have the player read the volume back from it.
 */
#include "game/core/AudioManager.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/core/services.h"

namespace qs::game {

void Sound::fields(Fields& f) {
    QS_SETTING(f, name);
    QS_SETTING(f, audioClip);
    QS_SETTING(f, loop);
    QS_SETTING(f, playOnAwake);
    QS_SETTING(f, playRandom);
    QS_SETTING(f, audioClipsForRandomPlay);
    QS_SETTING(f, volume, .min = 0, .max = 1);
    QS_SETTING(f, pitch, .min = 0);
    // Set by awake() and not by the scene data, hence state and not a setting.
    QS_STATE(f, source);
    QS_SETTING(f, outlivesScene);
}

namespace {
// Tells the audio player when a scene is torn down; the player itself lives on.
class SceneLoopStopper : public WorldSystem {
public:
    explicit SceneLoopStopper(Ref<AudioManager> audio) : audio_(audio) {}
    void scene_unloading(World&, Scene&) override {
        // The system is held by the world and not by the player's object, so it checks that the
        // player is still there.
        if (audio_) audio_->StopSceneLoops();
    }

private:
    Ref<AudioManager> audio_;
};
}  // namespace

void AudioManager::fields(Fields& f) {
    QS_STATE(f, pPms);
    QS_SETTING(f, Music);
    QS_SETTING(f, sounds);
}

// A name of the game's list that the scene data leaves out gets an entry of its own
// clip, looping where the list says so: the data names only what it sets otherwise.
template <std::size_t N>
static void complete(std::vector<Sound>& list, const std::array<sound_names::Name, N>& names) {
    for (const auto& n : names) {
        // An entry from the scene data keeps all its settings, even where its loop flag differs
        // from the list's.
        if (std::any_of(list.begin(), list.end(), [&](const Sound& s) { return s.name == n.name; })) continue;
        Sound s;
        s.name = std::string(n.name);
        s.audioClip = {s.name};
        s.loop = n.loops;
        list.push_back(std::move(s));
    }
}

// complete() fills gaps but leaves an unlisted name in place. Each such entry is reported here, so
// a misspelt one is noticed instead of sitting unused beside the default entry made for the right
// name.
void AudioManager::check(std::vector<std::string>& problems) const {
    auto known = [](const auto& names, const std::string& name) {
        return std::any_of(names.begin(), names.end(), [&](const auto& n) { return n.name == name; });
    };
    for (const Sound& s : Music)
        if (!known(sound_names::music, s.name)) problems.push_back("AudioManager: no music is named '" + s.name + "'");
    for (const Sound& s : sounds)
        if (!known(sound_names::sounds, s.name)) problems.push_back("AudioManager: no sound is named '" + s.name + "'");
}

void AudioManager::awake() {
    if (instance) {
        // The first audio player plays everywhere; copies in later scenes go.
        world().destroy(object());
        // Leaving here keeps the copy from taking the slot and from making a second set of
        // sources.
        return;
    }
    instance = this;
    world().dont_destroy_on_load(object());
    world().install(SystemOrder::audio, std::make_unique<SceneLoopStopper>(Ref<AudioManager>(this)));
    auto make_sources = [&](std::vector<Sound>& list, bool start_music) {
        for (Sound& s : list) {
            AudioSource& src = object().add_component<AudioSource>();
            src.clip = s.audioClip;
            src.volume = s.volume;
            src.pitch = s.pitch;
            src.loop = s.loop;
            src.playOnAwake = s.playOnAwake;
            s.source = src;
            if (start_music && s.playOnAwake) src.Play();
        }
    };
    // Both lists must be full before the sources are made: an entry added afterwards would have no
    // source, and play() would pass over it.
    complete(Music, sound_names::music);
    complete(sounds, sound_names::sounds);
    // Music marked playOnAwake is started by hand; for a sound the flag is only copied to its
    // source.
    make_sources(Music, true);
    make_sources(sounds, false);
    // Looked up on the player's own object. Without one, the volume updates use their fixed
    // fallbacks.
    pPms = object().get_component<playerPreferenceManagerScript>();
}

void AudioManager::start() {
    auto& settings = stored_settings(*this);
    // A missing mark counts as 0, so an empty store is a first start.
    if (settings.get_int("FirstTime").value_or(0) == 0) {
        // The mark and the bombs it stands for are stored together or not at all.
        auto grant = settings.transaction();
        settings.set_int("FirstTime", 1);
        if (pPms) {
            // Both setters add to the stored count: an empty store goes from 0 to 10 here and from
            // 0 to 5 below. The mark keeps later starts from adding them again.
            pPms->SetTotalbomb1_InHand(10);
            pPms->SetTotalc4_BombInHand(5);
        }
    }
    // Needs the sources and the store that awake() set up.
    UpdateMusicVolume();
    UpdateSoundVolume();
}

// The first entry of that name wins. The pointer leads into the vector, so it holds only until the
// list grows or is replaced.
Sound* AudioManager::find_music(std::string_view name) {
    for (Sound& s : Music)
        if (s.name == name) return &s;
    return nullptr;
}

Sound* AudioManager::find_sound(std::string_view name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::play(std::string_view name, bool music) {
    // Traced before the lookup, so a request for an unknown name is recorded too.
    Trace::event("audio").str("op", "play").str("what", music ? "music" : "sound").str("name", name).end();
    Sound* s = music ? find_music(name) : find_sound(name);
    if (!s) {
        Log::warning(std::string(music ? "Music: " : "Sound: ") + std::string(name) + " not found!");
        return;
    }
    // An entry without a source is skipped silently; only an unknown name is warned about.
    if (!s->source) return;
    if (s->playRandom && !s->audioClipsForRandomPlay.empty()) {
        // The result is used as an index, so the upper end must be left out: with three clips, i
        // has to be 0, 1 or 2. The entry's own audioClip takes no part in the draw unless it is
        // listed there as well.
        int i = world().random().range(0, static_cast<int>(s->audioClipsForRandomPlay.size()));
        s->source->clip = s->audioClipsForRandomPlay[static_cast<std::size_t>(i)];
    }
    s->source->Play();
}

void AudioManager::stop(std::string_view name, bool music) {
    Trace::event("audio").str("op", "stop").str("what", music ? "music" : "sound").str("name", name).end();
    Sound* s = music ? find_music(name) : find_sound(name);
    if (!s) {
        Log::warning(std::string(music ? "Music: " : "Sound: ") + std::string(name) + " not found!");
        return;
    }
    if (s->source && s->source->isPlaying()) s->source->Stop();
}

// Going through stop() puts every loop ended here into the trace. Sounds that do not loop are left
// to run out.
void AudioManager::StopSceneLoops() {
    for (Sound& s : sounds)
        if (s.loop && !s.outlivesScene && s.source && s.source->isPlaying()) stop(s.name, false);
}

void AudioManager::PlayMusic(std::string_view n) { play(n, true); }
void AudioManager::StopMusic(std::string_view n) { stop(n, true); }
void AudioManager::PlaySound(std::string_view n) { play(n, false); }
void AudioManager::StopSound(std::string_view n) { stop(n, false); }

void AudioManager::UpdateMusicVolume() {
    // The fallback equals what getMusicSensitivity() returns for an absent value, so a missing
    // store and an empty one sound alike.
    float v = pPms ? pPms->getMusicSensitivity() : 0.2f;
    for (Sound& s : Music)
        if (s.source) s.source->set_volume(v);
}

void AudioManager::UpdateSoundVolume() {
    float v = pPms ? pPms->getSoundSensitivity() : 1.0f;
    for (Sound& s : sounds) {
        if (!s.source) continue;
        s.source->set_volume(v);
        // Footsteps come every few frames; at full volume they drown everything else.
        if (v >= 0.4f && (s.name == GlobalStringsContainer::LeftFootStepSound ||
                          s.name == GlobalStringsContainer::RightFootStepSound)) {
            Log::info("s.source.volume " + s.name);
            // The cap only ever lowers: at a stored 0.7 the footsteps get 0.4 and the other sounds
            // 0.7, while at 0.3 all of them get 0.3.
            s.source->set_volume(0.4f);
        }
    }
}

void SoundMusicSettingScript::fields(Fields& f) {
    QS_SETTING(f, Soundvolume);
    QS_SETTING(f, Musicvolume);
}

void SoundMusicSettingScript::messages(Messages& m) {
    m.method("onValueChangedOFMusic", [this] { onValueChangedOFMusic(); })
        .method("onValueChangedOFSound", [this] { onValueChangedOFSound(); });
}

void SoundMusicSettingScript::start() {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store) return;
    // Either slider may be left unset in the scene; the other still works.
    if (Musicvolume) Musicvolume->set_value(store->getMusicSensitivity());
    if (Soundvolume) Soundvolume->set_value(store->getSoundSensitivity());
}

void SoundMusicSettingScript::onValueChangedOFMusic() {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!Musicvolume || !store) return;
    // Stored first, because UpdateMusicVolume() reads the volume from the store; the other way
    // round the sources would get the previous value. Without an audio player the choice is still
    // kept.
    store->setMusicSensitivity(Musicvolume->value());
    if (auto* one = AudioManager::instance.use()) one->UpdateMusicVolume();
}

void SoundMusicSettingScript::onValueChangedOFSound() {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!Soundvolume || !store) return;
    store->setSoundSensitivity(Soundvolume->value());
    // Goes over all the sounds again, so the footstep cap is applied anew at every change.
    if (auto* one = AudioManager::instance.use()) one->UpdateSoundVolume();
}

namespace {
// Every click-sound button shares this one action.
void play_click_sound() {
    if (auto* one = AudioManager::instance.use()) one->PlaySound(GlobalStringsContainer::ButtonClickSound);
}
}  // namespace

void PlayButtonClickSound::start() {
    button = object().get_component<Button>();
    // The listener is a free function that looks the player up at each click, so it holds no
    // pointer to this component or to the player.
    if (button) button->onClick.add_listener(&play_click_sound);
}

QS_REGISTER_COMPONENT(AudioManager)
QS_REGISTER_COMPONENT(SoundMusicSettingScript)
QS_REGISTER_COMPONENT(PlayButtonClickSound)

}  // namespace qs::game

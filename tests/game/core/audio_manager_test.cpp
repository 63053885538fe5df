/*
 * Checks the audio player inside a running game, started at the main menu and given two frames to
 * set itself up. Stored settings feed the volumes, so tests change them through the preferences or
 * the sliders and read the result from the audio sources. The player is a single shared instance
 * that outlives a change of scene. Music and sounds are looked up separately, and a name asked of
 * the wrong kind gives a warning and no playback.
 */
#include "engine/core/world.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;
using G = GlobalStringsContainer;

TEST(AudioManagerTest, FreshInstallVolumesAndTheFirstStartGrant) {
    GameRun run("MainMenu");
    ASSERT_TRUE(run.ok());
    run.frames(2);
    auto* audio = AudioManager::instance.get();
    ASSERT_TRUE(audio);
    // Music starts at 0.2 and sounds at 1.0, while the footsteps are held at their own cap of 0.4.
    EXPECT_FLOAT_EQ(audio->find_music("GamePlayMusic")->source->volume, 0.2f);
    EXPECT_FLOAT_EQ(audio->find_sound("BombBlastSound")->source->volume, 1.0f);
    EXPECT_FLOAT_EQ(audio->find_sound("LeftFootStepSound")->source->volume, 0.4f);
    EXPECT_FLOAT_EQ(audio->find_sound("RightFootStepSound")->source->volume, 0.4f);
    EXPECT_EQ(run.setting("totalbomb1_inhand"), 10);
    EXPECT_EQ(run.setting("c4bombinhand"), 5);
    EXPECT_EQ(run.setting("FirstTime"), 1);

    // A later scene's copy of the audio player goes, and grants nothing again.
    run.world().load_scene("GamePlay");
    // The new scene brings its own audio player; these frames let it notice the existing one and
    // go, so that only one is counted below.
    run.frames(3);
    EXPECT_EQ(run.setting("totalbomb1_inhand"), 10);
    std::vector<AudioManager*> players;
    run.world().find_components<AudioManager>(players);
    EXPECT_EQ(players.size(), 1u);
}

TEST(AudioManagerTest, SoundVolumeReachesFootstepsOnlyBelowTheirCap) {
    GameRun run("MainMenu");
    run.frames(2);
    auto* audio = AudioManager::instance.get();
    struct Case {
        // Footsteps get the smaller of the setting and 0.4. The order of the rows matters: after
        // 0.3, a setting of 0.9 must lift them to 0.4, not leave them where they were.
        float setting, footsteps, others;
    } cases[] = {{0.3f, 0.3f, 0.3f}, {0.9f, 0.4f, 0.9f}, {0.4f, 0.4f, 0.4f}};
    for (const auto& c : cases) {
        playerPreferenceManagerScript::instance.get()->setSoundSensitivity(c.setting);
        // Storing the setting comes first, since this call brings the stored value to the sources.
        audio->UpdateSoundVolume();
        EXPECT_FLOAT_EQ(audio->find_sound("LeftFootStepSound")->source->volume, c.footsteps) << c.setting;
        EXPECT_FLOAT_EQ(audio->find_sound("GameWinSound")->source->volume, c.others) << c.setting;
    }
}

TEST(AudioManagerTest, UnknownNamesWarnAndPlayNothing) {
    GameRun run("MainMenu");
    run.frames(2);
    // Capturing starts after set-up, so the messages found come from the three calls below.
    LogCapture log;
    AudioManager::instance.get()->PlaySound("NoSuchSound");
    AudioManager::instance.get()->StopMusic("NoSuchMusic");
    // Music names are looked up among music only.
    AudioManager::instance.get()->PlaySound("GamePlayMusic");
    EXPECT_TRUE(log.contains("Sound: NoSuchSound not found!", LogLevel::warning));
    EXPECT_TRUE(log.contains("Music: NoSuchMusic not found!", LogLevel::warning));
    EXPECT_TRUE(log.contains("Sound: GamePlayMusic not found!", LogLevel::warning));
}

TEST(AudioManagerTest, EveryNameHasAnEntryAndPlays) {
    GameRun run("MainMenu");
    run.frames(2);
    LogCapture log;
    int n = 0;
    // The call writes the length of its list to n, and the second call overwrites it, so each loop
    // must directly follow its own call.
    const char* const* music = all_music_names(n);
    for (int i = 0; i < n; ++i) {
        ASSERT_NE(AudioManager::instance.get()->find_music(music[i]), nullptr) << music[i];
        AudioManager::instance.get()->PlayMusic(music[i]);
        EXPECT_TRUE(AudioManager::instance.get()->find_music(music[i])->source->isPlaying()) << music[i];
        // Each track is stopped before the next starts, so its playing state is seen on its own.
        AudioManager::instance.get()->StopMusic(music[i]);
    }
    const char* const* sounds = all_sound_names(n);
    for (int i = 0; i < n; ++i) {
        ASSERT_NE(AudioManager::instance.get()->find_sound(sounds[i]), nullptr) << sounds[i];
        AudioManager::instance.get()->PlaySound(sounds[i]);
        EXPECT_TRUE(AudioManager::instance.get()->find_sound(sounds[i])->source->isPlaying()) << sounds[i];
    }
    // A failed lookup only warns, so the log has to be searched as well.
    for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::warning) << l.text;
}

// The shipped data sets only the music; every other name gets its own clip, looping
// where the game's list says so.
TEST(AudioManagerTest, NamesTheDataLeavesOutGetTheirOwnClipAndLoop) {
    GameRun run("MainMenu");
    run.frames(2);
    struct Case {
        const char* name;
        bool loop;
    } cases[] = {{G::RingAlramSound, true}, {G::TornadoSound, true}, {G::ElectricFieldSound, true},
                 {G::OPENDOORSound, false}, {G::ButtonClickSound, false}};
    for (const auto& c : cases) {
        Sound* s = AudioManager::instance.get()->find_sound(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        // An entry the data does not set takes the clip that bears its own name.
        EXPECT_EQ(s->audioClip.name, c.name);
        EXPECT_EQ(s->source->loop, c.loop) << c.name;
    }
    EXPECT_TRUE(AudioManager::instance.get()->find_music(G::MainMenuMusic)->source->isPlaying());
}

TEST(AudioManagerTest, SlidersWriteTheStoredVolumes) {
    GameRun run("MainMenu");
    run.frames(2);
    auto* music = run.world().find("Menu/Settings/MusicVolume")->get_component<Slider>();
    auto* sound = run.world().find("Menu/Settings/SoundVolume")->get_component<Slider>();
    EXPECT_FLOAT_EQ(music->value(), 0.2f);
    EXPECT_FLOAT_EQ(sound->value(), 1.0f);
    // No frame is run after the sliders move, so the stored value and the source volumes must
    // change within set_value itself.
    music->set_value(0.6f);
    sound->set_value(0.25f);
    EXPECT_FLOAT_EQ(run.settings().get_float("MusicSensitivity").value_or(0), 0.6f);
    EXPECT_FLOAT_EQ(AudioManager::instance.get()->find_music("MainMenuMusic")->source->volume, 0.6f);
    // 0.25 is below the footsteps' cap of 0.4, so they show the slider's value unchanged.
    EXPECT_FLOAT_EQ(AudioManager::instance.get()->find_sound("LeftFootStepSound")->source->volume, 0.25f);
}

}  // namespace
}  // namespace qs::game

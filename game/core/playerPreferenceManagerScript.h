#pragma once
// The one place the game's persistent progress is read and written. Every read goes
// to stored settings; nothing is cached here. Some setters add their argument to the
// stored value instead of replacing it: coins are spent by passing a negative price,
// a level is advanced by passing 1. Sums stop at the ends of an int instead of wrapping
// round, and a stored value outside what its key can mean reads as absent; a value the
// store cannot read is never overwritten by an addition.

#include <climits>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "platform/settings_store.h"

namespace qs::game {

class playerPreferenceManagerScript : public Component {
    QS_COMPONENT(playerPreferenceManagerScript)
public:
    static inline SingleInstance<playerPreferenceManagerScript> instance;

    // The stored-settings keys; each member holds its own name.
    const std::string Level = "Level";
    const std::string TotalLevelsInGame = "TotalLevelsInGame";
    const std::string CurrentSelectedLevel = "CurrentSelectedLevel";
    const std::string AutoPlayLevels = "AutoPlayLevels";
    const std::string RetryLevel = "RetryLevel";
    const std::string RetryLevelCheck = "RetryLevelCheck";
    const std::string totalGolds = "totalGolds";
    const std::string totalbomb1_inhand = "totalbomb1_inhand";
    const std::string c4bombinhand = "c4bombinhand";
    const std::string task1 = "task1", task2 = "task2", task3 = "task3", task4 = "task4", task5 = "task5",
                      task6 = "task6", task7 = "task7";
    const std::string defaultSkin = "defaultSkin";
    const std::string skin1 = "skin1", skin2 = "skin2", skin3 = "skin3", skin4 = "skin4", skin5 = "skin5",
                      skin6 = "skin6";
    const std::string MusicSensitivity = "MusicSensitivity";
    const std::string SoundSensitivity = "SoundSensitivity";

    void awake() override;

    // The writes of one game action, stored whole or not at all (see SettingsStore).
    platform::SettingsStore::Transaction transaction() const;

    // Adding setters.
    int GetLevel() const { return get(Level, 0, 0, kMostStage); }
    void SetLevel(int by) { add(Level, by, 0, kMostStage); }
    int GetTotalGolds() const { return get(totalGolds, 0); }
    void SetTotalGolds(int by) { add(totalGolds, by); }
    int GetTotalbomb1_InHand() const { return get(totalbomb1_inhand, 0); }
    void SetTotalbomb1_InHand(int by) { add(totalbomb1_inhand, by); }
    int GetTotalc4_BombInHand() const { return get(c4bombinhand, 0); }
    void SetTotalc4_BombInHand(int by) { add(c4bombinhand, by); }
    int GetTask1() const { return get(task1, 0); }
    void SetTask1(int by) { add(task1, by); }
    int GetTask2() const { return get(task2, 0); }
    void SetTask2(int by) { add(task2, by); }
    int GetTask3() const { return get(task3, 0); }
    void SetTask3(int by) { add(task3, by); }
    int GetTask4() const { return get(task4, 0); }
    void SetTask4(int by) { add(task4, by); }
    int GetTask5() const { return get(task5, 0); }
    void SetTask5(int by) { add(task5, by); }
    int GetTask6() const { return get(task6, 0); }
    void SetTask6(int by) { add(task6, by); }
    int GetTask7() const { return get(task7, 0); }
    void SetTask7(int by) { add(task7, by); }

    // Replacing setters. An unwritten stage count reads 1: the level grid then writes
    // its own button count.
    int GetTotalLevelsInGame() const { return get(TotalLevelsInGame, 1, 1, kMostStages); }
    void SetTotalLevelsInGame(int v) { put(TotalLevelsInGame, v); }
    int GetCurrentSelectedLevel() const { return get(CurrentSelectedLevel, 0, 0, kMostStage); }
    void SetCurrentSelectedLevel(int v) { put(CurrentSelectedLevel, v); }
    int GetAutoPlayLevels() const { return get(AutoPlayLevels, 0, 0, 1); }
    void SetAutoPlayLevels(int v) { put(AutoPlayLevels, v); }
    int GetRetryLevel() const { return get(RetryLevel, 0); }
    void SetRetryLevel(int v) { put(RetryLevel, v); }
    int GetRetryLevelCheck() const { return get(RetryLevelCheck, 0, 0, 1); }
    void SetRetryLevelCheck(int v) { put(RetryLevelCheck, v); }
    int GetdefaultSkin() const { return get(defaultSkin, 0); }
    void SetdefaultSkin(int v) { put(defaultSkin, v); }
    int Getskin1() const { return get(skin1, 0); }
    void Setskin1(int v) { put(skin1, v); }
    int Getskin2() const { return get(skin2, 0); }
    void Setskin2(int v) { put(skin2, v); }
    int Getskin3() const { return get(skin3, 0); }
    void Setskin3(int v) { put(skin3, v); }
    int Getskin4() const { return get(skin4, 0); }
    void Setskin4(int v) { put(skin4, v); }
    int Getskin5() const { return get(skin5, 0); }
    void Setskin5(int v) { put(skin5, v); }
    int Getskin6() const { return get(skin6, 0); }
    void Setskin6(int v) { put(skin6, v); }
    float getMusicSensitivity() const { return getf(MusicSensitivity, 0.2f, 0, 1); }
    void setMusicSensitivity(float v) { putf(MusicSensitivity, v); }
    float getSoundSensitivity() const { return getf(SoundSensitivity, 1.0f, 0, 1); }
    void setSoundSensitivity(float v) { putf(SoundSensitivity, v); }

    // The furthest stage a stored index may name, and the most stages a grid may show:
    // a value beyond them is damage (or tampering), and stage arithmetic on it would
    // overflow or build a million buttons.
    static constexpr int kMostStage = 1000000;
    static constexpr int kMostStages = 1000;

private:
    // A stored value outside [least, most] reads as absent, with one warning a key.
    int get(const std::string& key, int absent, int least = INT_MIN, int most = INT_MAX) const;
    float getf(const std::string& key, float absent, float least, float most) const;
    void warn_out_of_range(const std::string& key, const std::string& value, const std::string& range) const;
    mutable std::set<std::string, std::less<>> warned_;
    void put(const std::string& key, int v);
    void putf(const std::string& key, float v);
    // Adds to what the getter of the same range shows (a value outside it is replaced,
    // so a damaged counter moves on instead of staying stuck). A value of another type
    // or beyond an int is left as it is, for a version that can read it: the addition
    // is refused with an error, and the action writing it is not stored at all.
    void add(const std::string& key, int by, int least = INT_MIN, int most = INT_MAX);
};

}  // namespace qs::game

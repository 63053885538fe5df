# The persistent audio player and the progress store. Every scene that can be opened
# directly carries a copy; the first one created plays everywhere, later copies go.
object AudioManager {
    playerPreferenceManagerScript { }
    # Every name of the game's sound list (engine/audio/sound_names.h) that is not set
    # here gets an entry of its own clip, looping where the list says so, at volume 1.
    AudioManager {
        Music = [
            { name = "MainMenuMusic" audioClip = "MainMenuMusic" loop = true playOnAwake = true volume = 0.2 pitch = 1 }
            { name = "GamePlayMusic" audioClip = "GamePlayMusic" loop = true playOnAwake = false volume = 0.2 pitch = 1 }
            { name = "ZombieBgMusic" audioClip = "ZombieBgMusic" loop = true playOnAwake = false volume = 0.2 pitch = 1 }
        ]
    }
    # Said on every screen while progress is not reaching the disk; off otherwise. Bottom
    # centre, clear of the gameplay banner under it and the bomb and video buttons beside.
    object SaveNotice {
        Canvas { sortOrder = 40 }
        RectTransform { size = (0, 0) }
        SaveNotice { notice = @AudioManager/SaveNotice/Message }
        object Message {
            active = false
            RectTransform { anchor = (0.5, 1) pivot = (0.5, 1) offset = (0, -58) size = (560, 40) }
            Image { sprite = "panel" color = "#5a1e1ee0" }
            object Label {
                RectTransform { size = (0, 0) }
                Text { text = "Progress cannot be saved this time" fontSize = 24 color = "#ffe2a8" }
            }
        }
    }
    # The frame-time overlay rides with the persistent player so it stays across scenes;
    # off until F3 in the windowed build.
    object FrameTime {
        active = false
        FPSDisplay { }
    }
}

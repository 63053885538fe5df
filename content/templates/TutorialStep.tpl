# One step of a level's walk-through: a glowing pad the player is sent to, an arrow
# over it and the step's words at the top of the screen. Reaching the pad takes the
# step away (so walking over it again later does nothing) and shows the next one; the
# last step (no NextObjectToEnable) marks the tutorial done, so the next load of the
# level skips it. A step that must stay live once reached (a bomb lesson's spot) hides
# only its Hint instead: PreviousObjectToDisable = @name/Hint. Steps after the first
# start switched off, and the level's TutorialHandler lists the group that holds them:
#   object Tutorial {
#       TutorialHandler { TypePrefsStringForThisLev = "TutorialL38"
#                         TutorialsObjects = [ @Tutorial/Steps ] LevelObjects = [ ... ] }
#       object Steps {
#           instance "templates/TutorialStep.tpl" as t1 { cell = "a"
#               EnableDisableNextObject { NextObjectToEnable = @Tutorial/Steps/t2 }
#               at "Hint/Words/Text" { Text { text = "Creep to the glowing pad" } } }
#           instance "templates/TutorialStep.tpl" as t2 { cell = "b" active = false
#               at "Hint/Words/Text" { Text { text = "Well done: now the exit" } } }
#       }
#   }
object Step {
    # A marker on the floor: beams and sight pass through it.
    layer = 2
    BoxCollider { isTrigger = true size = (1.6, 2, 1.6) center = (0, 1, 0) }
    EnableDisableNextObject { PreviousObjectToDisable = @Step }
    object Hint {
        object Pad {
            position = (0, 0.02, 0)
            MeshRenderer { mesh = "box" size = (1.6, 0.03, 1.6) color = "#4fd2ff70" cast_shadows = false focus = true }
        }
        object Arrow {
            position = (0, 1.5, 0)
            rotation = (180, 0, 0)
            MeshRenderer { mesh = "cone" size = (0.5, 0.7, 0.5) color = "#4fd2ff" cast_shadows = false focus = true }
        }
        # The step's words, in a strip at the top of the screen.
        object Words {
            RectTransform { anchor = (0.5, 0) pivot = (0.5, 0) offset = (0, 200) size = (680, 84) }
            Image { color = (0.05, 0.12, 0.2, 0.8) }
            KeepOut { }
            object Text {
                RectTransform { size = (0, 0) }
                Text { fontSize = 26 color = "#dff6ff" }
            }
        }
    }
}

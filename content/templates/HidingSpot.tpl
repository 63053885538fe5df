# A hiding spot: a ring of bushes with room for one. Step into it and the leaves close
# over the player: guards stop chasing and do not give chase while the player stays
# inside. Stepping out shows the player again. Nothing to link.
object HidingSpot {
    BoxCollider { isTrigger = true center = (0, 0.6, 0) size = (1.0, 1.2, 1.0) }
    Power { PuzZleType = "HideHimselef" }
    RingRenderer { radius = 0.75 thickness = 0.1 color = "#2f7a3acc" }
    # Child 0: the cover shown while the player hides.
    object Cover {
        active = false
        MeshRenderer { mesh = "sphere" size = (1.6, 1.9, 1.6) offset = (0, 0.95, 0) color = "#2f8a3e" }
        object Top { position = (0.15, 1.75, -0.1) MeshRenderer { mesh = "sphere" size = (0.9, 0.7, 0.9) color = "#3aa14a" } }
    }
    object BushNW { position = (-0.7, 0, 0.55) MeshRenderer { mesh = "sphere" size = (0.7, 0.8, 0.7) offset = (0, 0.35, 0) color = "#2f8a3e" } }
    object BushNE { position = (0.7, 0, 0.55) MeshRenderer { mesh = "sphere" size = (0.7, 0.8, 0.7) offset = (0, 0.35, 0) color = "#35963f" } }
    object BushN { position = (0, 0, 0.85) MeshRenderer { mesh = "sphere" size = (0.7, 0.9, 0.7) offset = (0, 0.4, 0) color = "#2a7d38" } }
    object BushW { position = (-0.85, 0, -0.2) MeshRenderer { mesh = "sphere" size = (0.6, 0.6, 0.6) offset = (0, 0.28, 0) color = "#35963f" } }
    object BushE { position = (0.85, 0, -0.2) MeshRenderer { mesh = "sphere" size = (0.6, 0.6, 0.6) offset = (0, 0.28, 0) color = "#2a7d38" } }
}

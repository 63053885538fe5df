# One C4 beam: a wide line whose shared texture scrolls along it.
object C4Beam {
    LineRenderer { width = 0.45 material = "C4Beam" color = "#ff7a1a" }
}

# One promoted game: its icon (a placeholder until the download arrives) and the tap
# that opens its store page. It starts hidden, and fills the box or panel it is copied
# into, which decides its size.
object Promo {
    RectTransform { size = (0, 0) }
    Image { sprite = "panel" color = "#2a3644" }
    CanvasGroup { alpha = 0 interactable = false blocksRaycasts = false }
    Button { }
    ItemGame { }
}

#pragma once
// SafeArea: the edges of the window that a notch, a camera hole, rounded corners or the
// home bar cover, so the UI keeps its controls and words inside. A browser reads CSS
// env(safe-area-inset-*) (the page asks for viewport-fit=cover); a phone build asks its
// platform; a desktop window has none. Tests and screenshots use a fixed one.

namespace qs::platform {

struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;  ///< [Unit: dp] [Limit: >= 0]
    bool operator==(const SafeInsets&) const = default;
};

class SafeArea {
public:
    virtual ~SafeArea() = default;
    // Asked once a drawn frame: cheap, and follows a phone turned the other way.
    virtual SafeInsets insets() = 0;
};

class FixedSafeArea final : public SafeArea {
public:
    explicit FixedSafeArea(SafeInsets insets = {}) : insets_(insets) {}
    SafeInsets insets() override { return insets_; }

private:
    SafeInsets insets_;
};

}  // namespace qs::platform

/*
 * Keeps run-time pictures in a per-world list and names each by its position there. add() stores a
 * picture and returns the prefix plus its index; find() parses that index back and checks it
 * against the list. Nothing is removed, so a name keeps its meaning.
 */
#include "engine/ui/picture_library.h"

#include <charconv>

#include "engine/core/world.h"

namespace qs {

namespace {

constexpr std::string_view kPrefix = "picture:";

// Every world keeps its library in a system slot of its own.
struct PictureHolder final : WorldSystem {
    PictureLibrary library;
};
[[maybe_unused]] const bool pictures_installed = World::register_system(SystemOrder::drawing, [](World& world) {
    auto holder = std::make_unique<PictureHolder>();
    world.set_service<PictureLibrary>(&holder->library);
    return std::unique_ptr<WorldSystem>(std::move(holder));
});

}  // namespace

std::string PictureLibrary::add(Picture picture) {
    // Each picture has its own allocation, so pointers from find() survive the list's growth.
    pictures_.push_back(std::make_unique<Picture>(std::move(picture)));
    return std::string(kPrefix) + std::to_string(pictures_.size() - 1);
}

int PictureLibrary::index_of(std::string_view name) {
    if (name.substr(0, kPrefix.size()) != kPrefix) return -1;
    std::string_view digits = name.substr(kPrefix.size());
    int i = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), i);
    // The digits must fill the rest of the name: "picture:3x" stops early and "picture:-2" is
    // negative, so both give -1.
    if (ec != std::errc{} || end != digits.data() + digits.size() || i < 0) return -1;
    return i;
}

const Picture* PictureLibrary::find(std::string_view name) const {
    int i = index_of(name);
    if (i < 0 || static_cast<std::size_t>(i) >= pictures_.size()) return nullptr;
    return pictures_[static_cast<std::size_t>(i)].get();
}

PictureLibrary& PictureLibrary::of(World& world) { return *world.service<PictureLibrary>(); }

}  // namespace qs

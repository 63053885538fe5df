// The promotion data file, as a server or anyone between it and the player could send
// it: it reads as a list of records or is refused with a reason, never a crash.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/promotion/GameAttributesServer.h"
#include "game/promotion/promotion_services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    auto file = qs::game::read_promotion_file(std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (!file) return 0;
    for (const auto& g : file->games) {
        (void)qs::game::is_package_name(g.bundleId);
        (void)qs::game::icon_address_allowed(g.thumbnail_url, "https://example.com/promotion.txt");
    }
    return 0;
}

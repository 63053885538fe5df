#include "game/promotion/ItemGame.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/picture_library.h"
#include "game/core/services.h"
#include "game/promotion/InGamePromotion.h"
#include "game/promotion/promotion_services.h"
#include "platform/percent_encode.h"
#include "platform/picture_decoder.h"

namespace qs::game {

void ItemGame::fields(Fields& f) {
    QS_STATE(f, btn_Game);
    QS_STATE(f, myData);
}

void ItemGame::messages(Messages& m) { m.method("OnGame", [this] { OnGame(); }); }

void ItemGame::awake() {
    btn_Game = object().get_component<Button>();
    if (btn_Game) btn_Game->onClick.add_listener([self = Ref<ItemGame>(this)] {
        if (self) self->OnGame();
    });
}

void ItemGame::Init(const GameAttributesServer& record) {
    myData = record;
    start_routine(DownloadSprite(myData.thumbnail_url));
}

// Every icon is settled once, in or failed, so that one bad icon does not keep the boxes
// waiting for the all-icons callback for the whole run.
void ItemGame::settle(bool icon_in) {
    icon_in_ = icon_in;
    if (InGamePromotion* service = InGamePromotion::Instance(world())) service->SetBool(icon_in);
}

Routine ItemGame::DownloadSprite(std::string address) {
    InGamePromotion* service = InGamePromotion::Instance(world());
    if (!icon_address_allowed(address, service ? service->url : std::string())) {
        Log::warning("The icon of " + myData.bundleId + " is not fetched: '" + for_log(address) + "' is not an http or https address");
        settle(false);
        co_return;
    }
    platform::HttpClient* client = http_client(*this);
    if (!client) {
        settle(false);
        co_return;
    }
    auto request = client->get(address, promotion_settings(*this).icon_limits);
    co_await await_download(*this, *client, *request);
    const platform::HttpResult& r = request->result();
    if (!r.ok) {
        Log::warning("The icon of " + myData.bundleId + " could not be downloaded: " + r.error);
        settle(false);
        co_return;
    }
    std::string error;
    std::optional<platform::DecodedPicture> decoded = platform::decode_picture(r.body, error);
    if (!decoded) {
        Log::warning("The icon of " + myData.bundleId + " is not usable: " + error);
        settle(false);
        co_return;
    }
    // The whole picture, as it came.
    std::string sprite = PictureLibrary::of(world()).add({decoded->width, decoded->height, std::move(decoded->rgba)});
    if (auto* image = object().get_component<Image>()) {
        image->sprite.name = sprite;
        image->color = {1, 1, 1, 1};  // the placeholder's tint is not the icon's
    }
    settle(true);
    // This was the item's one routine; ending it stops them all.
}

std::string ItemGame::store_page(const std::string& bundle_id) {
    return "https://play.google.com/store/apps/details?id=" + platform::percent_encode(bundle_id);
}

void ItemGame::OnGame() { url_opener(*this).open(store_page(myData.bundleId)); }

}  // namespace qs::game

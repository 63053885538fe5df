#include "game/promotion/ItemGame.h"

#include "engine/core/background_work.h"
#include "engine/core/registry.h"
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

namespace {
// Gives a download slot back however the download ends, the item destroyed with it too.
struct IconSlot {
    Ref<InGamePromotion> service;
    ~IconSlot() {
        if (service) service->give_icon_slot();
    }
};
}  // namespace

void ItemGame::icon_problem(const std::string& text) {
    if (InGamePromotion* service = InGamePromotion::Instance(world())) service->icon_problem(text);
    else Log::warning(text);
}

Routine ItemGame::DownloadSprite(std::string address) {
    InGamePromotion* service = InGamePromotion::Instance(world());
    const PromotionSettings& settings = promotion_settings(*this);
    if (!icon_address_allowed(address, service ? service->url : std::string(), settings.icon_hosts)) {
        icon_problem("The icon of " + myData.bundleId + " is not fetched: '" + for_log(address) +
                     "' is not an http or https address of the promotion file's host or an allowed one");
        settle(false);
        co_return;
    }
    platform::HttpClient* client = http_client(*this);
    if (!client || !service) {
        settle(false);
        co_return;
    }
    Ref<InGamePromotion> owner = service;
    if (platform::is_http_url(address)) co_await wait_until([owner] { return !owner || owner->remote_icons_allowed(); });
    co_await wait_until([owner] { return !owner || owner->take_icon_slot(); });
    if (!owner) co_return;
    struct Decoded {
        std::optional<platform::DecodedPicture> picture;
        std::string error;
    };
    BackgroundWork::Pending<Decoded> decoding;
    {
        IconSlot slot{owner};
        auto request = client->get(address, settings.icon_limits);
        co_await await_download(*this, *client, *request);
        const platform::HttpResult& r = request->result();
        if (!r.ok) {
            icon_problem("The icon of " + myData.bundleId + " could not be downloaded: " + r.error);
            settle(false);
            co_return;
        }
        // Decoded and shrunk beside the frames: a 1024 px icon is milliseconds of work.
        // Kept at the size it is drawn: a 1024 px icon would hold 4 MiB for a 170-unit box.
        decoding = BackgroundWork::of(world()).post([bytes = r.body, side = settings.icon_side] {
            Decoded d;
            d.picture = platform::decode_picture(bytes, d.error);
            if (d.picture) platform::shrink_picture(*d.picture, side);
            return d;
        });
    }
    co_await wait_until([&decoding] { return decoding.ready(); });
    Decoded decoded = decoding.take();
    if (!decoded.picture) {
        icon_problem("The icon of " + myData.bundleId + " is not usable: " + decoded.error);
        settle(false);
        co_return;
    }
    std::string sprite = PictureLibrary::of(world()).add({decoded.picture->width, decoded.picture->height, std::move(decoded.picture->rgba)});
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

QS_REGISTER_COMPONENT(ItemGame)

}  // namespace qs::game

#pragma once
// One promoted game as a tappable icon: the service makes one per game, it downloads
// the game's icon once, and a tap opens the game's store page. Panels show copies; a
// copy carries the icon already set, since the image is copied with the object.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"
#include "game/promotion/GameAttributesServer.h"

namespace qs::game {

class ItemGame : public Component {
    QS_COMPONENT(ItemGame)
public:
    Ref<Button> btn_Game;
    GameAttributesServer myData;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void awake() override;

    // Called by the service right after making the item.
    void Init(const GameAttributesServer& record);
    Routine DownloadSprite(std::string address);
    void OnGame();

    // The store's details page of a game; the id is percent-encoded.
    static std::string store_page(const std::string& bundle_id);
    // Whether its icon came in (a copy made after that carries it too).
    bool icon_in() const { return icon_in_; }

private:
    void settle(bool icon_in);
    void icon_problem(const std::string& text);
    bool icon_in_ = false;
};

}  // namespace qs::game

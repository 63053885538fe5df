#pragma once
// The platform services the game's components reach through their world. The app
// (or a test) hands them to the world before the first scene opens.

#include "engine/core/component.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "platform/url_opener.h"

namespace qs::game {

platform::SettingsStore& stored_settings(const Component& from);
platform::Ads& ads(const Component& from);
platform::UrlOpener& url_opener(const Component& from);
platform::Clock& device_clock(const Component& from);

}  // namespace qs::game

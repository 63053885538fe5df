/*
 * Records an address as one "url" trace event, opening nothing itself.
 */
#include "platform/url_opener.h"

#include "engine/core/trace.h"

namespace qs::platform {

void UrlOpener::trace_url(std::string_view url) { Trace::event("url").str("url", url).end(); }

}  // namespace qs::platform

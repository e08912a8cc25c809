#pragma once
// The browser build's web transport: each GET goes through the page's fetch(), same-origin paths such as a
// weather proxy's "/weather/..." included, its answer kept on the page until a Poll takes it. Nothing of
// it is stored by the site's service worker (the request says no-store), so a forecast is never stale.
// Begin, Cancel and Poll run on the engine's thread, which owns the page's list of transfers. A failure's
// reason names no URL (it may hold a key).
#include "engine/io/WebTransport.h"

#include <string>
#include <utility>
#include <vector>

namespace globe {

class FetchTransport : public WebTransport {
public:
    void Begin(int id, const std::string& url) override;
    void Cancel(int id) override;
    std::vector<std::pair<int, WebResponse>> Poll() override;
};

}  // namespace globe

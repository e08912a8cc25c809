#include "engine/io/FetchTransport.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's script in plain functions: the optimiser of emscripten 3.1.6 refuses some newer syntax.

namespace {

EM_JS(void, globe_fetch_begin, (int id, const char* url), {
    const transfers = Module.globeFetches || (Module.globeFetches = new Map());
    const t = { done: false, status: 0, text: "", error: "" };
    transfers.set(id, t);
    fetch(UTF8ToString(url), { credentials: "same-origin", cache: "no-store" })
        .then(function(r) { return r.text().then(function(text) { t.status = r.status; t.text = text; t.done = true; }); })
        .catch(function(e) { t.error = "no answer from the network (" + e.name + ")"; t.done = true; });
});

EM_JS(void, globe_fetch_cancel, (int id), {
    if (Module.globeFetches) Module.globeFetches.delete(id);
});

// The id of a finished transfer, or 0.
EM_JS(int, globe_fetch_next_done, (), {
    if (!Module.globeFetches) return 0;
    for (const id of Module.globeFetches.keys()) if (Module.globeFetches.get(id).done) return id;
    return 0;
});

EM_JS(int, globe_fetch_status, (int id), { return Module.globeFetches.get(id).status; });

// Bytes of the finished transfer's body (0: `which` 0) or its failure's reason (1), as UTF-8.
EM_JS(int, globe_fetch_length, (int id, int which), {
    const t = Module.globeFetches.get(id);
    return lengthBytesUTF8(which ? t.error : t.text);
});

// Copies the body or the reason into `out` (length + 1 bytes) and forgets the transfer after the reason.
EM_JS(void, globe_fetch_copy, (int id, int which, char* out, int size), {
    const t = Module.globeFetches.get(id);
    stringToUTF8(which ? t.error : t.text, out, size);
    if (which) Module.globeFetches.delete(id);
});

std::string Copy(int id, int which) {
    std::string s(static_cast<size_t>(globe_fetch_length(id, which)) + 1, '\0');
    globe_fetch_copy(id, which, s.data(), static_cast<int>(s.size()));
    s.pop_back();
    return s;
}

}  // namespace

namespace globe {

void FetchTransport::Begin(int id, const std::string& url) { globe_fetch_begin(id, url.c_str()); }

void FetchTransport::Cancel(int id) { globe_fetch_cancel(id); }

std::vector<std::pair<int, WebResponse>> FetchTransport::Poll() {
    std::vector<std::pair<int, WebResponse>> done;
    while (const int id = globe_fetch_next_done()) {
        const long status = globe_fetch_status(id);
        std::string text = Copy(id, 0);
        std::string error = Copy(id, 1);
        done.emplace_back(id, error.empty() ? WebResponse::Http(status, std::move(text)) : WebResponse::Failure(std::move(error)));
    }
    return done;
}

}  // namespace globe
#endif

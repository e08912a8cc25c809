/*
 * Runs HTTP and HTTPS GETs through libcurl, called through a table of function pointers filled at
 * run time. Begin makes a Transfer for an id and hands its easy handle to the multi handle; Poll
 * moves the transfers on, turns finished ones into responses and removes them; Cancel and the
 * destructor remove them early. A request that could not start stays in the map without a handle
 * until the next Poll reports it. curl writes into a Transfer through raw pointers, so it must
 * keep its address until its handle is cleaned up. The map has no lock, so calls on one transport
 * must not overlap.
 */
#include "engine/io/CurlTransport.h"

#include "engine/core/Log.h"
#include "engine/io/BuildSettings.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace globe {
namespace {

// libcurl is opened on the first transfer rather than linked: it and the TLS, LDAP and SSH libraries it
// brings are a fifth of the program's dynamic linking at start-up, and only the weather needs them.
struct CurlApi {
    CURLcode (*global_init)(long) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    // One pointer can stand for the whole table: it is bound last, and Curl() publishes the table
    // only when every function was found.
    explicit operator bool() const { return easy_strerror != nullptr; }
};

// The cast takes its type from the field being filled, so each field's signature must match
// libcurl's; the compiler cannot check it.
template <class F>
bool Bind(void* library, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(library, name));
    return to != nullptr;
}

// Opened once for the process and never closed (curl keeps global state); false members when absent.
const CurlApi& Curl() {
    static CurlApi api;
    static std::once_flag once;
    // A failed attempt also uses up the flag, so a missing library is logged once and not looked
    // for again.
    std::call_once(once, [] {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            Log::Error("libcurl cannot be opened: {}", why ? why : "libcurl.so.4");
            return;
        }
        // Filled in a local copy, so a library lacking one function leaves `api` entirely null
        // rather than half bound.
        CurlApi a;
        const bool all = Bind(library, "curl_global_init", a.global_init) &&
                         Bind(library, "curl_multi_init", a.multi_init) &&
                         Bind(library, "curl_multi_cleanup", a.multi_cleanup) &&
                         Bind(library, "curl_multi_add_handle", a.multi_add_handle) &&
                         Bind(library, "curl_multi_remove_handle", a.multi_remove_handle) &&
                         Bind(library, "curl_multi_perform", a.multi_perform) &&
                         Bind(library, "curl_multi_info_read", a.multi_info_read) &&
                         Bind(library, "curl_easy_init", a.easy_init) &&
                         Bind(library, "curl_easy_cleanup", a.easy_cleanup) &&
                         Bind(library, "curl_easy_setopt", a.easy_setopt) &&
                         Bind(library, "curl_easy_getinfo", a.easy_getinfo) &&
                         Bind(library, "curl_easy_strerror", a.easy_strerror);
        if (!all) {
            Log::Error("libcurl lacks a function the web transport uses");
            return;
        }
        // Must run before the other curl functions; call_once keeps two threads from doing it
        // together.
        a.global_init(CURL_GLOBAL_DEFAULT);
        api = a;
    });
    return api;
}

// One request and what curl has written for it. A null `easy` means that it never started.
struct Transfer {
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    char errors[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
};

// An answer is refused beyond this many bytes once decoded: a weather answer is a few kilobytes, and a
// small compressed body can unpack to gigabytes.
constexpr size_t kMaxAnswerBytes = 1 << 20;

size_t Append(char* data, size_t size, size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    // Checked before appending, so the body never passes the limit: 1,048,000 bytes held plus 576
    // makes exactly 1,048,576 and is kept, while one byte more is refused.
    if (t->body.size() + size * count > kMaxAnswerBytes) {
        t->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->body.append(data, size * count);
    return size * count;
}

// What curl said went wrong, without the URL (and so without its key) should curl have quoted it.
std::string ErrorText(CURLcode code, const Transfer& t) {
    // Comes first because curl itself would report only the write error that Append provoked.
    if (t.tooLarge) return "the answer is larger than 1 MB";
    // curl may leave the buffer empty; the general text for the code then stands in.
    std::string text = t.errors[0] ? std::string(t.errors) : std::string(Curl().easy_strerror(code));
    // An empty URL is ruled out first, since find would match it at position 0 on every pass.
    for (size_t at; !t.url.empty() && (at = text.find(t.url)) != std::string::npos;)
        text.replace(at, t.url.size(), "(the URL)");
    return text;
}

}  // namespace

CurlTransport::Limits CurlTransport::Limits::FromBuildSettings() {
    Limits l;
    // The setting is in whole seconds, so the default of 10,000 ms goes in as 10 and the result is
    // multiplied back to milliseconds.
    l.connectMs = BuildSettings::Seconds(BuildSettings::WebConnectTimeout, l.connectMs / 1000) * 1000;
    l.totalMs = BuildSettings::Seconds(BuildSettings::WebTotalTimeout, l.totalMs / 1000) * 1000;
    l.stallSeconds = BuildSettings::Seconds(BuildSettings::WebLowSpeedTime, l.stallSeconds);
    return l;
}

struct CurlTransport::Impl {
    Limits limits;
    CURLM* multi = nullptr;
    std::map<int, std::unique_ptr<Transfer>> transfers;

    // Needs a transfer with a handle. The handle leaves the multi before it is cleaned up, and the
    // Transfer is freed last because curl holds pointers into it.
    void Remove(std::map<int, std::unique_ptr<Transfer>>::iterator it) {
        Curl().multi_remove_handle(multi, it->second->easy);
        Curl().easy_cleanup(it->second->easy);
        transfers.erase(it);
    }
};

CurlTransport::CurlTransport(Limits limits) : impl(std::make_unique<Impl>()) {
    impl->limits = std::move(limits);
    // Building the first transport is what opens the library. With no multi handle the object
    // still works: Begin stores requests without handles and Poll fails them.
    impl->multi = Curl() ? Curl().multi_init() : nullptr;
    if (!impl->multi) Log::Error("libcurl could not start; web requests will fail");
}

CurlTransport::~CurlTransport() {
    while (!impl->transfers.empty()) impl->Remove(impl->transfers.begin());
    // Comes after the loop, as libcurl wants the easy handles removed before their multi is
    // cleaned up.
    if (impl->multi) Curl().multi_cleanup(impl->multi);
}

// The id must not belong to a transfer still in the map.
void CurlTransport::Begin(int id, const std::string& url) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->easy = impl->multi ? Curl().easy_init() : nullptr;
    if (!t->easy) {
        // Reported by the next Poll, like any other failure.
        impl->transfers.emplace(id, std::move(t));
        return;
    }
    CURL* e = t->easy;
    // easy_setopt is variadic and converts nothing, so numbers must be passed as long. curl copies
    // the URL string but keeps the bare pointers to the Transfer and its error buffer; moving the
    // unique_ptr into the map does not move the Transfer itself.
    const auto set = Curl().easy_setopt;
    set(e, CURLOPT_URL, url.c_str());
    set(e, CURLOPT_HTTPGET, 1L);
    set(e, CURLOPT_PROTOCOLS_STR, "http,https");
    set(e, CURLOPT_SSL_VERIFYPEER, 1L);
    set(e, CURLOPT_SSL_VERIFYHOST, 2L);
    set(e, CURLOPT_ACCEPT_ENCODING, "");
    set(e, CURLOPT_NOSIGNAL, 1L);
    // The total includes connecting: with the defaults, a connection that takes 8 s leaves 12 s
    // for the answer.
    const Limits& limits = impl->limits;
    set(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
    set(e, CURLOPT_TIMEOUT_MS, limits.totalMs);
    set(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(e, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    if (!limits.caFile.empty()) set(e, CURLOPT_CAINFO, limits.caFile.c_str());
    set(e, CURLOPT_USERAGENT, "globe-ar");
    set(e, CURLOPT_WRITEFUNCTION, &Append);
    set(e, CURLOPT_WRITEDATA, t.get());
    set(e, CURLOPT_ERRORBUFFER, t->errors);
    set(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    // The multi did not take the handle, so it is cleaned up here; the null then sends the request
    // down the same path as one that never got a handle.
    if (Curl().multi_add_handle(impl->multi, e) != CURLM_OK) {
        Curl().easy_cleanup(e);
        t->easy = nullptr;
    }
    impl->transfers.emplace(id, std::move(t));
}

void CurlTransport::Cancel(int id) {
    // An unknown id, such as one that Poll has already returned, is ignored.
    if (auto it = impl->transfers.find(id); it != impl->transfers.end()) {
        if (it->second->easy) {
            impl->Remove(it);
        } else {
            impl->transfers.erase(it);
        }
    }
}

std::vector<std::pair<int, WebResponse>> CurlTransport::Poll() {
    std::vector<std::pair<int, WebResponse>> done;
    // Transfers that never started (no handle) fail now.
    for (auto it = impl->transfers.begin(); it != impl->transfers.end();) {
        if (it->second->easy) {
            ++it;
            continue;
        }
        done.emplace_back(it->first, WebResponse::Failure("the transfer could not be started"));
        it = impl->transfers.erase(it);
    }
    if (!impl->multi || impl->transfers.empty()) return done;
    int running = 0;
    // Does what can be done without waiting, calling Append for data that has arrived. The running
    // count goes unused, because completion is read from the messages below.
    Curl().multi_perform(impl->multi, &running);
    int left = 0;
    while (CURLMsg* message = Curl().multi_info_read(impl->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* tag = nullptr;
        Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &tag);
        // Begin stored the id itself in the pointer-sized private field, so it is cast back and
        // not dereferenced.
        const int id = static_cast<int>(reinterpret_cast<intptr_t>(tag));
        auto it = impl->transfers.find(id);
        if (it == impl->transfers.end()) continue;
        const Transfer& t = *it->second;
        // Copied out now, since the message does not outlive the handle's removal.
        const CURLcode result = message->data.result;
        if (result == CURLE_OK) {
            long status = 0;
            // An HTTP error such as 404 is still CURLE_OK here, so it reaches the caller as an
            // Http response with its status; Failure means that the transfer itself broke down.
            Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            done.emplace_back(id, WebResponse::Http(status, t.body));
        } else {
            done.emplace_back(id, WebResponse::Failure(ErrorText(result, t)));
        }
        // Last, because `t` refers to the Transfer that this frees.
        impl->Remove(it);
    }
    return done;
}

}  // namespace globe

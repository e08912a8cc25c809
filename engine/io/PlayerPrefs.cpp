/*
 * Forwards static settings calls to the attached store, which is held as an unowned pointer in an
 * atomic. Each operation fetches the store once through Store, which also gives the single warning
 * when there is none, and then falls back to a default or does nothing.
 */
#include "engine/io/PlayerPrefs.h"

#include "engine/core/Log.h"

#include <atomic>

namespace globe {
namespace {

std::atomic<PrefsStore*> g_store{nullptr};
std::atomic<bool> g_warned{false};

// Names the first call that found no store, which is usually the code that runs too early.
PrefsStore* Store(std::string_view call, std::string_view key = {}) {
    // Acquire pairs with the release in Attach, so a thread that sees the pointer also sees the
    // store as it was set up before attaching.
    PrefsStore* store = g_store.load(std::memory_order_acquire);
    // The exchange lets one thread win the warning when several call at once; with a store
    // attached it is not reached, so the flag stays unspent.
    if (!store && !g_warned.exchange(true)) {
        Log::Warning("PlayerPrefs::{}({}) called with no settings store attached; settings are not kept",
                     call, key.empty() ? std::string() : fmt::format("\"{}\"", key));
    }
    return store;
}

}  // namespace

void PlayerPrefs::Attach(PrefsStore* store) {
    g_store.store(store, std::memory_order_release);
    // Rearms the warning, so calls after a detach are reported again.
    g_warned.store(false);
}

PrefsStore* PlayerPrefs::Attached() {
    return g_store.load(std::memory_order_acquire);
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    // Check and call use the same local pointer, so a concurrent Attach cannot turn it null in
    // between.
    if (auto* store = Store("SetInt", key)) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (auto* store = Store("SetFloat", key)) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto* store = Store("SetString", key)) store->SetString(key, value);
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) {
    auto* store = Store("GetInt", key);
    return store ? store->GetInt(key, fallback) : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    auto* store = Store("GetFloat", key);
    return store ? store->GetFloat(key, fallback) : fallback;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    auto* store = Store("GetString", key);
    return store ? store->GetString(key, fallback) : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto* store = Store("HasKey", key);
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (auto* store = Store("DeleteKey", key)) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (auto* store = Store("DeleteAll")) store->DeleteAll();
}

bool PlayerPrefs::Save() {
    auto* store = Store("Save");
    return store && store->Save();
}

}  // namespace globe

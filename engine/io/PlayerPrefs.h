#pragma once
// The settings every part of the app reads and writes, without holding a store of its own. The engine
// attaches its PrefsStore at boot and saves it at quit; calls in between go straight to that store.
//
// With no store attached, setters do nothing, getters return the caller's default, HasKey is false
// and Save returns false; the first such call after start or after a detach logs one Warning.
// Detach (Attach(nullptr)) before the store is destroyed, and not while other threads still use it.
#include "engine/io/PrefsStore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace globe {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // nullptr detaches.
    static void Attach(PrefsStore* store);
    static PrefsStore* Attached();

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace globe

/*
 * Stores and reads int, float and std::string values under string keys, choosing the store's
 * function from the static type at compile time. All methods are static and keep no state of their
 * own, so they need no manager instance. Set flushes the store after each write.
 */
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "ZebManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace cardmath {

// Typed values in the local key-value store (durable when a call returns).
class ZebSaveManager : public ZebManagerOf<ZebSaveManager> {
public:
    static constexpr const char* className = "ZebSaveManager";

    // The type must match exactly. A string literal deduces a char array, not std::string, and so
    // reaches the error branch, which stores nothing; bool and double do too.
    template <class T>
    static void Set(const std::string& key, const T& val) {
        if constexpr (std::is_same_v<T, int>)
            engine::PlayerPrefs::SetInt(key, val);
        else if constexpr (std::is_same_v<T, float>)
            engine::PlayerPrefs::SetFloat(key, val);
        else if constexpr (std::is_same_v<T, std::string>)
            engine::PlayerPrefs::SetString(key, val);
        else
            engine::Log::Error("unsupport save type when set:", typeid(T).name());
        engine::PlayerPrefs::Save();
    }

    // T cannot be deduced and must be named, as in Get<int>(key).
    template <class T>
    static T Get(const std::string& key) {
        if constexpr (std::is_same_v<T, int>)
            return engine::PlayerPrefs::GetInt(key);
        else if constexpr (std::is_same_v<T, float>)
            return engine::PlayerPrefs::GetFloat(key);
        else if constexpr (std::is_same_v<T, std::string>)
            return engine::PlayerPrefs::GetString(key);
        // Reached only for unsupported types, since the branches above return; the caller then
        // gets a value-initialized T.
        engine::Log::Error("unsupport save type when get:", typeid(T).name());
        return T{};
    }

    static bool HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(key); }
    static void DeleteKey(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }
    static void DeleteAll() { engine::PlayerPrefs::DeleteAll(); }
};

}  // namespace cardmath

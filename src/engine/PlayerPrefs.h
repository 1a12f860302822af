#pragma once

#include <string>

namespace engine {

// The app's key-value store, in "prefs.db" in the persistent data folder. A set value is on
// disk when the call returns. Reading a key stored with another type gives the default.
// Frame-loop thread only.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every set is already saved; kept for callers that ask.
    static void Save() {}
    // Closes the store; the next call opens it again (from the current data folder).
    static void Close();
};

}  // namespace engine

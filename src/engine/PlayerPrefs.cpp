/*
 * Forwards typed reads and writes to one store that is opened on first use and reached through
 * Store(). Setters pass an int, float or string that is kept as that alternative of the store's
 * variant, and getters go through GetAs, which asks for the same alternative back. Close empties
 * the slot, so a later access opens the file anew.
 */
#include "PlayerPrefs.h"

#include <memory>

#include "Application.h"
#include "PrefsStore.h"

namespace engine {

namespace {
std::unique_ptr<PrefsStore>& PrefsSlot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

// The store of the current data folder (reopened when the folder changes).
PrefsStore& Store() {
    auto& store = PrefsSlot();
    const std::string file = Application::persistentDataPath() + "/prefs.db";
    // The path is compared on each access, so a changed data folder swaps the store. The swap
    // destroys the old PrefsStore, so a reference from an earlier call must not be kept.
    if (!store || store->file() != file)
        store = std::make_unique<PrefsStore>(file);
    return *store;
}

template <class T>
T GetAs(const std::string& key, T fallback) {
    const auto value = Store().Get(key);
    if (!value)
        return fallback;
    // Kinds are not converted: an int 3 read as a float gives the fallback, not 3.0.
    if (const T* v = std::get_if<T>(&*value))
        return *v;
    return fallback;
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().Set(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int d) {
    return GetAs<int>(key, d);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float d) {
    return GetAs<float>(key, d);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().Set(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return GetAs<std::string>(key, d);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Close() {
    PrefsSlot().reset();
}

}  // namespace engine

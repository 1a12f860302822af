/*
 * Passes each call on to libsecret's blocking functions, which find a secret by its "name"
 * attribute under one shared schema. The class holds no state. Get, Set and Delete each start with
 * a null GError and let Report turn it into a result.
 */
#include "platform/secrets/LibsecretStore.h"

#include "engine/Log.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace cardmath::secrets {

namespace {

// Static, so the pointer given to libsecret stays valid after the return. The entry with the null
// name ends the attribute list.
const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.cardmath.Credentials",
        SECRET_SCHEMA_NONE,
        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// Takes over the error and frees it, so a caller must not use it afterwards.
bool Report(GError* error, const char* what) {
    if (!error)
        return true;
    // The message names the service's failure, never the value.
    engine::Log::Warning("Credential store: ", what, " failed: ", error->message);
    g_error_free(error);
    return false;
}

}  // namespace

bool LibsecretStore::Available() {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error) {
        g_error_free(error);
        return false;
    }
    if (!service)
        return false;
    // The call above gave us a reference of our own, which is dropped because only the answer
    // mattered.
    g_object_unref(service);
    return true;
}

std::optional<std::string> LibsecretStore::Get(const std::string& name) {
    GError* error = nullptr;
    gchar* value =
        secret_password_lookup_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
    // Report runs first so that an error is logged and freed. A null value without an error means
    // no such secret, which gives nullopt without a log line.
    if (!Report(error, "lookup") || !value)
        return std::nullopt;
    std::string text(value);
    secret_password_free(value);
    return text;
}

bool LibsecretStore::Set(const std::string& name, const std::string& value) {
    GError* error = nullptr;
    const std::string label = "cardmath " + name;
    // The label is for people to read in a keyring viewer; lookups go by the attribute.
    secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                               nullptr, &error, "name", name.c_str(), nullptr);
    return Report(error, "store");
}

bool LibsecretStore::Delete(const std::string& name) {
    GError* error = nullptr;
    // The call's own result is also false when nothing matched, so success is judged by the error
    // alone: deleting an absent name gives true.
    secret_password_clear_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
    return Report(error, "clear");
}

}  // namespace cardmath::secrets

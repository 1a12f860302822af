#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "ZebAsset.h"
#include "ZebManager.h"
#include "engine/Callback.h"
#include "engine/Routine.h"

namespace cardmath {

using ZebAssetCallback = engine::Callback<void(std::shared_ptr<const ZebAsset>, const std::any&)>;

// Loads assets by resource path, with or without an extension ("UI/Panels/LoginPanel.prefab"
// and "UI/Panels/LoginPanel" are the same asset), at once or in a later frame.
class ZebAssetManager : public ZebManagerOf<ZebAssetManager, ZebInstancePolicy::KeepFirst> {
public:
    static constexpr const char* className = "ZebAssetManager";

    // The resource path of an asset path: the runtime folder in front, the extension cut off.
    static std::string ResourcePath(std::string_view path);

    static std::shared_ptr<const ZebAsset> Load(std::string_view path) { return SyncLoad(path); }
    // Null (and the line "bad sync asset:" + path) when nothing is there.
    static std::shared_ptr<const ZebAsset> SyncLoad(std::string_view path);
    // Loads in a later frame and calls back with the asset. A missing asset is logged and
    // answered with null, so a caller waiting for it can give up (a panel creator reports
    // the failure) rather than wait for ever. Without a manager nothing is called.
    static void LoadAsync(std::string path, ZebAssetCallback callback, std::any args = {});

private:
    static std::shared_ptr<const ZebAsset> Find(const std::string& resourcePath);
    engine::Routine LoadLater(std::string path, ZebAssetCallback callback, std::any args);
};

}  // namespace cardmath

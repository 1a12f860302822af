#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZebManager.h"
#include "ZebScheduleManager.h"
#include "engine/Event.h"

namespace cardmath {

class ZebUIEventSender;

// Routes button clicks by the full hierarchy path of the button. With a non-empty list of
// allowed paths, clicks on other paths run nothing.
class ZebUIEventManager : public ZebManagerOf<ZebUIEventManager> {
public:
    static constexpr const char* className = "ZebUIEventManager";

    // The live manager, made (under the framework's engine object when there is one) if
    // none exists yet: panels wire their buttons through it.
    static ZebUIEventManager* GetOrCreate();

    // One callback per path; the last registration wins.
    void OnClick(const std::string& fullPath, ZebCallback callback, std::any args = {});
    void HandleClick(ZebUIEventSender* evtSender);
    void Unregister(ZebUIEventSender* evtSender);
    engine::Event<engine::GameObject*>::Id RegisterUiClickedEvent(
        const engine::Object* owner, std::function<void(engine::GameObject*)> callback);
    void UnregisterUiClickedEvent(engine::Event<engine::GameObject*>::Id id);
    // The list is shared, not copied: later changes to it take effect.
    void AllowPartialClicks(std::shared_ptr<std::vector<std::string>> clicks);
    void AllowAllClicks();

private:
    struct Route {
        ZebCallback callback;
        std::any args;
    };
    const Route* FindRoute(ZebUIEventSender* sender, const std::string& path) const;

    std::map<std::string, Route> m_callbacks;
    std::shared_ptr<std::vector<std::string>> m_allowedClicks =
        std::make_shared<std::vector<std::string>>();
    engine::Event<engine::GameObject*> m_uiClickedPostEvents;
};

}  // namespace cardmath

#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ZebBehaviour.h"
#include "ZebScheduleManager.h"
#include "ZebUIManager.h"
#include "engine/Routine.h"

namespace cardmath {

// Base of panel scripts: child lookups by relative path ("Top/BtnClose"), texts, switching
// children, button wiring through the click router, and the four layer creators.
class ZebPanel : public ZebBehaviour {
public:
    bool Inited = false;

    static std::shared_ptr<ZebUIRequest> CreateHudPanel(const std::string& path,
                                                        ZebUICallback callback, std::any args = {});
    static std::shared_ptr<ZebUIRequest> CreateNormalPanel(const std::string& path,
                                                           ZebUICallback callback,
                                                           std::any args = {});
    static std::shared_ptr<ZebUIRequest> CreateCoverPanel(const std::string& path,
                                                          ZebUICallback callback,
                                                          std::any args = {});
    static std::shared_ptr<ZebUIRequest> CreateOverlayPanel(const std::string& path,
                                                            ZebUICallback callback,
                                                            std::any args = {});

    virtual float GetProgress() { return Progress; }
    virtual void SetButtonCallback(const std::string& childName, ZebCallback cb,
                                   std::any args = {});
    virtual void SetButtonCallback(engine::GameObject* child, ZebCallback cb, std::any args = {});
    virtual void SetText(const std::string& childName, const std::string& txt);
    virtual engine::GameObject* GetChild(const std::string& childName);
    virtual void ActiveChildren(bool act, const std::vector<std::string>& children);
    virtual void ActiveChildren(bool act, const std::vector<engine::GameObject*>& children);
    virtual void SetButtonInteract(bool interact, const std::vector<std::string>& children);

    void Clear() override;
    // Draws the panel above the other panels of its layer.
    void Topmost();

protected:
    void Awake() override;
    // Sets the children up over frames; the base ends at once.
    virtual engine::Routine InitChildren();

    float Progress = 0;

private:
    static std::shared_ptr<ZebUIRequest> CreateOn(ZebUIType layer, const std::string& path,
                                                  ZebUICallback callback, std::any args);
};

}  // namespace cardmath

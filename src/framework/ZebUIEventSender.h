#pragma once

#include <string>

#include "ZebBehaviour.h"

namespace cardmath {

// Sits on a button or toggle and reports its clicks (a toggle turned on) to the event manager.
class ZebUIEventSender : public ZebBehaviour {
public:
    std::string FullPath() const;
    void OnClickButton();
    void OnValueChanged(bool sel);

    // The path a route was registered under: a panel renamed after wiring its buttons
    // still reaches its routes.
    const std::string& registeredPath() const { return m_registeredPath; }
    void set_registeredPath(std::string path) { m_registeredPath = std::move(path); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string m_registeredPath;
};

}  // namespace cardmath

#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ZebManager.h"
#include "ZebScheduleManager.h"

namespace cardmath {

// Named topics with handlers called in subscription order. A handler added or removed while a
// topic is being published takes effect from the next publish (a removed one is not called).
class ZebTopicManager : public ZebManagerOf<ZebTopicManager> {
public:
    static constexpr const char* className = "ZebTopicManager";
    using HandlerId = std::uint64_t;

    // 0 for an empty topic (logged).
    HandlerId Subscribe(const std::string& topic, ZebCallback handler);
    void Unsubscribe(const std::string& topic, HandlerId handler);
    void Publish(const std::string& topic, const std::any& args = {});
    void Cancel(const std::string& topic);
    void Clear() override;

private:
    struct Handler {
        HandlerId id;
        ZebCallback fn;
    };
    std::map<std::string, std::vector<Handler>> m_handlerTable;
    HandlerId m_nextId = 0;
};

}  // namespace cardmath

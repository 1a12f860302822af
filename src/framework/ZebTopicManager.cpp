/*
 * Keeps a list of handlers for each topic name and calls them with the published arguments.
 * Subscribe returns an id, which Unsubscribe needs together with the same topic. Publish walks a
 * copy of the list and looks each handler up in the live table before calling it, so a handler may
 * subscribe, unsubscribe, cancel or clear during the walk.
 */
#include "ZebTopicManager.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace cardmath {

ZebTopicManager::HandlerId ZebTopicManager::Subscribe(const std::string& topic,
                                                      ZebCallback handler) {
    if (topic.empty()) {
        engine::Log::Error("subscribe empty topic");
        return 0;
    }
    // Incrementing first makes the first id 1, which leaves 0 to mean a refused subscription.
    HandlerId id = ++m_nextId;
    m_handlerTable[topic].push_back({id, std::move(handler)});
    return id;
}

void ZebTopicManager::Unsubscribe(const std::string& topic, HandlerId handler) {
    auto it = m_handlerTable.find(topic);
    if (it == m_handlerTable.end())
        return;
    auto& list = it->second;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Handler& h) { return h.id == handler; });
    if (found != list.end())
        list.erase(found);
}

void ZebTopicManager::Publish(const std::string& topic, const std::any& args) {
    auto it = m_handlerTable.find(topic);
    if (it == m_handlerTable.end())
        return;
    // The copy also keeps the running handler's entry in place when it unsubscribes itself.
    std::vector<Handler> snapshot = it->second;
    for (const Handler& handler : snapshot) {
        // Skip handlers unsubscribed (or the topic cancelled) by an earlier handler.
        auto now = m_handlerTable.find(topic);
        if (now == m_handlerTable.end())
            return;
        bool listed = std::any_of(now->second.begin(), now->second.end(),
                                  [&](const Handler& h) { return h.id == handler.id; });
        if (!listed)
            continue;
        // An exception ends only the handler that threw it; the remaining ones are still called.
        try {
            handler.fn(args);
        } catch (const std::exception& e) {
            engine::Log::Error("topic handler of ", topic, " threw: ", e.what());
        } catch (...) {
            engine::Log::Error("topic handler of ", topic, " threw");
        }
    }
}

void ZebTopicManager::Cancel(const std::string& topic) {
    m_handlerTable.erase(topic);
}

void ZebTopicManager::Clear() {
    m_handlerTable.clear();
}

}  // namespace cardmath

/*
 * Answers point queries by scanning the active colliders and turns overlaps into trigger events.
 * Each Tick collects the pairs that overlap now and compares them with m_touching, the pairs of
 * the Tick before: new pairs get enter events, ended ones exit events. Hooks run only after the
 * comparison is complete, and both colliders of a pair are told.
 */
#include "Physics2D.h"

#include <algorithm>
#include <map>

#include "Collider2D.h"
#include "Engine.h"
#include "GameObject.h"
#include "Log.h"

namespace engine {

void Physics2D::Notify(Collider2D& self, Collider2D* other, bool enter) {
    // Hooks may add, remove or destroy components, so the loop walks its own list of weak handles
    // and skips those that have died or been disabled.
    std::vector<Ref<Component>> components;
    for (const auto& c : self.gameObject()->components())
        components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled())
            continue;
        // A standard exception is logged here, so one failing hook does not keep the others from
        // hearing the event.
        try {
            if (enter)
                c->OnTriggerEnter2D(other);
            else
                c->OnTriggerExit2D(other);
        } catch (const std::exception& e) {
            Log::Error("Trigger hook on '", self.name(), "' threw: ", e.what());
        }
    }
}

std::vector<Collider2D*> Physics2D::ActiveColliders() {
    std::vector<Collider2D*> colliders;
    for (Collider2D* c : Collider2D::All())
        if (c->isActiveAndEnabled() && !c->gameObject()->isDestroying())
            colliders.push_back(c);
    return colliders;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    Collider2D* found = nullptr;
    // Ids count up, so the highest one belongs to the collider created last.
    for (Collider2D* c : ActiveColliders())
        if (c->OverlapPoint(world) && (!found || c->instanceId() > found->instanceId()))
            found = c;
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
    std::vector<Collider2D*> found;
    for (Collider2D* c : ActiveColliders())
        if (c->OverlapPoint(world))
            found.push_back(c);
    return found;
}

void Physics2D::Tick() {
    const auto colliders = ActiveColliders();
    std::map<std::uint64_t, Ref<Collider2D>> byId;
    for (Collider2D* c : colliders)
        byId.emplace(c->instanceId(), c);
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D* a = colliders[i];
            Collider2D* b = colliders[j];
            // One trigger in the pair is enough; two plain colliders raise no events.
            if (!a->isTrigger() && !b->isTrigger())
                continue;
            if (a->gameObject() == b->gameObject() || !a->Overlaps(*b))
                continue;
            const auto ia = a->instanceId(), ib = b->instanceId();
            // Smaller id first, so a pair has one key whatever the order of the list: ids 7 and 3
            // give (3, 7) both ways.
            const auto key = std::make_pair(std::min(ia, ib), std::max(ia, ib));
            now.insert(key);
            if (!m_touching.count(key))
                entered.emplace_back(a, b);
        }
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> exited;
    for (const auto& key : m_touching)
        if (!now.count(key)) {
            // A pair ends without an exit event when either collider is no longer active. It still
            // leaves m_touching, so overlapping again later counts as a new enter.
            auto a = byId.find(key.first), b = byId.find(key.second);
            if (a != byId.end() && b != byId.end())
                exited.emplace_back(a->second, b->second);
        }
    // Stored before any hook runs, so a hook that calls Clear() does not have its effect
    // overwritten.
    m_touching = std::move(now);
    for (auto& [a, b] : entered) {
        if (a && b)
            Notify(*a, b.get(), true);
        // Checked again because the first hook may have deleted either collider.
        if (a && b)
            Notify(*b, a.get(), true);
    }
    for (auto& [a, b] : exited) {
        if (a && b)
            Notify(*a, b.get(), false);
        if (a && b)
            Notify(*b, a.get(), false);
    }
}

}  // namespace engine

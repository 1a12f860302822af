#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Keeps a list of every live instance of a component type the engine looks for each frame
// (cameras, canvases, colliders, sprites), so the frame need not search the whole tree.
// All() is in creation order. Frame-loop thread only.
template <class T>
class Tracked {
public:
    static std::vector<T*> All() {
        Registry& r = registry();
        if (r.holes > 0)
            r.Compact();
        std::vector<T*> all;
        all.reserve(r.items.size());
        for (Tracked* t : r.items)
            all.push_back(static_cast<T*>(t));
        return all;
    }

protected:
    // Only the base pointer is kept: the derived object is not built yet (nor still there in
    // the destructor).
    Tracked() {
        Registry& r = registry();
        m_slot = r.items.size();
        r.items.push_back(this);
    }
    // Leaves an empty slot, filled in by the next All(): removing many (a scene torn down)
    // stays linear.
    ~Tracked() {
        Registry& r = registry();
        r.items[m_slot] = nullptr;
        ++r.holes;
    }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

private:
    struct Registry {
        std::vector<Tracked*> items;
        std::size_t holes = 0;

        void Compact() {
            std::size_t out = 0;
            for (Tracked* t : items) {
                if (!t)
                    continue;
                t->m_slot = out;
                items[out++] = t;
            }
            items.resize(out);
            holes = 0;
        }
    };

    static Registry& registry() {
        static Registry r;
        return r;
    }

    std::size_t m_slot = 0;
};

}  // namespace engine

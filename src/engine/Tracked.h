#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Keeps a list of every live instance of a component type the engine looks for each frame
// (cameras, canvases, colliders, sprites), so the frame need not search the whole tree.
// All() is in creation order.
template <class T>
class Tracked {
public:
    static std::vector<T*> All() {
        std::vector<T*> all;
        all.reserve(List().size());
        for (Tracked* t : List())
            all.push_back(static_cast<T*>(t));
        return all;
    }

protected:
    // Only the base pointer is kept: the derived object is not built yet (nor still there in
    // the destructor).
    Tracked() { List().push_back(this); }
    ~Tracked() {
        auto& list = List();
        list.erase(std::find(list.begin(), list.end(), this));
    }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

private:
    static std::vector<Tracked*>& List() {
        static std::vector<Tracked*> list;
        return list;
    }
};

}  // namespace engine

#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Keeps a list of every live instance of a component type the engine looks for each frame
// (cameras, canvases, colliders, sprites), so the frame need not search the whole tree.
// The list is in creation order.
template <class T>
class Tracked {
public:
    static const std::vector<T*>& All() { return List(); }

protected:
    Tracked() { List().push_back(static_cast<T*>(this)); }
    ~Tracked() {
        auto& list = List();
        list.erase(std::find(list.begin(), list.end(), static_cast<T*>(this)));
    }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine

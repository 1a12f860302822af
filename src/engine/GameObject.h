#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Object.h"
#include "Transform.h"

namespace engine {

class RectTransform;

// A named node of the scene tree: tag, active flag, transform (or rect transform for UI),
// ordered children it owns, and the components it owns.
class GameObject final : public Object {
public:
    enum class Kind { World, UI };

    // Creates an object under parent, or at the root of the active scene. Needs a live Engine.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Creates a UI object (with a RectTransform).
    static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *m_transform; }
    RectTransform* rectTransform() const;

    GameObject* parent() const { return m_parent; }
    // Moves this object under parent (null: the scene root). With worldPositionStays the world
    // position is kept, else the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int childCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Resolves "Content/BtnOk" below this object (inactive children included). Empty,
    // absolute or malformed paths ("a//b", "a/") give null.
    GameObject* Find(std::string_view relativePath) const;
    // "/Canvas/UI/Overlay/Panel/BtnOk".
    std::string FullPath() const;
    // Resolves "/Canvas/Panel" or "Canvas/Panel" from the roots of the scene and of the
    // persistent objects.
    static GameObject* FindByPath(std::string_view path);
    // The first active object with the tag, scene roots first, depth first.
    static GameObject* FindWithTag(std::string_view tag);
    // The first active object with the name anywhere, in the same order.
    static GameObject* FindByName(std::string_view name);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // The live T on this object, else a new one.
    template <class T>
    T* GetOrAddComponent();
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Marks for deletion at the end of the frame (children and components with it).
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Marks for deletion once the scaled seconds have passed (nothing happens if the object
    // is destroyed some other way first).
    static void Destroy(GameObject* object, double delaySeconds);
    // Keeps a root object (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    bool isPersistent() const;
    bool isDestroying() const { return m_destroyPending; }

private:
    friend class Engine;
    friend class ComponentLifecycle;

    GameObject(std::string name, Kind kind);
    static GameObject* CreateKind(std::string name, GameObject* parent, Kind kind);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    template <class F>
    void ForEachInSubtree(F&& fn, bool includeInactive) const;

    std::string m_name;
    std::string m_tag = "Untagged";
    // The transform (or rect transform) lives inside the object: one block fewer for the heap
    // to hand out and take back per object.
    static constexpr std::size_t kTransformBytes = 96;
    alignas(16) unsigned char m_transformStorage[kTransformBytes];
    Transform* m_transform;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyPending = false;
    // Where a root sits in the engine's root list (kept by the engine).
    std::size_t m_rootSlot = 0;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(AttachComponent(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed)
            return t;
    return nullptr;
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (T* found = GetComponent<T>())
        return found;
    return AddComponent<T>();
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyed)
            found.push_back(t);
    return found;
}

template <class F>
void GameObject::ForEachInSubtree(F&& fn, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy)
        return;
    fn(*this);
    for (const auto& child : m_children)
        child->ForEachInSubtree(fn, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInSubtree(
        [&](const GameObject& o) {
            if (!found)
                found = o.GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachInSubtree(
        [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>())
                found.push_back(t);
        },
        includeInactive);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (T* t = o->GetComponent<T>())
            return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetOrAddComponent() const {
    return m_gameObject->GetOrAddComponent<T>();
}

}  // namespace engine

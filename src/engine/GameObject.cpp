/*
 * Builds and edits the tree of named scene nodes, resolves paths, names and tags in it, and hands
 * deletion over to the engine. A child is owned by its parent's list and a root by the engine, so
 * creating or moving a node means passing its unique_ptr from one owner to another. The effective
 * active state is stored per node and recomputed downwards after a toggle or a move, before any
 * lifecycle hook runs. Creation needs a running engine, as do the searches that start from the
 * roots.
 */
#include "GameObject.h"

#include <algorithm>
#include <new>

#include "ComponentLifecycle.h"
#include "DelayedCalls.h"
#include "Engine.h"
#include "Log.h"
#include "PathSteps.h"
#include "RectTransform.h"

namespace engine {

GameObject::GameObject(std::string name, Kind kind) : m_name(std::move(name)) {
    // Both kinds of transform are built inside the object's own storage, so a RectTransform that
    // outgrows it must stop the build instead of overrunning the members behind it.
    static_assert(sizeof(RectTransform) <= kTransformBytes && alignof(RectTransform) <= 16);
    if (kind == Kind::UI)
        m_transform = new (m_transformStorage) RectTransform(*this);
    else
        m_transform = new (m_transformStorage) Transform(*this);
}

GameObject::~GameObject() {
    // Children first, then components, then the transform, so that nothing outlives what it
    // hangs from.
    m_children.clear();
    m_components.clear();
    // Built with placement new in the object's own bytes, so the destructor is called by hand; a
    // delete would try to free memory that was never allocated separately.
    m_transform->~Transform();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return CreateKind(std::move(name), parent, Kind::World);
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent) {
    return CreateKind(std::move(name), parent, Kind::UI);
}

GameObject* GameObject::CreateKind(std::string name, GameObject* parent, Kind kind) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("GameObject: cannot create '", name, "' without a running engine");
        return nullptr;
    }
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), kind));
    // Taken before the unique_ptr moves to its new owner, since it is empty afterwards.
    GameObject* raw = object.get();
    if (parent) {
        raw->m_parent = parent;
        // A node made under an inactive parent starts out inactive, so components attached to it
        // are not awakened yet. No hooks are needed here because it has no components.
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(object));
    } else {
        engine->AddRoot(std::move(object));
    }
    return raw;
}

// Null for an object of the World kind.
RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(m_transform);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active)
        return;
    // Changes the object's own wish alone. Under an inactive parent the effective state stays
    // false, so the refresh finds nothing to change and runs no hooks.
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Collect the objects whose effective state changes, set them all, then run the hooks.
    std::vector<Ref<GameObject>> changed;
    // Stops at a node whose effective state stays the same, because everything below depends on
    // that state and on flags that have not moved. A child switched off by itself is therefore
    // skipped, with its whole subtree, when its parent is toggled. Refs are collected instead of
    // plain pointers because a hook may destroy objects later in the list, and the state passed to
    // each hook is read at that moment, so it reflects what earlier hooks did.
    auto walk = [&](auto& self, GameObject& o, bool parentActive) -> void {
        const bool now = o.m_activeSelf && parentActive;
        if (now == o.m_activeInHierarchy)
            return;
        o.m_activeInHierarchy = now;
        changed.emplace_back(&o);
        for (const auto& child : o.m_children)
            self(self, *child, now);
    };
    walk(walk, *this, m_parent ? m_parent->m_activeInHierarchy : true);
    for (auto& ref : changed)
        if (GameObject* o = ref.get())
            ComponentLifecycle::ActivationChanged(*o, o->m_activeInHierarchy);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent)
        return;
    // Climbs from the new parent to its root. Meeting this object on the way, or at the first step
    // when asked to parent to itself, would close a loop that owns itself and hangs every walk up
    // the tree.
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == this) {
            Log::Error("GameObject: cannot parent '", m_name, "' under its own descendant");
            return;
        }
    Engine* engine = Engine::Current();
    // Read while the old parent still applies; after the move the same local values may give
    // another world position.
    const Vec3 world = m_transform->position();
    std::unique_ptr<GameObject> self;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else if (engine) {
        self = engine->TakeRoot(this);
    }
    // No owner gave the object up, so the tree is left as it was.
    if (!self)
        return;
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(std::move(self));
    else if (engine)
        engine->AddRoot(std::move(self));
    // Must follow the change of parent, so that the local values are worked out against the new
    // one.
    if (worldPositionStays)
        m_transform->set_position(world);
    // Comes last, so hooks see the object in its new place, and run just where the new parent
    // changes the effective state.
    RefreshActiveInHierarchy();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

namespace {
// Null for a root, whose order is not kept in a parent's list; SetSiblingIndex then does nothing.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* o) {
    if (o->parent())
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&o->parent()->children());
    return nullptr;
}
}  // namespace

int GameObject::GetSiblingIndex() const {
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

// The index is the final position, counted after the object has been taken out. In A B C D, moving
// B to 2 leaves A C D and then gives A C B D. Out-of-range values are clamped to the ends.
void GameObject::SetSiblingIndex(int index) {
    auto* siblings = SiblingList(this);
    if (!siblings)
        return;
    const int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    auto self = std::move((*siblings)[from]);
    siblings->erase(siblings->begin() + from);
    siblings->insert(siblings->begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    // Any number past the end will do, as SetSiblingIndex clamps it to the last position.
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

namespace {
// Splits "a/b/c" into names; false for an empty, absolute or malformed path.
bool SplitPath(std::string_view path, std::vector<std::string_view>& parts) {
    parts = PathSteps(path);
    return std::none_of(parts.begin(), parts.end(), [](auto step) { return step.empty(); });
}

// Takes the first match in sibling order, inactive ones included. Children waiting for deletion
// are passed over, so a replacement with the same name can be found in the same frame.
GameObject* FindChild(const GameObject& parent, std::string_view name) {
    for (const auto& child : parent.children())
        if (child->name() == name && !child->isDestroying())
            return child.get();
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view relativePath) const {
    std::vector<std::string_view> parts;
    if (!SplitPath(relativePath, parts))
        return nullptr;
    const GameObject* at = this;
    for (auto part : parts) {
        // Commits to the first child of each name and never backs up: with two children named A,
        // of which the second alone holds B, "A/B" gives null.
        at = FindChild(*at, part);
        if (!at)
            return nullptr;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::FullPath() const {
    std::string path = "/" + m_name;
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        path = "/" + p->m_name + path;
    return path;
}

GameObject* GameObject::FindByPath(std::string_view path) {
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    std::vector<std::string_view> parts;
    if (!SplitPath(path, parts))
        return nullptr;
    // A copy, so adding the persistent roots leaves the engine's own list alone. Scene roots come
    // first and win when names clash.
    auto roots = engine->sceneRoots();
    const auto persistent = engine->persistentRoots();
    roots.insert(roots.end(), persistent.begin(), persistent.end());
    for (GameObject* root : roots) {
        if (root->name() != parts.front() || root->isDestroying())
            continue;
        GameObject* at = root;
        for (std::size_t i = 1; at && i < parts.size(); ++i)
            at = FindChild(*at, parts[i]);
        // Unlike the steps below a root, a root that lacks the rest of the path does not end the
        // search; the next one of that name is tried.
        if (at)
            return at;
    }
    return nullptr;
}

namespace {
// The first active, living object at or below o (depth first) that matches.
template <class Match>
GameObject* FindBelow(GameObject& o, const Match& match) {
    // Cuts off the whole subtree: nothing below an inactive object is active, and what hangs from
    // a dying one goes with it.
    if (!o.activeInHierarchy() || o.isDestroying())
        return nullptr;
    if (match(o))
        return &o;
    for (const auto& child : o.children())
        if (GameObject* found = FindBelow(*child, match))
            return found;
    return nullptr;
}

// The same over the scene roots, then the persistent ones.
template <class Match>
GameObject* FindMatching(const Match& match) {
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    auto roots = engine->sceneRoots();
    const auto persistent = engine->persistentRoots();
    roots.insert(roots.end(), persistent.begin(), persistent.end());
    for (GameObject* root : roots)
        if (GameObject* found = FindBelow(*root, match))
            return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindMatching([&](const GameObject& o) { return o.tag() == tag; });
}

GameObject* GameObject::FindByName(std::string_view name) {
    return FindMatching([&](const GameObject& o) { return o.name() == name; });
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before any hook runs, so that the component can reach its object from the first one on.
    c->m_gameObject = this;
    m_components.push_back(std::move(component));
    Engine* engine = Engine::Current();
    if (engine)
        engine->RegisterComponent(c);
    if (m_activeInHierarchy) {
        ComponentLifecycle::Awaken(*c);
        // Both flags are read after Awaken, since that hook may disable the component or
        // deactivate the object.
        if (c->m_enabled && m_activeInHierarchy)
            ComponentLifecycle::Enable(*c);
    }
    if (engine)
        engine->QueueStart(c);
    return c;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->m_destroyPending)
        return;
    // Set at once though the deletion comes later: lookups by path, name and tag skip the object
    // from now on, and a second call returns early.
    object->m_destroyPending = true;
    if (Engine* engine = Engine::Current())
        engine->QueueDestroy(object);
}

void GameObject::Destroy(GameObject* object, double delaySeconds) {
    Engine* engine = Engine::Current();
    if (!object || object->m_destroyPending || !engine)
        return;
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // The object may be gone when the time is up; the Ref then gives null, which Destroy ignores.
    // Until then it is not marked, so lookups still find it and an earlier Destroy still works.
    Ref<GameObject> ref(object);
    engine->delayedCalls().Add(object, delaySeconds, DelayedCalls::Clock::Scaled,
                               [ref] { Destroy(ref.get()); });
}

void GameObject::Destroy(Component* component) {
    if (!component || component->m_destroyed)
        return;
    if (Engine* engine = Engine::Current())
        engine->QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    if (object->m_parent) {
        Log::Warning("GameObject: DontDestroyOnLoad works on root objects; '", object->name(),
                     "' has a parent");
        return;
    }
    if (Engine* engine = Engine::Current())
        engine->MakePersistent(object);
}

// Persistence is recorded for roots, so a child answers for the root it hangs from.
bool GameObject::isPersistent() const {
    const GameObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    Engine* engine = Engine::Current();
    return engine && engine->IsPersistentRoot(root);
}

}  // namespace engine

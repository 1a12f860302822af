// Screen objects from templates (the engine's prefabs, built in place under their parent, so
// their placement is the template's), event triggers and buttons of OruAssetManager.
#include "account/OruAssetManager.h"

#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"

namespace Nodo {

namespace {

// Looks at direct children only. A child that is being destroyed is passed over, so its name
// already counts as free and a replacement can be made at once.
engine::GameObject* ChildNamed(engine::GameObject* parent, const std::string& name) {
    for (const auto& child : parent->children())
        if (child->name() == name && !child->isDestroying())
            return child.get();
    return nullptr;
}

// A null parent gives null, so the callers need not test for it. Without a name the object keeps
// the one it was made with.
engine::GameObject* Make(engine::GameObject* parent, const std::string& templatePath,
                         const std::string& name = {}) {
    if (!parent)
        return nullptr;
    engine::GameObject* made = engine::Resources::Instantiate(templatePath, parent);
    if (made && !name.empty())
        made->set_name(name);
    return made;
}

}  // namespace

// Gives back the view that is already there, or builds one. The two texts are simply joined, so
// strPath must end with its slash: "ui/" and "Shop" load "ui/Shop". The new object is named
// strName, which is how the next call finds it.
engine::GameObject* OruAssetManager::InstanceView(engine::GameObject* transParent,
                                                  const std::string& strPath,
                                                  const std::string& strName) {
    if (engine::GameObject* existing = ExistingView(transParent, strName))
        return existing;
    return Make(transParent, strPath + strName, strName);
}

// ac is called only for a newly built view, not for one that already exists or could not be made,
// so set-up work in it is not repeated.
void OruAssetManager::InstanceView(engine::GameObject* transParent, const std::string& strPath,
                                   const std::string& strName, ObjectCallback ac) {
    if (ExistingView(transParent, strName))
        return;
    if (engine::GameObject* view = Make(transParent, strPath + strName, strName))
        ac(view);
}

// Skips the search, so several children may share one name; ExistingView then finds the first of
// them.
engine::GameObject* OruAssetManager::InstanceViewRepeat(engine::GameObject* transParent,
                                                        const std::string& strPath,
                                                        const std::string& strName) {
    return Make(transParent, strPath + strName, strName);
}

engine::GameObject* OruAssetManager::InstanceUITemplateFull(engine::GameObject* TranParent,
                                                            const std::string& templatePath) {
    return Make(TranParent, templatePath);
}

engine::GameObject* OruAssetManager::InstanceUITemplate(engine::GameObject* TranParent,
                                                        const std::string& templatePath) {
    return Make(TranParent, templatePath);
}

engine::GameObject* OruAssetManager::InstanceTemplate(engine::GameObject* TranParent,
                                                      const std::string& templatePath) {
    return Make(TranParent, templatePath);
}

// Unlike InstanceView, an existing child gives null and not the child, so null does not tell
// "already there" from "could not be made". Here templatePath is the full path, and templateName
// only names the object.
engine::GameObject* OruAssetManager::InstanceTemplate(engine::GameObject* TranParent,
                                                      const std::string& templatePath,
                                                      const std::string& templateName) {
    if (TranParent && ChildNamed(TranParent, templateName)) {
        engine::Log::Info("object exist");
        return nullptr;
    }
    return Make(TranParent, templatePath, templateName);
}

engine::GameObject* OruAssetManager::InstanceGridTemplate(engine::GameObject* TranParent,
                                                          const std::string& scrollViewPath) {
    engine::GameObject* grid = Make(TranParent, scrollViewPath, "Grid");
    if (!grid)
        return nullptr;
    // TranParent needs no test here, since Make returns null for a null parent. The ScrollRect is
    // looked for on TranParent and then one level up, no further; without one the grid is still
    // returned, just not set as content.
    auto* view = TranParent->GetComponent<engine::ScrollRect>();
    if (!view && TranParent->parent())
        view = TranParent->parent()->GetComponent<engine::ScrollRect>();
    if (view)
        view->set_content(grid);
    return grid;
}

// Lengthens the parent by one cell before adding the item. Without a grid or rect the size is left
// alone and the item is still made.
engine::GameObject* OruAssetManager::InstanceScrollViewItemTemplate(
    engine::GameObject* tranParent, const std::string& templatePath,
    const std::string& strDirection) {
    if (!tranParent)
        return nullptr;
    const auto* grid = tranParent->GetComponent<engine::GridLayoutGroup>();
    engine::RectTransform* rect = tranParent->rectTransform();
    if (grid && rect) {
        // Any direction other than "x" counts as vertical.
        const bool alongX = strDirection == "x";
        const float cell = alongX ? grid->cellSize().x : grid->cellSize().y;
        const float spacing = alongX ? grid->spacing().x : grid->spacing().y;
        engine::Vec2 size = rect->sizeDelta();
        // A reference into the local copy, so the new length takes effect only through
        // set_sizeDelta below.
        float& length = alongX ? size.x : size.y;
        // The first item sets the length to one cell, and later ones add a cell and a gap. With a
        // cell of 100 and a spacing of 10 the length goes from 0 to 100, 210 and 320. It builds on
        // the current length and not on the number of children, so removing items does not shorten
        // it here.
        length = length < cell ? cell : length + cell + spacing;
        rect->set_sizeDelta(size);
    }
    return Make(tranParent, templatePath);
}

engine::GameObject* OruAssetManager::InstanceScrollViewItemTemplate(
    engine::GameObject* tranParent, const std::string& templatePath) {
    engine::GameObject* item = Make(tranParent, templatePath);
    // Named only after it was made, because the index depends on its place under the parent: an
    // "Item" at index 2 becomes "Item_2".
    if (item)
        item->set_name(item->name() + "_" + std::to_string(item->GetSiblingIndex()));
    return item;
}

// Never builds anything: a null parent or an unknown name gives null, and a hit is noted in the
// log.
engine::GameObject* OruAssetManager::ExistingView(engine::GameObject* parent,
                                                  const std::string& name) {
    engine::GameObject* existing = parent ? ChildNamed(parent, name) : nullptr;
    if (existing)
        engine::Log::Info("view exist");
    return existing;
}

void OruAssetManager::AddEventTrigger(engine::GameObject* objTraget,
                                      engine::EventTriggerType eventType,
                                      PointerCallback callbackFunc) {
    if (!objTraget)
        return;
    // An object keeps a single EventTrigger that later calls share. Listeners add up, so
    // registering the same callback twice makes it run twice per event.
    auto* trigger = objTraget->GetOrAddComponent<engine::EventTrigger>();
    trigger->on(eventType).AddListener(
        [callbackFunc](const engine::PointerEventData& e) { callbackFunc(e); });
}

// Gives null when the parent is null, the path leads nowhere or the child has no Button; ac is
// then not attached. Each successful call adds another click listener, so fetch a button once and
// keep the pointer instead of calling this again.
engine::Button* OruAssetManager::GetButtonComponent(engine::GameObject* tranParent,
                                                    const std::string& strPath,
                                                    engine::Callback<void()> ac) {
    engine::GameObject* child = tranParent ? tranParent->Find(strPath) : nullptr;
    auto* button = child ? child->GetComponent<engine::Button>() : nullptr;
    if (button)
        button->onClick().AddListener([ac] { ac(); });
    return button;
}

}  // namespace Nodo

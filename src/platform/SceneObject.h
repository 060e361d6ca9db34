#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

class Engine;

// A node of the scene graph: a name, an active flag, a layout rectangle, ordered children
// (their order is the drawing order) and components.
class SceneObject : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    std::string name;

    Engine& engine() const { return engine_; }
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const { return children_[index].get(); }
    std::vector<SceneObject*> children() const;
    // Moves this object under another parent (null: to the root), at the end or at an index.
    void SetParent(SceneObject* newParent, int index = -1);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    SceneObject* root();
    // A descendant by path of names ("Panel/Button"); null when absent.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const;

    // A child built here: a new object under this one.
    SceneObject* CreateChild(std::string childName);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Root objects marked so survive scene loads; marking a child marks its root.
    void MarkSurvivesSceneLoads();
    bool survivesSceneLoads() const { return survives_; }
    bool isPendingDestroy() const;

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf_)
                if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || activeInHierarchy()) CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Component;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf_) ch->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void ApplyActivation(bool nowActive);
    void CollectComponents(std::vector<Ref<Component>>& out, bool onlyActiveBranch);
    std::unique_ptr<SceneObject> Detach();

    Engine& engine_;
    RectTransform rect_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool survives_ = false;
    bool pendingDestroy_ = false;
};

template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

} // namespace sp

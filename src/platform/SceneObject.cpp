#include "platform/SceneObject.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>

namespace sp {

SceneObject::SceneObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine), rect_(*this) {}

SceneObject::~SceneObject() {
    // Components go before the children so that their destructors still see a whole subtree.
    components_.clear();
    children_.clear();
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        out.push_back(c.get());
    return out;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

bool SceneObject::isPendingDestroy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->pendingDestroy_) return true;
    return false;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

SceneObject* SceneObject::CreateChild(std::string childName) {
    return engine_.CreateObject(std::move(childName), this);
}

void SceneObject::CollectComponents(std::vector<Ref<Component>>& out, bool onlyActiveBranch) {
    for (auto& c : components_)
        out.emplace_back(c.get());
    for (auto& ch : children_)
        if (!onlyActiveBranch || ch->activeSelf_) ch->CollectComponents(out, onlyActiveBranch);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (activeInHierarchy() != was) ApplyActivation(!was);
}

void SceneObject::ApplyActivation(bool nowActive) {
    std::vector<Ref<Component>> refs;
    CollectComponents(refs, true);
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c) continue;
        if (nowActive) {
            if (engine_.building()) continue; // the build's end creates and shows them
            c->Create();
            c->Show();
        } else {
            c->Hide();
        }
    }
}

void SceneObject::SetParent(SceneObject* newParent, int index) {
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        Log::Error("cannot move '" + name + "' under itself");
        return;
    }
    bool was = activeInHierarchy();
    std::unique_ptr<SceneObject> self = Detach();
    auto& list = newParent ? newParent->children_ : engine_.roots_;
    parent_ = newParent;
    if (index < 0 || index >= static_cast<int>(list.size()))
        list.push_back(std::move(self));
    else
        list.insert(list.begin() + index, std::move(self));
    if (activeInHierarchy() != was) ApplyActivation(!was);
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

int SceneObject::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    int current = GetSiblingIndex();
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    if (index < 0 || index >= static_cast<int>(list.size()))
        list.push_back(std::move(self));
    else
        list.insert(list.begin() + index, std::move(self));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name == head) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::MarkSurvivesSceneLoads() {
    root()->survives_ = true;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (engine_.building()) {
        engine_.QueueCreation(raw);
    } else if (activeInHierarchy()) {
        Ref<Component> ref(raw);
        raw->Create();
        if (ref) raw->Show();
    }
}

} // namespace sp

#pragma once

#include "persistence/CommonSaveManager.h"

#include <memory>

namespace sp {

// A feature save manager whose controller is a Ctl: once everything is loaded it becomes the
// class's (Self's) instance, makes the controller and binds the feature's record through it.
template <class Self, class Ctl>
class FeatureSaveManager : public CommonSaveManager, public FeatureSaveInstance<Self> {
protected:
    void InstantiateWhenLoaded() override {
        FeatureSaveInstance<Self>::SetInstance(static_cast<Self*>(this));
        BindController(std::make_unique<Ctl>());
    }

    Ctl& Controller() const { return static_cast<Ctl&>(*controller); }
};

} // namespace sp

#pragma once

#include "persistence/CommonSaveController.h"
#include "persistence/SaveObject.h"

namespace sp {

// A controller whose feature keeps its record in the save object's member M.
template <class Record, Record SaveObject::*M> class RecordController : public CommonSaveController {
public:
    void Load(const Config& config, SaveObject& saveObject) override {
        save = &(saveObject.*M);
        MarkLoaded(config);
    }

    Record& record() const { return *static_cast<Record*>(save); }
};

} // namespace sp

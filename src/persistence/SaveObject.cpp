#include "persistence/SaveObject.h"

#include "persistence/JsonRecordReader.h"
#include "persistence/JsonTextWriter.h"

namespace sp {

void SaveObject::OnBeforeSerialize() {
    iv.OnBeforeSerialize();
    ps.OnBeforeSerialize();
}

void SaveObject::OnAfterDeserialize() {
    iv.OnAfterDeserialize();
    ps.OnAfterDeserialize();
}

std::string SaveObject::ToJson() {
    OnBeforeSerialize();
    // About 45 bytes per prize card, the rest fits in 2 KB.
    return JsonTextWriter::Write(*this, 2048 + pr.items.size() * 48);
}

std::optional<SaveObject> SaveObject::FromJson(std::string_view text, std::string* error) {
    std::optional<SaveObject> save(std::in_place);
    std::string reason;
    if (!JsonRecordReader::Read(text, *save, reason)) {
        if (error) *error = reason;
        return std::nullopt;
    }
    save->OnAfterDeserialize();
    return save;
}

void SaveObject::ResetRecords() {
    // Assigned in place: the records keep their addresses, which the feature controllers hold.
    SaveObject fresh;
    fresh.countryIso = std::move(countryIso);
    fresh.ipa = ipa;
    *this = std::move(fresh);
    OnAfterDeserialize();
}

} // namespace sp

#pragma once

#include "economy/InventorySave.h"
#include "persistence/AchievementFeatureSave.h"
#include "persistence/AdjoeFeatureSave.h"
#include "persistence/BasicCardFeatureSave.h"
#include "persistence/DailyRewardFeatureSave.h"
#include "persistence/LuckySlotsFeatureSave.h"
#include "persistence/LuckySpinFeatureSave.h"
#include "persistence/MissionFeatureSave.h"
#include "persistence/PlayerProfileSave.h"
#include "persistence/PrizeCardFeatureSave.h"
#include "persistence/SuitcaseFeatureSave.h"
#include "persistence/SuperSlotsFeatureSave.h"
#include "persistence/SuperSpinFeatureSave.h"

#include <optional>
#include <string>
#include <string_view>

namespace sp {

// All of the player's progress: the inventory, the profile and one record per feature. The same
// JSON text is the backend profile (download and upload) and the local save file.
class SaveObject {
public:
    InventorySave iv;
    PlayerProfileSave ps;
    BasicCardFeatureSave bc;
    SuitcaseFeatureSave st;
    LuckySpinFeatureSave lsp;
    SuperSpinFeatureSave ssp;
    LuckySlotsFeatureSave lsl;
    SuperSlotsFeatureSave ssl;
    MissionFeatureSave ms;
    AchievementFeatureSave ac;
    DailyRewardFeatureSave dl;
    AdjoeFeatureSave aj;
    PrizeCardFeatureSave pr;
    std::string countryIso; // as the backend returns it in the downloaded profile
    bool ipa = false;       // PayPal authorised in this run; never saved

    bool isPaypalAuth() const { return ipa; }
    void SetPaypalAuth(bool value) { ipa = value; }

    // Before writing: the inventory's saved list from its live table, the sound flag into its
    // saved form. After reading: the reverse.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // The JSON text (runs OnBeforeSerialize first).
    std::string ToJson();
    // Reads a save from JSON text and runs OnAfterDeserialize. Absent, with the reason in error,
    // when the text is not a JSON object; members of the wrong type are logged and keep their
    // defaults.
    static std::optional<SaveObject> FromJson(std::string_view text, std::string* error = nullptr);

    // Starts the player over: every record fresh (countryIso and ipa stay), then OnAfterDeserialize.
    void ResetRecords();

    template <class S, class V> static void Fields(S& s, V& v) {
        v("iv", s.iv);
        v("ps", s.ps);
        v("bc", s.bc);
        v("st", s.st);
        v("lsp", s.lsp);
        v("ssp", s.ssp);
        v("lsl", s.lsl);
        v("ssl", s.ssl);
        v("ms", s.ms);
        v("ac", s.ac);
        v("dl", s.dl);
        v("aj", s.aj);
        v("pr", s.pr);
        v("countryIso", s.countryIso);
    }
};

} // namespace sp

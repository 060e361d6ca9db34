#include "config/LoadCsvExample.h"

#include "config/CSVLoader.h"

namespace sp {

void LoadCsvExample::OnCreated() {
    StartTask(Load());
}

FrameTask LoadCsvExample::Load() {
    co_await EndOfFrame();
    for (const std::string& sheet : sheets)
        StartTask(CSVLoader::LoadMultipleAsync(sheet, [this](const CSVLoader::Rows&) { ++loaded_; }));
    while (loaded_ < sheets.size())
        co_await EndOfFrame();
    loadingFinished = true;
}

} // namespace sp

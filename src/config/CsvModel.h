#pragma once

#include "config/CSVData.h"

namespace sp {

// A record that fills itself from one table row (see CsvModelLoader). The game's own records
// are converted by hand (ConfigConverter); this pair serves quick tables of tools and samples.
class CsvModel {
public:
    virtual ~CsvModel() = default;
    virtual void LoadData(const CSVData& row) = 0;
};

} // namespace sp

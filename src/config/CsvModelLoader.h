#pragma once

#include "config/CSVLoader.h"
#include "config/CsvModel.h"

#include <concepts>
#include <vector>

namespace sp {

class CsvModelLoader {
public:
    // One T per row of a loaded table, in row order; empty (with the loader's error line) when
    // the table is not loaded.
    template <std::derived_from<CsvModel> T> static std::vector<T> LoadModel(const std::string& sheet) {
        std::vector<T> models;
        const CSVLoader::Rows* rows = CSVLoader::GetCsvSheet(sheet);
        if (!rows) return models;
        models.reserve(rows->size());
        for (const CSVData& row : *rows) {
            T model;
            model.LoadData(row);
            models.push_back(std::move(model));
        }
        return models;
    }
};

} // namespace sp

#pragma once

#include "config/CSVData.h"
#include "platform/FrameTask.h"
#include "platform/StaticState.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

// Reads configuration tables into rows of cell texts and keeps each table for the rest of the
// run. A table "Data/Items" ships as comma-separated text (resource "Data/Items") and usually
// also in the compact cache form (resource "Data/ItemsBinary"), which is preferred.
class CSVLoader {
public:
    using Rows = std::vector<CSVData>;
    using OnLoadedCsv = std::function<void(const Rows&)>;

    static constexpr std::string_view TrimChars = "\"[]\\";
    static constexpr std::string_view EntrySeparator = "\u2551"; // between cells of the cache form
    static constexpr std::string_view LineSeparator = "\u2588";  // between lines of the cache form
    static constexpr std::string_view RepeatString = "\u2248";   // "same as the row above"
    static constexpr std::string_view BinarySuffix = "Binary";
    // What the splitting means, as regular expressions (the text format's definition; the
    // splitting itself counts quotes, see CsvSplitter).
    static constexpr std::string_view LineSplitRegex = "(?s)(?=(?:(?:[^\"]*?\"){2})*?[^\"]*?$)\\n";
    static constexpr std::string_view FieldSplitRegex = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";

    // Loads a table (a resource path without extension), caches it and calls back with its
    // rows. Several may run side by side; a second request for a table answers from the first.
    static FrameTask LoadMultipleAsync(std::string path, OnLoadedCsv callback);
    // The cached rows of a table; logs the path as an error and yields null when not cached.
    static const Rows* GetCsvSheet(const std::string& path);
    // Reads the cache form of a table at once, without caching; absent when it does not exist.
    static std::optional<Rows> HardLoadCSV(const std::string& path);

    static Rows ParseCsv(std::string_view text);
    static Rows LoadFromBinary(std::string_view text);

    // Every table loaded so far, by the path it was requested with.
    static const std::map<std::string, std::shared_ptr<const Rows>>& loadedCsv() { return State().loaded; }

private:
    struct Cache {
        std::map<std::string, std::shared_ptr<const Rows>> loaded;
        std::set<std::string> loading; // tables whose load is running
    };
    static Cache& State();
    static const Rows* Cached(const std::string& path);
    static void LogBinaryReadFailure(std::exception_ptr error);
    static FrameTask ReadCsvText(std::string path, std::optional<std::string>& text);

    static inline StaticReset reset_{[] { State() = Cache(); }};
};

} // namespace sp

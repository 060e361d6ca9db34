#include "config/CSVLoader.h"

#include "config/CsvSplitter.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>

namespace sp {

namespace {

// Marks a table as loading for as long as the loading task lives (also when it is stopped).
class LoadingMark {
public:
    LoadingMark(std::set<std::string>& set, std::string path) : set_(set), path_(std::move(path)) {
        set_.insert(path_);
    }
    ~LoadingMark() { set_.erase(path_); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    std::set<std::string>& set_;
    std::string path_;
};

std::string ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

} // namespace

CSVLoader::Cache& CSVLoader::State() {
    static Cache cache;
    return cache;
}

const CSVLoader::Rows* CSVLoader::Cached(const std::string& path) {
    auto it = State().loaded.find(path);
    return it == State().loaded.end() ? nullptr : it->second.get();
}

const CSVLoader::Rows* CSVLoader::GetCsvSheet(const std::string& path) {
    const Rows* rows = Cached(path);
    if (!rows) Log::Error(path);
    return rows;
}

void CSVLoader::LogBinaryReadFailure(std::exception_ptr error) {
    Log::Error(ErrorText(error));
    Log::Error("FATAL ERROR READING BINARY FILE");
}

std::optional<CSVLoader::Rows> CSVLoader::HardLoadCSV(const std::string& path) {
    try {
        std::optional<std::string> text = Resources::LoadText(path + std::string(BinarySuffix));
        if (!text) return std::nullopt;
        return LoadFromBinary(*text);
    } catch (...) {
        LogBinaryReadFailure(std::current_exception());
        return std::nullopt;
    }
}

FrameTask CSVLoader::LoadMultipleAsync(std::string path, OnLoadedCsv callback) {
    Cache& cache = State();
    // A load of the same table that is already running answers this request too.
    // (The awaitables are named: this compiler mishandles temporaries with captures in co_await.)
    Until othersDone([&cache, &path] { return !cache.loading.contains(path); });
    co_await othersDone;
    if (const Rows* rows = Cached(path)) {
        callback(*rows);
        co_return;
    }
    LoadingMark mark(cache.loading, path);

    auto binary = Resources::LoadTextAsync(path + std::string(BinarySuffix));
    Until binaryRead([&binary] { return binary.IsDone(); });
    co_await binaryRead;
    if (binary.Failed()) {
        LogBinaryReadFailure(binary.Error()); // the text form may still be readable
    } else if (const std::optional<std::string>& text = binary.Result()) {
        auto rows = std::make_shared<const Rows>(LoadFromBinary(*text));
        cache.loaded[path] = rows;
        callback(*rows);
        co_return;
    }

    std::optional<std::string> text;
    co_await ReadCsvText(path, text);
    if (!text) {
        Log::Error(path + " cannot be loaded.");
        callback(Rows()); // not cached: a later request tries again
        co_return;
    }
    auto rows = std::make_shared<const Rows>(ParseCsv(*text));
    cache.loaded[path] = rows;
    callback(*rows);
}

FrameTask CSVLoader::ReadCsvText(std::string path, std::optional<std::string>& text) {
    // A path naming a file (a table outside the shipped content) is read as it is.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        try {
            text = Resources::ReadFile(path);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
        co_return;
    }
    auto read = Resources::LoadTextAsync(path);
    Until csvRead([&read] { return read.IsDone(); });
    co_await csvRead;
    if (read.Failed())
        Log::Error(ErrorText(read.Error()));
    else
        text = read.Result();
}

CSVLoader::Rows CSVLoader::ParseCsv(std::string_view input) {
    std::string text(input);
    std::erase(text, '\r');
    std::vector<std::string_view> lines = CsvSplitter::SplitLines(text);
    Rows rows;
    if (lines.size() < 2) return rows;

    std::vector<std::string_view> columns = CsvSplitter::SplitFields(lines[0]);
    rows.reserve(lines.size() - 1);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> cells = CsvSplitter::SplitFields(lines[i]);
        if (cells.empty() || cells[0].empty()) continue;
        CSVData row;
        for (size_t j = 0; j < columns.size() && j < cells.size(); ++j)
            row.Set(std::string(columns[j]), std::string(CsvSplitter::Trim(cells[j], TrimChars)));
        rows.push_back(std::move(row));
    }
    return rows;
}

CSVLoader::Rows CSVLoader::LoadFromBinary(std::string_view text) {
    std::vector<std::string_view> lines = CsvSplitter::SplitAt(text, LineSeparator);
    std::vector<std::string_view> columns = CsvSplitter::SplitAt(lines[0], EntrySeparator);
    Rows rows;
    rows.reserve(lines.size());
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::vector<std::string_view> cells = CsvSplitter::SplitAt(lines[i], EntrySeparator);
        const CSVData* previous = rows.empty() ? nullptr : &rows.back();
        CSVData row;
        for (size_t j = 0; j < columns.size() && j < cells.size(); ++j) {
            if (columns[j].empty()) continue;
            std::string_view cell = cells[j];
            std::optional<std::string> repeated;
            if (cell == RepeatString && previous) repeated = previous->GetData(columns[j]);
            row.Set(std::string(columns[j]), repeated ? std::move(*repeated) : std::string(cell));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace sp

// scratchpot-tables: turns configuration tables into the cache form the game reads first
// (<name>Binary.bytes) and, on request, into readable dumps (<name>.txt).
//
//   scratchpot-tables [--out DIR] [--dump DIR] [--check] FILE...
//     FILE.csv    a table as comma-separated text
//     FILE.json   a spreadsheet export {"values": [...]}; the sheet is named after the file
//     --out DIR   where the cache forms go (default: next to each input)
//     --dump DIR  also write a readable dump of every table into DIR
//     --check     write nothing; fail when a cache form is missing or differs from its table

#include "config/CSVLoader.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "tools/TableExport.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using sp::Log;
using sp::TableExport;
namespace fs = std::filesystem;

struct Options {
    fs::path out, dump;
    bool check = false;
    std::vector<fs::path> inputs;
};

const char* usage = "usage: scratchpot-tables [--out DIR] [--dump DIR] [--check] FILE.csv|FILE.json...\n";

std::optional<std::string> ReadFile(const fs::path& path) {
    try {
        return sp::Resources::ReadFile(path);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// The rows to store, with repeat markers; absent when the input cannot be read.
std::optional<TableExport::Rows> Convert(const fs::path& input) {
    std::optional<std::string> text = ReadFile(input);
    if (!text) {
        Log::Error("cannot read " + input.string());
        return std::nullopt;
    }
    if (input.extension() == ".json") {
        auto sheet = nlohmann::json::parse(*text, nullptr, false);
        if (sheet.is_discarded()) {
            Log::Error(input.string() + ": not JSON");
            return std::nullopt;
        }
        return TableExport::ParseWebRequestResponse(sheet);
    }
    return TableExport::MarkRepeats(sp::CSVLoader::ParseCsv(*text));
}

bool Export(const Options& o, const fs::path& input) {
    std::optional<TableExport::Rows> rows = Convert(input);
    if (!rows) return false;
    std::string name = input.stem().string();
    fs::path cache = (o.out.empty() ? input.parent_path() : o.out) / (name + "Binary.bytes");
    if (o.check) {
        std::optional<std::string> stored = ReadFile(cache);
        if (stored != TableExport::GetSaveString(*rows)) {
            Log::Error(cache.string() + (stored ? " is out of date" : " is missing"));
            return false;
        }
        return true;
    }
    bool ok = TableExport::SaveToBinary(cache, *rows);
    if (!o.dump.empty()) {
        // The dump shows every value, the repeated ones too.
        auto plain = sp::CSVLoader::LoadFromBinary(TableExport::GetSaveString(*rows));
        ok = TableExport::SaveToTxt(o.dump / (name + ".txt"), plain) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--out" || a == "--dump") && i + 1 < argc) {
            (a == "--out" ? o.out : o.dump) = argv[++i];
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        } else if (a.starts_with("--")) {
            std::fprintf(stderr, "scratchpot-tables: unknown option %s\n%s", a.c_str(), usage);
            return 2;
        } else {
            o.inputs.emplace_back(a);
        }
    }
    if (o.inputs.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    bool ok = true;
    for (const fs::path& input : o.inputs)
        ok = Export(o, input) && ok;
    return ok ? 0 : 1;
}

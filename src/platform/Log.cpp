#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace sp {

namespace {
ConsoleLogSink& DefaultSink() {
    static ConsoleLogSink sink;
    return sink;
}
std::atomic<LogSink*> currentSink{nullptr};
} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    if (level < minimum_) return;
    std::lock_guard lock(mutex_);
    std::string line = "[";
    line += LogLevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::Write(LogLevel level, std::string_view text) {
    Sink()->Write(level, text);
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = Sink();
    currentSink.store(sink);
    return previous;
}

LogSink* Log::Sink() {
    LogSink* sink = currentSink.load();
    return sink ? sink : &DefaultSink();
}

CapturedLog::CapturedLog() : previous_(Log::SetSink(this)) {}

CapturedLog::~CapturedLog() {
    Log::SetSink(previous_);
}

void CapturedLog::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<CapturedLog::Line> CapturedLog::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> CapturedLog::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool CapturedLog::Has(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.level == level && l.text == text; });
}

bool CapturedLog::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

int CapturedLog::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

void CapturedLog::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace sp

#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

// Where log lines go. The engine installs one sink at a time; tests install a CapturedLog.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Writes "[level] text" lines to stderr, from the given level up.
class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void Write(LogLevel level, std::string_view text) override;
    void SetMinimum(LogLevel minimum) { minimum_ = minimum; }

private:
    LogLevel minimum_;
    std::mutex mutex_;
};

// The game's log. Safe to call from any thread; the sink serialises its own output.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Installs a sink and returns the previous one (never null: a console sink is the default).
    static LogSink* SetSink(LogSink* sink);
    static LogSink* Sink();
};

// Keeps every line in memory; installs itself for its lifetime.
class CapturedLog : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    CapturedLog();
    ~CapturedLog() override;
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Has(LogLevel level, std::string_view text) const; // a line equal to text
    bool Contains(std::string_view fragment) const;        // any line containing fragment
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    LogSink* previous_;
};

} // namespace sp

#include "persistence/JsonRecordReader.h"

#include "platform/Log.h"

namespace sp {

bool JsonRecordReader::Run(std::string_view text, std::string& error) {
    stack_.reserve(8);
    bool ok = json::sax_parse(text, this, json::input_format_t::json, true, false);
    if (ok && !failed_) return true;
    error = error_.empty() ? "the text is not JSON" : error_;
    return false;
}

bool JsonRecordReader::Route(const Event& e) {
    Target t;
    if (stack_.empty()) {
        if (rootSeen_ || e.kind != Event::Object) {
            failed_ = true;
            error_ = "the text is not a JSON object";
            return false;
        }
        rootSeen_ = true;
        t = root_;
    } else {
        Frame& f = stack_.back();
        switch (f.kind) {
        case Frame::Skip:
            if (e.kind == Event::Object || e.kind == Event::Array) ++f.depth;
            return true;
        case Frame::Record:
            t = pending_;
            break;
        case Frame::Array:
            t = f.element;
            break;
        }
    }
    t.accept(*this, t, e);
    return true;
}

void JsonRecordReader::WrongType(const char* name, const Event& e) {
    Log::Error("Save member '" + Path(name) + "' has the wrong type; keeping its value");
    if (e.kind == Event::Object || e.kind == Event::Array) PushSkip();
}

std::string JsonRecordReader::Path(const char* last) const {
    std::string path;
    auto add = [&](const char* name) {
        if (!*name) return;
        if (!path.empty() && name[0] != '[') path += '.';
        path += name;
    };
    for (const Frame& f : stack_)
        add(f.name);
    add(last);
    return path;
}

bool JsonRecordReader::null() {
    return Route(Event{Event::Null});
}

bool JsonRecordReader::boolean(bool value) {
    Event e{Event::Bool};
    e.b = value;
    return Route(e);
}

bool JsonRecordReader::number_integer(json::number_integer_t value) {
    Event e{Event::Int};
    e.i = value;
    return Route(e);
}

bool JsonRecordReader::number_unsigned(json::number_unsigned_t value) {
    Event e{Event::Uint};
    e.u = value;
    return Route(e);
}

bool JsonRecordReader::number_float(json::number_float_t value, const std::string&) {
    Event e{Event::Float};
    e.d = value;
    return Route(e);
}

bool JsonRecordReader::string(std::string& value) {
    Event e{Event::String};
    e.s = &value;
    return Route(e);
}

bool JsonRecordReader::binary(json::binary_t&) {
    return Route(Event{Event::Null}); // not produced by JSON text
}

bool JsonRecordReader::start_object(std::size_t) {
    return Route(Event{Event::Object});
}

bool JsonRecordReader::key(std::string& name) {
    if (stack_.empty()) return false;
    Frame& f = stack_.back();
    if (f.kind == Frame::Record) f.key(*this, f.ptr, name);
    return true;
}

bool JsonRecordReader::end_object() {
    if (stack_.empty()) return false;
    Frame& f = stack_.back();
    if (f.kind != Frame::Skip || --f.depth == 0) stack_.pop_back();
    return true;
}

bool JsonRecordReader::end_array() {
    return end_object();
}

bool JsonRecordReader::start_array(std::size_t) {
    return Route(Event{Event::Array});
}

bool JsonRecordReader::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    failed_ = true;
    error_ = ex.what();
    return false;
}

} // namespace sp

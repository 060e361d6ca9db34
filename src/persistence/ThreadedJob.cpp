#include "persistence/ThreadedJob.h"

#include "platform/Log.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace sp {

namespace {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::atomic<int> nextThreadId{1};

} // namespace

int ThreadedJob::CurrentThreadId() {
    thread_local int id = nextThreadId.fetch_add(1);
    return id;
}

ThreadedJob::~ThreadedJob() {
    if (!typeName_.empty()) Log::Debug(typeName_ + " with tid: " + std::to_string(trackedTid) + " collected");
}

void ThreadedJob::Start(std::function<void()> callback, WorkerPool& pool) {
    typeName_ = ShortTypeName(typeid(*this));
    Log::Debug(typeName_ + " queued");
    Callback = std::move(callback);
    trackedTid = -1;
    pool.Run([self = shared_from_this()]() mutable {
        self->Run();
        self.reset(); // released here, on the worker, once the job has run
    });
}

void ThreadedJob::Run() {
    trackedTid = CurrentThreadId();
    Log::Debug(typeName_ + " running on " + std::to_string(trackedTid));
    ThreadFunction();
    if (Callback) Callback();
}

} // namespace sp

#pragma once

namespace sp {

// Base of every event object: something whose listeners can all be dropped.
class RemovableDelegate {
public:
    virtual ~RemovableDelegate() = default;
    virtual void UnregisterAll() = 0;
};

} // namespace sp

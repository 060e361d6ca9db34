#pragma once

#include "core/Delegate.h"

namespace sp {

// An event without payload. An Unregister while there is no list still takes the event out of
// the holder.
class EmptyVoidDelegate : public Delegate<true> {};

} // namespace sp

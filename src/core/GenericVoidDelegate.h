#pragma once

#include "core/Delegate.h"

namespace sp {

// An event with one payload. An Unregister while there is no list does nothing at all.
template <class T> class GenericVoidDelegate : public Delegate<false, T> {};

} // namespace sp

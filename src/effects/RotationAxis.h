#pragma once

namespace sp {

enum class RotationAxis { X = 0, Y = 1, Z = 2 };

} // namespace sp

#pragma once

#include <string>

namespace sp {

// The shared animation curves, by name.
enum class CurveTemplates {
    BasicConstant = 1,
    BasicConvex = 100,
    BasicConcave = 110,
    BasicJello = 120,
    BasicBAM = 130,
    BasicSmallerBAM = 140,
    BasicBamNoJiggle = 145,
    BasicPulse = 150,
    PopupAnimation = 200,
    SlightBounce = 210,
    PopupRelease = 300,
};

// The value's name ("BasicPulse"); a value outside the list reads as its number.
std::string CurveTemplateName(CurveTemplates value);

} // namespace sp

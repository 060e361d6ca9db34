#include "effects/CurveTemplates.h"

namespace sp {

std::string CurveTemplateName(CurveTemplates value) {
    switch (value) {
    case CurveTemplates::BasicConstant:
        return "BasicConstant";
    case CurveTemplates::BasicConvex:
        return "BasicConvex";
    case CurveTemplates::BasicConcave:
        return "BasicConcave";
    case CurveTemplates::BasicJello:
        return "BasicJello";
    case CurveTemplates::BasicBAM:
        return "BasicBAM";
    case CurveTemplates::BasicSmallerBAM:
        return "BasicSmallerBAM";
    case CurveTemplates::BasicBamNoJiggle:
        return "BasicBamNoJiggle";
    case CurveTemplates::BasicPulse:
        return "BasicPulse";
    case CurveTemplates::PopupAnimation:
        return "PopupAnimation";
    case CurveTemplates::SlightBounce:
        return "SlightBounce";
    case CurveTemplates::PopupRelease:
        return "PopupRelease";
    }
    return std::to_string(static_cast<int>(value));
}

} // namespace sp

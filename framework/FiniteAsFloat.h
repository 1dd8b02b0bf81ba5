#pragma once
// Whether a double stays finite once narrowed to single precision, tested without the narrowing
// itself (out of float range a conversion is undefined). Data values are floats at heart, so this is
// the finiteness that decides whether a value is drawn or taken as a bound.
#include <cfloat>
#include <cmath>

inline bool isFiniteAsFloat (double v)
{
    // Doubles below FLT_MAX plus half an ulp of it round to FLT_MAX, not to infinity.
    return std::isfinite (v) && std::abs (v) < (double) FLT_MAX + std::ldexp (1.0, 103);
}

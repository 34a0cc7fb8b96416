// Sine and cosine for the synthesizers: as accurate as their arguments, several times faster than libm.
#pragma once

#include <cstdint>

namespace yorl::audio_math {

inline constexpr double kPi = 3.14159265358979323846;

// The synthesizers evaluate about fifteen sines per voice and frame. The argument is reduced by
// pi/2 in three parts (exact for |x| < 1.6e6; beyond that the error stays below the rounding
// error of the argument itself) and the fdlibm kernels give the result within about one ulp.
struct SinCos {
  double sin;
  double cos;
};

inline SinCos sinCos(double x) {
  constexpr double kTwoOverPi = 6.36619772367581382433e-01;
  constexpr double kPio2Part1 = 1.57079632673412561417e+00;
  constexpr double kPio2Part2 = 6.07710050630396597660e-11;
  constexpr double kPio2Part3 = 2.02226624871116645580e-21;
  constexpr double kRound = 6755399441055744.0;  // 1.5 × 2^52: adding and subtracting rounds to an integer
  const double k = (x * kTwoOverPi + kRound) - kRound;
  const double r = ((x - k * kPio2Part1) - k * kPio2Part2) - k * kPio2Part3;
  const double z = r * r;
  const double s = r + r * z *
                           (-1.66666666666666324348e-01 +
                            z * (8.33333333332248946124e-03 +
                                 z * (-1.98412698298579493134e-04 +
                                      z * (2.75573137070700676789e-06 +
                                           z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
  const double c = 1.0 - 0.5 * z +
                   z * z *
                       (4.16666666666666019037e-02 +
                        z * (-1.38888888888741095749e-03 +
                             z * (2.48015872894767294178e-05 +
                                  z * (-2.75573143513906633035e-07 +
                                       z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
  // Quadrant q: (sin, cos) = (s, c), (c, -s), (-s, -c), (-c, s); chosen without branches,
  // which the varying phases of many voices would mispredict.
  const auto q = static_cast<std::int64_t>(k);
  const bool odd = (q & 1) != 0;
  const double sinSign = (q & 2) != 0 ? -1.0 : 1.0;
  const double cosSign = ((q + 1) & 2) != 0 ? -1.0 : 1.0;
  return {sinSign * (odd ? c : s), cosSign * (odd ? s : c)};
}

inline double sin(double x) { return sinCos(x).sin; }

}  // namespace yorl::audio_math

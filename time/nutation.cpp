#include "time/nutation.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro/vocabulary.hpp"
#include "time/nutation_table.hpp"

namespace cx {
namespace {

// One argument in arcseconds: constant, whole revolutions per century (taken
// mod 1 before scaling, so the large whole-revolution part cannot swamp the
// fraction), the remaining rate, and the T^2 and T^3 coefficients.
double argument_radians(double t, double at_epoch, double revolutions, double rate, double t2,
                        double t3) {
  // The fraction of a revolution as x - trunc(x): the same bits as
  // fmod(x, 1.0) (the difference is the low bits of x, exact in a double),
  // at a fraction of the library call's cost.
  const double revolutions_t = revolutions * t;
  const double fraction = revolutions_t - std::trunc(revolutions_t);
  const double arcsec = at_epoch + fraction * kArcsecPerCircle + rate * t + (t2 + t3 * t) * t * t;
  return fmod_exact(arcsec, kArcsecPerCircle) / kArcsecPerRadian;
}

// The five arguments l, l', F, D, Omega (Explanatory Supplement 1992,
// section 3.222): arcsec at J2000, whole revolutions per century, the
// remaining rate, T^2, T^3.
struct ArgumentSeries {
  double at_epoch, revolutions, rate, t2, t3;
};
constexpr std::array<ArgumentSeries, 5> kArguments{{
    {485866.733, 1325.0, 715922.633, 31.310, 0.064},
    {1287099.804, 99.0, 1292581.224, -0.577, -0.012},
    {335778.877, 1342.0, 295263.137, -13.257, 0.011},
    {1072261.307, 1236.0, 1105601.328, -6.891, 0.019},
    {450160.280, -5.0, -482890.539, 7.455, 0.008},
}};

double argument(std::size_t k, double t) {
  const ArgumentSeries& a = kArguments[k];
  return argument_radians(t, a.at_epoch, a.revolutions, a.rate, a.t2, a.t3);
}

// Cosine and sine of multiples -4..4 of one argument, in 32-bit reals.
struct Multiples {
  std::array<float, 9> cos_m;
  std::array<float, 9> sin_m;
  float cosine(int m) const { return cos_m[static_cast<std::size_t>(m + 4)]; }
  float sine(int m) const { return sin_m[static_cast<std::size_t>(m + 4)]; }
};

// From c = cos x and s = sin x by the double-, triple- and quadruple-angle
// identities, the multiples up to `highest` (1..4) that the terms summed
// use: the triple angle is needed for l only, the quadruple for F, D and
// Omega in the full series, and the four largest terms need no more than
// the double. The entries beyond `highest`, and the unit angle's (a term
// names its non-zero multiples only), are left unset: nothing reads them.
void multiples_of(double x, int highest, Multiples& out) {
  const float c = static_cast<float>(std::cos(x));
  const float s = static_cast<float>(std::sin(x));
  const auto put = [&out](int m, float cm, float sm) {
    out.cos_m[static_cast<std::size_t>(4 + m)] = cm;
    out.sin_m[static_cast<std::size_t>(4 + m)] = sm;
    out.cos_m[static_cast<std::size_t>(4 - m)] = cm;
    out.sin_m[static_cast<std::size_t>(4 - m)] = -sm;
  };
  put(1, c, s);
  if (highest < 2) return;
  put(2, 1.0f - 2.0f * s * s, 2.0f * s * c);
  if (highest < 3) return;
  put(3, (4.0f * c * c - 3.0f) * c, (3.0f - 4.0f * s * s) * s);
  if (highest < 4) return;
  put(4, 8.0f * c * c * (c * c - 1.0f) + 1.0f, 4.0f * s * c * (1.0f - 2.0f * s * s));
}

// The non-zero multipliers of one term, in argument order: which argument
// (0 l .. 4 Omega) and which multiple. Every term has at least one.
struct TermFactors {
  int count = 0;
  std::array<std::size_t, 5> argument{};
  std::array<int, 5> multiple{};
};

constexpr int kTermsWithRates = 20;
constexpr int kReducedTermCount = 4;

// What one level sums: the first `terms` rows, their factors, and the
// highest multiple of each argument they use (0: the argument is not used,
// and neither it nor its sine is computed; the four largest terms need F,
// D and Omega alone).
struct SeriesPlan {
  int terms = 0;
  std::array<TermFactors, kNutationTermCount> factors{};
  std::array<int, 5> highest{};
};

SeriesPlan plan_for(int terms) {
  SeriesPlan plan;
  plan.terms = terms;
  for (std::size_t row = 0; row < static_cast<std::size_t>(terms); ++row) {
    TermFactors& f = plan.factors[row];
    for (std::size_t k = 0; k < 5; ++k) {
      const int m = nutation_1980_terms[row].multiplier[k];
      if (m == 0) continue;
      f.argument[static_cast<std::size_t>(f.count)] = k;
      f.multiple[static_cast<std::size_t>(f.count)] = m;
      ++f.count;
      plan.highest[k] = std::max(plan.highest[k], m < 0 ? -m : m);
    }
  }
  return plan;
}

// Both levels' plans, built at the first call.
struct SeriesPlans {
  SeriesPlan full = plan_for(kNutationTermCount);
  SeriesPlan reduced = plan_for(kReducedTermCount);
};
const SeriesPlan& plan_of(std::int16_t accuracy_level) {
  static const SeriesPlans plans;
  return is_reduced_accuracy(accuracy_level) ? plans.reduced : plans.full;
}

}  // namespace

FundamentalArguments nutation_arguments_1980(double t) {
  return {argument(0, t), argument(1, t), argument(2, t), argument(3, t), argument(4, t)};
}

NutationAngles nutation(double t_centuries, std::int16_t accuracy_level) {
  const SeriesPlan& plan = plan_of(accuracy_level);
  const int term_count = plan.terms;
  // Only the arguments the terms summed use, and only their multiples up
  // to the highest one needed; the rest is never read.
  std::array<Multiples, 5> multiples;
  for (std::size_t k = 0; k < multiples.size(); ++k) {
    if (plan.highest[k] > 0) multiples_of(argument(k, t_centuries), plan.highest[k], multiples[k]);
  }
  const auto t = static_cast<float>(t_centuries);
  const std::array<TermFactors, kNutationTermCount>& factors = plan.factors;

  // Four partial sums, smallest terms first in each, so that the additions
  // do not wait on one another; they are joined at the end. The terms are
  // 32-bit products, whose bits the 64-bit sums hold exactly unless a term
  // is below about 1e-7 of the largest; the order of the sums then moves
  // the result by a unit of the last place (1e-15 arcsec) at most.
  std::array<double, 4> dpsi{};
  std::array<double, 4> deps{};
  for (int row = term_count; row >= 1; --row) {
    const auto index = static_cast<std::size_t>(row - 1);
    const NutationTerm& term = nutation_1980_terms[index];
    const TermFactors& f = factors[index];
    // The argument's cosine and sine as the product of its non-zero
    // multiples, in the order l, l', F, D, Omega; the first factor is taken
    // as it is (the product with the unit angle changes no bit).
    float cos_a = multiples[f.argument[0]].cosine(f.multiple[0]);
    float sin_a = multiples[f.argument[0]].sine(f.multiple[0]);
    for (int k = 1; k < f.count; ++k) {
      const float cm = multiples[f.argument[k]].cosine(f.multiple[k]);
      const float sm = multiples[f.argument[k]].sine(f.multiple[k]);
      const float next_cos = cos_a * cm - sin_a * sm;
      sin_a = sin_a * cm + cos_a * sm;
      cos_a = next_cos;
    }
    float s = term.s;
    float c = term.c;
    if (row <= kTermsWithRates) {
      s = term.s + term.s_rate * t;
      c = term.c + term.c_rate * t;
    }
    dpsi[index % 4] += static_cast<double>(s * sin_a);
    deps[index % 4] += static_cast<double>(c * cos_a);
  }
  return {((dpsi[0] + dpsi[1]) + (dpsi[2] + dpsi[3])) * 0.0001,
          ((deps[0] + deps[1]) + (deps[2] + deps[3])) * 0.0001};
}

}  // namespace cx

// The apparent place of the Moon along a table, and the apparent sidereal
// time beside it, read from Chebyshev fits through exact values.
//
// A rise, transit and set table of the Moon asks for some eleven apparent
// places a day (the Greenwich transit, the local transit and each event by
// iteration), every one a whole reduction: the series at the instant and at
// the emission instant, the Earth and its velocity, precession, nutation,
// aberration. Over one piece of the stored Moon series (ephemeris/
// ephemeris.hpp, series_piece) the Moon's geocentric vector is one
// polynomial, and its apparent vector (the apparent direction at the
// geometric distance) a smooth function of time: exact places at the
// Chebyshev nodes of a window (a whole 27.5-day block of the extended
// ephemeris, an eighth of an 80-day sub-interval of the 1988 tables, whose
// longer series bend more sharply), 18 for the reduced series of the
// extended ephemeris (18 terms a block) and 28 otherwise, give it back
// everywhere in the window to
// better than 1 mas in right ascension and declination (a thousandth of the
// smallest step the table prints: 0.06 ms of time in a transit, where 0.1 s
// of time is its last digit). The windows are cut from the series' own
// pieces, never from the dates asked, so that a place depends on its
// instant alone, whatever the table asked before it. The parallax and
// semidiameter follow from the fitted distance as compute_place forms them.
// The equation of the equinoxes (a second or so, whose shortest period at
// the reduced level is 13.7 days) has a fit of its own through 20 nodes,
// which takes the nutation series out of every sidereal time the table asks
// for; the mean sidereal time is computed at each instant.
#pragma once

#include <array>
#include <cstdint>

#include "ephemeris/engine.hpp"
#include "ephemeris/ephemeris.hpp"
#include "ephemeris/place.hpp"

namespace cx {

class PlaceTrack {
 public:
  // Nodes of the place: 18 for the reduced series of the extended
  // ephemeris (18 terms a block), 28 otherwise.
  static constexpr int kFewPlaceNodes = 18;
  static constexpr int kPlaceNodes = 28;
  static constexpr int kEquationNodes = 20;

  // The apparent place of `object_number` as compute_place gives it at
  // engine.accuracy_level; the Moon from fits, every other object exactly.
  PlaceTrack(Engine& engine, std::int16_t object_number);

  // The place at jd_tdt. Instants outside the span, and windows with a node
  // the series cannot place, get the exact place (with the engine's
  // message, if it refuses the instant).
  Place at(double jd_tdt);

  // The apparent Greenwich sidereal time at jd (hours, [0, 24)), as
  // sidereal_time(jd, 0, apparent, engine.accuracy_level) gives it, the
  // equation of the equinoxes from the fit for the Moon's table.
  double sidereal_hours(double jd);

  // Both at one instant (the same values as at() and sidereal_hours()).
  struct PlaceAndSiderealTime {
    Place place;
    double sidereal_hours = 0.0;
  };
  PlaceAndSiderealTime with_sidereal_time(double jd_tdt);

 private:
  // One window: [first_jd, last_jd], the Chebyshev coefficients of the
  // apparent vector's x, y and z (AU, true equator and equinox of date),
  // term by term, and those of the equation of the equinoxes (seconds).
  struct Window {
    double first_jd = 0.0;
    double last_jd = 0.0;
    std::int16_t accuracy_level = 0;
    bool filled = false;
    bool usable = false;
    int place_terms = 0;
    std::array<std::array<double, 3>, kPlaceNodes> place{};
    std::array<double, kEquationNodes> equation{};
  };

  // The usable window of jd_tdt, or null (untracked object, an instant
  // outside the span, a node the series cannot place).
  const Window* usable_window(double jd_tdt);
  const Window& window_for(double jd_tdt);
  void fill(Window& window);
  template <int N>
  bool fill_place(Window& window);
  Place place_in(const Window& window, double jd_tdt) const;
  static double equation_in(const Window& window, double jd);
  static double normalised_time(const Window& window, double jd);  // [-1, 1] over the window

  Engine& engine_;
  std::int16_t object_number_;
  bool tracked_;
  // A table moves forward through a window at a time; its events reach
  // back up to a day.
  std::array<Window, 2> windows_{};
  std::size_t next_slot_ = 0;
  // The piece of the series last asked for and its cut into windows.
  SeriesPiece piece_{};
  int window_count_ = 0;
  double window_width_ = 0.0;
};

}  // namespace cx

// Delta T = TT - UT1: the difference between the uniform time of the
// ephemerides and the time kept by the Earth's rotation.
#pragma once

namespace cx {

// Delta T in seconds at a Julian date.
//   jd  Julian date, UT or TT (Delta T changes by well under a millisecond
//       in the minute between them)
// Sources, chosen piece by piece:
//   before 2005  the polynomial fits of Espenak and Meeus to the observed
//                values (Five Millennium Canon of Solar Eclipses, NASA
//                TP-2006-214141, 2006, section 2.6), pieces 1800-1860,
//                1860-1900, 1900-1920, 1920-1941, 1941-1961, 1961-1986 and
//                1986-2005; they reproduce the published annual values to
//                about 0.1 s;
//   2005-2023    observed annual values (IERS: 32.184 s + TAI-UTC - UT1-UTC,
//                as tabulated by the Swiss Ephemeris 2.10), interpolated
//                linearly between January 1 of successive years;
//   after 2023   extrapolated: the value of 2023 January 1 (69.18 s) plus the
//                long-term tidal parabola 32 s per century squared of
//                Morrison and Stephenson (2004), 32 ((y - 2023)/100)^2 s.
//                Since 2016 Delta T has stayed within a second of 69 s; the
//                extrapolation adds 0.3 s by 2033, 19 s by 2100 and 100 s by
//                2200. Any real future value may differ from it by tens of
//                seconds within a century.
// Valid for 1800-2200; before 1800 the first polynomial is continued, which
// drifts away from the observed history quickly.
double delta_t_seconds(double jd);

}  // namespace cx

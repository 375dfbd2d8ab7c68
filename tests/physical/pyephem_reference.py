#!/usr/bin/python3
"""Physical ephemeris reference values from PyEphem (libastro).

Usage: /usr/bin/python3 pyephem_reference.py JD_TDB [JD_TDB ...]

For each Julian date (TDB) and each of Mercury, Venus, Mars, Jupiter,
Saturn, Uranus, Neptune, Pluto and the Moon, prints one line:

  body jd phase_angle_deg illuminated_fraction diameter_arcsec magnitude extra1 extra2

PyEphem takes Universal Time; the date is shifted by its own Delta T. The
phase angle comes from the elongation psi, the Earth-Sun distance R and the
geocentric distance D: i = atan2(R sin psi, D - R cos psi). extra1, extra2
are Saturn's earth_tilt and sun_tilt (ring opening B and B', degrees), and
the Moon's libration_lat and libration_long (degrees); 0 otherwise.
Exits with code 77 when PyEphem is not installed.
"""
import math
import sys

try:
    import ephem
except ImportError:
    sys.exit(77)

BODIES = [(1, ephem.Mercury), (2, ephem.Venus), (4, ephem.Mars), (5, ephem.Jupiter),
          (6, ephem.Saturn), (7, ephem.Uranus), (8, ephem.Neptune), (9, ephem.Pluto),
          (10, ephem.Moon)]
DUBLIN_JD = 2415020.0  # ephem.Date counts days from 1899 December 31, 12h

for argument in sys.argv[1:]:
    jd_tdb = float(argument)
    date = ephem.Date(jd_tdb - DUBLIN_JD)
    date = ephem.Date(date - ephem.delta_t(date) / 86400.0)
    sun = ephem.Sun(date)
    big_r = sun.earth_distance
    for number, maker in BODIES:
        body = maker(date)
        psi = abs(float(body.elong))
        delta = body.earth_distance
        phase = math.degrees(math.atan2(big_r * math.sin(psi), delta - big_r * math.cos(psi)))
        extra1 = extra2 = 0.0
        if number == 6:
            extra1, extra2 = math.degrees(body.earth_tilt), math.degrees(body.sun_tilt)
        if number == 10:
            extra1, extra2 = math.degrees(body.libration_lat), math.degrees(body.libration_long)
        print(f"{number} {jd_tdb:.6f} {phase:.6f} {body.phase / 100.0:.6f} {body.size:.6f} "
              f"{body.mag:.3f} {extra1:.6f} {extra2:.6f}")

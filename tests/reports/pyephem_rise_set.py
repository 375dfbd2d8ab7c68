#!/usr/bin/python3
"""Rise, transit and set instants from PyEphem (libastro), for checking F6.

Usage: /usr/bin/python3 pyephem_rise_set.py BODY LAT_DEG LON_DEG JD_UT_FROM JD_UT_TO

BODY is sun or moon. Prints one line per event between the two UT Julian
dates, in time order:

  rise|transit|set jd_ut

The events are those of the upper limb at an altitude of -34' without
refraction (pressure 0), with PyEphem's topocentric places: the standard
altitude HP - SD - 34' of the geocentric centre that the program uses.
PyEphem takes Universal Time and applies its own Delta T.
Exits with code 77 when PyEphem is not installed.
"""
import sys

try:
    import ephem
except ImportError:
    sys.exit(77)

DUBLIN_JD = 2415020.0  # ephem.Date counts days from 1899 December 31, 12h


def main():
    name, lat, lon, jd_from, jd_to = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
    body = {"sun": ephem.Sun, "moon": ephem.Moon}[name]()
    site = ephem.Observer()
    site.lat, site.lon = lat, lon
    site.elevation = 0.0
    site.pressure = 0.0
    site.horizon = "-0:34"
    events = []
    for kind, step in (("rise", site.next_rising), ("transit", site.next_transit), ("set", site.next_setting)):
        site.date = ephem.Date(jd_from - DUBLIN_JD)
        while True:
            try:
                when = step(body) if kind == "transit" else step(body, use_center=False)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            jd = float(when) + DUBLIN_JD
            if jd > jd_to:
                break
            events.append((jd, kind))
            site.date = ephem.Date(float(when) + 1.0 / 1440.0)
    for jd, kind in sorted(events):
        print("%s %.7f" % (kind, jd))


main()

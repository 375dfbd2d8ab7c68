#!/usr/bin/python3
# The peer of the command line's rise/set runs, for bench/throughput.py:
# the same work done with PyEphem (libastro) in one Python process.
#   pyephem_riseset.py places FILE YYYY/MM/DD   sunrise and sunset at each
#       place of a CSV file (name,lat,lon) for one day, as CSV
#   pyephem_riseset.py moon LAT LON ZONE YYYY DAYS   the Moon's rise and set
#       on each of DAYS days from Jan 1 of the year, local midnights of the zone
# Rise and set are those of the upper limb at -34' of refraction (no
# pressure model), the convention of the national almanacs that the program
# also follows (h0 = HP - SD - 34' for the centre).
import csv
import sys

import ephem


def observer(lat, lon):
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(lon)
    o.elevation = 0
    o.pressure = 0
    o.horizon = '-0:34'
    return o


def event(o, body, when, rising):
    o.date = when
    try:
        return (o.next_rising if rising else o.next_setting)(body)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None


def places(path, day):
    sun = ephem.Sun()
    out = csv.writer(sys.stdout, lineterminator='\r\n')
    out.writerow(['place', 'sunrise', 'sunset'])
    start = ephem.Date(day)
    with open(path, newline='') as f:
        for row in csv.DictReader(f):
            o = observer(row['lat'], row['lon'])
            rise = event(o, sun, start, True)
            sett = event(o, sun, start, False)
            out.writerow([row['name'], rise and str(rise), sett and str(sett)])


def moon(lat, lon, zone_hours, year, days):
    body = ephem.Moon()
    o = observer(lat, lon)
    first = ephem.Date('%d/1/1' % year) - float(zone_hours) / 24.0
    for d in range(days):
        midnight = ephem.Date(first + d)
        rise = event(o, body, midnight, True)
        sett = event(o, body, midnight, False)
        print(midnight, rise, sett)


if __name__ == '__main__':
    if sys.argv[1] == 'places':
        places(sys.argv[2], sys.argv[3])
    else:
        moon(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), int(sys.argv[6]))

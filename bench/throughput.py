#!/usr/bin/python3
# Whole-process throughput of the command line beside PyEphem, measured in
# one run, the runs of each pair alternating so that both see the same load:
#   bench/throughput.py PROGRAM [BEFORE_PROGRAM] [REPEATS]
# PROGRAM is a built caelumbrinetta; BEFORE_PROGRAM (optional) an older
# build for the before/after line (positions --lines 32767 --csv).
# Prints, per comparison, the fastest and slowest of REPEATS (default 7)
# wall-clock times of each side and the range of the ratio over the rounds
# (each round's slower side over its faster side).
# (a) sunrise and sunset at 10 000 places for one day, as CSV: --places
#     against bench/pyephem_riseset.py places (one Python process);
# (b) positions --lines 32767 --csv, this build against BEFORE_PROGRAM;
# (c) a year (365 lines) of Moon rise and set, whole processes, against
#     bench/pyephem_riseset.py moon.
import os
import random
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PEER = os.path.join(HERE, 'pyephem_riseset.py')
PYTHON = '/usr/bin/python3'  # the interpreter that has PyEphem (Debian python3-ephem)


def wall(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def compare(label, ours, theirs, repeats, their_name):
    ours_t, theirs_t, ratios = [], [], []
    wall(ours)  # page cache and lazy binding warm for both
    wall(theirs)
    for _ in range(repeats):
        a = wall(ours)
        b = wall(theirs)
        ours_t.append(a)
        theirs_t.append(b)
        ratios.append(b / a)
    print(f'{label}')
    print(f'    this build   {min(ours_t) * 1000:9.1f} - {max(ours_t) * 1000:9.1f} ms')
    print(f'    {their_name:12} {min(theirs_t) * 1000:9.1f} - {max(theirs_t) * 1000:9.1f} ms')
    print(f'    ratio        {min(ratios):9.2f} - {max(ratios):9.2f}  (median {sorted(ratios)[len(ratios) // 2]:.2f})')
    sys.stdout.flush()


def main():
    program = os.path.abspath(sys.argv[1])
    before = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else None
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    with tempfile.TemporaryDirectory() as folder:
        places = os.path.join(folder, 'places.csv')
        rng = random.Random(1)  # the same 10 000 places every run
        with open(places, 'w') as f:
            f.write('name,lat,lon\n')
            for i in range(10000):
                f.write(f'p{i},{rng.uniform(-60, 60):.4f},{rng.uniform(-180, 180):.4f}\n')
        compare('(a) sunrise/sunset, 10 000 places, one day, CSV',
                [program, 'riseset', '--object', 'SUN', '--start', '20260621.0', '--lines', '1', '--zone', '0',
                 '--places', places, '--csv'],
                [PYTHON, PEER, 'places', places, '2026/6/21'], repeats, 'PyEphem')
        if before:
            line = ['positions', '--object', 'MOON', '--start', '20260101.0', '--interval', '0.01', '--lines', '32767',
                    '--csv']
            compare('(b) positions --lines 32767 --csv (the Moon, 2026)', [program] + line, [before] + line, repeats,
                    'before')
        compare('(c) a year of Moon rise/set (365 lines, 40 N 90 W), whole process',
                [program, 'riseset', '--object', 'MOON', '--start', '20260101.0', '--lines', '365', '--lat', '40',
                 '--lon', '-90', '--zone', '-6'],
                [PYTHON, PEER, 'moon', '40', '-90', '-6', '2026', '365'], repeats, 'PyEphem')


if __name__ == '__main__':
    main()

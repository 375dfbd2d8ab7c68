#!/usr/bin/python3
"""Write time/nutation_table.cpp from the published 1980 IAU nutation series.

Input: a tab-separated file with a header line and one line per term:
    row  l  l_prime  F  D  Omega  S  S_rate  C  C_rate
with the five argument multipliers, the coefficients of sin A (nutation in
longitude) and cos A (nutation in obliquity) in units of 0.0001 arcsecond,
and their rates in 0.0001 arcsecond per Julian century.

Usage (from the top of the work tree):
    /usr/bin/python3 tools/gen_nutation_table.py \
        ../shared/data/nutation-1980.tsv time/nutation_table.cpp
"""
import sys

COMMAND = ("/usr/bin/python3 tools/gen_nutation_table.py "
           "../shared/data/nutation-1980.tsv time/nutation_table.cpp")
TERMS = 106


def number_text(text):
    """A coefficient as a C++ float literal, keeping the published digits."""
    value = float(text)
    if value == int(value):
        return "%d.0f" % int(value)
    return "%sf" % text


def read_terms(path):
    with open(path, encoding="utf-8") as source:
        lines = [line.rstrip("\n") for line in source if line.strip()]
    header = lines[0].split("\t")
    wanted = ["row", "l", "l_prime", "F", "D", "Omega", "S", "S_rate", "C", "C_rate"]
    if header != wanted:
        sys.exit("unexpected header: %r" % header)
    terms = []
    for number, line in enumerate(lines[1:], start=1):
        fields = line.split("\t")
        if len(fields) != len(wanted) or int(fields[0]) != number:
            sys.exit("bad line %d: %r" % (number, line))
        multipliers = [int(f) for f in fields[1:6]]
        if any(m < -4 or m > 4 for m in multipliers):
            sys.exit("multiplier out of range in row %d" % number)
        terms.append((multipliers, fields[6], fields[7], fields[8], fields[9]))
    if len(terms) != TERMS:
        sys.exit("expected %d terms, found %d" % (TERMS, len(terms)))
    return terms


def write_table(terms, path):
    out = []
    out.append("// Generated file: do not edit. Regenerate with")
    out.append("//   " + COMMAND)
    out.append("//")
    out.append("// The 106 terms of the 1980 IAU theory of nutation (Explanatory Supplement")
    out.append("// to the Astronomical Almanac, 1992, section 3.222, table 3.222.1). Rows 1 to")
    out.append("// 20 carry secular rates; rows 1 to 4 are the four largest terms.")
    out.append('#include "time/nutation_table.hpp"')
    out.append("")
    out.append("namespace cx {")
    out.append("")
    out.append("// {l, l', F, D, Omega multipliers}, S and S' (sin A, dpsi), C and C' (cos A,")
    out.append("// deps); coefficients in 0.0001 arcsec, rates in 0.0001 arcsec per century.")
    out.append("const std::array<NutationTerm, kNutationTermCount> nutation_1980_terms = {{")
    for number, (m, s, s_rate, c, c_rate) in enumerate(terms, start=1):
        out.append("    {{%2d, %2d, %2d, %2d, %2d}, %10s, %7s, %8s, %5s},  // %d" % (
            m[0], m[1], m[2], m[3], m[4], number_text(s), number_text(s_rate),
            number_text(c), number_text(c_rate), number))
    out.append("}};")
    out.append("")
    out.append("}  // namespace cx")
    with open(path, "w", encoding="utf-8") as target:
        target.write("\n".join(out) + "\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write_table(read_terms(sys.argv[1]), sys.argv[2])


if __name__ == "__main__":
    main()

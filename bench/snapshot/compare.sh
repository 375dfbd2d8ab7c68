#!/bin/sh
# Compares two folders written by reports.sh file by file with cmp; prints
# each file that differs (or is missing) and exits 1 if any did.
#   bench/snapshot/compare.sh BEFORE_DIR AFTER_DIR [PATTERN]
# PATTERN (a shell glob, default *) picks the files, e.g. '*.out' or '[0-9]*'.
set -u
before=$1
after=$2
pattern=${3:-*}
status=0
count=0
for f in $(cd "$before" && find . -type f -name "$pattern" | sort); do
  count=$((count + 1))
  if ! cmp -s "$before/$f" "$after/$f"; then
    echo "differs: $f ($(cat "$before/${f%.*}.cmd" 2>/dev/null))"
    status=1
  fi
done
echo "$count files compared"
exit $status

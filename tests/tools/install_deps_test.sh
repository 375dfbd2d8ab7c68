#!/usr/bin/env bash
# tools/install-deps.sh on a machine where everything the tests need is
# present (as on every machine that runs them): it checks each need itself,
# says that nothing is to be installed, and never calls the package tools.
# Stubs of dpkg-query and apt-get stand first on PATH; they fail and leave
# a mark when called.
set -uo pipefail
source_dir="$1"
stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT
for tool in dpkg-query apt-get; do
  printf '#!/bin/sh\necho called >> "%s/%s.calls"\nexit 1\n' "$stubs" "$tool" >"$stubs/$tool"
  chmod +x "$stubs/$tool"
done
for what in build test generate; do
  out="$(PATH="$stubs:$PATH" "$source_dir/tools/install-deps.sh" "$what" 2>&1)"
  status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL: install-deps.sh $what exited $status: $out"
    exit 1
  fi
  if [ "$out" != "install-deps: everything for '$what' is present, nothing to install." ]; then
    echo "FAIL: install-deps.sh $what said: $out"
    exit 1
  fi
done
if ls "$stubs"/*.calls >/dev/null 2>&1; then
  echo "FAIL: the package tools were called: $(ls "$stubs"/*.calls)"
  exit 1
fi
echo "install-deps: every need found without the package tools"

#!/usr/bin/env bash
# Regenerates every generated source from its inputs and fails if the result
# differs from the commit in any way: a changed file, or a new one. It checks
# the committed tree, so it refuses to start on uncommitted changes (which
# regeneration would overwrite or mix in).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
  echo "check-generated: the work tree has uncommitted changes; commit or stash them first:" >&2
  git status --short >&2
  exit 1
fi
CX_WERROR=ON tools/regenerate.sh "$@"
untracked="$(git ls-files --others --exclude-standard)"
if ! git diff --exit-code --stat || [ -n "$untracked" ]; then
  [ -n "$untracked" ] && printf 'new file: %s\n' $untracked
  echo "check-generated: a generated source differs from what its generator makes from its inputs" \
       "(docs/generated-sources.md); regenerate it instead of editing it" >&2
  exit 1
fi
echo "check-generated: every generated source is what its generator makes"

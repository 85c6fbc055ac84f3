#!/usr/bin/env bash
# Fails when a source file includes a header of a higher floor. The floors, lowest
# first: records, shell, maintenance, selection, printing, then reports / transfer /
# filing, then app and cli. A file may include its own floor and those below.
# Usage: scripts/check-includes.sh [SRC_DIR]   (default: src beside this script)
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"

declare -A floor=([records]=0 [shell]=1 [maintenance]=2 [selection]=3 [printing]=4
                  [reports]=5 [transfer]=5 [filing]=5 [app]=6 [cli]=6)

faults=0
# Every folder under src/ has a floor.
for dir in */; do
  folder="${dir%/}"
  if [ -z "${floor[$folder]:-}" ]; then
    echo "$folder/: a folder with no floor (scripts/check-includes.sh lists them)"
    faults=$((faults + 1))
  fi
done
# Every include of one of our folders: FILE:LINE:#include "FOLDER/...".
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line_no="${rest%%:*}"
  text="${rest#*:}"
  [[ "$text" =~ \"([a-z_]+)/ ]] || continue
  target="${BASH_REMATCH[1]}"
  folder="${file%%/*}"
  own="${floor[$folder]:-}"
  other="${floor[$target]:-}"
  [ -z "$own" ] || [ -z "$other" ] && continue  # no floor, or not one of ours (a generated header)
  if [ "$other" -gt "$own" ]; then
    echo "$file:$line_no: $folder/ includes ${text#*include } from the higher floor $target/"
    faults=$((faults + 1))
  fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' . |
         sed 's#^\./##' | sort -t: -k1,1 -k2,2n)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) of a higher floor"
  exit 1
fi
echo "every include keeps to its floor"

#!/usr/bin/env bash
# Fails when a source file includes a header of a higher floor. The floors, lowest
# first: records, shell, maintenance, selection, printing, then reports / transfer /
# filing, then app and cli. A file may include its own floor and those below.
# Usage: scripts/check-includes.sh [SRC_DIR]   (default: src beside this script)
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
cd "$src"

floor_of() {
  case "$1" in
    records) echo 0 ;;
    shell) echo 1 ;;
    maintenance) echo 2 ;;
    selection) echo 3 ;;
    printing) echo 4 ;;
    reports|transfer|filing) echo 5 ;;
    app|cli) echo 6 ;;
    *) echo "" ;;
  esac
}

faults=0
while IFS= read -r -d '' file; do
  folder="${file%%/*}"
  own=$(floor_of "$folder")
  if [ -z "$own" ]; then
    echo "$file: folder $folder/ has no floor (scripts/check-includes.sh lists them)"
    faults=$((faults + 1))
    continue
  fi
  line_no=0
  while IFS= read -r line; do
    line_no=$((line_no + 1))
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]] || continue
    target="${BASH_REMATCH[1]}"
    other=$(floor_of "$target")
    [ -z "$other" ] && continue  # not one of ours (a generated or outside header)
    if [ "$other" -gt "$own" ]; then
      echo "$file:$line_no: $folder/ includes ${line#*#*include } from the higher floor $target/"
      faults=$((faults + 1))
    fi
  done < "$file"
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -print0 | sed -z 's#^\./##' | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) of a higher floor"
  exit 1
fi
echo "every include keeps to its floor"

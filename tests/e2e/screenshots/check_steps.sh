#!/usr/bin/env bash
# The README's pictures must stay reproducible: plays docs/screenshots/steps.txt as scripts/screenshots
# does and checks that every picture it names was written. Usage: check_steps.sh DRIVER PACKAGE STEPS
set -euo pipefail
driver=$1
package=$2
steps=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots"
(cd "$work/shots" && "$driver" --data-dir "$work/saves" --package-dir "$package" --seed 1 --size 854x480 \
  --script "$steps" > /dev/null)
missing=0
[ -n "$(sed -n "s/^shot //p" "$steps")" ] || { echo "no shot in $steps" >&2; exit 1; }
for name in $(sed -n 's/^shot \(.*\)$/\1/p' "$steps"); do
  if [ ! -s "$work/shots/$name" ]; then
    echo "not written: $name" >&2
    missing=1
  fi
done
exit $missing

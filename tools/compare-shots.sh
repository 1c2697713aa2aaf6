#!/usr/bin/env bash
# Compares two folders of screenshots (tools/screenshots.sh) pixel by pixel:
# for every picture in both, how many pixels differ and by how many levels
# (0 to 255) the largest difference is. Pictures whose largest difference
# is above the allowed levels are listed as different; the exit status is 1
# when there is one (or a picture is missing from a folder).
#
#   tools/compare-shots.sh <before folder> <after folder> [allowed levels=0]
#
# Needs ImageMagick's compare (tools/ensure-deps.sh run). Pictures taken
# while an animation runs (mask.png, welcome-reading.png) differ between two
# runs of the same program, in the animation's few dozen pixels.
set -euo pipefail
before=$1 after=$2 allowed=${3:-0}
status=0
printf '%-28s %12s %10s  %s\n' picture pixels_differ max_levels verdict
for a in "$before"/*.png; do
    name=${a##*/}
    b=$after/$name
    if [[ ! -f $b ]]; then
        printf '%-28s %12s %10s  %s\n' "$name" - - "missing in $after"
        status=1
        continue
    fi
    # compare prints its metric on standard error and exits 1 when the
    # pictures differ, 2 on trouble (sizes that do not match).
    pixels=$(compare -metric AE "$a" "$b" null: 2>&1 >/dev/null || true)
    peak=$(compare -metric PAE "$a" "$b" null: 2>&1 >/dev/null || true)
    levels=$(sed -n 's/.*(\([0-9.eE+-]*\)).*/\1/p' <<<"$peak" | awk '{ printf "%d", $1 * 255 + 0.5 }')
    if [[ -z $levels || ! $pixels =~ ^[0-9.eE+]+$ ]]; then
        printf '%-28s %12s %10s  %s\n' "$name" - - "not comparable: $pixels"
        status=1
        continue
    fi
    verdict=same
    if ((levels > allowed)); then
        verdict=DIFFERENT
        status=1
    elif [[ $pixels != 0 ]]; then
        verdict="within $allowed levels"
    fi
    printf '%-28s %12s %10s  %s\n' "$name" "$pixels" "$levels" "$verdict"
done
for b in "$after"/*.png; do
    [[ -f $before/${b##*/} ]] || { printf '%-28s %12s %10s  %s\n' "${b##*/}" - - "missing in $before"; status=1; }
done
exit $status

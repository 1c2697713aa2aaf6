#!/usr/bin/env bash
# Renders the keypad base with each overlay, at 1x or 2x, into one contact
# sheet, as the program draws them (base, then overlay, over the whole
# rectangle), to look at the pictures together.
#   tools/images/contact-sheet.sh <output.png> [1|2]
# Needs ImageMagick (convert, montage).
set -euo pipefail
out=$1
scale=${2:-1}
img=$(cd "$(dirname "$0")/../../resources/img" && pwd)
suffix=""
[[ $scale == 2 ]] && suffix="@2x"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
overlays=(img-empty img-shiyi img-l img-l-lpress img-t+l img-r img-r-lpress img-t+r img-b img-b-lpress img-t+b
          img-rocker img-rocker-lpress img-t+rocker img-rockerup img-t+rockerup img-rockerdown img-t+rockerdown
          img-rockerleft img-t+rockerleft img-rockerright img-t+rockerright img-t)
i=0
for name in "${overlays[@]}"; do
    /usr/bin/convert "$img/img-empty$suffix.png" -background '#f8f8f8' -flatten \
        "$img/$name$suffix.png" -composite "$tmp/$(printf %02d $i)-$name.png"
    i=$((i + 1))
done
montage -label '%t' -pointsize $((11 * scale)) "$tmp"/*.png -tile 8x -geometry +6+6 -background '#e4e4e4' "$out"
echo "$out"

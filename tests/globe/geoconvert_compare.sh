#!/bin/sh
# Random stations over the whole globe through `convert --exact` and through
# GeoConvert: zones (UPS included), eastings, northings and MGRS references
# must be the same strings at the same precision.
# Usage: geoconvert_compare.sh PROGRAM COUNT SCRATCH_DIR
set -eu
program=$1
count=$2
dir=$3
mkdir -p "$dir"
cd "$dir"
# Fixed seed; latitudes uniform in degrees so that the polar caps, Norway
# and Svalbard get their share; six decimals as a field book would type.
awk -v n="$count" 'BEGIN {
  srand(26)
  for (i = 0; i < n; i++)
    printf "%.6f %.6f\n", rand() * 360 - 180, rand() * 180 - 90
}' > lonlat.txt
awk '{ print $2, $1 }' lonlat.txt > latlon.txt
"$program" convert --from degrees --to utm,mgrs --exact -p 3 lonlat.txt |
  awk '{ print $1, $2, $3, $4 }' > ours.txt
GeoConvert -u -p 3 < latlon.txt > utm.txt
GeoConvert -m -p 3 < latlon.txt > mgrs.txt
# GeoConvert writes zone 1 as 01n and UPS as a bare n or s.
paste -d ' ' utm.txt mgrs.txt |
  awk '{ z = $1; sub(/^0/, "", z); if (z == "n" || z == "s") z = "0" z
         print z, $2, $3, $4 }' > theirs.txt
if ! cmp -s ours.txt theirs.txt; then
  echo "differ from GeoConvert:"
  diff ours.txt theirs.txt | head -20
  exit 1
fi
echo "$count stations: zones, UTM/UPS and MGRS identical to GeoConvert"

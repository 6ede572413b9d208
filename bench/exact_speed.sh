#!/usr/bin/env bash
# The filter's two methods side by side: `utmgeo3d convert` with and
# without --exact, GeoConvert and CartConvert (geographiclib-tools), and a
# cs2cs pipeline (proj-bin), each doing the same job on the same stations,
# in interleaved runs. Prints the medians and the ratios to --exact.
#
#   bench/exact_speed.sh [N]        N stations per job, default 200000
#
# Environment:
#   RUNS=5          timed runs of each (the median is reported)
#   JOBS="degrees-utm utm-degrees-xyz xyz-utm"
#   BUILD=build/throughput   Release build with the benchmarks (shared with
#                            throughput.sh), configured when missing
#   SCRATCH=/tmp/utmgeo3d-exact-speed   data and the peers' files
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
n="${1:-200000}"
runs="${RUNS:-5}"
jobs="${JOBS:-degrees-utm utm-degrees-xyz xyz-utm}"
build="${BUILD:-$root/build/throughput}"
scratch="${SCRATCH:-/tmp/utmgeo3d-exact-speed}"

# Each tool that is missing, with the Debian package that has it.
for tool in GeoConvert:geographiclib-tools cs2cs:proj-bin /usr/bin/time:time; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "== installing ${tool#*:}"
    apt-get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${tool#*:}" \
      >/dev/null
  fi
done
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DUTMGEO3D_TESTS=OFF -DUTMGEO3D_BENCH=ON >/dev/null
fi
cmake --build "$build" -j2 --target utmgeo3d gen_stations >/dev/null
program="$build/utmgeo3d"
gen="$build/bench/gen_stations"

mkdir -p "$scratch"
cd "$scratch"

# Every job keeps zone 31 north, so that the peers, which take one zone
# per run, do the same work.
data_of() {
  case "$1" in
    degrees-utm) echo geo-degrees ;;  # lon lat alt
    utm-degrees-xyz) echo utm-north ;;  # NAME easting northing alt
    xyz-utm) echo trd ;;  # NAME x y z
  esac
}
args_of() {
  case "$1" in
    degrees-utm) echo "--from degrees --zone 31n --to utm" ;;
    utm-degrees-xyz) echo "--from utm --zone 31n --names --to degrees,xyz" ;;
    xyz-utm) echo "--from xyz --zone 31n --names --to utm" ;;
  esac
}
# The same decimals as the filter writes: 4 for metres, 9 for degrees
# (GeoConvert's -p counts from the metre, and adds 5 for degrees). A
# station far east of zone 31 is an ERROR line for GeoConvert, which then
# exits with status 1; the filter projects it.
geographiclib() {
  case "$1" in
    degrees-utm)
      cut -d' ' -f1,2 d | GeoConvert -w -u -z 31n -p 4 >/dev/null ;;
    utm-degrees-xyz)
      awk '{ print "31n", $2, $3 }' d | GeoConvert -p 4 >p1
      cut -d' ' -f4 d | paste -d' ' p1 - | CartConvert -p 4 >p2
      paste -d' ' p1 p2 >/dev/null ;;
    xyz-utm)
      cut -d' ' -f2- d | CartConvert -r -p 4 | cut -d' ' -f1,2 |
        GeoConvert -u -z 31n -p 4 >/dev/null ;;
  esac
}
wgs84="+datum=WGS84"
utm31="+proj=utm +zone=31 $wgs84"
# The projection strings are words of cs2cs's arguments, split on purpose.
# shellcheck disable=SC2086
proj() {
  case "$1" in
    degrees-utm)
      cs2cs -f %.4f +proj=longlat $wgs84 +to $utm31 <d >/dev/null ;;
    utm-degrees-xyz)
      cut -d' ' -f2- d | cs2cs -f %.9f $utm31 +to +proj=longlat $wgs84 >p1
      cs2cs -f %.4f +proj=longlat $wgs84 +to +proj=geocent $wgs84 <p1 >p2
      paste -d' ' p1 p2 >/dev/null ;;
    xyz-utm)
      cut -d' ' -f2- d | cs2cs -f %.9f +proj=geocent $wgs84 +to \
        +proj=longlat $wgs84 |
        cs2cs -f %.4f +proj=longlat $wgs84 +to $utm31 >/dev/null ;;
  esac
}

# One timed run of WHO on JOB; appends "wall_us cpu_us" to WHO.samples
# (for a pipeline, the processor time of all of it).
timed() {
  local who="$1" job="$2" t0 t1 user system args
  read -r -a args <<<"$(args_of "$job")"
  t0=$(date +%s%N)
  case "$who" in
    legacy) /usr/bin/time -f '%U %S' -o cpu.txt "$program" convert \
      "${args[@]}" d >/dev/null ;;
    exact) /usr/bin/time -f '%U %S' -o cpu.txt "$program" convert --exact \
      "${args[@]}" d >/dev/null ;;
    geographiclib) /usr/bin/time -f '%U %S' -o cpu.txt bash -c \
      "$(declare -f geographiclib); geographiclib $job" || [[ $? == 1 ]] ;;
    cs2cs) /usr/bin/time -f '%U %S' -o cpu.txt bash -c \
      "$(declare -f proj); wgs84='$wgs84'; utm31='$utm31'; proj $job" ;;
  esac
  t1=$(date +%s%N)
  read -r user system < <(tail -1 cpu.txt)
  echo "$(((t1 - t0) / 1000)) $(awk -v u="$user" -v s="$system" \
    'BEGIN { printf "%.0f", (u + s) * 1e6 }')" >>"$who.samples"
}
median_of() {  # who column -> median in seconds
  awk -v c="$2" '{ print $c / 1e6 }' "$1.samples" | sort -g |
    awk '{ v[NR] = $1 }
      END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

whos="legacy exact geographiclib cs2cs"
echo "utmgeo3d convert --exact beside the default method and the peers:"
echo "$n stations per job, median of $runs interleaved runs, output to /dev/null"
echo "(÷exact: that time over --exact's; cpu: user and system, of the whole"
echo "pipeline for the peers)"
printf '%-16s %-14s | %8s %7s | %8s %7s\n' job who "wall s" "÷exact" \
  "cpu s" "÷exact"
for job in $jobs; do
  data="data-$(data_of "$job")-$n.txt"
  [[ -f "$data" ]] || "$gen" "$(data_of "$job")" "$n" >"$data"
  ln -sfn "$data" d
  rm -f ./*.samples
  for who in $whos; do timed "$who" "$job"; done  # warm, untimed
  rm -f ./*.samples
  for ((i = 0; i < runs; i++)); do
    for who in $whos; do timed "$who" "$job"; done
  done
  for who in $whos; do
    wall=$(median_of "$who" 1)
    cpu=$(median_of "$who" 2)
    printf '%-16s %-14s | %8.3f %7.2f | %8.3f %7.2f\n' "$job" "$who" \
      "$wall" "$(awk -v a="$wall" -v b="$(median_of exact 1)" \
      'BEGIN { print a / b }')" "$cpu" "$(awk -v a="$cpu" \
      -v b="$(median_of exact 2)" 'BEGIN { print a / b }')"
  done
done
rm -f p1 p2 cpu.txt ./*.samples

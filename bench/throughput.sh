#!/usr/bin/env bash
# Whole-run throughput of file mode: utmgeo3d beside the floor program on
# the same generated stations, for every input type and angle form, with
# standard output to /dev/null and to a file and the result file on disk;
# and of the filter (`utmgeo3d convert`) on the same stations.
# Prints medians of several runs, the ratios program / floor, and the peak
# resident memory; then the peak memory of the UTM job at several sizes.
#
#   bench/throughput.sh [N]         N stations per job, default 1000000
#
# Environment:
#   RUNS=5                 runs per measurement (the median is reported)
#   JOBS="utm-north ..."   jobs to run (default: the six of the dialog and
#                          the five of the filter, filter-utm ... filter-xyz)
#   OUTS="null file"       where standard output goes
#   RSS_SIZES="1000 100000 10000000"   sizes for the memory table ("" skips)
#   BUILD=build/throughput Release build folder, configured when missing
#   SCRATCH=/tmp/utmgeo3d-throughput   data, result and console files
#   BASELINE=path          another utmgeo3d binary (say, an earlier build)
#                          measured in the same runs, for before/after
#   CONVERT_JOBS="utm-degrees-xyz xyz-utm-degrees dms-utm"
#                          the filter's jobs ("" skips them): utmgeo3d
#                          convert beside convert_floor and a cs2cs pipeline
#                          doing the same job
#   THREADS="1 2"          thread counts the program (and the baseline) run
#                          with, through UTMGEO3D_THREADS (default: 1 and
#                          every processor); every count must write the
#                          same bytes as the first
#   PINNED=1               also run the program on one thread held to each
#                          processor in turn (taskset), and say what share
#                          of the processors' summed rates each thread
#                          count reaches: on a shared machine one processor
#                          can run much slower than the other, and the
#                          plain ÷1thr then shows the machine, not the
#                          program
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
n="${1:-1000000}"
runs="${RUNS:-5}"
jobs="${JOBS:-utm-north utm-south geo-grads geo-degrees geo-dms trd
  filter-utm filter-grads filter-degrees filter-dms filter-xyz}"
outs="${OUTS:-null file}"
convert_jobs="${CONVERT_JOBS-utm-degrees-xyz xyz-utm-degrees dms-utm}"
rss_sizes="${RSS_SIZES-1000 100000 10000000}"
build="${BUILD:-$root/build/throughput}"
scratch="${SCRATCH:-/tmp/utmgeo3d-throughput}"
baseline="${BASELINE:-}"
pinned="${PINNED:-}"
processors=$(nproc)
threads="${THREADS:-1 $processors}"
[[ "$processors" == 1 && -z "${THREADS:-}" ]] && threads=1

if [[ ! -x /usr/bin/time ]]; then
  echo "== installing time (for the peak resident memory)"
  apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null
fi

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DUTMGEO3D_TESTS=OFF -DUTMGEO3D_BENCH=ON >/dev/null
fi
if [[ -n "$convert_jobs" ]] && ! command -v cs2cs >/dev/null; then
  echo "== installing proj-bin (cs2cs, the filter's peer)"
  apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq proj-bin >/dev/null
fi

cmake --build "$build" -j2 --target utmgeo3d gen_stations floor convert_floor \
  >/dev/null
program="$build/utmgeo3d"
floor="$build/bench/floor"
convert_floor="$build/bench/convert_floor"
gen="$build/bench/gen_stations"
[[ -n "$baseline" ]] && baseline="$(realpath "$baseline")"

mkdir -p "$scratch"
cd "$scratch"

# The answers of a file-mode run: mode, data file, result file, zone, type,
# then the hemisphere (UTM) or the angle form (GEO). The program only sees
# the short names "d" and "r", whatever the scratch folder's path.
answers() {
  case "$1" in
    utm-north) printf '2\nd\nr\n31\nUTM\n1\n' ;;
    utm-south) printf '2\nd\nr\n31\nUTM\n-1\n' ;;
    geo-grads) printf '2\nd\nr\n31\nGEO\n1\n' ;;
    geo-degrees) printf '2\nd\nr\n31\nGEO\n2\n' ;;
    geo-dms) printf '2\nd\nr\n31\nGEO\n3\n' ;;
    trd) printf '2\nd\nr\n31\nTRD\n' ;;
  esac
}

# The dialog's job whose stations a filter job reads (and whose floor it is
# held against); a dialog job is its own.
stations_of() {
  case "$1" in
    filter-utm) echo utm-north ;;
    filter-grads) echo geo-grads ;;
    filter-degrees) echo geo-degrees ;;
    filter-dms) echo geo-dms ;;
    filter-xyz) echo trd ;;
    *) echo "$1" ;;
  esac
}

# The filter's arguments for a filter job, reading "d" and writing standard
# output.
filter_args() {
  case "$1" in
    filter-utm) echo convert --from utm --zone 31n --names d ;;
    filter-grads) echo convert --from grads d ;;
    filter-degrees) echo convert --from degrees d ;;
    filter-dms) echo convert --from dms --names d ;;
    filter-xyz) echo convert --from xyz --names d ;;
  esac
}

# run_binary BINARY JOB THREADS SINK: one run of the program or the
# baseline, timed into rss.txt.
run_binary() {
  local binary="$1" job="$2" threads="$3" sink="$4"
  if [[ "$job" == filter-* ]]; then
    : >r  # the filter writes no result file
    # shellcheck disable=SC2046
    UTMGEO3D_THREADS="$threads" /usr/bin/time -f '%M %U %S' -o rss.txt \
      "$binary" $(filter_args "$job") >"$sink"
  else
    answers "$job" | UTMGEO3D_THREADS="$threads" \
      /usr/bin/time -f '%M %U %S' -o rss.txt "$binary" >"$sink"
  fi
}

data_file() {  # job size -> file name, generated once
  local stations
  stations="$(stations_of "$1")"
  local file="data-$stations-$2.txt"
  [[ -f "$file" ]] || "$gen" "$stations" "$2" >"$file"
  echo "$file"
}

median() {
  sort -g | awk '{ v[NR] = $1 }
    END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# run WHO JOB OUT: one run; appends "wall_us rss_kib bytes cpu_us" to
# WHO.samples (cpu: user and system time of the process). WHO is floor,
# program-T or baseline-T, T the thread count.
run() {
  local who="$1" job="$2" out="$3" sink=/dev/null
  [[ "$out" == file ]] && sink=console.out
  rm -f r console.out
  local t0 t1
  t0=$(date +%s%N)
  case "$who" in
    floor) /usr/bin/time -f '%M %U %S' -o rss.txt "$floor" \
      "$(stations_of "$job")" d r >"$sink" ;;
    program-*) run_binary "$program" "$job" "${who#program-}" "$sink" ;;
    pinned-*) (taskset -cp "${who#pinned-}" "$BASHPID" >/dev/null
               run_binary "$program" "$job" 1 "$sink") ;;
    baseline-*) run_binary "$baseline" "$job" "${who#baseline-}" "$sink" ;;
  esac
  t1=$(date +%s%N)
  local bytes
  bytes=$(stat -c %s r)
  [[ "$out" == file ]] && bytes=$((bytes + $(stat -c %s console.out)))
  local rss user system
  read -r rss user system < <(tail -1 rss.txt)
  echo "$(((t1 - t0) / 1000)) $rss $bytes $(awk -v u="$user" -v s="$system" \
    'BEGIN { printf "%.0f", (u + s) * 1e6 }')" >>"$who.samples"
}

whos="floor"
for t in $threads; do whos="$whos program-$t"; done
if [[ -n "$baseline" ]]; then
  for t in $threads; do whos="$whos baseline-$t"; done
fi
first_thread="${threads%% *}"
if [[ -n "$pinned" ]]; then
  for ((p = 0; p < processors; p++)); do whos="$whos pinned-$p"; done
fi

echo "utmgeo3d file-mode throughput: $n stations per job, median of $runs runs"
echo "program: $program"
[[ -n "$baseline" ]] && echo "baseline: $baseline"
echo "thread counts: $threads (of $processors processors)"
echo "MB/s counts standard output and the result file together. Rates per"
echo "second of wall-clock time, and per second of processor time (user and"
echo "system): the second is less disturbed by other work on the machine."
echo "÷1thr: wall-clock rate over that of the same program at the first"
echo "thread count, measured in the same runs."
[[ -n "$pinned" ]] &&
  echo "pinned-P: the program on one thread held to processor P."
printf '\n%-11s %-4s %-11s %8s | %10s %7s %6s %6s %6s | %10s %6s %6s | %7s\n' \
  job out who "bytes/st" "wall st/s" "MB/s" "÷floor" "÷base" "÷1thr" \
  "cpu st/s" "÷floor" "÷base" "RSS MiB"
for job in $jobs; do
  ln -sfn "$(data_file "$job" "$n")" d
  # A first run of each, untimed, warms the caches and counts the bytes
  # written (both outputs), which the /dev/null runs write as well.
  declare -A written=()
  for who in $whos; do
    rm -f ./*.samples
    run "$who" "$job" file
    written[$who]=$(awk '{ print $3 }' "$who.samples")
    # Every thread count of the program and of the baseline must write
    # the same bytes as the program at the first count.
    if [[ "$who" == "program-$first_thread" ]]; then
      mv console.out first.console
      mv r first.result
    elif [[ "$who" != floor ]]; then
      if cmp -s console.out first.console && cmp -s r first.result; then
        echo "$job: $who output is identical to program-$first_thread"
      else
        echo "$job: $who output DIFFERS from program-$first_thread" >&2
        exit 1
      fi
    fi
  done
  rm -f first.console first.result
  for out in $outs; do
    rm -f ./*.samples
    for ((i = 0; i < runs; i++)); do
      for who in $whos; do run "$who" "$job" "$out"; done
    done
    # Rates from the median wall-clock (column 1) and processor (column 4)
    # times of `who`.
    rate_of() {
      awk -v c="$2" '{ print $c }' "$1.samples" | median |
        awk -v n="$n" '{ printf "%.0f", n / ($1 / 1e6) }'
    }
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
    for who in $whos; do
      wall=$(rate_of "$who" 1)
      cpu=$(rate_of "$who" 4)
      wall_us=$(awk '{ print $1 }' "$who.samples" | median)
      rss=$(awk '{ print $2 }' "$who.samples" | median)
      bytes="${written[$who]}"
      read -r mbs per < <(awk -v n="$n" -v us="$wall_us" -v b="$bytes" \
        'BEGIN { printf "%.1f %.1f\n", b / us, b / n }')
      to_base_wall="-"
      to_base_cpu="-"
      to_first="-"
      t="${who#*-}"

      if [[ -n "$baseline" && "$who" == program-* ]]; then
        to_base_wall=$(ratio "$wall" "$(rate_of "baseline-$t" 1)")
        to_base_cpu=$(ratio "$cpu" "$(rate_of "baseline-$t" 4)")
      fi
      if [[ "$who" == pinned-* ]]; then
        to_first=$(ratio "$wall" "$(rate_of "program-$first_thread" 1)")
      elif [[ "$who" != floor ]]; then
        to_first=$(ratio "$wall" "$(rate_of "${who%%-*}-$first_thread" 1)")
      fi
      printf '%-11s %-4s %-11s %8s | %10s %7s %6s %6s %6s | %10s %6s %6s | %7.1f\n' \
        "$job" "$out" "$who" "$per" "$wall" "$mbs" \
        "$(ratio "$wall" "$(rate_of floor 1)")" "$to_base_wall" "$to_first" \
        "$cpu" "$(ratio "$cpu" "$(rate_of floor 4)")" "$to_base_cpu" \
        "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
    done
    # T threads against the rates of one thread on each of the first T
    # processors, added up: 1.00 is all that the processors gave.
    if [[ -n "$pinned" ]]; then
      for t in $threads; do
        ((t > 1 && t <= processors)) || continue
        sum=0
        for ((p = 0; p < t; p++)); do
          sum=$(awk -v a="$sum" -v b="$(rate_of "pinned-$p" 1)" \
            'BEGIN { printf "%.0f", a + b }')
        done
        echo "$job $out: program-$t reaches $(ratio "$(rate_of "program-$t" 1)" "$sum") of the summed rates of one thread on each of $t processors ($sum st/s)"
      done
    fi
  done
  unset written
done

# The filter's jobs: each reads the data of a file-mode job (names first)
# and writes text to /dev/null.
convert_data() {  # job -> the file-mode job whose data it reads
  case "$1" in
    utm-degrees-xyz) echo utm-north ;;
    xyz-utm-degrees) echo trd ;;
    dms-utm) echo geo-dms ;;
  esac
}
convert_args() {
  case "$1" in
    utm-degrees-xyz) echo "--from utm --zone 31n --names --to degrees,xyz" ;;
    xyz-utm-degrees) echo "--from xyz --zone 31n --names --to utm,degrees" ;;
    dms-utm) echo "--from dms --zone 31n --names --to utm" ;;
  esac
}
wgs84="+datum=WGS84"
utm31="+proj=utm +zone=31 $wgs84"
# The peer: cs2cs does one conversion per pass, so a job that writes two
# forms takes two passes over files and a paste; the names are cut off
# first, as cs2cs reads coordinates only.
peer() {
  case "$1" in
    utm-degrees-xyz)
      cut -d' ' -f2- d | cs2cs -f %.9f $utm31 +to +proj=longlat $wgs84 >p1
      cs2cs -f %.4f +proj=longlat $wgs84 +to +proj=geocent $wgs84 <p1 >p2
      paste -d' ' p1 p2 >/dev/null ;;
    xyz-utm-degrees)
      cut -d' ' -f2- d | cs2cs -f %.9f +proj=geocent $wgs84 +to \
        +proj=longlat $wgs84 >p1
      cs2cs -f %.4f +proj=longlat $wgs84 +to $utm31 <p1 >p2
      paste -d' ' p2 p1 >/dev/null ;;
    dms-utm)
      # DMS as cs2cs reads it (2d30'0.5"), then one pass.
      awk '{ printf "%sd%s\047%s\" %sd%s\047%s\" %s\n", $2, $3, $4, $5, $6,
             $7, $8 }' d |
        cs2cs -f %.4f +proj=longlat $wgs84 +to $utm31 >/dev/null ;;
  esac
}
# One timed run of WHO on JOB; appends "wall_us cpu_us" to WHO.samples (the
# processor time of the whole pipeline for the peer).
convert_run() {
  local who="$1" job="$2" t0 t1
  t0=$(date +%s%N)
  case "$who" in
    program | baseline)
      local binary="$program"
      [[ "$who" == baseline ]] && binary="$baseline"
      # shellcheck disable=SC2046
      /usr/bin/time -f '%U %S' -o cpu.txt "$binary" convert \
        $(convert_args "$job") d >/dev/null || [[ $? == 1 ]] ;;
    floor)
      /usr/bin/time -f '%U %S' -o cpu.txt "$convert_floor" "$job" <d \
        >/dev/null ;;
    cs2cs)
      /usr/bin/time -f '%U %S' -o cpu.txt bash -c \
        "$(declare -f peer); wgs84='$wgs84'; utm31='$utm31'; peer $job" ;;
  esac
  t1=$(date +%s%N)
  local user system
  read -r user system < <(tail -1 cpu.txt)
  echo "$(((t1 - t0) / 1000)) $(awk -v u="$user" -v s="$system" \
    'BEGIN { printf "%.0f", (u + s) * 1e6 }')" >>"$who.samples"
}
if [[ -n "$convert_jobs" ]]; then
  printf '\nutmgeo3d convert: %s stations per job, median of %s runs, text to /dev/null\n' \
    "$n" "$runs"
  echo "(cpu st/s: processor time; for cs2cs, of its whole pipeline)"
  printf '%-16s %-8s | %10s %8s %8s | %10s %8s %8s\n' job who "wall st/s" \
    "÷floor" "÷cs2cs" "cpu st/s" "÷floor" "÷cs2cs"
  convert_whos="program floor cs2cs"
  [[ -n "$baseline" ]] && convert_whos="program baseline floor cs2cs"
  for job in $convert_jobs; do
    ln -sfn "$(data_file "$(convert_data "$job")" "$n")" d
    if [[ -n "$baseline" ]]; then
      # The baseline must write the same bytes, messages and status.
      # shellcheck disable=SC2046
      for who in program baseline; do
        binary="$program"
        [[ "$who" == baseline ]] && binary="$baseline"
        status=0
        "$binary" convert $(convert_args "$job") d >"$who.out" \
          2>"$who.err" || status=$?
        echo "$status" >>"$who.err"
      done
      if cmp -s program.out baseline.out && cmp -s program.err baseline.err; then
        echo "$job: baseline output is identical to program"
      else
        echo "$job: baseline output DIFFERS from program" >&2
        exit 1
      fi
      rm -f program.out baseline.out program.err baseline.err
    fi
    rm -f ./*.samples
    for who in $convert_whos; do convert_run "$who" "$job"; done
    rm -f ./*.samples
    for ((i = 0; i < runs; i++)); do
      for who in $convert_whos; do convert_run "$who" "$job"; done
    done
    rate() {
      awk -v c="$2" '{ print $c }' "$1.samples" | median |
        awk -v n="$n" '{ printf "%.0f", n / ($1 / 1e6) }'
    }
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
    for who in $convert_whos; do
      wall=$(rate "$who" 1)
      cpu=$(rate "$who" 2)
      printf '%-16s %-8s | %10s %8s %8s | %10s %8s %8s\n' "$job" "$who" \
        "$wall" "$(ratio "$wall" "$(rate floor 1)")" \
        "$(ratio "$wall" "$(rate cs2cs 1)")" "$cpu" \
        "$(ratio "$cpu" "$(rate floor 2)")" "$(ratio "$cpu" "$(rate cs2cs 2)")"
    done
  done
  rm -f p1 p2 cpu.txt ./*.samples
fi

if [[ -n "$rss_sizes" ]]; then
  printf '\npeak resident memory (MiB), utm-north job, standard output to /dev/null\n'
  printf '%-10s' stations
  for t in $threads; do printf ' %12s' "$t threads"; done
  printf ' %12s\n' floor
  for size in $rss_sizes; do
    ln -sfn "$(data_file utm-north "$size")" d
    rm -f ./*.samples
    printf '%-10s' "$size"
    for t in $threads; do
      run "program-$t" utm-north null
      printf ' %12.1f' "$(awk '{ print $2 / 1024 }' "program-$t.samples")"
    done
    run floor utm-north null
    printf ' %12.1f\n' "$(awk '{ print $2 / 1024 }' floor.samples)"
  done
fi
rm -f r console.out rss.txt ./*.samples

"""Degrees to UTM, and UTM to degrees and geocentric, through the utmgeo3d
module beside pyproj's Transformer on the same arrays, in one run. Reports
the median of the runs in wall-clock and in processor seconds (the
process's, all threads), and what the module allocates beyond its results
(numpy reports its arrays to tracemalloc). Asserts nothing.
Run: PYTHONPATH=build/release/python /usr/bin/python3
bench/python_vs_pyproj.py [STATIONS [RUNS]]"""

import statistics
import sys
import time
import tracemalloc

import numpy as np
import pyproj

import utmgeo3d


def timed(f, runs):
    walls, cpus = [], []
    for _ in range(runs):
        wall, cpu = time.perf_counter(), time.process_time()
        f()
        walls.append(time.perf_counter() - wall)
        cpus.append(time.process_time() - cpu)
    return statistics.median(walls), statistics.median(cpus)


def extra_bytes(f):
    """Peak bytes allocated during f beyond those of the arrays it returns."""
    tracemalloc.start()
    results = f()
    kept = sum(r.nbytes for r in results)
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()
    return peak - kept


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    rng = np.random.default_rng(1)
    # One zone, so that pyproj converts with one Transformer as the module
    # does; zone 31, within 3 degrees of its central meridian.
    lon = rng.uniform(0.0, 6.0, n)
    lat = rng.uniform(-80.0, 84.0, n)
    h = rng.uniform(0.0, 1000.0, n)
    zone, north, e, y = utmgeo3d.to_utm(lon, lat, zone="31n")
    fwd = pyproj.Transformer.from_crs(4326, 32631, always_xy=True)
    inv = pyproj.Transformer.from_crs(32631, 4326, always_xy=True)
    geo = pyproj.Transformer.from_crs(4979, 4978, always_xy=True)

    def pyproj_back():
        lo, la = inv.transform(e, y)
        return (lo, la) + geo.transform(lo, la, h)

    rows = [
        ("degrees -> UTM",
         lambda t: utmgeo3d.to_utm(lon, lat, zone="31n", threads=t),
         lambda: fwd.transform(lon, lat)),
        ("UTM -> degrees + geocentric",
         lambda t: utmgeo3d.from_utm(31, True, e, y, height=h,
                                     geocentric=True, threads=t),
         pyproj_back),
    ]
    print(f"{n} stations, median of {runs} runs; seconds wall-clock "
          f"(processor seconds)")
    print("| job | module, 1 thread | module, 2 threads | pyproj "
          "| pyproj / module, 1 thread | pyproj / module, 2 threads "
          "| module's bytes beyond its results |")
    print("|---|---|---|---|---|---|---|")
    for name, ours, theirs in rows:
        one = timed(lambda: ours(1), runs)
        two = timed(lambda: ours(2), runs)
        ref = timed(theirs, runs)
        extra = extra_bytes(lambda: ours(2))
        print(f"| {name} | {one[0]:.3f} ({one[1]:.3f}) "
              f"| {two[0]:.3f} ({two[1]:.3f}) | {ref[0]:.3f} ({ref[1]:.3f}) "
              f"| {ref[0] / one[0]:.1f} ({ref[1] / one[1]:.1f}) "
              f"| {ref[0] / two[0]:.1f} | {extra} |")


if __name__ == "__main__":
    main()

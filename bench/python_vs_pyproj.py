"""Degrees to UTM, and UTM to degrees and geocentric, through the utmgeo3d
module beside pyproj's Transformer on the same arrays. Reports, asserts
nothing. Run: PYTHONPATH=build/release/python /usr/bin/python3
bench/python_vs_pyproj.py [STATIONS]"""

import sys
import time

import numpy as np
import pyproj

import utmgeo3d


def best(f, runs=3):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000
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
    rows = [
        ("degrees -> UTM",
         lambda t: utmgeo3d.to_utm(lon, lat, zone="31n", threads=t),
         lambda: fwd.transform(lon, lat)),
        ("UTM -> degrees + geocentric",
         lambda t: utmgeo3d.to_geocentric(
             *utmgeo3d.from_utm(31, True, e, y, threads=t), h, threads=t),
         lambda: geo.transform(*inv.transform(e, y), h)),
    ]
    print(f"{n} stations, best of 3, seconds")
    print("| job | module, 1 thread | module, 2 threads | pyproj | pyproj / module (1) |")
    print("|---|---|---|---|---|")
    for name, ours, theirs in rows:
        one = best(lambda: ours(1))
        two = best(lambda: ours(2))
        ref = best(theirs)
        print(f"| {name} | {one:.3f} | {two:.3f} | {ref:.3f} | {ref / one:.1f} |")


if __name__ == "__main__":
    main()

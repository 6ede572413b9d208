"""The dask example, small: a few thousand stations in several partitions
on a local cluster of two workers, joined into the bytes of one run of the
filter over the whole file."""

import os
import subprocess
import sys

import numpy as np

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples",
                       "dask", "convert_csv.py")


def test_partitions_joined_are_one_filter_run(tmp_path):
    rng = np.random.default_rng(2024)
    n = 4000
    lon = np.round(rng.uniform(-180, 180, n), 6)
    lat = np.round(rng.uniform(-80, 84, n), 6)
    height = np.round(rng.uniform(-50, 3000, n), 3)
    stations = tmp_path / "stations.csv"
    stations.write_text("".join(
        f"S{i:06d},{repr(float(a))},{repr(float(b))},{repr(float(c))}\n"
        for i, (a, b, c) in enumerate(zip(lon, lat, height))))
    joined = tmp_path / "joined.csv"
    done = subprocess.run(
        [sys.executable, EXAMPLE, str(stations), str(joined), "--workers", "2",
         "--blocksize", "40KB"],
        capture_output=True, text=True, timeout=240, cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert " partitions on 2 workers" in done.stderr
    assert int(done.stderr.split(" partitions on ")[0].split()[-1]) > 1
    with open(stations, "rb") as source:
        whole = subprocess.run(
            [os.environ["UTMGEO3D_PROGRAM"], "convert", "--from", "degrees",
             "--names", "--to", "utm,xyz", "--format", "csv"],
            stdin=source, capture_output=True, check=True)
    assert joined.read_bytes() == whole.stdout
    assert whole.stdout.count(b"\r\n") == n + 1

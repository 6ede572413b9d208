"""Converts a large CSV of stations (name,lon,lat,height in decimal degrees,
no header) to UTM and geocentric coordinates with dask: the file is read in
partitions, each partition is converted on a worker through the utmgeo3d
module, and the partitions are joined in order into one CSV, the bytes of

    utmgeo3d convert --from degrees --names --to utm,xyz --format csv <IN

Without --scheduler it starts a local cluster of --workers processes; with
--scheduler tcp://HOST:8786 it uses that cluster, whose workers need the
utmgeo3d module installed.
"""

import argparse
import sys

import dask.dataframe as dd
import pandas as pd
from dask.distributed import Client, LocalCluster

# RFC 4180: every line ends in CR LF, as the filter writes it.
HEADER = "name,zone,easting,northing,x,y,z,h,rest,error\r\n"


def convert_partition(stations, decimals=4):
    """One partition of stations to the lines of the filter's CSV."""
    import utmgeo3d  # on the worker

    lon = stations["lon"].to_numpy(dtype="float64")
    lat = stations["lat"].to_numpy(dtype="float64")
    height = stations["height"].to_numpy(dtype="float64")
    zone, north, easting, northing = utmgeo3d.to_utm(lon, lat)
    x, y, z = utmgeo3d.to_geocentric(lon, lat, height)
    f = f".{decimals}f"
    lines = [
        f"{name},{zz}{'n' if nn else 's'},{e:{f}},{n:{f}},"
        f"{xx:{f}},{yy:{f}},{zz3:{f}},{h:{f}},,\r\n"
        for name, zz, nn, e, n, xx, yy, zz3, h in zip(
            stations["name"], zone, north, easting, northing, x, y, z, height)
    ]
    return pd.DataFrame({"line": lines}, index=stations.index)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--scheduler", help="address of a running scheduler")
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--blocksize", default="64MB",
                        help="bytes of the input per partition")
    args = parser.parse_args(argv)

    if args.scheduler:
        client = Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1,
                               dashboard_address=None)
        client = Client(cluster)
    with client:
        stations = dd.read_csv(
            args.input, header=None, names=["name", "lon", "lat", "height"],
            dtype={"name": "object", "lon": "float64", "lat": "float64",
                   "height": "float64"},
            blocksize=args.blocksize, keep_default_na=False)
        lines = stations.map_partitions(
            convert_partition, meta={"line": "object"})
        joined = lines["line"].compute()
        print(f"{stations.npartitions} partitions on "
              f"{len(client.scheduler_info()['workers'])} workers",
              file=sys.stderr)
    with open(args.output, "w", encoding="utf-8", newline="") as out:
        out.write(HEADER)
        out.writelines(joined)
    if not args.scheduler:
        cluster.close()


if __name__ == "__main__":
    main()

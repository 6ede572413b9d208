"""The Python module against the filter's output for the same stations,
its shapes, its refusals and its angle forms."""

import os
import subprocess

import numpy as np
import pytest

import utmgeo3d

PROGRAM = os.environ.get("UTMGEO3D_PROGRAM")


def stations(n=600):
    """Stations over the globe with short decimals, zone edges among them."""
    i = np.arange(n)
    lon = np.round(-180.0 + (i * 37 % 3600) / 10.0, 1)
    lat = np.round(-89.5 + (i * 53 % 1790) / 10.0, 1)
    height = np.round((i % 97) * 13.25 - 400.0, 2)
    return lon, lat, height


def run_filter(args, lines):
    if not PROGRAM:
        pytest.skip("UTMGEO3D_PROGRAM is not set")
    done = subprocess.run([PROGRAM, "convert", *args], input="".join(lines),
                          capture_output=True, text=True, check=True)
    return [line.split() for line in done.stdout.splitlines()]


def t(value):
    """A number as text that reads back as the same double."""
    return repr(float(value))


def fixed(values, decimals):
    return [f"{v:.{decimals}f}" for v in values]


def test_to_utm_and_geocentric_print_as_the_filter():
    lon, lat, h = stations()
    # The six-degree bands alone: near the poles the standard rule wants UPS.
    rows = run_filter(["--from", "degrees", "--to", "utm,xyz", "-p", "6",
                       "--zone", "nearest"],
                      [f"{t(a)} {t(b)} {t(c)}\n" for a, b, c in zip(lon, lat, h)])
    zone, north, e, n = utmgeo3d.to_utm(lon, lat, zone="nearest")
    x, y, z = utmgeo3d.to_geocentric(lon, lat, h)
    assert [r[0] for r in rows] == [
        f"{zz}{'n' if nn else 's'}" for zz, nn in zip(zone, north)]
    for column, values in ((1, e), (2, n), (3, x), (4, y), (5, z)):
        assert [r[column] for r in rows] == fixed(values, 6), column


def test_from_utm_and_geocentric_print_as_the_filter():
    lon, lat, h = stations()
    zone, north, e, n = utmgeo3d.to_utm(lon, lat, zone="nearest")
    x, y, z = utmgeo3d.to_geocentric(lon, lat, h)
    rows = run_filter(
        ["--from", "utm", "--to", "degrees", "-p", "5"],
        [f"{zz}{'n' if nn else 's'} {t(a)} {t(b)}\n"
         for zz, nn, a, b in zip(zone, north, e, n)])
    back_lon, back_lat = utmgeo3d.from_utm(zone, north, e, n)
    assert [r[0] for r in rows] == fixed(back_lon, 10)
    assert [r[1] for r in rows] == fixed(back_lat, 10)
    rows = run_filter(["--from", "xyz", "--to", "grads", "-p", "5"],
                      [f"{t(a)} {t(b)} {t(c)}\n" for a, b, c in zip(x, y, z)])
    g_lon, g_lat, g_h = utmgeo3d.from_geocentric(x, y, z, units="grads")
    assert [r[0] for r in rows] == fixed(g_lon, 10)
    assert [r[1] for r in rows] == fixed(g_lat, 10)
    assert [r[2] for r in rows] == fixed(g_h, 5)


def test_utm_straight_to_geocentric_as_the_filter():
    # 12 decimals of a metre tell every double of the earth's size apart.
    lon, lat, h = stations()
    zone, north, e, n = utmgeo3d.to_utm(lon, lat, zone="nearest")
    rows = run_filter(
        ["--from", "utm", "--to", "xyz", "-p", "12"],
        [f"{zz}{'n' if nn else 's'} {t(a)} {t(b)} {t(c)}\n"
         for zz, nn, a, b, c in zip(zone, north, e, n, h)])
    x, y, z = utmgeo3d.utm_to_geocentric(zone, north, e, n, h)
    for column, values in ((0, x), (1, y), (2, z)):
        assert [r[column] for r in rows] == fixed(values, 12), column
    # One pass to degrees and geocentric gives the same bits as each alone.
    both = utmgeo3d.from_utm(zone, north, e, n, height=h, geocentric=True)
    alone = utmgeo3d.from_utm(zone, north, e, n) + (x, y, z)
    for a, b in zip(both, alone):
        assert a.tobytes() == b.tobytes()


def test_strided_and_typed_input_as_contiguous():
    lon, lat, h = stations(300)
    pairs = np.stack([lon, lat], axis=1)  # lon and lat with a stride of 2
    table = np.zeros(300, dtype=[("lon", "f8"), ("tag", "i4"), ("lat", "f8")])
    table["lon"], table["lat"] = lon, lat  # a stride of 20 bytes: copied
    want = utmgeo3d.to_geocentric(lon, lat, h)
    for what, a, b in (("stride 2", pairs[:, 0], pairs[:, 1]),
                       ("reversed", lon[::-1][::-1], lat[::-1][::-1]),
                       ("record columns", table["lon"], table["lat"]),
                       ("float32 grid", lon.astype(np.float32), lat)):
        got = utmgeo3d.to_geocentric(a, b, h)
        expected = (want if what != "float32 grid" else
                    utmgeo3d.to_geocentric(lon.astype(np.float32)
                                           .astype(np.float64), lat, h))
        for g, w in zip(got, expected):
            assert g.tobytes() == w.tobytes(), what


@pytest.mark.parametrize("zone", ["auto", "nearest"])
def test_exact_over_the_globe_as_the_filter(zone):
    # Norway, Svalbard and both UPS grids among the stations.
    lon, lat, h = stations()
    lat = np.concatenate([lat, [60.0, 78.5, 85.0, -88.0]])
    lon = np.concatenate([lon, [7.5, 20.0, 45.0, -120.0]])
    h = np.concatenate([h, [1.0, 2.0, 3.0, 4.0]])
    args = ["--from", "degrees", "--to", "utm,scale,convergence,xyz",
            "--exact", "-p", "12"]
    if zone == "nearest":
        args += ["--zone", "nearest"]
    rows = run_filter(args, [f"{t(a)} {t(b)} {t(c)}\n"
                             for a, b, c in zip(lon, lat, h)])
    z, north, e, n, k, gamma = utmgeo3d.to_utm(lon, lat, zone=zone,
                                               method="exact", factors=True)
    x, y, zz = utmgeo3d.to_geocentric(lon, lat, h, method="exact")
    assert [r[0] for r in rows] == [
        f"{a}{'n' if b else 's'}" for a, b in zip(z, north)]
    # The filter's columns: zone, easting, northing, X, Y, Z, height, the
    # scale to 9 decimals, the convergence as angles are, to 17.
    for column, values in ((1, e), (2, n), (3, x), (4, y), (5, zz)):
        assert [r[column] for r in rows] == fixed(values, 12), column
    assert [r[7] for r in rows] == fixed(k, 9)
    assert [r[8] for r in rows] == fixed(gamma, 17)
    if zone == "auto":
        assert 0 in set(z) and 32 in set(z[-4:])


def test_mgrs_as_the_filter():
    lon = np.array([2.5, -70.25, 8.0, 45.0])
    lat = np.array([45.25, -33.5, 60.0, 87.0])
    rows = run_filter(["--from", "degrees", "--to", "mgrs", "--exact"],
                      [f"{t(a)} {t(b)}\n" for a, b in zip(lon, lat)])
    refs = utmgeo3d.to_mgrs(lon, lat, digits=9, method="exact")
    assert list(refs) == [r[0] for r in rows]
    # Fewer digits truncate: the first five of each nine.
    first = rows[0][0]
    assert utmgeo3d.to_mgrs(2.5, 45.25, digits=5) == (
        first[:5] + first[5:10] + first[14:19])
    zone, north, e, n = utmgeo3d.from_mgrs(refs)
    z2, n2, e2, y2 = utmgeo3d.to_utm(lon, lat, method="exact")
    assert list(zone) == list(z2) and list(north) == list(n2)
    assert np.all(np.abs(e - e2) < 1e-4) and np.all(np.abs(n - y2) < 1e-4)
    zone, north, e, n = utmgeo3d.from_mgrs(["31TXX", refs[0]])
    assert zone[0] == -1 and np.isnan(e[0]) and zone[1] == 31


def test_forced_zone_as_the_filter():
    lon, lat, _ = stations(200)
    lon = 3.0 + lon / 60.0  # within 3 degrees of zone 31's meridian
    rows = run_filter(["--from", "degrees", "--to", "utm", "--zone", "31s",
                       "-p", "6"],
                      [f"{t(a)} {t(b)}\n" for a, b in zip(lon, lat)])
    zone, north, e, n = utmgeo3d.to_utm(lon, lat, zone="31s")
    assert (zone == 31).all() and not north.any()
    assert [r[1] for r in rows] == fixed(e, 6)
    assert [r[2] for r in rows] == fixed(n, 6)


@pytest.mark.parametrize("lon, lat, shape", [
    (2.5, 45.25, ()),
    ([2.5, -70.5], [45.25, -33.5], (2,)),
    (np.full((3, 4), 2.5), 45.25, (3, 4)),
    (np.linspace(0, 6, 5)[:, None], np.linspace(-40, 40, 3)[None, :], (5, 3)),
])
def test_shapes_follow_numpy_broadcasting(lon, lat, shape):
    zone, north, e, n = utmgeo3d.to_utm(lon, lat)
    for result in (zone, north, e, n):
        assert np.shape(result) == shape
    assert np.isscalar(e) == (shape == ())
    flat_lon, flat_lat = np.broadcast_arrays(lon, lat)
    one_by_one = [utmgeo3d.to_utm(a, b)[2]
                  for a, b in zip(flat_lon.ravel(), flat_lat.ravel())]
    assert np.array_equal(np.ravel(e), one_by_one)


def test_worked_station():
    zone, north, e, n = utmgeo3d.to_utm(2.5, 45.25)
    assert (zone, north) == (31, True)
    assert (f"{e:.4f}", f"{n:.4f}") == ("460764.1033", "5010844.4264")
    x, y, z = utmgeo3d.to_geocentric(2.5, 45.25, 100.0)
    assert fixed((x, y, z), 4) == ["4493691.4682", "196198.8066",
                                   "4507022.4442"]


def test_refused_stations_are_nan_or_raise():
    zone, north, e, n = utmgeo3d.to_utm([3.0, 3.0, np.nan], [45.0, 95.0, 1.0])
    assert list(np.isnan(e)) == [False, True, True]
    assert list(np.isnan(n)) == [False, True, True]
    assert list(zone) == [31, -1, -1]
    with pytest.raises(ValueError, match="station 1: latitude beyond 90"):
        utmgeo3d.to_utm([3.0, 3.0], [45.0, 95.0], errcheck=True)
    with pytest.raises(ValueError, match="zone outside 1-60"):
        utmgeo3d.from_utm(61, True, 500000.0, 0.0, errcheck=True)
    with pytest.raises(ValueError, match="deep inside"):
        utmgeo3d.from_geocentric(1000.0, 0.0, 0.0, errcheck=True)
    with pytest.raises(ValueError, match="station 0: longitude outside"):
        utmgeo3d.to_utm(540.0, 45.0, errcheck=True)
    with pytest.raises(ValueError, match="northing beyond the pole"):
        utmgeo3d.utm_to_geocentric(31, True, 5e5, 1e7, errcheck=True)


@pytest.mark.parametrize("call, error", [
    (lambda: utmgeo3d.to_utm(3.0, 45.0, zone="31x"), ValueError),
    (lambda: utmgeo3d.to_utm(3.0, 45.0, zone="61n"), ValueError),
    (lambda: utmgeo3d.to_mgrs(3.0, 45.0, digits=12), ValueError),
    (lambda: utmgeo3d.to_utm(3.0, 85.0, errcheck=True), ValueError),
    (lambda: utmgeo3d.from_mgrs("31TXX", errcheck=True), ValueError),
    (lambda: utmgeo3d.to_utm(3.0, 45.0, units="radians"), ValueError),
    (lambda: utmgeo3d.to_utm(3.0, 45.0, method="fast"), ValueError),
    (lambda: utmgeo3d.from_utm(31.5, True, 5e5, 0.0), TypeError),
    (lambda: utmgeo3d.to_utm([1.0, 2.0], [1.0, 2.0, 3.0]), ValueError),
])
def test_bad_arguments_raise(call, error):
    with pytest.raises(error):
        call()


def test_same_bits_on_one_and_two_threads():
    rng = np.random.default_rng(7)
    lon = rng.uniform(-180, 180, 100_000)
    lat = rng.uniform(-90, 90, 100_000)
    one = utmgeo3d.to_utm(lon, lat, threads=1)
    two = utmgeo3d.to_utm(lon, lat, threads=2)
    for a, b in zip(one, two):
        assert a.tobytes() == b.tobytes()


def test_angle_forms():
    assert utmgeo3d.degrees_to_grads(2.5) == 2.5 / 0.9
    assert utmgeo3d.grads_to_degrees(50.0) == 45.0
    d, m, s, minus = utmgeo3d.degrees_to_dms([-0.5, 5.54312346, -70.25])
    assert list(d) == [0, 5, -70] and list(m) == [30, 32, 15]
    assert list(minus) == [True, False, False]
    assert s[1] == pytest.approx(35.244456, abs=1e-6)
    assert utmgeo3d.dms_to_degrees(0, 30, 0.0, minus=True) == -0.5
    assert utmgeo3d.dms_to_grads(2, 30, 0.0) == 2.7777777777777777
    assert utmgeo3d.dms_to_grads(45, 15, 0.0) == 50.27777777777778
    # DMS into grads as the station would be: the UTM of PT1 typed in DMS.
    e = utmgeo3d.to_utm(utmgeo3d.dms_to_grads(2, 30, 0.0),
                        utmgeo3d.dms_to_grads(45, 15, 0.0), units="grads")[2]
    assert f"{e:.4f}" == "460764.1033"


def test_help_shows_the_docstrings():
    import pydoc
    text = pydoc.render_doc(utmgeo3d, renderer=pydoc.plaintext)
    for name in ("to_utm", "from_utm", "to_geocentric", "from_geocentric",
                 "errcheck", "NaN"):
        assert name in text

"""Survey stations on WGS 84 between UTM, geographic and geocentric
coordinates, with the numbers of the utmgeo3d program bit for bit.

Every function takes numpy arrays, lists or scalars, broadcasts them
against each other as numpy does, and returns arrays of the broadcast shape
(numpy scalars for scalar input). Angles are decimal degrees unless
``units="grads"``; lengths are metres; heights are ellipsoidal.

Two methods: ``method="legacy"`` (the program's closed formulas, bit for
bit as its dialog and its filter) and ``"exact"`` (Krueger's series for
UTM, polar stereographic for UPS, exact geocentric conversions: the
filter's ``--exact``, bit for bit). Zones: ``"auto"`` (or ``"standard"``)
takes the six-degree band with the Norway and Svalbard exceptions and UPS
(zone 0) beyond 84 north and 80 south, which only the exact method
projects; ``"nearest"`` the six-degree band alone; ``"31n"``, ``"31s"``
(or ``"0n"``, ``"0s"`` for UPS, exact) one zone for every station.

Stations that cannot be converted (a latitude beyond 90 degrees, a
longitude outside -540 to 540 degrees, a northing beyond the pole, a zone
outside 0-60, UPS with the legacy method, a NaN, a point deep inside the
earth) do not stop the others: their results are NaN, their zone -1 and
their hemisphere north, so that ``numpy.isnan(result)`` is the mask of
refused stations. With ``errcheck=True`` the first refused station raises
``ValueError`` instead, naming its index and the reason.

The work runs with the interpreter's lock released, on ``threads`` threads
(0: one per processor); the results are the same bits whatever the count.
"""

import numpy as _np

from . import _utmgeo3d

__all__ = [
    "to_utm",
    "from_utm",
    "to_geocentric",
    "from_geocentric",
    "utm_to_geocentric",
    "to_mgrs",
    "from_mgrs",
    "degrees_to_grads",
    "grads_to_degrees",
    "degrees_to_dms",
    "dms_to_degrees",
    "dms_to_grads",
]

__version__ = _utmgeo3d.version

_MESSAGES = _utmgeo3d.messages()
_UNITS = ("degrees", "grads")


def _flat_column(a, shape):
    """One input as a flat float64 column: a one-dimensional array as it is
    (the module reads it through its stride), a contiguous one as a view, a
    single value as one element; a copy only where no view will do."""
    if a.size == 1 and a.shape != shape:
        return a.reshape(1)
    if a.shape != shape:
        return _np.ascontiguousarray(_np.broadcast_to(a, shape)).reshape(-1)
    if a.ndim == 1:
        return a if a.strides[0] % a.itemsize == 0 else _np.ascontiguousarray(a)
    return a.reshape(-1)  # a view when contiguous, else a copy


def _columns(*values):
    """Broadcasts the values; returns the shape and flat float64 columns,
    a column of one value standing for every station."""
    arrays = [_np.asarray(v, dtype=_np.float64) for v in values]
    shape = _np.broadcast_shapes(*(a.shape for a in arrays))
    return shape, [_flat_column(a, shape) for a in arrays]


def _zoning(zone):
    if zone in ("auto", "standard", "nearest"):
        return zone, 0, False
    text = str(zone).strip().lower()
    if len(text) >= 2 and text[-1] in "ns" and text[:-1].isdigit():
        number = int(text[:-1])
        if 0 <= number <= 60:
            return "forced", number, text[-1] == "s"
    raise ValueError(
        f"zone must be 'auto', 'standard', 'nearest' or a zone 0-60 with n "
        f"or s ('31n'): {zone!r}")


def _check_units(units):
    if units not in _UNITS:
        raise ValueError(f"units must be 'degrees' or 'grads': {units!r}")


_ONE_ZONE = _np.zeros(1, dtype=_np.int32)
_ONE_SOUTH = _np.zeros(1, dtype=_np.uint8)


def _run(form, columns, outputs, zone="auto", method="legacy", errcheck=False,
         threads=0, zones=_ONE_ZONE, souths=_ONE_SOUTH):
    shape, (a, b, c) = columns
    rule, number, south = _zoning(zone)
    results, refused, status = _utmgeo3d.convert(
        form, a, b, c, zones, souths, list(outputs), rule, number, south,
        method, int(threads), bool(errcheck))
    if errcheck and refused:
        i = int(_np.flatnonzero(status)[0])
        raise ValueError(f"station {i}: {_MESSAGES[status[i]]}")
    return tuple(_shaped(r, shape) for r in results)


def _shaped(flat, shape):
    if flat.dtype == _np.uint8:
        flat = flat.view(_np.bool_)
    out = flat.reshape(shape)
    return out[()] if out.ndim == 0 else out


def _angle_names(units):
    _check_units(units)
    return (f"lon_{units}", f"lat_{units}")


def to_utm(lon, lat, zone="auto", method="legacy", *, units="degrees",
           factors=False, errcheck=False, threads=0):
    """Geographic to UTM (and UPS, zone 0, with the exact method).

    zone: "auto" or "standard", "nearest", or one zone such as "31n" (see
    the module's help); the hemisphere goes by the sign of the latitude.

    Returns (zone, north, easting, northing): int32 zones, booleans true in
    the northern hemisphere, metres with 10 000 000 m false northing in the
    south (UPS: 2 000 000 m false easting and northing). With factors=True
    also the point scale factor and the meridian convergence in degrees:
    (zone, north, easting, northing, scale, convergence).
    """
    _check_units(units)
    names = ("zone", "south", "easting", "northing")
    names += ("scale", "convergence") if factors else ()
    results = _run(units, _columns(lon, lat, 0.0), names, zone, method,
                   errcheck, threads)
    south = results[1]
    if isinstance(south, _np.ndarray):
        north = _np.logical_not(south, out=south)
    else:
        north = _np.logical_not(south)
    return (results[0], north) + results[2:]


def to_mgrs(lon, lat, digits=5, zone="auto", method="legacy", *,
            units="degrees", errcheck=False, threads=0):
    """Geographic to MGRS references: an array of strings (a str for
    scalar input), digits 0..11 of easting and northing each (5: 1 m),
    truncated. A station with no reference gets "" (or ValueError with
    errcheck=True)."""
    if not 0 <= int(digits) <= 11:
        raise ValueError(f"digits must be 0 to 11: {digits!r}")
    shape, (flat_lon, flat_lat, _) = _columns(lon, lat, 0.0)
    zones, south, e, n = _run(units, (shape, (flat_lon, flat_lat,
                                              _np.zeros(1))),
                              ("zone", "south", "easting", "northing"), zone,
                              method, errcheck, threads)
    lat_degrees = _np.ravel(_np.broadcast_to(
        _np.asarray(lat, dtype=_np.float64), shape))
    if units == "grads":
        lat_degrees = _utmgeo3d.degrees_from_grads(lat_degrees)
    refs = _utmgeo3d.mgrs_of(
        _np.ravel(zones).astype(_np.int32), _np.ravel(south).astype(_np.uint8),
        _np.ravel(e), _np.ravel(n), _np.ascontiguousarray(lat_degrees),
        int(digits))
    if errcheck and (refs == "").any():
        i = int(_np.flatnonzero(refs == "")[0])
        raise ValueError(f"station {i}: outside the MGRS squares of its zone")
    out = refs.reshape(shape)
    return str(out[()]) if out.ndim == 0 else out


def from_mgrs(refs, *, errcheck=False):
    """MGRS references (str or an array of them) to the grid position of
    the centre of each square named: (zone, north, easting, northing).
    Text that is not a reference gets zone -1 and NaN (or ValueError with
    errcheck=True)."""
    array = _np.asarray(refs, dtype=str)
    zone, south, e, n = _utmgeo3d.grid_of(list(_np.ravel(array)))
    if errcheck and (zone < 0).any():
        i = int(_np.flatnonzero(zone < 0)[0])
        raise ValueError(f"reference {i}: not an MGRS reference")
    north = _np.logical_not(south.view(_np.bool_))
    return tuple(_shaped(r, array.shape) for r in (zone, north, e, n))


def _utm_columns(zone, north, easting, northing, height):
    """The columns of UTM stations: the reals, and the zones and southern
    hemisphere marks flat in their own types."""
    zone = _np.asarray(zone)
    if zone.dtype.kind not in "iu":
        raise TypeError(f"zone must be integers, not {zone.dtype}")
    south = _np.logical_not(north).astype(_np.uint8)
    reals = [_np.asarray(v, dtype=_np.float64)
             for v in (easting, northing, height)]
    shape = _np.broadcast_shapes(zone.shape, south.shape,
                                 *(r.shape for r in reals))
    flat_zone = _flat_column(zone.astype(_np.int32, copy=False), shape)
    flat_south = _flat_column(south, shape)
    return (shape, [_flat_column(r, shape) for r in reals]), flat_zone, \
        flat_south


def from_utm(zone, north, easting, northing, method="legacy", *,
             units="degrees", height=0.0, geocentric=False, errcheck=False,
             threads=0):
    """UTM to geographic: each station in its own zone (integers 1-60) and
    hemisphere (north true or false). Returns (lon, lat); with
    geocentric=True (lon, lat, x, y, z), X, Y, Z in metres for the
    ellipsoidal height given, in one pass."""
    columns, zones, souths = _utm_columns(zone, north, easting, northing,
                                          height)
    names = _angle_names(units) + (("x", "y", "z") if geocentric else ())
    return _run("utm", columns, names, "auto", method, errcheck, threads,
                zones, souths)


def utm_to_geocentric(zone, north, easting, northing, height=0.0,
                      method="legacy", *, errcheck=False, threads=0):
    """UTM (ellipsoidal height in metres) straight to geocentric X, Y, Z,
    the same bits as the filter's --from utm --to xyz. Returns (x, y, z)."""
    columns, zones, souths = _utm_columns(zone, north, easting, northing,
                                          height)
    return _run("utm", columns, ("x", "y", "z"), "auto", method, errcheck,
                threads, zones, souths)


def to_geocentric(lon, lat, height=0.0, method="legacy", *, units="degrees",
                  errcheck=False, threads=0):
    """Geographic (ellipsoidal height in metres) to geocentric X, Y, Z.
    Returns (x, y, z) in metres."""
    _check_units(units)
    return _run(units, _columns(lon, lat, height), ("x", "y", "z"), "auto",
                method, errcheck, threads)


def from_geocentric(x, y, z, method="legacy", *, units="degrees",
                    errcheck=False, threads=0):
    """Geocentric X, Y, Z to geographic. Returns (lon, lat, height), the
    height ellipsoidal, in metres."""
    return _run("geocentric", _columns(x, y, z),
                _angle_names(units) + ("height",), "auto", method, errcheck,
                threads)


def _flat(values, dtype):
    arrays = [_np.asarray(v, dtype=dtype[i]) for i, v in enumerate(values)]
    shape = _np.broadcast_shapes(*(a.shape for a in arrays))
    flat = [_np.ascontiguousarray(_np.broadcast_to(a, shape)).reshape(-1)
            for a in arrays]
    return shape, flat


def degrees_to_grads(degrees):
    """Degrees divided by 0.9, as the program divides them."""
    return _shaped_real(_utmgeo3d.grads_from_degrees(_np.asarray(degrees, dtype=_np.float64)))


def grads_to_degrees(grads):
    """Grads times 0.9."""
    return _shaped_real(_utmgeo3d.degrees_from_grads(_np.asarray(grads, dtype=_np.float64)))


def _shaped_real(result):
    result = _np.asarray(result)
    return result[()] if result.ndim == 0 else result


def degrees_to_dms(degrees):
    """Degrees split into (degrees, minutes, seconds, minus): whole degrees
    and minutes truncated toward zero, the sign on the degrees, and minus
    true for a negative angle whose whole degrees are 0 (-0 30 0)."""
    shape, (flat,) = _flat((degrees,), (_np.float64,))
    return tuple(_shaped(r, shape) for r in _utmgeo3d.dms_from_degrees(flat))


def dms_to_degrees(degrees, minutes, seconds, minus=False):
    """Degrees, minutes and seconds as typed to degrees; the angle takes
    the sign of the degrees, or of minus when they are 0."""
    shape, flat = _flat((degrees, minutes, seconds, minus),
                        (_np.int32, _np.int32, _np.float64, bool))
    return _shaped(_utmgeo3d.from_dms(*flat, False), shape)


def dms_to_grads(degrees, minutes, seconds, minus=False):
    """Degrees, minutes and seconds as typed to grads, as the program joins
    them (not dms_to_degrees / 0.9, which may differ in the last bit)."""
    shape, flat = _flat((degrees, minutes, seconds, minus),
                        (_np.int32, _np.int32, _np.float64, bool))
    return _shaped(_utmgeo3d.from_dms(*flat, True), shape)

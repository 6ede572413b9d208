from typing import Literal, Tuple, Union, overload

import numpy as np
import numpy.typing as npt

_Reals = npt.ArrayLike
_Real = Union[np.floating, npt.NDArray[np.float64]]
_Whole = Union[np.int32, npt.NDArray[np.int32]]
_Flag = Union[np.bool_, npt.NDArray[np.bool_]]
_Units = Literal["degrees", "grads"]
_Method = Literal["legacy", "exact"]

__version__: str

@overload
def to_utm(
    lon: _Reals,
    lat: _Reals,
    zone: str = ...,
    method: _Method = ...,
    *,
    units: _Units = ...,
    factors: Literal[False] = ...,
    errcheck: bool = ...,
    threads: int = ...,
) -> Tuple[_Whole, _Flag, _Real, _Real]: ...
@overload
def to_utm(
    lon: _Reals,
    lat: _Reals,
    zone: str = ...,
    method: _Method = ...,
    *,
    units: _Units = ...,
    factors: Literal[True],
    errcheck: bool = ...,
    threads: int = ...,
) -> Tuple[_Whole, _Flag, _Real, _Real, _Real, _Real]: ...
def to_mgrs(
    lon: _Reals,
    lat: _Reals,
    digits: int = ...,
    zone: str = ...,
    method: _Method = ...,
    *,
    units: _Units = ...,
    errcheck: bool = ...,
    threads: int = ...,
) -> Union[str, npt.NDArray[np.str_]]: ...
def from_mgrs(
    refs: Union[str, npt.ArrayLike], *, errcheck: bool = ...
) -> Tuple[_Whole, _Flag, _Real, _Real]: ...
@overload
def from_utm(
    zone: npt.ArrayLike,
    north: npt.ArrayLike,
    easting: _Reals,
    northing: _Reals,
    method: _Method = ...,
    *,
    units: _Units = ...,
    height: _Reals = ...,
    geocentric: Literal[False] = ...,
    errcheck: bool = ...,
    threads: int = ...,
) -> Tuple[_Real, _Real]: ...
@overload
def from_utm(
    zone: npt.ArrayLike,
    north: npt.ArrayLike,
    easting: _Reals,
    northing: _Reals,
    method: _Method = ...,
    *,
    units: _Units = ...,
    height: _Reals = ...,
    geocentric: Literal[True],
    errcheck: bool = ...,
    threads: int = ...,
) -> Tuple[_Real, _Real, _Real, _Real, _Real]: ...
def utm_to_geocentric(
    zone: npt.ArrayLike,
    north: npt.ArrayLike,
    easting: _Reals,
    northing: _Reals,
    height: _Reals = ...,
    method: _Method = ...,
    *,
    errcheck: bool = ...,
    threads: int = ...,
) -> Tuple[_Real, _Real, _Real]: ...
def to_geocentric(
    lon: _Reals,
    lat: _Reals,
    height: _Reals = ...,
    method: _Method = ...,
    *,
    units: _Units = ...,
    errcheck: bool = ...,
    threads: int = ...,
) -> Tuple[_Real, _Real, _Real]: ...
def from_geocentric(
    x: _Reals,
    y: _Reals,
    z: _Reals,
    method: _Method = ...,
    *,
    units: _Units = ...,
    errcheck: bool = ...,
    threads: int = ...,
) -> Tuple[_Real, _Real, _Real]: ...
def degrees_to_grads(degrees: _Reals) -> _Real: ...
def grads_to_degrees(grads: _Reals) -> _Real: ...
def degrees_to_dms(degrees: _Reals) -> Tuple[_Whole, _Whole, _Real, _Flag]: ...
def dms_to_degrees(
    degrees: npt.ArrayLike,
    minutes: npt.ArrayLike,
    seconds: _Reals,
    minus: npt.ArrayLike = ...,
) -> _Real: ...
def dms_to_grads(
    degrees: npt.ArrayLike,
    minutes: npt.ArrayLike,
    seconds: _Reals,
    minus: npt.ArrayLike = ...,
) -> _Real: ...

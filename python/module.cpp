// The compiled half of the Python module: flat float64 columns in, flat
// columns out, through the library's batch API with the interpreter's lock
// released. Shapes, broadcasting and the choice of names are the Python
// half's (utmgeo3d/__init__.py).
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "utmgeo3d/utmgeo3d.h"

namespace py = pybind11;

namespace {

using Reals = py::array_t<double, py::array::c_style | py::array::forcecast>;
using Wholes =
    py::array_t<std::int32_t, py::array::c_style | py::array::forcecast>;
using Bytes =
    py::array_t<std::uint8_t, py::array::c_style | py::array::forcecast>;

// Input columns: any one-dimensional array, read through its own stride
// where that is a whole number of elements, so that a contiguous array or
// a column of a record array is not copied.
using Strided = py::array_t<double, py::array::forcecast>;

// A column of `count` values, or one value for all (stride 0).
template <typename T, typename A>
utmgeo3d::Column<const T> column(const A& a, py::ssize_t count) {
  if (a.size() != 1 && a.size() != count) {
    throw std::invalid_argument("arrays of different lengths");
  }
  return {a.data(), a.size() == 1 ? 0 : 1};
}

utmgeo3d::Column<const double> strided(const Strided& a, py::ssize_t count) {
  if (a.ndim() > 1) throw std::invalid_argument("arrays must be flat");
  if (a.size() != 1 && a.size() != count) {
    throw std::invalid_argument("arrays of different lengths");
  }
  if (a.size() == 1) return {a.data(), 0};
  const py::ssize_t step = a.strides(0);
  if (step % static_cast<py::ssize_t>(sizeof(double)) != 0) {
    throw std::invalid_argument("a stride between whole elements is needed");
  }
  return {a.data(), step / static_cast<py::ssize_t>(sizeof(double))};
}

const std::map<std::string, utmgeo3d::Input> kInputs{
    {"grads", utmgeo3d::Input::grads},
    {"degrees", utmgeo3d::Input::degrees},
    {"utm", utmgeo3d::Input::utm},
    {"geocentric", utmgeo3d::Input::geocentric}};

const std::map<std::string, utmgeo3d::Method> kMethods{
    {"legacy", utmgeo3d::Method::legacy}, {"exact", utmgeo3d::Method::exact}};

const std::map<std::string, utmgeo3d::ZoneRule> kRules{
    {"forced", utmgeo3d::ZoneRule::forced},
    {"auto", utmgeo3d::ZoneRule::standard},
    {"standard", utmgeo3d::ZoneRule::standard},
    {"nearest", utmgeo3d::ZoneRule::nearest}};

template <typename M>
auto pick(const M& table, const std::string& name, const char* what) {
  const auto it = table.find(name);
  if (it == table.end()) {
    throw std::invalid_argument(std::string("unknown ") + what + ": " + name);
  }
  return it->second;
}

// Real output columns by name; "zone" and "south" are the integer ones.
utmgeo3d::Column<double> utmgeo3d::BatchOut::*real_column(
    const std::string& name) {
  using O = utmgeo3d::BatchOut;
  static const std::map<std::string, utmgeo3d::Column<double> O::*> kReal{
      {"lon_grads", &O::lon_grads},
      {"lat_grads", &O::lat_grads},
      {"lon_degrees", &O::lon_degrees},
      {"lat_degrees", &O::lat_degrees},
      {"height", &O::height},
      {"easting", &O::easting},
      {"northing", &O::northing},
      {"x", &O::x},
      {"y", &O::y},
      {"z", &O::z},
      {"scale", &O::scale},
      {"convergence", &O::convergence}};
  return pick(kReal, name, "output");
}

// The columns a batch writes, new arrays of `count` elements, in the
// order asked for.
py::tuple output_columns(const std::vector<std::string>& outputs,
                         py::ssize_t count, utmgeo3d::BatchOut& out) {
  py::tuple results(outputs.size());
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i] == "zone") {
      py::array_t<std::int32_t> z(count);
      out.zone = {z.mutable_data()};
      results[i] = z;
    } else if (outputs[i] == "south") {
      py::array_t<std::uint8_t> s(count);
      out.south = {s.mutable_data()};
      results[i] = s;
    } else {
      py::array_t<double> r(count);
      out.*real_column(outputs[i]) = {r.mutable_data()};
      results[i] = r;
    }
  }
  return results;
}

// Converts `count` stations; returns the output columns asked for, in
// their order, how many were refused, and with `statuses` the status of
// each station (else None): the module holds no array but its results.
py::tuple convert(const std::string& from, const Strided& a, const Strided& b,
                  const Strided& c, const Wholes& zone, const Bytes& south,
                  const std::vector<std::string>& outputs,
                  const std::string& rule, std::int32_t forced_zone,
                  bool forced_south, const std::string& method,
                  unsigned threads, bool statuses) {
  const utmgeo3d::Input input = pick(kInputs, from, "input form");
  py::ssize_t count = std::max({a.size(), b.size(), c.size()});
  if (input == utmgeo3d::Input::utm) {
    count = std::max({count, zone.size(), south.size()});
  }
  const utmgeo3d::Zoning zoning{
      pick(kRules, rule, "zone rule"), forced_zone,
      forced_south ? utmgeo3d::Hemisphere::south : utmgeo3d::Hemisphere::north};
  const utmgeo3d::Converter converter(pick(kMethods, method, "method"), zoning);
  utmgeo3d::BatchIn in{
      strided(a, count), strided(b, count), strided(c, count), {}, {}};
  if (input == utmgeo3d::Input::utm) {
    in.zone = column<std::int32_t>(zone, count);
    in.south = column<std::uint8_t>(south, count);
  }
  utmgeo3d::BatchOut out;
  const py::tuple results = output_columns(outputs, count, out);
  py::object status = py::none();
  if (statuses) {
    py::array_t<std::uint8_t> each(count);
    out.status = {reinterpret_cast<utmgeo3d::Status*>(each.mutable_data())};
    status = each;
  }
  std::size_t refused = 0;
  {
    py::gil_scoped_release unlocked;
    refused = utmgeo3d::convert_batch(converter, input, in, out,
                                      static_cast<std::size_t>(count), threads);
  }
  return py::make_tuple(results, refused, status);
}

std::vector<std::string> messages() {
  std::vector<std::string> all;
  for (std::uint8_t s = 0;
       s <= static_cast<std::uint8_t>(utmgeo3d::Status::not_mgrs); ++s) {
    all.emplace_back(utmgeo3d::message(static_cast<utmgeo3d::Status>(s)));
  }
  return all;
}

// The MGRS reference of each grid position (with its latitude in degrees),
// as a numpy array of strings; "" where none.
py::array mgrs_of(const Wholes& zone, const Bytes& south, const Reals& easting,
                  const Reals& northing, const Reals& lat,
                  std::int32_t digits) {
  const py::ssize_t n = easting.size();
  const auto zc = column<std::int32_t>(zone, n);
  const auto sc = column<std::uint8_t>(south, n);
  const auto lc = column<double>(lat, n);
  std::vector<std::string> all(static_cast<std::size_t>(n));
  {
    py::gil_scoped_release unlocked;
    char text[utmgeo3d::kMgrsRoom];
    for (std::size_t i = 0; i < all.size(); ++i) {
      const utmgeo3d::Hemisphere h = sc[i] != 0 ? utmgeo3d::Hemisphere::south
                                                : utmgeo3d::Hemisphere::north;
      if (utmgeo3d::to_mgrs({zc[i], h, easting.data()[i], northing.data()[i]},
                            lc[i], digits, text) == utmgeo3d::Status::ok) {
        all[i] = text;
      }
    }
  }
  return py::array(py::cast(all));
}

// Grid positions of MGRS references: zones (-1 where not a reference),
// south marks, eastings and northings of the squares' centres.
py::tuple grid_of(const std::vector<std::string>& refs) {
  const auto n = static_cast<py::ssize_t>(refs.size());
  py::array_t<std::int32_t> zone(n);
  py::array_t<std::uint8_t> south(n);
  py::array_t<double> easting(n);
  py::array_t<double> northing(n);
  for (std::size_t i = 0; i < refs.size(); ++i) {
    utmgeo3d::Utm utm;
    std::int32_t digits = 0;
    const bool ok = utmgeo3d::from_mgrs(refs[i].data(), refs[i].size(), utm,
                                        digits) == utmgeo3d::Status::ok;
    const auto k = static_cast<py::ssize_t>(i);
    zone.mutable_at(k) = ok ? utm.zone : -1;
    south.mutable_at(k) =
        ok && utm.hemisphere == utmgeo3d::Hemisphere::south ? 1 : 0;
    easting.mutable_at(k) = ok ? utm.easting : std::nan("");
    northing.mutable_at(k) = ok ? utm.northing : std::nan("");
  }
  return py::make_tuple(zone, south, easting, northing);
}

// Degrees split into whole degrees, minutes and seconds, and the sign mark
// of a negative angle with 0 whole degrees.
py::tuple dms_from_degrees(const Reals& degrees) {
  const py::ssize_t n = degrees.size();
  py::array_t<std::int32_t> d(n);
  py::array_t<std::int32_t> m(n);
  py::array_t<double> s(n);
  py::array_t<bool> minus(n);
  const double* in = degrees.data();
  auto* pd = d.mutable_data();
  auto* pm = m.mutable_data();
  auto* ps = s.mutable_data();
  auto* pminus = minus.mutable_data();
  for (py::ssize_t i = 0; i < n; ++i) {
    const utmgeo3d::Dms dms = utmgeo3d::dms_from_degrees(in[i]);
    pd[i] = dms.degrees;
    pm[i] = dms.minutes;
    ps[i] = dms.seconds;
    pminus[i] = dms.minus;
  }
  return py::make_tuple(d, m, s, minus);
}

// DMS joined into degrees or grads, as the filter joins a typed angle.
py::array_t<double> from_dms(const Wholes& d, const Wholes& m, const Reals& s,
                             const py::array_t<bool>& minus, bool grads) {
  const py::ssize_t n = std::max({d.size(), m.size(), s.size(), minus.size()});
  const auto dc = column<std::int32_t>(d, n);
  const auto mc = column<std::int32_t>(m, n);
  const auto sc = column<double>(s, n);
  const auto minus_c = column<bool>(minus, n);
  py::array_t<double> out(n);
  double* po = out.mutable_data();
  for (py::ssize_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const utmgeo3d::Dms dms{dc[k], mc[k], sc[k], minus_c[k]};
    po[i] =
        grads ? utmgeo3d::grads_from_dms(dms) : utmgeo3d::degrees_from_dms(dms);
  }
  return out;
}

}  // namespace

PYBIND11_MODULE(_utmgeo3d, m) {
  m.doc() = "Compiled core of utmgeo3d; use the utmgeo3d package.";
  m.def("convert", &convert);
  m.def("messages", &messages);
  m.def("dms_from_degrees", &dms_from_degrees);
  m.def("mgrs_of", &mgrs_of);
  m.def("grid_of", &grid_of);
  m.def("from_dms", &from_dms);
  m.def("degrees_from_grads", py::vectorize(utmgeo3d::degrees_from_grads));
  m.def("grads_from_degrees", py::vectorize(utmgeo3d::grads_from_degrees));
  m.attr("version") = UTMGEO3D_VERSION_STRING;
}

// The routines that take the parameter block as an argument against the
// program's routines that read the run's block: the same bits, station for
// station, whatever the run's own block holds meanwhile.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "geodesy/geodesy.h"

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

struct Station {
  double lon;  // grads
  double lat;
  double alt;
  std::int32_t zone;
};

// Stations over the whole globe with the zone of their longitude or a
// neighbour's, heights from trench to aircraft.
std::vector<Station> stations() {
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> lon(-200.0, 200.0);
  std::uniform_real_distribution<double> lat(-100.0, 100.0);
  std::uniform_real_distribution<double> alt(-11000.0, 12000.0);
  std::uniform_int_distribution<int> shift(-1, 1);
  std::vector<Station> out;
  for (int i = 0; i < 20000; ++i) {
    Station s{lon(random), lat(random), alt(random), 0};
    const int zone = static_cast<int>((s.lon * 0.9 + 180.0) / 6.0) + 1;
    s.zone = (zone + shift(random) + 59) % 60 + 1;
    out.push_back(s);
  }
  return out;
}

TEST(BlockArgument, SameBitsAsTheRoutinesOfTheRunsBlock) {
  for (const Station& s : stations()) {
    geodesy::Comob block{};
    geodesy::set_wgs84(block, s.zone);
    // The run's block holds another zone while the block's routines run, so
    // that a routine reading it instead of its argument shows.
    geodesy::set_wgs84(geodesy::comob, s.zone % 60 + 1);
    double x1 = 0, y1 = 0, lon1 = 0, lat1 = 0, gx1 = 0, gy1 = 0, gz1 = 0;
    double clon1 = 0, clat1 = 0, calt1 = 0;
    const std::int32_t hemi = s.lat < 0 ? -1 : 1;
    geodesy::geoutm(block, s.lon, s.lat, x1, y1);
    geodesy::utmgeo(block, x1, y1, lon1, lat1, hemi);
    geodesy::geocentr(block, s.lon, s.lat, s.alt, gx1, gy1, gz1);
    geodesy::centrgeo(block, gx1, gy1, gz1, clon1, clat1, calt1);
    const double k1 = geodesy::echutm(block, x1, y1);

    geodesy::set_wgs84(geodesy::comob, s.zone);
    double x2 = 0, y2 = 0, lon2 = 0, lat2 = 0, gx2 = 0, gy2 = 0, gz2 = 0;
    double clon2 = 0, clat2 = 0, calt2 = 0;
    geodesy::geoutm(s.lon, s.lat, x2, y2);
    geodesy::utmgeo(x2, y2, lon2, lat2, hemi);
    geodesy::geocentr(s.lon, s.lat, s.alt, gx2, gy2, gz2);
    geodesy::centrgeo(gx2, gy2, gz2, clon2, clat2, calt2);
    const double k2 = geodesy::echutm(x2, y2);

    SCOPED_TRACE(::testing::Message()
                 << "zone " << s.zone << " lon " << s.lon << " lat " << s.lat);
    ASSERT_EQ(bits(x1), bits(x2));
    ASSERT_EQ(bits(y1), bits(y2));
    ASSERT_EQ(bits(lon1), bits(lon2));
    ASSERT_EQ(bits(lat1), bits(lat2));
    ASSERT_EQ(bits(gx1), bits(gx2));
    ASSERT_EQ(bits(gy1), bits(gy2));
    ASSERT_EQ(bits(gz1), bits(gz2));
    ASSERT_EQ(bits(clon1), bits(clon2));
    ASSERT_EQ(bits(clat1), bits(clat2));
    ASSERT_EQ(bits(calt1), bits(calt2));
    ASSERT_EQ(bits(k1), bits(k2));
  }
}

TEST(BlockArgument, FromTheEquatorDiffersOnlyByTheFalseNorthingSouth) {
  geodesy::Comob block{};
  geodesy::set_wgs84(block, 34);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  geodesy::geoutm(block, 20.0, -37.5, x1, y1);
  geodesy::geoutm_from_equator(block, 20.0, -37.5, x2, y2);
  EXPECT_EQ(bits(x1), bits(x2));
  EXPECT_LT(y2, 0.0);
  EXPECT_EQ(bits(y1), bits(y2 + geodesy::kFalseNorthing));
  geodesy::geoutm(block, 20.0, 37.5, x1, y1);
  geodesy::geoutm_from_equator(block, 20.0, 37.5, x2, y2);
  EXPECT_EQ(bits(y1), bits(y2));
}

}  // namespace

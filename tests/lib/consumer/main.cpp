// Station PT1 (2.5 and 45.25 degrees) to UTM in its own zone.
#include <utmgeo3d/utmgeo3d.h>

#include <cstdio>

int main() {
  const utmgeo3d::Converter converter;
  utmgeo3d::Station s;
  const utmgeo3d::Status status =
      converter.from_degrees({2.5, 45.25}, 100.0, s);
  if (status != utmgeo3d::Status::ok) {
    std::printf("%s\n", utmgeo3d::message(status));
    return 1;
  }
  std::printf("%d%c %.4f %.4f\n", s.utm.zone,
              s.utm.hemisphere == utmgeo3d::Hemisphere::south ? 's' : 'n',
              s.utm.easting, s.utm.northing);
  return 0;
}

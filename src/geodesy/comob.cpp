/*
 * Holds the shared parameter block, all zeros until filled, and fills a given block.
 */
#include "geodesy/comob.h"

namespace geodesy {

Comob comob{};

void set_wgs84(Comob& c, std::int32_t zone) {
  c.pi = kPi;
  c.k0 = kK0;
  c.rpolar = kRpolar;
  c.ep2 = kSecondEccentricity * kSecondEccentricity;
  c.zone = zone;
}

}  // namespace geodesy

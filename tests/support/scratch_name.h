// Names for the scratch files and folders of tests and fuzz targets: under
// $TMPDIR when it is set, else /tmp, ending in the XXXXXX that mkstemp and
// mkdtemp replace.
#pragma once

#include <cstdlib>
#include <string>

inline std::string scratch_name(const char* stem) {
  const char* const tmpdir = std::getenv("TMPDIR");
  std::string name = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  return name + "/" + stem + ".XXXXXX";
}

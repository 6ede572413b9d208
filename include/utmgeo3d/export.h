// Marks what the shared library exports: everything else is built hidden.
#ifndef UTMGEO3D_EXPORT_H_
#define UTMGEO3D_EXPORT_H_

#define UTMGEO3D_API __attribute__((visibility("default")))

#endif  // UTMGEO3D_EXPORT_H_

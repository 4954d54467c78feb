// The zip module: what the program loads to read a .varnpaper file, so that libarchive and the
// libraries it brings are loaded only when a zip is first read.
#include "LibArchiveZipReader.h"

extern "C" Q_DECL_EXPORT varn::ZipReader *varn_create_zip_reader()
{
    return new varn::LibArchiveZipReader;
}

#pragma once

#include "ZipReader.h"

#include <QString>

#include <memory>

namespace varn {

// Readers from the zip module in folder (zip/libvarn-zip.so), loaded at the first zip read and
// never unloaded, since the readers run its code; none, with why, while it does not load.
ZipReaderFactory zipModule(const QString &folder);

// What zip papers are read with from now on. Unless a program says otherwise, the zip module in
// its own folder; a program that links the reader itself (the tests, the check tool) says so
// once, before it reads a paper.
void setZipReaders(ZipReaderFactory readers);

// A reader for one zip, or none, saying why in *whyNot. From any thread.
std::unique_ptr<ZipReader> makeZipReader(QString *whyNot);

} // namespace varn

#include "ZipReaders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

namespace varn {

namespace {

std::mutex readersMutex;

ZipReaderFactory &chosenReaders()
{
    static ZipReaderFactory readers;
    return readers;
}

} // namespace

ZipReaderFactory zipModule(const QString &folder)
{
    struct Module {
        std::mutex mutex;
        QLibrary library;
        ZipReader *(*create)() = nullptr;
    };
    auto module = std::make_shared<Module>();
    module->library.setFileName(QDir(folder).filePath(QStringLiteral("zip/libvarn-zip.so")));
    return [module](QString *whyNot) -> std::unique_ptr<ZipReader> {
        {
            // Papers are read on several threads at once; one of them loads the module. One that
            // did not load is tried again at the next zip.
            const std::lock_guard lock(module->mutex);
            if (!module->create && module->library.load())
                module->create = reinterpret_cast<ZipReader *(*)()>(
                    module->library.resolve("varn_create_zip_reader"));
            if (!module->create) {
                // Qt's reason for a missing file names the other names it tried instead.
                const QString file = module->library.fileName();
                *whyNot = QFileInfo::exists(file) ? module->library.errorString()
                                                  : QStringLiteral("%1 is missing").arg(file);
                return nullptr;
            }
        }
        return std::unique_ptr<ZipReader>(module->create());
    };
}

void setZipReaders(ZipReaderFactory readers)
{
    const std::lock_guard lock(readersMutex);
    chosenReaders() = std::move(readers);
}

std::unique_ptr<ZipReader> makeZipReader(QString *whyNot)
{
    ZipReaderFactory readers;
    {
        const std::lock_guard lock(readersMutex);
        if (!chosenReaders())
            chosenReaders() = zipModule(QCoreApplication::applicationDirPath());
        readers = chosenReaders();
    }
    return readers(whyNot);
}

} // namespace varn

// A colour book the user brings holds any bytes: each reader either refuses it with one line or gives
// a library whose every name has a record with red, green and blue from 0 to 255, names unique and
// within the limits.
#include "PTSwatchLibraryImporter.h"
#include "PropertyList.h"

#include "../support/MemoryLimit.h"

#include <QCoreApplication>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    pallanto::fuzz::applyMemoryLimits(argc, argv);
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    using Format = PTSwatchLibraryImporter::Format;
    for (const Format format : {Format::ASE, Format::GPL, Format::CSV}) {
        const PTSwatchLibraryImporter::Result result = PTSwatchLibraryImporter::libraryFromData(bytes, format);
        if (!result.library) {
            if (result.error.isEmpty() || result.error.contains(QLatin1Char('\n'))) std::abort();
            continue;
        }
        const QVariantList names = result.library->value(QStringLiteral("Color Names")).toList();
        const QVariantMap info = result.library->value(QStringLiteral("Color Info")).toMap();
        if (names.isEmpty() || names.size() != result.numberOfColors || names.size() > PTSwatchLibraryImporter::maximumNumberOfColors)
            std::abort();
        QSet<QString> seen;
        for (const QVariant& n : names) {
            const QString name = n.toString();
            if (name.isEmpty() || name.size() > PTSwatchLibraryImporter::maximumNameLength || seen.contains(name)) std::abort();
            seen.insert(name);
            const QVariantMap record = info.value(name).toMap();
            for (const char* key : {"Red", "Green", "Blue"}) {
                const auto v = platform::PropertyList::numberValue(record.value(QLatin1String(key)));
                if (!v || *v < 0 || *v > 255) std::abort();
            }
        }
        // What is installed must be a document the property-list writer can hold whole.
        if (platform::PropertyList::xmlData(*result.library).isEmpty()) std::abort();
    }
    return 0;
}

// A module's files imported as a new project: the input is turned into a source folder of named
// files (combined file, initial memory, CONFIG.txt, pictures, libraries) and imported. Either the
// whole project appears and opens, or nothing is left beside the source.

#include "compiler/importproject.h"
#include "fuzzsupport.h"
#include "project/demodoc.h"
#include "support/fakeui.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavo::fuzz::startApplication();
    return 0;
}

// The input: a flags byte (bit 0: pictures stay BMP), then files, each a name byte (an index
// into kSourceNames), a 16-bit big-endian length and that many bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    if (size < 1)
        return 0;
    // A memory-backed folder where there is one: every run writes a few files.
    static const QString base = QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/tavo-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/tavo-fuzz-XXXXXX");
    QTemporaryDir dir(base);
    const QString source = dir.filePath(QStringLiteral("source"));
    const QString storage = dir.filePath(QStringLiteral("storage"));
    QDir().mkpath(source);
    QDir().mkpath(storage);
    for (std::size_t at = 1; at + 3 <= size;) {
        const QString name =
            QString::fromLatin1(fuzz::kSourceNames[data[at] % std::size(fuzz::kSourceNames)]);
        const std::size_t length =
            std::min<std::size_t>((data[at + 1] << 8) | data[at + 2], size - at - 3);
        QFile file(QDir(source).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(reinterpret_cast<const char*>(data + at + 3), qint64(length));
        at += 3 + length;
    }

    const ImportParams params{source, storage, QStringLiteral("P"),
                              ImportSettings::forSource(source, !(data[0] & 1))};
    CDemoDoc doc;
    test::FakeUi ui;
    TextOutput output;
    const ImportResult result = importProject(doc, params, &ui, output);
    const QStringList left =
        QDir(storage).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!result.complete) {
        if (!left.isEmpty() || !doc.pages.empty())
            fuzz::violated(); // a failed import leaves nothing
        return 0;
    }
    CDemoDoc reopened;
    if (left != QStringList{QStringLiteral("P")} ||
        !reopened.OnOpenDocument(QDir(storage).filePath(QStringLiteral("P/P.nx"))).ok ||
        reopened.pages.size() != doc.pages.size())
        fuzz::violated(); // an import that succeeded gives a project that opens as it was made
    return 0;
}

// CONFIG.txt: any text parses, through the project's reader and the import's; the text written
// from it parses to the same registers, and the register lookup of generation and the picture
// list never reads outside the text.

#include "compiler/importproject.h"
#include "fuzzsupport.h"
#include "project/screenconfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    const QByteArray text = fuzz::bytesOf(data, size);
    const ScreenConfig config = ScreenConfig::parse(text);
    const QByteArray written = config.toText();
    if (ScreenConfig::parse(written).toText() != written)
        fuzz::violated();
    config.baudRate();
    for (const char* key : {"R1", "R4", "RA", "R30", "FRM_DLY"})
        lookupRegister(text, QString::fromLatin1(key));
    for (int state : {0, 1}) {
        const QByteArray imported = ImportedConfig::parse(text, state).toText();
        if (ImportedConfig::parse(imported, 0).toText() != imported)
            fuzz::violated();
    }
    return 0;
}

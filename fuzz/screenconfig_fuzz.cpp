// CONFIG.txt: any text parses; the text written from it parses to the same registers, and
// the register lookup of generation and the picture list never reads outside the text.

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
    return 0;
}

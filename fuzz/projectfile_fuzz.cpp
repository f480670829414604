// The project file with its entity lines: reading any bytes either fails with FormatError or
// gives a project whose file, read again and saved again, is the same bytes.

#include "common/bytes.h"
#include "fuzzsupport.h"
#include "project/demodoc.h"
#include "support/fakeui.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavo::fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    test::FakeUi ui;
    CDemoDoc doc;
    try {
        doc.Serialize(fuzz::bytesOf(data, size), &ui);
    } catch (const FormatError&) {
        return 0;
    }
    const QByteArray saved = doc.Serialize();
    CDemoDoc reopened;
    try {
        reopened.Serialize(saved, &ui);
    } catch (const FormatError&) {
        fuzz::violated(); // a file the tool wrote itself must read back
    }
    if (reopened.Serialize() != saved)
        fuzz::violated();
    return 0;
}

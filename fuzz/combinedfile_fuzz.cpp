// TAVOII.bin and its splitter: any bytes either split or fail with FormatError; sections that
// were split are assembled and split again into the same contents (the variable and touch
// sections padded to whole blocks).

#include "common/bytes.h"
#include "compiler/combinedfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    ConfigSections first;
    try {
        first = splitCombinedFile(fuzz::bytesOf(data, size));
    } catch (const FormatError&) {
        return 0;
    }
    ConfigSections second;
    try {
        second = splitCombinedFile(assembleCombinedFile(first));
    } catch (const FormatError&) {
        fuzz::violated();
    }
    if (second.initial != first.initial || !second.variables.startsWith(first.variables) ||
        !second.touch.startsWith(first.touch))
        fuzz::violated();
    return 0;
}

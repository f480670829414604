// Glyph lookup in ".DZK" font libraries: for any font bytes, a glyph of any width and code is
// either absent or lies wholly inside the font, and every pixel of it can be read.
//
// Input: byte 0 chooses the width (any value, most outside the font's 4 to 64), byte 1 the
// first of 8 codes looked up; the rest is the font.

#include "common/asciifont.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    if (size < 2)
        return 0;
    const AsciiFont font(fuzz::bytesOf(data + 2, size - 2));
    const int width = int(std::int8_t(data[0]));
    for (int code = data[1] - 4; code < data[1] + 4; ++code) {
        const QByteArrayView glyph = font.glyph(width, code);
        if (glyph.isEmpty())
            continue;
        if (glyph.size() != AsciiFont::glyphSize(width) || glyph.data() < font.data().constData() ||
            glyph.data() + glyph.size() > font.data().constData() + font.data().size())
            fuzz::violated();
        int set = 0;
        for (int row = 0; row < 2 * width; ++row)
            for (int column = 0; column < width; ++column)
                set += AsciiFont::pixelSet(glyph, width, column, row);
        if (set > 2 * width * width)
            fuzz::violated();
    }
    return 0;
}

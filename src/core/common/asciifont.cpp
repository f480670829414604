/*
 * Finds glyphs inside an ASCII font image, picks the font file a font number is drawn with, and
 * caches loaded fonts by number. glyph turns a width and code into a byte range by adding the
 * sizes of all narrower glyph sets. builtIn loads the resource once, and fromFileOrBuiltIn falls
 * back to it when a file cannot be read. The cache reads a font again only when the chosen file's
 * path, modification time or size differs from what it stored.
 */
#include "asciifont.h"

#include "common/files.h"
#include "common/names.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tavo {

qsizetype AsciiFont::setOffset(int width) {
    qsizetype offset = 0;
    // Sums the full sets of every narrower width. For width 6, that is the width 4 set (8 bytes ×
    // 128 = 1024) plus the width 5 set (10 × 128 = 1280), so the set starts at 2304.
    for (int w = kMinWidth; w < width; ++w)
        offset += glyphSize(w) * kGlyphs;
    return offset;
}

QByteArrayView AsciiFont::glyph(int width, int code) const {
    if (width < kMinWidth || width > kMaxWidth || code < 0 || code >= kGlyphs)
        return {};
    const qsizetype size = glyphSize(width);
    const qsizetype start = setOffset(width) + code * size;
    // A short or empty font gives an empty view instead of reading past the data.
    if (start + size > m_data.size())
        return {};
    return QByteArrayView(m_data).sliced(start, size);
}

const AsciiFont& AsciiFont::builtIn() {
    // Initialised on the first call only; every later call returns the same object.
    static const AsciiFont font = [] {
        QByteArray data;
        QString error;
        // Built into the library from the generated resource; a missing resource leaves an
        // empty font that draws nothing.
        readWholeFile(QStringLiteral(":/tavo/fonts/ascii.hzk"), &data, &error);
        return AsciiFont(data);
    }();
    return font;
}

AsciiFont AsciiFont::fromFileOrBuiltIn(const QString& path) {
    QByteArray data;
    QString error;
    if (path.isEmpty() || !readWholeFile(path, &data, &error))
        return builtIn();
    return AsciiFont(data);
}

QString findFontFile(const QDir& folder, int fontNumber) {
    const QStringList fonts =
        folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)
            .filter(QRegularExpression(QStringLiteral("\\.dzk$"),
                                       QRegularExpression::CaseInsensitiveOption));
    // Only names that begin with a digit are compared, and name order makes the first match win
    // when two files share a number.
    for (const QString& name : fonts)
        if (name.at(0).isDigit() && leadingDecimal(name) == fontNumber)
            return folder.filePath(name);
    const QString ascii = findIgnoringCase(folder, QStringLiteral("0_NORD_ASC.HZK"));
    return ascii.isEmpty() ? folder.filePath(QStringLiteral("0_NORD_ASC.HZK")) : ascii;
}

void AsciiFontCache::setFolder(const QString& folder) {
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_fonts.clear();
}

const AsciiFont& AsciiFontCache::font(int fontNumber) {
    const QString path = findFontFile(QDir(m_folder), fontNumber);
    const QFileInfo info(path);
    // operator[] inserts a default entry whose size of -1 forces the first load.
    Entry& entry = m_fonts[fontNumber];
    if (entry.size < 0 || path != entry.path || info.lastModified() != entry.modified ||
        info.size() != entry.size)
        entry = {path, info.lastModified(), info.size(), AsciiFont::fromFileOrBuiltIn(path)};
    return entry.font;
}

} // namespace tavo

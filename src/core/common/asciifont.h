#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QString>

#include <QDateTime>
#include <QHash>

#include <cstdint>

namespace tavo {

// An ASCII bitmap font in the module's layout: glyph sets for the widths 4 to 64 in increasing
// width, each of 128 glyphs (codes 0x00 to 0x7F). A glyph of width X has 2X rows of
// ceil(X / 8) bytes, the leftmost pixel in the most significant bit. Numbered ".DZK" font
// libraries are read with the same layout.
class AsciiFont {
public:
    static constexpr int kMinWidth = 4;
    static constexpr int kMaxWidth = 64;
    static constexpr int kGlyphs = 128;

    explicit AsciiFont(QByteArray data = {}) : m_data(std::move(data)) {}

    // The font the tool carries, used when no font file can be opened.
    static const AsciiFont& builtIn();
    // The font in the file, or the built-in font when the file cannot be read.
    static AsciiFont fromFileOrBuiltIn(const QString& path);

    static int bytesPerRow(int width) { return (width + 7) / 8; }
    static qsizetype glyphSize(int width) { return qsizetype(bytesPerRow(width)) * 2 * width; }
    // Where glyph 0 of the set of the given width starts.
    static qsizetype setOffset(int width);
    // The size of a font holding every width.
    static qsizetype fullSize() { return setOffset(kMaxWidth + 1); }

    // The rows of a glyph; empty when the width or code lies outside the layout or the data is
    // too short to hold the glyph (nothing is then drawn).
    QByteArrayView glyph(int width, int code) const;
    static bool pixelSet(QByteArrayView glyph, int width, int x, int y) {
        const auto byte = std::uint8_t(glyph[qsizetype(y) * bytesPerRow(width) + x / 8]);
        return byte & (0x80 >> (x % 8));
    }

    const QByteArray& data() const { return m_data; }

private:
    QByteArray m_data;
};

// The font file a text in font number n is drawn with: the first ".DZK" file of the folder (in
// name order, extension in any case) whose name starts with the decimal number n, else the
// folder's "0_NORD_ASC.HZK". The answer may name a file that does not exist; reading it then
// falls back to the built-in font.
QString findFontFile(const QDir& folder, int fontNumber);

// The fonts of one folder by number, each read once and again only when its file changes:
// reading a font costs megabytes and a preview repaints many times a second.
class AsciiFontCache {
public:
    explicit AsciiFontCache(const QString& folder = {}) : m_folder(folder) {}
    void setFolder(const QString& folder);
    const AsciiFont& font(int fontNumber);

private:
    struct Entry {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        AsciiFont font;
    };
    QString m_folder;
    QHash<int, Entry> m_fonts;
};

} // namespace tavo

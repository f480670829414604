// Renders the tool's built-in ASCII font from a fixed-width TrueType font at build time: for
// every glyph width X from 4 to 64, the 128 codes 0x00 to 0x7F in cells of X by 2X pixels,
// packed into rows of ceil(X / 8) bytes with the leftmost pixel in the most significant bit.
// Control codes stay blank.

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>

namespace {

constexpr int kMinWidth = 4;
constexpr int kMaxWidth = 64;
constexpr int kGlyphs = 128;

// The largest pixel size whose characters fit a cell of the given width and twice its height.
QFont fontForCell(const QString& family, int width) {
    QFont font(family);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    int best = 1;
    for (int pixels = 1; pixels <= 4 * width; ++pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(QLatin1Char('M')) > width ||
            metrics.ascent() + metrics.descent() > 2 * width)
            break;
        best = pixels;
    }
    font.setPixelSize(best);
    return font;
}

QByteArray renderSet(const QString& family, int width) {
    const int height = 2 * width;
    const int rowBytes = (width + 7) / 8;
    const QFont font = fontForCell(family, width);
    const QFontMetrics metrics(font);
    const int left = (width - metrics.horizontalAdvance(QLatin1Char('M'))) / 2;
    const int baseline = (height - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();

    QByteArray set(qsizetype(rowBytes) * height * kGlyphs, '\0');
    QImage cell(width, height, QImage::Format_RGB32);
    for (int code = 0x20; code < 0x7F; ++code) {
        cell.fill(Qt::white);
        QPainter painter(&cell);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(left, baseline, QString(QLatin1Char(char(code))));
        painter.end();
        char* glyph = set.data() + qsizetype(code) * rowBytes * height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (qGray(cell.pixel(x, y)) < 128)
                    glyph[y * rowBytes + x / 8] |= char(0x80 >> (x % 8));
    }
    return set;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: asciifontgen FONT.ttf OUT\n");
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(args[1]);
    if (id < 0) {
        std::fprintf(stderr, "asciifontgen: cannot load %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(id).value(0);
    QByteArray font;
    for (int width = kMinWidth; width <= kMaxWidth; ++width)
        font += renderSet(family, width);
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(font) != font.size() || !out.commit()) {
        std::fprintf(stderr, "asciifontgen: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}

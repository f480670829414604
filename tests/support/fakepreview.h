#pragma once

#include "common/asciifont.h"
#include "common/moduletext.h"
#include "model/iconpainter.h"
#include "model/previewstate.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavo::test {

// A preview state for tests of the kinds' preview operations: a full variable memory, a set of
// pages, and a record of everything the controls asked for (sounds, page changes, overlays,
// memory writes, what went to the host, register and clock settings). Fonts are the built-in one
// unless a test puts another under a number; icons, double-byte fonts, pictures and curve
// samples are whatever the test puts there. The clock stands still until a test moves it.
class FakePreview : public PreviewState {
public:
    struct Overlay {
        int page = -1;
        QRect area;
        QPoint position;
    };

    std::vector<std::uint16_t> memory = std::vector<std::uint16_t>(0x10000, 0);
    QList<int> pages{0};
    int page = 0;
    QList<int> shownPages;                          // every successful showPage, in order
    QList<int> played;                              // audio numbers, in order
    QList<QPair<int, QList<std::uint16_t>>> writes; // every block written, in order
    std::optional<Overlay> overlay;
    CDiagramEntity* input = nullptr;
    QByteArray text;
    int textCursor = 0;
    bool cursorOn = true;
    bool holdEnded = false;
    QHash<int, AsciiFont> fonts;
    // The icons a test puts under (library, icon), drawn as given whatever the background;
    // or, when iconSource is set, that provider (a real icon cache over a test library).
    struct FakeIcons : IconProvider {
        QHash<QPair<int, int>, QImage> images;
        mutable QStringList reports;
        IconImage icon(int library, int number, bool) const override {
            const QImage image = images.value({library, number});
            return {image, image.isNull()
                               ? QStringLiteral("no icon %1 in library %2").arg(number).arg(library)
                               : QString()};
        }
        void report(const QString& problem) const override {
            if (!reports.contains(problem))
                reports << problem;
        }
    } fakeIcons;
    const IconProvider* iconSource = nullptr;
    QHash<int, DzkFont> dzkFonts;
    QHash<int, QImage> pictures;
    QHash<int, QList<std::uint16_t>> curves; // by channel
    QDateTime clock = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
    QList<QDateTime> clockSettings; // every setClock, in order
    qint64 milliseconds = 0;
    QList<QByteArray> sent;                           // every block sent to the host, in order
    QList<QPair<int, QList<std::uint16_t>>> reported; // every report of words, in order
    QByteArray registers = QByteArray(256, '\0');

    std::uint16_t word(int address) const override { return memory[size_t(address & 0xFFFF)]; }
    void writeWords(int address, const QList<std::uint16_t>& words) override {
        writes.append({address, words});
        for (qsizetype i = 0; i < words.size(); ++i)
            memory[size_t((address + i) & 0xFFFF)] = words[i];
    }
    int currentPage() const override { return page; }
    bool hasPage(int number) const override { return pages.contains(number); }
    bool showPage(int number) override {
        if (!hasPage(number))
            return false;
        page = number;
        shownPages.append(number);
        return true;
    }
    void playAudio(int number) override { played.append(number); }
    void openOverlay(int pageNumber, const QRect& area, QPoint position) override {
        overlay = Overlay{pageNumber, area, position};
    }
    void closeOverlay() override { overlay.reset(); }
    CDiagramEntity* activeInput() const override { return input; }
    void setActiveInput(CDiagramEntity* control) override { input = control; }
    QByteArray typedText() const override { return text; }
    void setTypedText(const QByteArray& typed, int cursor) override {
        text = typed;
        textCursor = cursor;
    }
    int cursor() const override { return textCursor; }
    bool cursorVisible() const override { return cursorOn; }
    void endHold() override { holdEnded = true; }
    const AsciiFont& asciiFont(int number) const override {
        const auto found = fonts.constFind(number);
        return found != fonts.constEnd() ? *found : AsciiFont::builtIn();
    }
    const IconProvider& iconProvider() const override {
        return iconSource ? *iconSource : fakeIcons;
    }
    const DzkFont& dzkFont(int number) const override {
        static const DzkFont none;
        const auto found = dzkFonts.constFind(number);
        return found != dzkFonts.constEnd() ? *found : none;
    }
    QImage picture(int number) const override { return pictures.value(number); }
    QList<std::uint16_t> curveSamples(int channel) const override { return curves.value(channel); }
    QDateTime now() const override { return clock; }
    qint64 elapsedMs() const override { return milliseconds; }
    void setClock(const QDateTime& time) override {
        clock = time;
        clockSettings.append(time);
    }
    void sendToHost(const QByteArray& bytes) override { sent.append(bytes); }
    void reportWords(int address, const QList<std::uint16_t>& words) override {
        reported.append({address, words});
    }
    std::uint8_t registerByte(int address) const override {
        return std::uint8_t(registers[address & 0xFF]);
    }
    void writeRegisters(int address, const QByteArray& bytes) override {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            registers[(address + i) & 0xFF] = bytes[i];
    }
    void setPageRegisters(int number) override {
        registers[3] = char(number >> 8);
        registers[4] = char(number);
    }
};

} // namespace tavo::test

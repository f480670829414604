#pragma once

#include "common/asciifont.h"
#include "model/previewstate.h"

#include <QHash>
#include <QList>
#include <QPair>

#include <optional>
#include <vector>

namespace tavo::test {

// A preview state for tests of the kinds' preview operations: a full variable memory, a set of
// pages, and a record of everything the controls asked for (sounds, page changes, overlays,
// memory writes, what went to the host, register and clock settings). Fonts are the built-in one
// unless a test puts another under a number; icons are whatever the test puts under (library,
// icon). The clock stands still until a test moves it.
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
    QHash<QPair<int, int>, QImage> icons;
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
    QImage icon(int library, int number, bool) const override {
        return icons.value({library, number});
    }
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
};

} // namespace tavo::test

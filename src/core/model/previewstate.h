#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <cstdint>

namespace tavo {

class AsciiFont;
class IconProvider;
class CDiagramEntity;
class DzkFont;

// What a touch does to a control in the effect preview, in the order the preview reports it.
enum class PreviewPress {
    Press,   // the button went down on the control
    Hold,    // a tick of the hold timer while the button stays down (repeating controls)
    Release, // the button came up on the control: page switches, values and keyboards happen here
    Move,    // the pointer moved with the button down (dragging)
};

// Everything a control may read or change while the effect preview runs it: the module's
// variable memory, the page shown, sounds, an overlay area (the keyboard or menu taken from
// another page), the text typed into the active input control, and the fonts, icons and time
// it draws with. The simulator implements it; tests use a small fake. Kinds never reach the
// simulator in another way.
class PreviewState {
public:
    virtual ~PreviewState() = default;

    // Variable memory: 65536 words. Writing a block is one change, which the module reports to
    // its host as one upload when that is switched on.
    virtual std::uint16_t word(int address) const = 0;
    virtual void writeWords(int address, const QList<std::uint16_t>& words) = 0;
    void setWord(int address, std::uint16_t value) { writeWords(address, {value}); }
    // count words (at most four) from address on as one big-endian number; words past the end
    // of the memory read as 0.
    std::uint64_t words(int address, int count) const {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 16) | (address + i <= 0xFFFF ? word(address + i) : 0);
        return value;
    }

    // Pages. showPage answers false (and changes nothing) when no page has the number.
    virtual int currentPage() const = 0;
    virtual bool hasPage(int pageNumber) const = 0;
    virtual bool showPage(int pageNumber) = 0;

    // Plays the project's audio file of the given number (a file of the AUDIO folder whose name
    // reads as that number); nothing when there is none.
    virtual void playAudio(int audioNumber) = 0;

    // The area of another page's picture shown over the current page at a position (the
    // keyboard of an input control, the menu of a pop-up menu); one at a time.
    virtual void openOverlay(int pageNumber, const QRect& area, QPoint position) = 0;
    virtual void closeOverlay() = 0;

    // The input control that takes the key values of pressed Buttons (null: none), with its
    // typed text and cursor position (a byte index into the text).
    virtual CDiagramEntity* activeInput() const = 0;
    virtual void setActiveInput(CDiagramEntity* control) = 0;
    virtual QByteArray typedText() const = 0;
    virtual void setTypedText(const QByteArray& text, int cursor) = 0;
    virtual int cursor() const = 0;
    virtual bool cursorVisible() const = 0;

    // Ends the held state of the current touch: the hold timer stops repeating.
    virtual void endHold() = 0;

    // The module's serial side: bytes it sends to its host as they are (a block of the variable
    // memory), and words of the variable memory reported in the module's variable-read answer
    // (the text an input control reports when its input ends).
    virtual void sendToHost(const QByteArray& bytes) = 0;
    virtual void reportWords(int address, const QList<std::uint16_t>& words) = 0;

    // The module's 256 registers (addresses 0x00 to 0xFF). A host's write that starts at
    // register 0x03 switches the page; setPageRegisters only notes a page number in registers
    // 0x03 (high byte) and 0x04 (low byte), as a switch to that page leaves them.
    virtual std::uint8_t registerByte(int address) const = 0;
    virtual void writeRegisters(int address, const QByteArray& bytes) = 0;
    virtual void setPageRegisters(int pageNumber) = 0;

    // Fonts and icons through the owner's caches: the ASCII font of a font number (the built-in
    // one when the module's folder has no such file) and the icons of the module's numbered
    // icon libraries (drawn with paintIcon and paintRotatedIcon, which report what is missing).
    virtual const AsciiFont& asciiFont(int fontNumber) const = 0;
    virtual const IconProvider& iconProvider() const = 0;
    // The double-byte font library "n.DZK" of the module's files (an empty font when there is
    // none): texts draw their double-byte characters from it.
    virtual const DzkFont& dzkFont(int fontNumber) const = 0;
    // The picture of the page with the given number (a null image when there is none).
    virtual QImage picture(int pictureNumber) const = 0;
    // The samples of a curve channel (0 to 7), oldest first and newest last: 1024 in the
    // module, none for other channels.
    virtual QList<std::uint16_t> curveSamples(int channel) const = 0;

    // The preview's clock: the module's real-time clock and a millisecond count for
    // animations.
    virtual QDateTime now() const = 0;
    virtual qint64 elapsedMs() const = 0;
    // Sets the module's real-time clock (the RTC settings control); now() goes on from there.
    virtual void setClock(const QDateTime& time) = 0;
};

} // namespace tavo

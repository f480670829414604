#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavo {

// The module's start-up register file "CONFIG.txt": one "KEY=HEX;" assignment per line, the
// flag line "TP_CORRECT;" and two advanced lines kept whole ("R30", "FRM_DLY").
struct ScreenConfig {
    int r1 = 0x07;                 // baud rate index 0..16, 17 = custom rate from R5/R9
    int r2 = 0x00;                 // touch period, variable init, auto upload, CRC, backlight bits
    QString r3 = "A5";             // frame header, high byte
    int r4 = 0x00;                 // screen rotation 0..3
    QString r5;                    // custom baud divisor, high byte (only with the custom rate)
    QString r6 = "40";             // backlight brightness
    QString r7 = "10";             // screensaver brightness
    QString r8 = "0A";             // screensaver delay in seconds
    QString r9;                    // custom baud divisor, low byte (only with the custom rate)
    QString ra = "5A";             // frame header, low byte
    bool touchCalibration = false; // "TP_CORRECT;"
    int rc = 0x00;                 // kept bit 0, CRC answer bit 3, buzzer off bit 5
    int bootPage = 0;              // RD (high byte) and RE (low byte)
    QString r30Line;               // advanced lines, kept whole
    QString frmDlyLine;

    static constexpr int kCustomBaudIndex = 17;
    static const int kBaudRates[17];

    // The first file of a new project.
    static ScreenConfig forNewProject(int rotation);
    // Reads a file's text; unknown keys are ignored and missing ones keep their defaults.
    static ScreenConfig parse(const QByteArray& text);
    // Reads the file; nullopt when it does not exist or cannot be read.
    static std::optional<ScreenConfig> load(const QString& path);

    QByteArray toText() const;
    // Writes the file atomically; false with a message on failure.
    bool save(const QString& path, QString* error = nullptr) const;

    bool isCustomBaud() const { return r1 < 0 || r1 > 16; }
    // The line speed in bits per second (the custom rate from R5/R9); 0 when unknown.
    int baudRate() const;
    // Sets the custom rate: divisor 6250000 / rate into R5 (high) and R9 (low); false (and
    // nothing changed) for rates whose divisor is 0 or does not fit 16 bits.
    bool setCustomBaud(int rate);
    // Takes the advanced lines of an edited text: every line whose key (text before the first
    // "=") is "R30" or "FRM_DLY" replaces the kept line of that key; other lines are ignored.
    void takeAdvancedLines(const QString& text);

    // The bits of R2 and RC the tool knows; the others are kept as they were read.
    enum R2Bit {
        R2Period = 0x03,
        R2InitialMemory = 0x04,
        R2AutoUpload = 0x08,
        R2Crc = 0x10,
        R2Backlight = 0x20
    };
    enum RcBit { RcCrcAnswer = 0x08, RcBuzzerOff = 0x20 };
    // The animation and touch period index 0..3.
    int periodIndex() const { return r2 & R2Period; }
    // The variable memory starts from 22.bin.
    bool initialMemory() const { return r2 & R2InitialMemory; }
    // Touches upload the variables they change.
    bool autoUpload() const { return r2 & R2AutoUpload; }
    bool crcEnabled() const { return r2 & R2Crc; }
    bool backlightControl() const { return r2 & R2Backlight; }
    bool crcAnswer() const { return rc & RcCrcAnswer; }
    bool buzzerOff() const { return rc & RcBuzzerOff; }
    void setPeriodIndex(int index) { r2 = (r2 & ~R2Period) | (index & R2Period); }
    void setR2(R2Bit bit, bool on) { r2 = on ? (r2 | bit) : (r2 & ~bit); }
    void setRc(RcBit bit, bool on) { rc = on ? (rc | bit) : (rc & ~bit); }
    unsigned headerHigh() const { return r3.toUInt(nullptr, 16) & 0xFF; }
    unsigned headerLow() const { return ra.toUInt(nullptr, 16) & 0xFF; }
};

// The register lookup of CONFIG.txt: the value (text after the first "=" up to ";") of the
// first line whose key (text before the last "=") equals key; nullopt when there is none.
std::optional<QString> lookupRegister(const QByteArray& configText, const QString& key);

// The screen rotation register R4 of a project's CONFIG.txt, read as a decimal number; nullopt
// when the file or the line is missing.
std::optional<int> readRotationRegister(const QString& projectFolder);

} // namespace tavo

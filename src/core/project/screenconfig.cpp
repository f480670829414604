/*
 * Reads, writes and edits the module's CONFIG.txt register file. parse drops CRs, cuts each line
 * at ';' and fills fields from KEY=VALUE pairs. It keeps R1, R2, R4 and RC as numbers and the byte
 * registers as hex text. toText writes the fields back in a fixed order with CRLF endings, and
 * writes R5 and R9 only for a custom baud rate. baudRate and setCustomBaud convert between a line
 * speed and the 16-bit R5:R9 divisor of a fixed clock. lookupRegister and readRotationRegister are
 * a separate, looser lookup that reads R4 as a decimal number.
 */
#include "screenconfig.h"

#include "common/files.h"
#include "common/names.h"

#include <QDir>
#include <QFile>

namespace tavo {

// Indexed by r1 for 0..16; index 17 means the custom rate.
const int ScreenConfig::kBaudRates[17] = {1200,   2400,   4800,   9600,   19200, 38400,
                                          57600,  115200, 28800,  76800,  62500, 125000,
                                          250000, 230400, 345600, 691200, 921600};

namespace {

constexpr int kBaudClock = 6250000;

int hexValue(const QString& text) {
    // Text that is not hex reads as 0, because toUInt returns 0 on failure. For example, " 0a "
    // gives 10.
    return int(text.trimmed().toUInt(nullptr, 16));
}

QString hexText(int value) {
    // Only the low byte, as two upper-case digits: 0x1A5 gives "A5" and 7 gives "07".
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QList<QByteArray> lines(const QByteArray& text) {
    QByteArray normalised = text;
    // Dropping CRs makes CRLF and LF files split alike.
    normalised.replace('\r', "");
    return normalised.split('\n');
}

} // namespace

ScreenConfig ScreenConfig::forNewProject(int rotation) {
    ScreenConfig config;
    config.r2 = 0x08;
    config.r4 = rotation;
    return config;
}

ScreenConfig ScreenConfig::parse(const QByteArray& text) {
    ScreenConfig config;
    for (const QByteArray& raw : lines(text)) {
        // Text after ';' is dropped, so "R1=07;" and "R1=07 ; note" both give "R1=07".
        const qsizetype semicolon = raw.indexOf(';');
        const QString line =
            QString::fromLatin1(semicolon < 0 ? raw : raw.left(semicolon)).trimmed();
        if (line.isEmpty())
            continue;
        // TP_CORRECT has no '=', so it must be matched before lines without '=' are skipped.
        if (line == QLatin1String("TP_CORRECT")) {
            config.touchCalibration = true;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("R1"))
            config.r1 = hexValue(value);
        else if (key == QLatin1String("R2"))
            config.r2 = hexValue(value);
        else if (key == QLatin1String("R4"))
            config.r4 = hexValue(value);
        else if (key == QLatin1String("RC"))
            config.rc = hexValue(value);
        else if (key == QLatin1String("R3"))
            config.r3 = value;
        else if (key == QLatin1String("R5"))
            config.r5 = value;
        else if (key == QLatin1String("R6"))
            config.r6 = value;
        else if (key == QLatin1String("R7"))
            config.r7 = value;
        else if (key == QLatin1String("R8"))
            config.r8 = value;
        else if (key == QLatin1String("R9"))
            config.r9 = value;
        else if (key == QLatin1String("RA"))
            config.ra = value;
        else if (key == QLatin1String("RD"))
            config.bootPage = (config.bootPage & 0x00FF) | ((hexValue(value) & 0xFF) << 8);
        else if (key == QLatin1String("RE"))
            config.bootPage = (config.bootPage & 0xFF00) | (hexValue(value) & 0xFF);
        else if (key == QLatin1String("R30"))
            config.r30Line = QString::fromLatin1(raw).trimmed();
        else if (key == QLatin1String("FRM_DLY"))
            config.frmDlyLine = QString::fromLatin1(raw).trimmed();
    }
    return config;
}

std::optional<ScreenConfig> ScreenConfig::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

QByteArray ScreenConfig::toText() const {
    QByteArray text;
    auto put = [&text](const char* key, int value) {
        text += QByteArray(key) + '=' + hexText(value).toLatin1() + ";\r\n";
    };
    // A custom rate writes index 17 whatever out-of-range value r1 held, for example -1 or 20.
    put("R1", isCustomBaud() ? kCustomBaudIndex : r1);
    put("R2", r2);
    // Text registers pass through hexValue and hexText, so text that is not hex is written as "00"
    // and larger values keep only their low byte.
    put("R3", hexValue(r3));
    put("R4", r4);
    if (isCustomBaud())
        put("R5", hexValue(r5));
    put("R6", hexValue(r6));
    put("R7", hexValue(r7));
    put("R8", hexValue(r8));
    if (isCustomBaud())
        put("R9", hexValue(r9));
    put("RA", hexValue(ra));
    if (touchCalibration)
        text += "TP_CORRECT;\r\n";
    put("RC", rc);
    // The shift gives RD the high byte; hexText's mask gives RE the low byte.
    put("RD", bootPage >> 8);
    put("RE", bootPage);
    for (const QString& line : {r30Line, frmDlyLine})
        if (!line.isEmpty())
            text += line.toLatin1() + "\r\n";
    return text;
}

bool ScreenConfig::save(const QString& path, QString* error) const {
    return writeFileAtomically(path, toText(), error, Durability::UserData);
}

int ScreenConfig::baudRate() const {
    // r1 is within 0..16 here, because isCustomBaud covers every other value.
    if (!isCustomBaud())
        return kBaudRates[r1];
    // For example, R5="00" and R9="36" give divisor 54 and 6250000 / 54 = 115740. Empty R5 and R9
    // give divisor 0 and so rate 0.
    const int divisor = (hexValue(r5) << 8) + hexValue(r9);
    return divisor ? kBaudClock / divisor : 0;
}

bool ScreenConfig::setCustomBaud(int rate) {
    if (rate <= 0)
        return false;
    // R5:R9 hold 16 bits; a divisor of 0 or one that would wrap gives the module a wrong rate.
    const int divisor = kBaudClock / rate;
    if (divisor < 1 || divisor > 0xFFFF)
        return false;
    r1 = kCustomBaudIndex;
    r5 = hexText(divisor >> 8);
    r9 = hexText(divisor);
    return true;
}

void ScreenConfig::takeAdvancedLines(const QString& text) {
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        const QString key = line.section(u'=', 0, 0).trimmed();
        // The key is taken before this check, but a line without '=' is skipped whatever its key.
        if (!line.contains(u'='))
            continue;
        if (key == QLatin1String("R30"))
            r30Line = line;
        else if (key == QLatin1String("FRM_DLY"))
            frmDlyLine = line;
    }
}

std::optional<int> readRotationRegister(const QString& projectFolder) {
    QFile file(QDir(projectFolder).filePath(QStringLiteral("CONFIG.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QString> value = lookupRegister(file.readAll(), QStringLiteral("R4"));
    if (!value)
        return std::nullopt;
    // Read as decimal here, while parse reads R4 as hex; the two agree for 0..9.
    return int(leadingSignedDecimal(*value));
}

std::optional<QString> lookupRegister(const QByteArray& configText, const QString& key) {
    for (const QByteArray& raw : lines(configText)) {
        const QString line = QString::fromLatin1(raw);
        // The key is the text before the last '=' and is not trimmed. So "R4 =3" does not match
        // "R4", and "R4=3; a=b" has the key "R4=3; a".
        const qsizetype last = line.lastIndexOf(u'=');
        if (last < 0 || line.left(last) != key)
            continue;
        QString value = line.mid(line.indexOf(u'=') + 1);
        const qsizetype semicolon = value.indexOf(u';');
        if (semicolon >= 0)
            value.truncate(semicolon);
        return value;
    }
    return std::nullopt;
}

} // namespace tavo

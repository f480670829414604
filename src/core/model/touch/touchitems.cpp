/*
 * Implements the shared helpers of the special touch controls: merging a value into a variable
 * word by write mode, a Button's audio and page switch, and the mode labels and reasons. It also
 * parses and formats the area "(l,t) (r,b)" and point "x,y" texts that the property items show and
 * read back. An area is checked against the screen size from the edit context. Painting helpers
 * draw the kind's icon, cached per size, and the dashed frame of a shown area.
 */
#include "touchitems.h"

#include "common/strings.h"
#include "common/translations.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "model/uiservices.h"

#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>

namespace tavo {

void writeByMode(PreviewState& state, int address, int mode, int value, WriteWhen when) {
    // Only the low 16 bits of the address are used, so 0x12345 writes word 0x2345.
    const int at = address & 0xFFFF;
    const std::uint16_t old = state.word(at);
    std::uint16_t word;
    if (mode == WriteWord) {
        word = std::uint16_t(value);
    } else if (mode == WriteHighByte) {
        // Example: old 0x1234 with value 0xAB gives 0xAB34.
        word = std::uint16_t(((value & 0xFF) << 8) | (old & 0xFF));
    } else if (mode == WriteLowByte) {
        word = std::uint16_t((old & 0xFF00) | (value & 0xFF));
    } else if (isBitMode(mode)) {
        // Mode 19 gives mask 0x0008 (bit 3), and bit 0 of value decides whether it is set or
        // cleared.
        const std::uint16_t bit = std::uint16_t(1u << (mode - WriteBit0));
        word = (value & 1) ? std::uint16_t(old | bit) : std::uint16_t(old & ~bit);
    } else {
        return;
    }
    // The merged word is compared, so a byte or bit write that matches what is already there is
    // skipped.
    if (when == WriteWhen::OnChange && word == old)
        return;
    state.setWord(at, word);
}

void playAudioAndSwitchPage(const CDiagramEntity& control, PreviewState& state) {
    // Audio plays only when the kind carries the audio flag.
    if (control.kind() & KindAudio)
        state.playAudio(control.audioNumber());
    // -1 means no page switch.
    if (control.switchPage != -1)
        state.showPage(control.switchPage);
}

QStringList writeModeLabels() {
    // The order matters: writeModeItems maps index 3 to bit mode.
    return {strings::text(165), strings::text(166), strings::text(167), strings::text(168)};
}

QString writeModeProblem(int mode) {
    if (isValidWriteMode(mode))
        return {};
    return strings::text(strings::ReasonWriteMode).arg(mode);
}

NotifyResult refuseEdit(EditContext& context, const QString& why) {
    refuse(context, why);
    NotifyResult result;
    // refill makes the sheet show the stored value again in place of the refused text.
    result.handled = result.refill = true;
    return result;
}

bool parseAreaText(const QString& text, AreaCorners& area) {
    // Every run of digits with an optional minus counts, so parentheses, commas and spaces are
    // just separators.
    static const QRegularExpression numbers(QStringLiteral("-?\\d+"));
    QList<int> values;
    for (auto it = numbers.globalMatch(text); it.hasNext();) {
        // A corner off the page's coordinates is not cut to them.
        const qint64 value = it.next().captured().toLongLong();
        // One number out of range fails the whole text rather than being clamped.
        if (value < 0 || value > 65535)
            return false;
        values << int(value);
    }
    // Exactly four numbers are needed; on failure area is left untouched.
    if (values.size() != 4)
        return false;
    area = {values[0], values[1], values[2], values[3]};
    return true;
}

bool parseNumber(const QString& text, qint64& value) {
    bool ok = false;
    // Empty or non-numeric text gives ok false.
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

QString areaRefusal(const AreaCorners& area, const EditContext& context) {
    // With no known screen size nothing is refused.
    if (context.screenWidth <= 0 || context.screenHeight <= 0)
        return {};
    // Only the upper bounds are checked, and a corner equal to the width or height passes.
    if (area.x1 <= context.screenWidth && area.x2 <= context.screenWidth &&
        area.y1 <= context.screenHeight && area.y2 <= context.screenHeight)
        return {};
    return strings::text(strings::ReasonAreaBeyondScreen)
        .arg(areaText(area))
        .arg(context.screenWidth)
        .arg(context.screenHeight);
}

QString areaText(const AreaCorners& area) {
    return QStringLiteral("(%1,%2) (%3,%4)").arg(area.x1).arg(area.y1).arg(area.x2).arg(area.y2);
}

bool parsePointText(const QString& text, QPoint& point) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return false;
    bool okX = false, okY = false;
    const int x = parts[0].trimmed().toInt(&okX), y = parts[1].trimmed().toInt(&okY);
    if (!okX || !okY)
        return false;
    if (x < 0 || x > 65535 || y < 0 || y > 65535)
        return false;
    point = QPoint(x, y);
    return true;
}

QString pointText(QPoint point) {
    // Each value is zero-padded to four digits, so 5 gives "0005"; values over 9999 print wider.
    return QStringLiteral("%1,%2")
        .arg(point.x(), 4, 10, QLatin1Char('0'))
        .arg(point.y(), 4, 10, QLatin1Char('0'));
}

namespace {

// A kind's sign rendered at a side length, kept for the next drawing (sides run from 8 to 48
// pixels, so a few sizes per kind at most).
QImage kindSign(const KindInfo& kind, int side) {
    static QMutex mutex;
    // Keyed by the KindInfo's address and the side; entries are never removed, and the mutex
    // guards the shared table.
    static QHash<QPair<const KindInfo*, int>, QImage> signs;
    const QMutexLocker lock(&mutex);
    const QPair<const KindInfo*, int> key(&kind, side);
    if (const auto found = signs.constFind(key); found != signs.cend())
        return *found;
    QImageReader reader(kind.iconPath());
    reader.setScaledSize(QSize(side, side));
    const QImage sign = reader.read();
    // A failed read yields a null image, which is cached too and not read again.
    signs.insert(key, sign);
    return sign;
}

} // namespace

void paintKindSign(QPainter& painter, const QRect& rect, const CDiagramEntity& control,
                   const QString& detail) {
    if (rect.width() < 8 || rect.height() < 8)
        return;
    const int shorter = std::min(rect.height(), rect.width());
    // Example: a 100x60 box with a detail gives textHeight 15, side min(45,100)/2 = 22, and top =
    // rect.top() + 11.
    const int textHeight = detail.isEmpty() ? 0 : std::clamp(shorter / 4, 8, 24);
    const int side = std::clamp(std::min(rect.height() - textHeight, rect.width()) / 2, 8, 48);
    const int top = rect.top() + (rect.height() - side - textHeight) / 2;
    painter.drawImage(QPoint(rect.left() + (rect.width() - side) / 2, top),
                      kindSign(control.kindInfo(), side));
    if (detail.isEmpty())
        return;
    painter.save();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(textHeight);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 160));
    // The text box is two text heights tall under the sign and may run past the bottom of rect.
    painter.drawText(QRect(rect.left(), top + side, rect.width(), 2 * textHeight),
                     Qt::AlignHCenter | Qt::AlignTop, detail);
    painter.restore();
}

void paintShownArea(QPainter& painter, double zoom, const QRect& pageArea, const QString& caption) {
    if (pageArea.isEmpty())
        return;
    // Edges are rounded by adding 0.5, and the far corner is one less because it is inclusive.
    // Example: left 10, width 20, zoom 1.5 gives x from 15 to 44.
    const QRect area(QPoint(int(pageArea.left() * zoom + 0.5), int(pageArea.top() * zoom + 0.5)),
                     QPoint(int((pageArea.left() + pageArea.width()) * zoom + 0.5) - 1,
                            int((pageArea.top() + pageArea.height()) * zoom + 0.5) - 1));
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(220, 0, 120), 1, Qt::DashLine));
    painter.drawRect(area);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(area.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption);
    painter.restore();
}

} // namespace tavo

/*
 * Implements the base that the icon-library display variables share. It keeps the file name and
 * the library number in step, and it provides canvas and preview drawing helpers that send icon
 * drawing and problem reports through an icon provider. It also sets the default record anchor and
 * import rectangle, stores a one-word initial value, and reads the value at VP. The iconrows
 * namespace builds the property rows the icon kinds share: the library chooser, the icon mode, the
 * icon number with a picker, the word initial value, and the parsing and range checks behind the
 * centre rows that the header template binds to member pointers. File names are kept as GBK bytes
 * and converted at the property sheet.
 */
#include "iconvariable.h"

#include "common/bytes.h"
#include "common/gbk.h"
#include "common/initialmemory.h"
#include "common/strings.h"
#include "common/translations.h"
#include "model/iconpainter.h"
#include "model/libraryfiles.h"
#include "model/propertysheet.h"
#include "model/uiservices.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

namespace tavo {

// Both members are set together so the name and the number cannot drift apart; the number comes
// from the file name through libraryNumber.
void IconVariable::setIconFile(const QString& fileName) {
    iconFile = toGbk(fileName);
    iconLibrary = libraryNumber(LibraryType::Icon, fileName);
}

// Searches the ICON subfolder of the project. An empty path gives an empty file name. iconLibrary
// itself is left unchanged.
void IconVariable::ResolveLibraryFiles(const QString& projectFolder) {
    const QString path =
        findIconLibrary(QDir(QDir(projectFolder).filePath(QStringLiteral("ICON"))), iconLibrary);
    iconFile = toGbk(QFileInfo(path).fileName());
}

// Callers append the specific problem to this prefix, which carries the page number and the
// display name.
QString IconVariable::problemPrefix() const {
    return strings::text(strings::ReasonControlOnPage)
        .arg(pageNumber)
        .arg(fromGbk(GetDisplayName()));
}

void IconVariable::paintBoxWithIcon(QPainter& painter, const QRect& rect,
                                    const PaintSettings& settings, int number) const {
    PaintBox(painter, rect, settings);
    // The box is always drawn; the icon and the name appear only when texts are shown.
    if (!settings.showText)
        return;
    // A control whose library is still to be chosen shows its box and name only.
    if (settings.icons && iconLibrary >= 0)
        paintIcon(painter, *settings.icons, iconLibrary, number, rect.topLeft(), withBackground(),
                  zoom);
    PaintCanvasName(painter, rect, settings);
}

void IconVariable::paintBoxWithProblem(QPainter& painter, const QRect& rect,
                                       const PaintSettings& settings,
                                       const QString& problem) const {
    PaintBox(painter, rect, settings);
    // On the canvas the placeholder is scaled by zoom; the preview version below uses the side
    // unscaled.
    const double side = kIconPlaceholderSide * zoom;
    paintIconPlaceholder(painter, QRectF(rect.topLeft(), QSizeF(side, side)));
    // The problem is reported only when the settings carry an icon provider; the placeholder is
    // drawn either way.
    if (settings.icons)
        settings.icons->report(problemPrefix() + problem);
    PaintCanvasName(painter, rect, settings);
}

void IconVariable::drawIcon(QPainter& painter, const PreviewState& state, int number,
                            QPointF at) const {
    paintIcon(painter, state.iconProvider(), iconLibrary, number, at, withBackground());
}

void IconVariable::drawProblem(QPainter& painter, const PreviewState& state, QPointF at,
                               const QString& problem) const {
    paintIconPlaceholder(painter, QRectF(at, QSizeF(kIconPlaceholderSide, kIconPlaceholderSide)));
    state.iconProvider().report(problemPrefix() + problem);
}

void IconVariable::refreshRecordFields() const {
    recordX = int(left());
    recordY = int(top());
}

void IconVariable::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                    const QByteArray* initialMemory) {
    CDispVariate::ReadConfigRecord(file, offset, initialMemory);
    // The record holds only the corner, so the size on import is always 70 by 30.
    SetBounds(recordX, recordY, recordX + 70, recordY + 30);
    readWordInitialValue(initialMemory);
}

void IconVariable::WriteInitialValues(InitialMemory& memory) const {
    // Only controls of the variable kind write memory. Both values are cut to 16 bits: VP 0x12345
    // writes at 0x2345, and initialLow 70000 is stored as 4464.
    if (kind() == KindVariable)
        memory.setWord(std::uint16_t(VP), std::uint16_t(initialLow));
}

void IconVariable::readWordInitialValue(const QByteArray* initialMemory) {
    // Words are big-endian at byte offset 2 × VP. Example: VP 0x10 reads bytes 0x20 and 0x21.
    // Without imported memory the value is 0.
    initialLow =
        initialMemory ? qint32(readBigEndian(*initialMemory, 2 * qsizetype(VP & 0xFFFF), 2)) : 0;
    // A word holds only 16 bits, so the high half is cleared before the combined value is rebuilt.
    initialHigh = 0;
    rebuildInitialValue64();
}

int IconVariable::valueAt(const PreviewState& state, int valueMode) const {
    // Example: word 0x12AB gives 0x12 for HighByte, 0xAB for LowByte and 0x12AB otherwise.
    const int word = state.word(VP & 0xFFFF);
    switch (valueMode) {
    case HighByte:
        return word >> 8;
    case LowByte:
        return word & 0xFF;
    default:
        return word;
    }
}

// ---------------------------------------------------------------------------------------------
// Property rows

namespace iconrows {

namespace {

QStringList iconModeLabels() {
    return {strings::text(239), strings::text(240)};
}

// A stored change: handled, modified and redraw are set, and refill follows the argument.
NotifyResult changed(bool refill) {
    NotifyResult result;
    result.handled = result.modified = result.redraw = true;
    result.refill = refill;
    return result;
}

} // namespace

PropertyBinding iconFile() {
    PropertyBinding row;
    row.id = 238;
    row.show = [](const CDiagramEntity& e, PropertySheet& sheet, const EditContext& context) {
        PropertyItem& item =
            sheet.addText(238, fromGbk(static_cast<const IconVariable&>(e).iconFile));
        if (context.iconFiles)
            item.entries = *context.iconFiles;
        item.browse = true;
    };
    row.apply = [](CDiagramEntity& e, int code, const PropertyItem& item, EditContext& context) {
        auto& control = static_cast<IconVariable&>(e);
        // "..." adds a library to the project. The sheet is always refilled, but the control
        // changes only when a number comes back. librariesChanged passes on whether the project's
        // list grew.
        if (code == BrowsePressed) {
            NotifyResult result;
            const LibraryChoice choice = addLibraryFile(LibraryType::Icon, context);
            result.handled = result.refill = true;
            if (choice.number) {
                control.iconLibrary = *choice.number;
                control.iconFile = toGbk(choice.fileName);
                result.modified = result.redraw = true;
            }
            result.librariesChanged = choice.listChanged;
            return result;
        }
        if (code != ValueCommitted)
            return NotifyResult{};
        // Only a library of the project's list can be chosen; the library the control has is
        // kept, unless its number names no file (no name shown).
        const QString name = item.text();
        const bool current = name.compare(fromGbk(control.iconFile), Qt::CaseInsensitive) == 0;
        // An unchanged name keeps the library. An empty name goes on only when the control has a
        // number with no file, and that case then ends in the missing-library warning naming the
        // number.
        if (current && (!name.isEmpty() || control.iconLibrary < 0))
            return changed(false);
        // A name outside the project's list is refused with a warning. The refill shows the
        // control's unchanged value again.
        if (!context.iconFiles || !context.iconFiles->contains(name, Qt::CaseInsensitive)) {
            if (context.ui)
                context.ui->message(
                    name.isEmpty()
                        ? strings::text(strings::ReasonIconLibraryMissing).arg(control.iconLibrary)
                        : strings::text(strings::ReasonNoIconLibrary).arg(name),
                    MessageIcon::Warning);
            NotifyResult result;
            result.handled = result.refill = true;
            return result;
        }
        control.setIconFile(name);
        return changed(false);
    };
    return row;
}

// A one-row list is used only to build the choice row, which is then taken out of it.
PropertyBinding iconMode() {
    return BindingList<IconVariable>()
        .choice(237, &IconVariable::iconMode, &iconModeLabels, Redraw)
        .take()
        .front();
}

QStringList valueModeLabels() {
    return {strings::text(260), strings::text(261), strings::text(262)};
}

// Every row of category 0 with this id gets the alias, and calling this again adds the alias
// again.
void addAlias(PropertyBindings& rows, int id, int alias) {
    for (PropertyBinding& row : rows)
        if (row.category == 0 && row.id == id)
            row.subItemIds.push_back(alias);
}

PropertyBinding wordInitialValue() {
    // Bounded to 0 to 65535 because the value is written as a single word.
    return BindingList<IconVariable>()
        .number(strings::InitialValue, &IconVariable::initialLow, 0, 65535, Live)
        .take()
        .front();
}

// Each bracket is optional on its own, so "(12, 34)", "12,34" and "(12,34" all match. With at most
// six digits and no sign, negatives are rejected here, while values such as 999 pass on to
// centreRefusal.
std::optional<QPoint> parsePoint(const QString& text) {
    static const QRegularExpression point(
        QStringLiteral("^\\s*\\(?\\s*(\\d{1,6})\\s*,\\s*(\\d{1,6})\\s*\\)?\\s*$"));
    const QRegularExpressionMatch match = point.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

void addPointItem(PropertySheet& sheet, int id, int xId, int yId, QPoint point) {
    PropertyItem& item = sheet.addText(id, QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y()));
    // The coordinates are made on a sheet of their own for their captions and descriptions.
    PropertySheet parts;
    // The coordinates are built on a temporary sheet with one category, and that category's items
    // are moved into the point item.
    parts.addCategory(0);
    parts.addNumber(xId, point.x(), 255);
    parts.addNumber(yId, point.y(), 255);
    item.subItems = std::move(parts.categories().front().items);
}

QString centreRefusal(QPoint point, int xId, int yId) {
    // x is checked before y, and the first coordinate out of range is named. Example: (300, 10)
    // names the x item's caption with the range 0 to 255.
    for (const auto& [value, itemId] : {std::pair{point.x(), xId}, {point.y(), yId}})
        if (value < 0 || value > 255)
            return strings::text(strings::ReasonNumberRange)
                .arg(strings::caption(itemId))
                .arg(0)
                .arg(255);
    return {};
}

PropertyItem& addIconNumberItem(PropertySheet& sheet, int id, int number) {
    PropertyItem& item = sheet.addNumber(id, number, 65535);
    item.browse = true;
    return item;
}

NotifyResult applyIconNumber(const IconVariable& control, int& number, int code,
                             const PropertyItem& item, EditContext& context) {
    // "..." opens the picker on the control's library at the current number; the sheet is marked
    // for refill only when an icon is picked.
    if (code == BrowsePressed) {
        NotifyResult result;
        result.handled = true;
        const std::optional<int> picked =
            pickIconNumber(fromGbk(control.iconFile), number, context);
        if (picked) {
            number = *picked;
            result.modified = result.redraw = result.refill = true;
        }
        return result;
    }
    // Both typing and committing store the number, clamped to 0 to 65535, so "70000" becomes
    // 65535.
    if (code != ValueCommitted && code != TextTyping)
        return NotifyResult{};
    number = clampedNumber(item.text(), 0, 65535);
    return changed(false);
}

} // namespace iconrows

} // namespace tavo

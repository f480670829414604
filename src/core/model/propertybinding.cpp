/*
 * Connects a control's property rows to the property sheet. fillSheet lays the rows out, and
 * applyNotify passes an edit of an item to the first row that handles it. Number items are checked
 * against their range before any row sees them. The remaining helpers convert numbers, GBK text
 * and page numbers, and build or apply the font item shared by many kinds.
 */
#include "propertybinding.h"

#include "common/gbk.h"
#include "common/names.h"
#include "common/strings.h"
#include "common/translations.h"
#include "libraryfiles.h"
#include "uiservices.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tavo {

bool PropertyBinding::handles(int itemId) const {
    // A category row never handles an item; any other row handles its own id and each of its
    // sub-item ids.
    return category == 0 && (itemId == id || std::find(subItemIds.begin(), subItemIds.end(),
                                                       itemId) != subItemIds.end());
}

void fillSheet(const PropertyBindings& rows, const CDiagramEntity& e, PropertySheet& sheet,
               const EditContext& context, bool refill) {
    // The sheet is always emptied; when refill is false it is left empty.
    sheet.clear();
    if (!refill)
        return;
    for (const PropertyBinding& row : rows) {
        if (row.category)
            sheet.addCategory(row.category);
        else
            row.show(e, sheet, context);
    }
}

NotifyResult applyNotify(const PropertyBindings& rows, CDiagramEntity& e, int code,
                         const PropertyItem& item, EditContext& context) {
    for (const PropertyBinding& row : rows) {
        if (!row.handles(item.id))
            continue;
        // A number outside the range its item shows is refused, never cut to the range: a
        // value typed so far is left alone, a committed one is refused with the range.
        if (item.kind == PropertyKind::Number && !item.readOnly &&
            (code == ValueCommitted || code == TextTyping)) {
            // While the user is typing, an out-of-range value is marked handled with no message
            // and no change; on commit the user sees the reason and the sheet is refilled with the
            // stored value.
            if (const QString why = item.refusal(item.text()); !why.isEmpty()) {
                NotifyResult result;
                result.handled = true;
                if (code == ValueCommitted) {
                    refuse(context, why);
                    result.refill = true;
                }
                return result;
            }
        }
        return row.apply(e, code, item, context);
    }
    // An item that no row handles gives a default result.
    return {};
}

int clampedNumber(const QString& text, int minimum, int maximum) {
    // The clamp is done on the long long result before the cast to int, so "300abc" with 0 to 255
    // gives 255 and a very large number cannot overflow.
    return int(std::clamp<long long>(leadingSignedDecimal(text), minimum, maximum));
}

QString hexWord(int value) {
    // Only the low 16 bits are kept, padded to four upper-case digits: 26 gives "001A" and -1
    // gives "FFFF".
    return QStringLiteral("%1").arg(value & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

QString textOf(const QByteArray& bytes) {
    return fromGbk(bytes);
}

QByteArray bytesOf(const QString& text) {
    return toGbk(text);
}

void refuse(EditContext& context, int messageId) {
    if (context.ui)
        context.ui->message(strings::text(messageId), MessageIcon::Warning);
}

void refuse(EditContext& context, const QString& message) {
    if (context.ui)
        context.ui->message(message, MessageIcon::Warning);
}

QString pageRefusal(int page, const EditContext& context) {
    // -1 is accepted without a lookup; any other number must be one of the project's pages.
    if (page == -1 || context.pageNumbers.contains(page))
        return {};
    return strings::text(strings::ReasonNoSuchPage).arg(page);
}

std::optional<int> choosePagePicture(EditContext& context) {
    if (!context.ui)
        return std::nullopt;
    const QString file = context.ui->openFile(
        QString(), QDir(context.projectFolder).filePath(QStringLiteral("IMAGE")),
        QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png *.gif);;All files (*)"));
    if (file.isEmpty())
        return std::nullopt;
    // The number is read from the name without its last extension: "12_logo.bmp" gives 12.
    return int(leadingDecimal(QFileInfo(file).completeBaseName()));
}

void setLastDescription(PropertySheet& sheet, int stringId) {
    // With no category, or an empty last category, nothing is set.
    if (sheet.categories().empty() || sheet.categories().back().items.empty())
        return;
    sheet.categories().back().items.back().description = strings::text(stringId);
}

void addFontItem(PropertySheet& sheet, int id, int fontNumber, const EditContext& context) {
    PropertyItem& item = sheet.addNumber(id, fontNumber, 255);
    item.entries = fontEntries(context);
    item.browse = true;
}

NotifyResult applyFontItem(int& fontNumber, int code, const PropertyItem& item,
                           EditContext& context) {
    NotifyResult result;
    // Browsing is always reported as handled and refilled; the control counts as modified only
    // when a number came back, whether or not the file was copied.
    if (code == BrowsePressed) {
        const LibraryChoice choice = addLibraryFile(LibraryType::Font, context);
        if (choice.number)
            fontNumber = *choice.number;
        result.librariesChanged = choice.listChanged;
        result.modified = choice.number.has_value();
        result.handled = result.refill = true;
        return result;
    }
    if (code != ValueCommitted && code != TextTyping)
        return result;
    // A drop-down entry is a file name that starts with its number.
    fontNumber = clampedNumber(item.text(), 0, 255);
    result.handled = result.modified = true;
    return result;
}

} // namespace tavo

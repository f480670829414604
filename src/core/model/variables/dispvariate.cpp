#include "dispvariate.h"

#include "common/bytes.h"
#include "common/files.h"
#include "common/gbk.h"
#include "common/names.h"
#include "common/strings.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "model/uiservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavo {

namespace {

constexpr int kCommonFields = 13;

struct LibraryFolder {
    const char* folder;
    const char* filter;
};

LibraryFolder libraryFolder(LibraryType type) {
    return type == LibraryType::Font ? LibraryFolder{"FONT", "DZK (*.DZK *.dzk)"}
                                     : LibraryFolder{"ICON", "ICO (*.ICO *.ico)"};
}

} // namespace

CDispVariate::CDispVariate(const QByteArray& keyword) {
    SetTypeName(keyword);
    flags = KindVariable;
    if (const KindInfo* kind = KindRegistry::byKeyword(keyword)) {
        recordType = 0x5A00 | kind->recordType;
        descriptionLength = kind->descriptionLength;
        VP = kind->fixedVP > 0 ? kind->fixedVP : 0;
    }
}

void CDispVariate::CopyVariableBase(const CDispVariate& other) {
    CopyCommonFrom(other);
    recordType = other.recordType;
    SP = other.SP;
    descriptionLength = other.descriptionLength;
    VP = other.VP;
    initialLow = other.initialLow;
    initialHigh = other.initialHigh;
    rebuildInitialValue64();
}

void CDispVariate::rebuildInitialValue64() {
    initialValue64 = qint64((quint64(quint32(initialHigh)) << 32) | quint32(initialLow));
}

// ---------------------------------------------------------------------------------------------
// Text form

QByteArray CDispVariate::commonText() const {
    QByteArray line = GetTypeName() + ':';
    line += formatDoubleField(left()) + ',' + formatDoubleField(top()) + ',';
    line += formatDoubleField(right()) + ',' + formatDoubleField(bottom()) + ',';
    line += escapeField(GetDisplayName()) + ',' + escapeField(GetCanvasName()) + ',';
    for (int value : {groupId, pageNumber, recordType, SP, descriptionLength, VP})
        line += QByteArray::number(value) + ',';
    line += QByteArray::number(kind()) + ", ";
    return line;
}

std::optional<QList<QByteArray>> CDispVariate::parseCommonFields(const QByteArray& rest,
                                                                 int ownMinimum) {
    const std::optional<QList<QByteArray>> parsed = splitFields(rest, kCommonFields + ownMinimum);
    if (!parsed)
        return std::nullopt;
    const QList<QByteArray>& fields = *parsed;
    readBoundsAndNames(fields);
    groupId = parseIntField(fields[6]);
    pageNumber = parseIntField(fields[7]);
    recordType = parseIntField(fields[8]);
    SP = parseIntField(fields[9]);
    descriptionLength = parseIntField(fields[10]);
    VP = parseIntField(fields[11]);
    flags = quint32(parseIntField(fields[12])) & 0xFF;
    return fields.mid(kCommonFields);
}

bool CDispVariate::ParseFields(QByteArray& rest) {
    const std::optional<QList<QByteArray>> own = parseCommonFields(rest, 0);
    if (!own)
        return false;
    rest = own->join(',');
    return true;
}

int fieldAt(const QList<QByteArray>& fields, int index) {
    return index < fields.size() ? parseIntField(fields[index]) : 0;
}

// ---------------------------------------------------------------------------------------------
// Record

void CDispVariate::WriteConfigRecord(ByteWriter& out, const RecordContext&) const {
    out.u16(unsigned(recordType));
    out.u16(unsigned(SP));
    out.u16(unsigned(descriptionLength));
    out.u16(unsigned(VP));
}

void CDispVariate::ReadConfigRecord(const QByteArray& file, qsizetype offset, const QByteArray*) {
    if (offset < 0 || offset > file.size() - kRecordSize)
        throw FormatError("a variable record at byte " + std::to_string(offset) +
                          " runs past the end of the file");
    if (const KindInfo* info = KindRegistry::byKeyword(GetTypeName())) {
        SetDisplayName(toGbk(info->defaultDisplayName()));
        SetCanvasName(toGbk(info->defaultCanvasName()));
    }
    groupId = 0;
    ByteReader in(file, offset);
    recordType = int(0x5A00 | (in.u16() & 0xFF));
    SP = int(in.u16());
    descriptionLength = int(in.u16());
    VP = int(in.u16());
    flags = KindVariable;
}

// ---------------------------------------------------------------------------------------------
// Property grid

QString hexAddressText(int address) {
    return QStringLiteral("%1").arg(address & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
}

void CDispVariate::addVariableItems(PropertySheet& sheet, const EditContext& context,
                                    bool withAddress) const {
    sheet.addCategory(strings::RangeSetting);
    addPositionItems(sheet, context);
    sheet.addCategory(strings::VariableAttributes);
    sheet.addText(strings::NameDefinition, fromGbk(GetDisplayName()));
    sheet.addText(strings::DescriptionPointer, hexAddressText(SP), QStringLiteral("HHHH"));
    if (withAddress)
        sheet.addText(strings::VariableAddress, hexAddressText(VP), QStringLiteral("HHHH"));
}

NotifyResult CDispVariate::notifyVariableItem(int code, const PropertyItem& item,
                                              EditContext& context) {
    NotifyResult result = notifyCommonItem(code, item, context);
    if (result.handled)
        return result;
    if (code != ValueCommitted && code != TextTyping)
        return result;
    if (item.id == strings::DescriptionPointer)
        SP = int(item.text().toUInt(nullptr, 16) & 0xFFFF);
    else if (item.id == strings::VariableAddress)
        VP = int(item.text().toUInt(nullptr, 16) & 0xFFFF);
    else
        return result;
    result.handled = result.modified = true;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Libraries

int libraryNumber(LibraryType type, const QString& fileName) {
    // Icon libraries are numbered by at most their first five characters.
    return int(leadingDecimal(type == LibraryType::Icon ? fileName.left(5) : fileName));
}

LibraryChoice addLibraryFile(LibraryType type, EditContext& context) {
    if (!context.ui)
        return {};
    const LibraryFolder where = libraryFolder(type);
    const QString source =
        context.ui->openFile(QString(), context.projectFolder, QString::fromLatin1(where.filter));
    if (source.isEmpty())
        return {};
    const QString name = QFileInfo(source).fileName();
    const QDir folder(QDir(context.projectFolder).filePath(QString::fromLatin1(where.folder)));
    const int number = libraryNumber(type, name);
    // The module's disks ignore case, so a name that differs only in case is the same file.
    if (!findIgnoringCase(folder, name).isEmpty())
        return {number, false};
    if (!folder.exists() ||
        !copyFileAtomically(source, folder.filePath(name), nullptr, Durability::UserData))
        return {};
    QStringList* list = type == LibraryType::Font ? context.fontFiles : context.iconFiles;
    if (list)
        list->append(name);
    return {number, true};
}

QStringList fontEntries(const EditContext& context) {
    QStringList entries{QStringLiteral("0.DZK")};
    if (context.fontFiles)
        entries += *context.fontFiles;
    return entries;
}

std::optional<int> pickIconNumber(const QString& libraryFile, int current,
                                  const EditContext& context) {
    if (!context.ui)
        return std::nullopt;
    if (libraryFile.isEmpty()) {
        context.ui->message(strings::text(strings::SelectIconFileFirst), MessageIcon::Information);
        return std::nullopt;
    }
    const QDir icons(QDir(context.projectFolder).filePath(QStringLiteral("ICON")));
    return context.ui->pickIcon(icons.filePath(libraryFile), current);
}

} // namespace tavo

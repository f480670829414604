/*
 * Turns every control of a project into a five-column row and renders those rows as an aligned
 * text table, as comma-separated values, or as a three-sheet xlsx workbook. variableRowClass
 * decides which columns a control fills, and variableRows applies it page by page. sheetTakes then
 * filters the same rows for each sheet, so rows of class Other appear in the text and CSV outputs
 * but in no sheet. Every row keeps exactly kColumns entries, which the table, CSV and workbook
 * writers index without checking.
 */
#include "variablelist.h"

#include "common/files.h"
#include "common/gbk.h"
#include "common/strings.h"
#include "common/translations.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "project/demodoc.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <xlsxwriter.h>

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

namespace tavo {

namespace {

// String-table numbers for the header and sheet names; the five header texts are read as
// PictureColumn plus the column index.
enum Text {
    PictureColumn = 386, // "Picture position" ... "SP" are 386 to 390
    AllSheet = 392,
    TouchSheet = 393,
    DisplaySheet = 394,
};
constexpr int kColumns = 5;

QStringList headerTexts() {
    QStringList header;
    for (int i = 0; i < kColumns; ++i)
        header << strings::text(PictureColumn + i);
    return header;
}

// Quotes a field only when it holds a comma, a double quote or a line break, and doubles any inner
// quote: a"b becomes "a""b", while plain text passes unchanged.
QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"';
}

} // namespace

// Only the low 16 bits are shown, so 0x12 gives "0x0012" and -1 gives "0xFFFF".
QString addressText(int address) {
    return QStringLiteral("0x") +
           QString::number(address & 0xFFFF, 16).toUpper().rightJustified(4, u'0');
}

VariableRowClass variableRowClass(const CDiagramEntity& entity) {
    const bool listsVP = entity.kindInfo().listsVP;
    const int kind = entity.kind();
    // The external-key and audio bits are masked out first, so a touch kind with either flag still
    // counts as touch. A display row needs the kind to equal KindVariable exactly. In both cases
    // listsVP picks whether the address column is filled.
    if ((kind & ~(KindExternalKey | KindAudio)) == KindTouch)
        return listsVP ? VariableRowClass::Touch : VariableRowClass::PlainTouch;
    if (kind == KindVariable)
        return listsVP ? VariableRowClass::Display : VariableRowClass::DisplayWithoutVP;
    return VariableRowClass::Other;
}

std::vector<VariableRow> variableRows(const CDemoDoc& doc) {
    std::vector<VariableRow> rows;
    for (const auto& page : doc.pages) {
        // Walks the container by index until GetAt yields null, so rows follow z-order. Every
        // entity gets a row, even one of class Other, which carries only the picture number.
        for (int i = 0; const CDiagramEntity* e = page->container->GetAt(i); ++i) {
            VariableRow row{variableRowClass(*e), page->pictureNumber, {}};
            const QString name = fromGbk(e->GetDisplayName());
            const QString type = fromGbk(e->GetCanvasName());
            const QString vp = addressText(e->GetPrimaryAddress());
            const QString sp = addressText(e->GetSecondaryAddress());
            // Pre-sized to five empty strings so each case below fills only its own columns and
            // the writers can index all five.
            row.columns = QStringList(kColumns, QString());
            row.columns[0] = QString::number(page->pictureNumber);
            switch (row.rowClass) {
            case VariableRowClass::Touch:
                row.columns[1] = name, row.columns[2] = vp, row.columns[3] = type;
                break;
            case VariableRowClass::PlainTouch:
                row.columns[1] = name, row.columns[3] = type;
                break;
            case VariableRowClass::DisplayWithoutVP:
                row.columns[1] = name, row.columns[3] = type, row.columns[4] = sp;
                break;
            case VariableRowClass::Display:
                // Builds the full row at once, in the order of the header columns.
                row.columns = QStringList{row.columns[0], name, vp, type, sp};
                break;
            case VariableRowClass::Other:
                break;
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

QString sheetName(VariableSheet sheet) {
    switch (sheet) {
    case VariableSheet::All:
        return strings::text(AllSheet);
    case VariableSheet::Touch:
        return strings::text(TouchSheet);
    case VariableSheet::Display:
        // Display breaks out to the shared return, so any value not named above also gets the
        // display sheet's name.
        break;
    }
    return strings::text(DisplaySheet);
}

bool sheetTakes(VariableSheet sheet, VariableRowClass rowClass) {
    const bool touch =
        rowClass == VariableRowClass::Touch || rowClass == VariableRowClass::PlainTouch;
    const bool display =
        rowClass == VariableRowClass::Display || rowClass == VariableRowClass::DisplayWithoutVP;
    switch (sheet) {
    case VariableSheet::Touch:
        return touch;
    case VariableSheet::Display:
        return display;
    case VariableSheet::All:
        break;
    }
    // The All sheet takes touch and display rows alike; Other rows go into no sheet.
    return touch || display;
}

QString variableTable(const std::vector<VariableRow>& rows) {
    QList<QStringList> lines{headerTexts()};
    for (const VariableRow& row : rows)
        lines << row.columns;
    // Each column's width is the longest cell in it, header included.
    QList<qsizetype> widths(kColumns, 0);
    for (const QStringList& line : lines)
        for (int i = 0; i < kColumns; ++i)
            widths[i] = std::max(widths[i], line[i].size());
    QString text;
    for (const QStringList& line : lines) {
        QString out;
        for (int i = 0; i < kColumns; ++i)
            out += i + 1 < kColumns ? line[i].leftJustified(widths[i] + 2) : line[i];
        while (out.endsWith(u' '))
            out.chop(1);
        text += out + u'\n';
    }
    return text;
}

QString variableCsv(const std::vector<VariableRow>& rows) {
    QList<QStringList> lines{headerTexts()};
    for (const VariableRow& row : rows)
        lines << row.columns;
    QString text;
    for (const QStringList& line : lines) {
        QStringList fields;
        for (const QString& field : line)
            fields << csvField(field);
        text += fields.join(u',') + u'\n';
    }
    return text;
}

QString variableWorkbookPath(const CDemoDoc& doc) {
    return doc.folderPath(QStringLiteral("VariateConfig.xlsx"));
}

bool writeVariableWorkbook(const std::vector<VariableRow>& rows, const QString& path,
                           QString* error) {
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // The library writes the workbook into a file in memory; its bytes then go to the target
    // through the one checked writer, which keeps the old file until the new one is complete
    // and names the system's reason for a failure.
    QString refused;
    // Refuses before any work when the target cannot be replaced, using the message
    // isReplaceableFile supplies.
    if (!isReplaceableFile(path, &refused))
        return fail(refused);
    // memfd_create gives an anonymous file that the library opens through its /proc/self/fd path,
    // so nothing reaches the target until the atomic write.
    const int memory = ::memfd_create("workbook", MFD_CLOEXEC);
    if (memory < 0)
        return fail(strings::text(strings::CannotWriteBecause).arg(path, systemErrorText(errno)));
    // Closes the descriptor on every return after this point. It runs only at scope end, after the
    // read-back below, which needs the descriptor still open for its path to work.
    const auto closeMemory = qScopeGuard([memory] { ::close(memory); });
    const QByteArray memoryPath = "/proc/self/fd/" + QByteArray::number(memory);
    lxw_workbook* workbook = workbook_new(memoryPath.constData());
    if (!workbook)
        return fail(strings::text(strings::CannotWrite).arg(path));
    // The header cells are fixed English texts, while the sheet names come from the string table.
    static const char* const kHeader[kColumns] = {"Image ID", "Name", "Var Pointer", "Var Type",
                                                  "SP"};
    static const double kWidths[kColumns] = {12, 18, 12, 18, 12};
    for (VariableSheet sheet : {VariableSheet::All, VariableSheet::Touch, VariableSheet::Display}) {
        lxw_worksheet* worksheet =
            workbook_add_worksheet(workbook, sheetName(sheet).toUtf8().constData());
        for (lxw_col_t c = 0; c < kColumns; ++c) {
            worksheet_write_string(worksheet, 0, c, kHeader[c], nullptr);
            worksheet_set_column(worksheet, c, c, kWidths[c], nullptr);
        }
        // Row 0 holds the header, so data starts at row index 1. The index advances only for rows
        // the sheet takes, which leaves no gaps.
        lxw_row_t r = 1;
        for (const VariableRow& row : rows) {
            if (!sheetTakes(sheet, row.rowClass))
                continue;
            // The picture number is a number in the sheet; the other cells keep their text.
            worksheet_write_number(worksheet, r, 0, row.picture, nullptr);
            // Empty columns write no cell, so the sheet shows them blank.
            for (lxw_col_t c = 1; c < kColumns; ++c)
                if (!row.columns[int(c)].isEmpty())
                    worksheet_write_string(worksheet, r, c,
                                           row.columns[int(c)].toUtf8().constData(), nullptr);
            ++r;
        }
    }
    // workbook_close writes the whole file into the memory descriptor; a failure code is turned
    // into text for the message.
    if (const lxw_error failed = workbook_close(workbook); failed != LXW_NO_ERROR)
        return fail(strings::text(strings::CannotWriteBecause).arg(path, lxw_strerror(failed)));
    QByteArray bytes;
    // Reads the finished bytes back through the same descriptor path while it is still open.
    if (!readWholeFile(QString::fromLatin1(memoryPath), &bytes, error))
        return false;
    return writeFileAtomically(path, bytes, error, Durability::UserData);
}

} // namespace tavo

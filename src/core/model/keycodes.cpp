/*
 * Defines the fixed layout of the keycode keyboard and keeps the engineer's own key list in
 * memory, reading and writing it as a text file. The keyboard layout is built once on first use
 * and shared from then on. load must come before save: it records the path and sets the writable
 * flag, and save refuses without that flag, so a file that could not be read is never overwritten.
 * Each entry keeps its raw text as read, so an unchanged line goes back to the file byte for byte,
 * while add, remove and the move methods reorder or extend the entries in between.
 */
#include "keycodes.h"

#include "common/files.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace tavo {

namespace {

const QByteArray kHeader = "Keycode Description";
// A key list is a few lines; anything far larger is not one.
constexpr qint64 kMaxFileBytes = 1 << 20;

// A text key: the unshifted character in the low byte, the shifted one in the high byte.
KeyButton textKey(char plain, char shifted) {
    // The bytes are widened through uchar, so a character above 0x7F cannot sign-extend into the
    // upper bits; for example 'a' with 'A' gives 0x4161.
    return {QString(QLatin1Char(plain)), (uchar(shifted) << 8) | uchar(plain)};
}

// plain ends at its terminating zero, and shifted is read at the same index, so both strings must
// be the same length.
QList<KeyButton> textKeys(const char* plain, const char* shifted) {
    QList<KeyButton> row;
    for (int i = 0; plain[i]; ++i)
        row << textKey(plain[i], shifted[i]);
    return row;
}

} // namespace

const std::vector<KeyGroup>& keycodeKeyboard() {
    // The lambda runs once, on the first call, and every later call returns the same vector.
    static const std::vector<KeyGroup> groups = [] {
        KeyGroup text{QStringLiteral("Text keyboard"),
                      {textKeys("`1234567890-=", "~!@#$%^&*()_+"),
                       textKeys("qwertyuiop[]\\", "QWERTYUIOP{}|"),
                       textKeys("asdfghjkl;'", "ASDFGHJKL:\""),
                       textKeys("zxcvbnm,./", "ZXCVBNM<>?")}};
        KeyGroup function{QStringLiteral("Function keyboard"),
                          {{{QStringLiteral("Space"), 0x2020},
                            {QStringLiteral("Enter"), 0x0D0D},
                            {QStringLiteral("Cancel"), keys::Cancel},
                            {QStringLiteral("Return"), keys::Ok},
                            {QStringLiteral("Backspace"), keys::Backspace}},
                           {{QStringLiteral("Delete"), keys::Delete},
                            {QStringLiteral("CapsLock"), keys::CapsLock},
                            {QStringLiteral("Left"), keys::Left},
                            {QStringLiteral("Right"), keys::Right}}}};
        KeyGroup digits{
            QStringLiteral("Digital keyboard"),
            {textKeys("123", "!@#"),
             textKeys("456", "$%^"),
             textKeys("789", "&*("),
             {textKey('0', ')'), {QStringLiteral("+/-"), 0x5F2D}, {QStringLiteral("."), 0x3E2E}},
             {{QStringLiteral("Ese"), keys::Cancel},
              {QStringLiteral("Del"), keys::Delete},
              {QStringLiteral("Ok"), keys::Ok}}}};
        return std::vector<KeyGroup>{text, function, digits};
    }();
    return groups;
}

QString UserKeyList::pathIn(const QString& projectFolder) {
    return QDir(projectFolder).filePath(fileName());
}

std::optional<int> UserKeyList::keyValue(const QByteArray& key) {
    // The text is trimmed before it is measured, so " 1A " passes as two digits and gives 26,
    // while "12345" is refused for its length.
    const QByteArray text = key.trimmed();
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    // A conversion that fails, or a negative result such as "-1", gives nullopt.
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

bool UserKeyList::load(const QString& path, QString* error, QList<int>* damaged) {
    // The path is stored and writing is blocked before anything can fail, so a failed load leaves
    // an object that save refuses.
    m_path = path;
    m_entries.clear();
    m_writable = false;
    QFile file(path);
    // A missing list is created empty, as the project's first use of the keyboard does.
    QString reason;
    // A missing file is first created empty; on success the read below finds no lines and the list
    // loads with no entries.
    if (!file.exists() && !writeFileAtomically(path, {}, &reason, Durability::UserData)) {
        if (error)
            *error = QStringLiteral("The key list \"%1\" cannot be created: %2")
                         .arg(QDir::toNativeSeparators(path), reason);
        m_writable = true; // nothing there to lose: a later save may still succeed
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The key list \"%1\" cannot be read: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    // An oversized file is refused before it is read, and writing stays blocked, so save cannot
    // replace it.
    if (file.size() > kMaxFileBytes) {
        if (error)
            *error =
                QStringLiteral("The key list \"%1\" is %2 bytes long, too long for a key list; "
                               "it is left as it is.")
                    .arg(QDir::toNativeSeparators(path))
                    .arg(file.size());
        return false;
    }
    m_header = {};
    m_trailer.clear();
    // Splitting "a\nb\n" gives "a", "b" and a final empty piece, which is dropped below; a file
    // without a final line feed has no such piece.
    QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.last().isEmpty())
        lines.removeLast(); // the line feed that ends the last line
    QByteArray blank;       // blank lines stay with the entry that follows them
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& raw = lines[i];
        // The carriage return of a CR LF line is cut only for parsing; raw keeps it so that save
        // writes the line back as it was.
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        // Only the first line can be the header, compared after trimming; a later line with the
        // same text is read as an entry.
        if (i == 0 && line.trimmed() == kHeader) {
            m_header = raw;
            continue;
        }
        // A line holding only "\r" also counts as blank here, while a line of spaces becomes a
        // damaged entry.
        if (line.isEmpty()) {
            blank += raw + '\n';
            continue;
        }
        // For "1A:Open:door" the key is "1A" and the description "door"; the text between the
        // colons is kept only in entry.text.
        const qsizetype first = line.indexOf(':'), last = line.lastIndexOf(':');
        UserKey entry;
        entry.key = first < 0 ? line : line.left(first);
        entry.description = last < 0 ? QByteArray() : line.mid(last + 1);
        entry.text = blank + raw;
        blank.clear();
        // A line with no colon, or with a key that is not hexadecimal, is still kept as an entry
        // and reported; i + 1 gives the 1-based line number, with the header line counted.
        if ((first < 0 || !keyValue(entry.key)) && damaged)
            damaged->append(int(i + 1));
        m_entries.append(entry);
    }
    // Blank lines left after the last entry go to the trailer, so save can put them back at the
    // end.
    m_trailer = blank;
    m_writable = true;
    return true;
}

bool UserKeyList::save(QString* error) const {
    if (!m_writable || m_path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The key list could not be read, so it is not overwritten.");
        return false;
    }
    // A file read without a header gets the standard one on its first save.
    QByteArray bytes = (m_header.isNull() ? kHeader : m_header) + '\n';
    for (const UserKey& entry : m_entries)
        bytes += (entry.text.isNull() ? entry.key + ':' + entry.description : entry.text) + '\n';
    bytes += m_trailer;
    return writeFileAtomically(m_path, bytes, error, Durability::UserData);
}

bool UserKeyList::add(const QByteArray& key, const QByteArray& description) {
    if (key.isEmpty())
        return false;
    // Keys are compared byte for byte, so "1a" and "1A" are both accepted.
    for (const UserKey& entry : m_entries)
        if (entry.key == key)
            return false;
    // A description cannot hold a line break: it would split the entry in the file.
    QByteArray text = description;
    text.replace('\r', ' ').replace('\n', ' ');
    m_entries.append({key, text, {}});
    return true;
}

void UserKeyList::remove(const QList<int>& rows) {
    QList<int> sorted = rows;
    // Removing from the highest row down keeps the lower rows at their indices while the loop
    // runs.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    // Duplicates are dropped so that the same row is never removed twice, which would take out the
    // entry that moved into its place.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int row : sorted)
        if (row >= 0 && row < m_entries.size())
            m_entries.removeAt(row);
}

QList<int> UserKeyList::moveUp(const QList<int>& rows) {
    QList<int> sorted = rows, moved;
    std::sort(sorted.begin(), sorted.end());
    for (int row : sorted) {
        // Rows are visited top first; a row whose upper neighbour was just filled by a moved row
        // stays put. For rows 0 and 1, neither moves; for rows 2 and 3, both move up one, to 1 and
        // 2.
        if (row > 0 && row < m_entries.size() && !moved.contains(row - 1)) {
            m_entries.swapItemsAt(row, row - 1);
            moved << row - 1;
        } else if (row >= 0 && row < m_entries.size()) {
            moved << row;
        }
    }
    return moved;
}

QList<int> UserKeyList::moveDown(const QList<int>& rows) {
    QList<int> sorted = rows, moved;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (int row : sorted) {
        // The same rule mirrored: rows are visited from the bottom, so a block touching the last
        // row stays where it is.
        if (row >= 0 && row + 1 < m_entries.size() && !moved.contains(row + 1)) {
            m_entries.swapItemsAt(row, row + 1);
            moved << row + 1;
        } else if (row >= 0 && row < m_entries.size()) {
            moved << row;
        }
    }
    return moved;
}

} // namespace tavo

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tavo {

// Key values that touches deliver to the input controls.
namespace keys {
constexpr int Cancel = 0xF0;
constexpr int Ok = 0xF1;
constexpr int Backspace = 0xF2;
constexpr int Delete = 0xF3;
constexpr int CapsLock = 0xF4;
constexpr int Left = 0xF7;
constexpr int Right = 0xF8;
constexpr int NewLine = 0x0D;
} // namespace keys

// One key of the keycode keyboard: a text key carries its unshifted character in the low byte
// and its shifted character in the high byte; a function key a code 0xF0 to 0xF8.
struct KeyButton {
    QString label;
    int value = 0;
};

// A group of keys of the keycode keyboard ("Text keyboard", "Function keyboard", "Digital
// keyboard"), in rows as they are laid out.
struct KeyGroup {
    QString title;
    QList<QList<KeyButton>> rows;
};

const std::vector<KeyGroup>& keycodeKeyboard();

// One entry of the engineer's own key list: the key text as typed (up to four hexadecimal
// digits) and its description, both 8-bit text as the file holds them.
struct UserKey {
    QByteArray key;
    QByteArray description;
    // The entry as the file holds it (the blank lines before it included, its line feed not):
    // written back unchanged. Null for an entry added here.
    QByteArray text;
    bool operator==(const UserKey&) const = default;
};

// The engineer's own key values, kept in "user-defined keycode.txt" of the project folder: a
// header line, then one "key:description" line per entry. The key is the text before the first
// ":", the description the text after the last one. The list is rewritten in full after every
// change, each line it read unchanged byte for byte (a description holding ":", a line without
// one, blank lines, CR LF endings). A file that cannot be read is never overwritten.
class UserKeyList {
public:
    static QString fileName() { return QStringLiteral("user-defined keycode.txt"); }
    static QString pathIn(const QString& projectFolder);

    // Reads the file, creating it empty when it is missing. False, with the reason, when it
    // cannot be read or created; lines that are not "key:description" with a hexadecimal key
    // are kept as they are and listed in *damaged (1-based line numbers).
    bool load(const QString& path, QString* error = nullptr, QList<int>* damaged = nullptr);
    // Writes the header and every entry; false with the reason when it cannot.
    bool save(QString* error = nullptr) const;
    bool writable() const { return m_writable; }

    const QList<UserKey>& entries() const { return m_entries; }
    // Appends an entry; false (nothing changes) for an empty key text or one the list holds.
    bool add(const QByteArray& key, const QByteArray& description);
    void remove(const QList<int>& rows);
    void clear() {
        m_entries.clear();
        m_trailer.clear();
    }
    // Swaps each of the rows with its neighbour above (below); the first row does not move up
    // and the last not down. Returns where the rows are afterwards.
    QList<int> moveUp(const QList<int>& rows);
    QList<int> moveDown(const QList<int>& rows);

    // A key text read as a hexadecimal number of up to four digits; nullopt when it is not one.
    static std::optional<int> keyValue(const QByteArray& key);

private:
    QString m_path;
    bool m_writable = false;
    QList<UserKey> m_entries;
    QByteArray m_header;  // the file's header line as read; null when it had none
    QByteArray m_trailer; // blank lines after the last entry, with their line feeds
};

} // namespace tavo

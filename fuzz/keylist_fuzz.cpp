// The key list "user-defined keycode.txt": any file reads, and written back without a change it
// is the same bytes (a header put in front when it had none, a line feed at the end).

#include "fuzzsupport.h"
#include "model/keycodes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    const QByteArray text = fuzz::bytesOf(data, size);
    static QTemporaryDir dir;
    const QString path = UserKeyList::pathIn(dir.path());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 0;
    }
    UserKeyList list;
    if (!list.load(path) || !list.save())
        fuzz::violated();
    QByteArray expected = text;
    if (!expected.isEmpty() && !expected.endsWith('\n'))
        expected += '\n';
    if (expected.left(expected.indexOf('\n')).trimmed() != "Keycode Description")
        expected.prepend("Keycode Description\n");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != expected)
        fuzz::violated();

    // The entries read back as they were read.
    UserKeyList again;
    if (!again.load(path) || again.entries() != list.entries())
        fuzz::violated();
    return 0;
}

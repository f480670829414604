#include "rotateproject.h"

#include "common/files.h"
#include "common/names.h"
#include "common/projectchange.h"
#include "common/strings.h"
#include "common/translations.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "resources/imagecodec.h"

#include <QDir>

namespace tavo {

namespace {

enum Text {
    Begin = 582,
    ConfigAltered = 592,
    RotatePictures = 593,
    Done = 594,
    RotatePicture = 595,
};

} // namespace

int rotatedBy180(int r4) {
    return r4 >= 0 && r4 <= 3 ? (r4 + 2) % 4 : r4;
}

bool rotateProject180(CDemoDoc& doc, OutputSink& output, QString* error) {
    auto say = [&output](const QString& text) { output.append(text + u'\n'); };
    output.clear();
    say(strings::text(Begin));

    // The rotation line: the first line whose key (text before its last "=") is "R4".
    const QString configPath = doc.folderPath(QStringLiteral("CONFIG.txt"));
    QByteArray config;
    if (!readWholeFile(configPath, &config, error))
        return false;
    qsizetype lineStart = 0, lineEnd = -1;
    QByteArray line;
    for (qsizetype start = 0; start < config.size(); start = lineEnd + 1) {
        lineEnd = config.indexOf('\n', start);
        if (lineEnd < 0)
            lineEnd = config.size();
        line = config.mid(start, lineEnd - start);
        const qsizetype last = line.lastIndexOf('=');
        if (last >= 0 && line.left(last) == "R4") {
            lineStart = start;
            break;
        }
        line.clear();
    }
    if (line.isEmpty()) {
        if (error)
            *error = strings::text(strings::RotateNoR4).arg(QDir::toNativeSeparators(configPath));
        return false;
    }
    const int current =
        int(leadingSignedDecimal(QString::fromLatin1(line.mid(line.indexOf('=') + 1)))) & 0xFF;
    const int next = rotatedBy180(current);
    if (next != current) {
        // The digits of the value take the new number in their own width ("00" becomes "02"),
        // so the line keeps its length and no other byte of the file changes.
        qsizetype digits = line.indexOf('=') + 1;
        while (digits < line.size() && line[digits] == ' ')
            ++digits;
        qsizetype end = digits;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9')
            ++end;
        const QByteArray value = QByteArray::number(next).rightJustified(end - digits, '0');
        config.replace(lineStart + digits, end - digits, value);
    }
    say(strings::text(ConfigAltered));

    // Everything new is written beside the old first; the change then takes its place in one
    // step, CONFIG.txt last, or the project stays as it was.
    ProjectChange change(doc.projectFolder);
    if (!change.begin(error))
        return false;
    if (current != 2) {
        say(strings::text(RotatePictures));
        if (!writeScreenCopies(
                doc.folderPath(QStringLiteral("IMAGE")), change.stage(QStringLiteral("TEMP")), next,
                {}, [&](const QString& name) { say(strings::format(RotatePicture, {name})); },
                error))
            return change.fail(error);
    } else {
        change.remove(QStringLiteral("TEMP"));
    }
    change.remove(QStringLiteral("NX_SET"));
    if (next != current && !writeFileAtomically(change.stage(QStringLiteral("CONFIG.txt")), config,
                                                error, Durability::UserData))
        return change.fail(error);
    if (!change.commit(error))
        return change.fail(error);
    if (next != current)
        doc.registers[3] = std::uint8_t(next);
    say(strings::text(Done));
    return true;
}

} // namespace tavo

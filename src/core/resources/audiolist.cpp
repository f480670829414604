#include "audiolist.h"

#include "common/names.h"
#include "librarylist.h"

#include <QFileInfo>

namespace tavo {

QString audioAdditionRefusal(const QStringList& listed, const QStringList& chosenPaths) {
    const QString refusal = QStringLiteral("Please add the audio file named 0-4095!");
    QStringList names;
    for (const QString& path : chosenPaths) {
        const QFileInfo file(path);
        if (leadingDecimal(file.completeBaseName()) > kMaxAudioNumber)
            return refusal;
        names << file.fileName();
    }
    // Names without a free number are numbered on from the highest one, which may pass 4095.
    for (const QString& name : nameNewLibraries(listed, names).names)
        if (leadingDecimal(name) > kMaxAudioNumber)
            return refusal;
    return {};
}

} // namespace tavo

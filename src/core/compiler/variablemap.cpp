/*
 * Builds a map of a project's pages and addressed controls, each with a unique C identifier, and
 * renders it as a C header or as JSON. variableMap claims identifiers through one IdentifierSet in
 * page order, each page before its own controls. That order decides which duplicate keeps the
 * plain name and which gets a suffix, and every change is noted in VariableMap::renamed. Control
 * indexes stay the z-order positions on the page even where controls are skipped, so clashes, the
 * header's clash block and the JSON all refer to controls by those positions.
 */
#include "variablemap.h"

#include "common/gbk.h"
#include "common/translations.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"
#include "model/kindregistry.h"
#include "project/demodoc.h"
#include "variablelist.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

namespace tavo {

namespace {

// Upper-case letters, digits and single underscores from the ASCII letters and digits of text;
// everything else separates words.
QString identifierPart(const QString& text) {
    // Only ASCII letters and digits are kept, upper-cased. A run of other characters becomes one
    // underscore, and leading ones are dropped while part is still empty. So "Temp sensor-1" gives
    // "TEMP_SENSOR_1", and a name with no ASCII letters or digits gives an empty string.
    QString part;
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            part += c.toUpper();
        else if (!part.isEmpty() && !part.endsWith(u'_'))
            part += u'_';
    }
    // Removes the separator that trailing non-identifier characters left.
    while (part.endsWith(u'_'))
        part.chop(1);
    return part;
}

// Text for a C comment: no comment end, one line.
QString commentText(QString text) {
    return text.replace(QLatin1String("*/"), QLatin1String("* /")).replace(u'\n', u' ');
}

// Makes identifiers unique in the order they are claimed, noting each one changed.
class IdentifierSet {
public:
    explicit IdentifierSet(QStringList& renamed) : m_renamed(renamed) {}
    // Tries wanted, then wanted_2, wanted_3 and so on until a name is free, so claiming "A" three
    // times yields A, A_2 and A_3. Every candidate is checked against all names taken, so a wanted
    // name that already looks suffixed still cannot collide.
    QString claim(const QString& wanted, const QString& what) {
        QString name = wanted;
        for (int n = 2; m_taken.contains(name); ++n)
            name = QStringLiteral("%1_%2").arg(wanted).arg(n);
        if (name != wanted)
            m_renamed << strings::text(strings::VariableMapRenamed).arg(what, wanted, name);
        m_taken.insert(name);
        return name;
    }

private:
    QSet<QString> m_taken;
    // Refers to the caller's list, which must outlive the set; in variableMap it is a member of
    // the map being built.
    QStringList& m_renamed;
};

QString pageIdentifierPart(const CObPicName& page) {
    // completeBaseName drops only the last suffix of the picture file. A base name with nothing
    // usable falls back to the picture number, so the page part is never empty.
    const QString part = identifierPart(QFileInfo(page.pictureFile).completeBaseName());
    return part.isEmpty() ? QString::number(page.pictureNumber) : part;
}

// The header is source code of the host's firmware: its comments are English whatever the
// language of the tool.
QString wordsText(int words) {
    return words == 1 ? QStringLiteral("1 word") : QStringLiteral("%1 words").arg(words);
}

} // namespace

// Turns the clash's page index and entity pointers into the page's picture number and the two
// controls' z-order indexes, the form the header and JSON use.
MappedClash mappedClash(const CDemoDoc& doc, const AddressClash& clash) {
    const CObPicName& page = *doc.pages[size_t(clash.pageIndex)];
    return {page.pictureNumber, page.container->IndexOf(clash.first),
            page.container->IndexOf(clash.second), clash.firstSpan, clash.secondSpan};
}

VariableMap variableMap(const CDemoDoc& doc) {
    VariableMap map;
    map.project = QFileInfo(doc.projectFilePath()).completeBaseName();
    IdentifierSet identifiers(map.renamed);
    // Controls with a variable-memory span are found in this table, looked up per entity below.
    const QHash<const CDiagramEntity*, AddressSpan> spans = addressSpans(doc);
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const CObPicName& page = *doc.pages[p];
        const QString pagePart = pageIdentifierPart(page);
        MappedPage mapped{
            int(p),
            page.pictureNumber,
            page.pictureFile,
            identifiers.claim(QStringLiteral("TAVO_PAGE_") + pagePart, page.pictureFile),
            {}};
        // i counts every control of the page, including those skipped below, so index keeps the
        // z-order position.
        for (int i = 0; const CDiagramEntity* e = page.container->GetAt(i); ++i) {
            MappedControl control;
            control.index = i;
            control.keyword = QString::fromLatin1(e->GetTypeName());
            control.name = fromGbk(e->GetDisplayName());
            control.type = QString::fromUtf8(e->kindInfo().menuText);
            if (const auto span = spans.constFind(e); span != spans.cend()) {
                control.vp = span->first;
                control.words = span->count;
            } else if (variableRowClass(*e) == VariableRowClass::Touch) {
                control.vp = e->GetPrimaryAddress() & 0xFFFF;
                control.uploads = true;
            } else {
                continue;
            }
            QString namePart = identifierPart(control.name);
            // A name with no usable characters falls back to its z-order position, such as
            // CONTROL3.
            if (namePart.isEmpty())
                namePart = QStringLiteral("CONTROL%1").arg(i);
            control.identifier =
                identifiers.claim(QStringLiteral("TAVO_VP_%1_%2").arg(pagePart, namePart),
                                  QStringLiteral("%1 \"%2\"").arg(page.pictureFile, control.name));
            mapped.controls.push_back(std::move(control));
        }
        map.pages.push_back(std::move(mapped));
    }
    // Clashes are gathered after all pages and refer to controls by the z-order indexes used
    // above.
    for (const AddressClash& clash : findAddressClashes(doc))
        map.clashes.push_back(mappedClash(doc, clash));
    return map;
}

QByteArray variableHeader(const VariableMap& map, const QString& headerFileName) {
    // The guard includes the file's extension, so "vars.h" gives TAVO_VARS_H; a name without ASCII
    // letters or digits gives TAVO_H.
    QString guardPart = identifierPart(QFileInfo(headerFileName).fileName());
    if (guardPart.isEmpty())
        guardPart = QStringLiteral("H");
    const QString guard = QStringLiteral("TAVO_") + guardPart;
    QStringList lines{
        QStringLiteral("/* Variable map of %1 for the host's firmware, written by tavo. */")
            .arg(map.project.isEmpty() ? QStringLiteral("a project")
                                       : commentText(map.project) + QStringLiteral(".nx")),
        QStringLiteral("#ifndef %1").arg(guard), QStringLiteral("#define %1").arg(guard), QString(),
        QStringLiteral("/* Pages: the picture numbers the page register (0x03) takes. */")};
    // Every page gets its constant, even one whose controls section is skipped below.
    for (const MappedPage& page : map.pages)
        lines << QStringLiteral("#define %1 %2").arg(page.identifier).arg(page.number);
    // Finds a mapped control by picture number and z-order index. A clash control that has no
    // mapped entry yields null and is shown by its index instead.
    auto find = [&map](int pageNumber, int index) -> const MappedControl* {
        for (const MappedPage& page : map.pages)
            if (page.number == pageNumber)
                for (const MappedControl& control : page.controls)
                    if (control.index == index)
                        return &control;
        return nullptr;
    };
    for (const MappedPage& page : map.pages) {
        if (page.controls.empty())
            continue;
        lines << QString()
              << QStringLiteral("/* Page %1 (%2) */").arg(page.number).arg(commentText(page.file));
        for (const MappedControl& control : page.controls) {
            const QString what =
                control.uploads ? QStringLiteral("%1: a touch writes and uploads its value here")
                                      .arg(commentText(control.type))
                                : QStringLiteral("%1, %2").arg(commentText(control.type),
                                                               wordsText(control.words));
            // The u suffix makes each address an unsigned constant, such as 0x1000u.
            lines << QStringLiteral("#define %1 %2u /* %3 */")
                         .arg(control.identifier, addressText(control.vp), what);
            // Touch controls get no _WORDS constant, since their word count is zero.
            if (!control.uploads)
                lines << QStringLiteral("#define %1_WORDS %2u")
                             .arg(control.identifier)
                             .arg(control.words);
        }
    }
    if (!map.clashes.empty()) {
        lines << QString() << QStringLiteral("/* Address clashes:");
        for (const MappedClash& clash : map.clashes) {
            const MappedControl* first = find(clash.page, clash.first);
            const MappedControl* second = find(clash.page, clash.second);
            lines << QStringLiteral(" *   page %1: %2 (%3, %4) overlaps %5 (%6, %7)")
                         .arg(clash.page)
                         .arg(first ? first->identifier : QString::number(clash.first),
                              addressText(clash.firstSpan.first), wordsText(clash.firstSpan.count),
                              second ? second->identifier : QString::number(clash.second),
                              addressText(clash.secondSpan.first),
                              wordsText(clash.secondSpan.count));
        }
        lines << QStringLiteral(" */");
    }
    // The final empty string makes the join end the header with a line break.
    lines << QString() << QStringLiteral("#endif /* %1 */").arg(guard) << QString();
    return lines.join(u'\n').toUtf8();
}

QJsonObject addressClashJson(const MappedClash& clash) {
    return {{"page", clash.page}, {"controls", QJsonArray{clash.first, clash.second}}};
}

QJsonObject variableMapJson(const VariableMap& map) {
    QJsonArray pages;
    for (const MappedPage& page : map.pages) {
        QJsonArray controls;
        for (const MappedControl& c : page.controls) {
            QJsonObject control{{"index", c.index},
                                {"keyword", c.keyword},
                                {"name", c.name},
                                {"type", c.type},
                                {"vp", c.vp},
                                {"uploads", c.uploads},
                                {"identifier", c.identifier}};
            // Same rule as _WORDS in the header: touch controls carry no words field.
            if (!c.uploads)
                control.insert("words", c.words);
            controls.append(control);
        }
        pages.append(QJsonObject{{"index", page.index},
                                 {"file", page.file},
                                 {"number", page.number},
                                 {"identifier", page.identifier},
                                 {"controls", controls}});
    }
    QJsonArray clashes;
    for (const MappedClash& clash : map.clashes)
        clashes.append(addressClashJson(clash));
    return {{"project", map.project}, {"pages", pages}, {"addressClashes", clashes}};
}

} // namespace tavo

/*
 * Describes a project on stdout: screen size, file version, every page with its controls, the
 * font, icon and audio lists, and the VP address clashes. run opens the one project argument and
 * computes the address spans and the clashes once. It hands both to printText or, with --json, to
 * printJson, which show the same data as lines or as one indented JSON document. Spans are keyed
 * by entity pointer, so a lookup only finds entities of the document they were computed from.
 */
#include "common/gbk.h"
#include "compiler/addressclash.h"
#include "compiler/variablemap.h"
#include "model/diagramentity.h"
#include "projectcommand.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace tavo::cli {
namespace {

QString hex4(int value) {
    // Pads to at least four upper-case digits: 26 gives "0x001A", while 0x12345 keeps all five
    // digits.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 4, 16, QChar(u'0')).toUpper();
}

QString versionText(std::uint32_t version) {
    // Always eight digits: 0x10203 gives "0x00010203".
    return QStringLiteral("0x") + QString::number(version, 16).toUpper().rightJustified(8, u'0');
}

using Spans = QHash<const CDiagramEntity*, AddressSpan>;

QString rectText(const CDiagramEntity& e) {
    // The corners become x, y, width and height, each cut to int: left 10, top 20, right 110 and
    // bottom 60 give "10,20,100,40".
    return QStringLiteral("%1,%2,%3,%4")
        .arg(int(e.left()))
        .arg(int(e.top()))
        .arg(int(e.right() - e.left()))
        .arg(int(e.bottom() - e.top()));
}

QString spanText(const AddressSpan& span) {
    // A one-word span prints only its first address; a longer one adds the count and span.last(),
    // as in "VP 0x1000 (3 words to ...)".
    return span.count == 1 ? QStringLiteral("VP %1").arg(hex4(span.first))
                           : QStringLiteral("VP %1 (%2 words to %3)")
                                 .arg(hex4(span.first))
                                 .arg(span.count)
                                 .arg(hex4(span.last()));
}

QString controlText(const CDiagramEntity& e, const Spans& spans) {
    QString text =
        QStringLiteral("%1 \"%2\" %3")
            .arg(QString::fromLatin1(e.GetTypeName()), fromGbk(e.GetDisplayName()), rectText(e));
    if (const auto span = spans.constFind(&e); span != spans.cend())
        text += u' ' + spanText(*span);
    return text;
}

QJsonObject controlJson(const CDiagramEntity& e, const Spans& spans) {
    QJsonObject control{{"keyword", QString::fromLatin1(e.GetTypeName())},
                        {"name", fromGbk(e.GetDisplayName())},
                        {"rect", QJsonObject{{"x", int(e.left())},
                                             {"y", int(e.top())},
                                             {"width", int(e.right() - e.left())},
                                             {"height", int(e.bottom() - e.top())}}}};
    if (const auto span = spans.constFind(&e); span != spans.cend()) {
        // JSON keeps the address as a plain number and the count as "words"; both keys are absent
        // for controls without a span.
        control.insert("vp", span->first);
        control.insert("words", span->count);
    }
    return control;
}

void printText(CDemoDoc& doc, const Spans& spans, const QList<AddressClash>& clashes) {
    out(QStringLiteral("Project: %1").arg(doc.projectFilePath()));
    out(QStringLiteral("Screen: %1 x %2").arg(doc.screenWidth).arg(doc.screenHeight));
    out(QStringLiteral("File version: %1").arg(versionText(doc.fileVersion)));
    out(QStringLiteral("Pages: %1").arg(doc.pages.size()));
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        const CObPicName& page = *doc.pages[i];
        out(QStringLiteral("  [%1] %2  picture %3  entities: %4")
                .arg(i)
                .arg(page.pictureFile)
                .arg(page.pictureNumber)
                .arg(keywordCounts({page.container.get()})));
        // Control indices start at 0, and the loop ends at the first index for which GetAt yields
        // null.
        for (int e = 0; CDiagramEntity* entity = page.container->GetAt(e); ++e)
            out(QStringLiteral("      %1: %2").arg(e).arg(controlText(*entity, spans)));
    }
    out(libraryListLine("Fonts", doc.fontFiles));
    out(libraryListLine("Icons", doc.iconFiles));
    out(libraryListLine("Audio", doc.audioFiles));
    out(QStringLiteral("Address clashes: %1").arg(clashes.size()));
    for (const AddressClash& clash : clashes) {
        // Pages are named by picture number here, not by list index, and IndexOf gives the same
        // control numbers that the page listing above printed.
        const CObPicName& page = *doc.pages[size_t(clash.pageIndex)];
        out(QStringLiteral("  page %1: %2: %3 overlaps %4: %5")
                .arg(page.pictureNumber)
                .arg(page.container->IndexOf(clash.first))
                .arg(controlText(*clash.first, spans))
                .arg(page.container->IndexOf(clash.second))
                .arg(controlText(*clash.second, spans)));
    }
}

void printJson(CDemoDoc& doc, const Spans& spans, const QList<AddressClash>& clashes) {
    QJsonArray pages;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        const CObPicName& page = *doc.pages[i];
        QJsonArray controls;
        for (int e = 0; CDiagramEntity* entity = page.container->GetAt(e); ++e)
            controls.append(controlJson(*entity, spans));
        pages.append(QJsonObject{{"index", int(i)},
                                 {"file", page.pictureFile},
                                 {"number", page.pictureNumber},
                                 {"controls", controls}});
    }
    QJsonArray clashList;
    for (const AddressClash& clash : clashes)
        clashList.append(addressClashJson(mappedClash(doc, clash)));
    const QJsonObject info{
        {"project", doc.projectFilePath()},
        {"screen", QJsonObject{{"width", doc.screenWidth}, {"height", doc.screenHeight}}},
        {"fileVersion", versionText(doc.fileVersion)},
        {"pages", pages},
        {"fonts", QJsonArray::fromStringList(doc.fontFiles)},
        {"icons", QJsonArray::fromStringList(doc.iconFiles)},
        {"audio", QJsonArray::fromStringList(doc.audioFiles)},
        {"addressClashes", clashList}};
    std::fputs(QJsonDocument(info).toJson(QJsonDocument::Indented).constData(), stdout);
}

int run(const QStringList& args) {
    const Command self{"info", {}, strings::CliUsageInfo, {}};
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"));
    parser.addOption(json);
    if (!parser.parse(QStringList{QStringLiteral("tavo")} + args))
        return usageError(self, parser.errorText());
    CDemoDoc doc;
    ConsoleUi ui;
    // A set optional is the exit status to return at once.
    if (const std::optional<int> failed =
            openOnlyProjectArgument(self, parser.positionalArguments(), doc, ui))
        return *failed;
    const Spans spans = addressSpans(doc);
    const QList<AddressClash> clashes = findAddressClashes(doc);
    if (parser.isSet(json))
        printJson(doc, spans, clashes);
    else
        printText(doc, spans, clashes);
    return Ok;
}

const CommandRegistration registration({"info", strings::CliSummaryInfo, strings::CliUsageInfo,
                                        run});

} // namespace
} // namespace tavo::cli

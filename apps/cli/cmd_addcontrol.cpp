#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "projectcommand.h"

#include <QCommandLineParser>

namespace tavo::cli {
namespace {

const char* kUsage =
    "Usage: tavo add-control PROJECT.nx --page N --kind KEYWORD --rect X,Y,W,H [--set "
    "ITEM=VALUE]...\n"
    "Places a control of the given kind (\"basic\" for a Button, ...) on the page with picture\n"
    "number N, applies property edits as the property grid would (ITEM is an item number or\n"
    "its caption, e.g. --set \"Keys (0x)=00F1\" or --set 10006=2), saves the project and prints\n"
    "the control's saved line.";

PropertyItem* findItem(PropertySheet& sheet, const QString& key) {
    bool numeric = false;
    const int id = key.toInt(&numeric);
    for (PropertyCategory& category : sheet.categories())
        for (PropertyItem& item : category.items)
            if (numeric ? item.id == id : item.caption.compare(key, Qt::CaseInsensitive) == 0)
                return &item;
    return nullptr;
}

int run(const QStringList& args) {
    const Command self{"add-control", {}, QString::fromLatin1(kUsage), {}};
    QCommandLineParser parser;
    parser.addOptions({{"page", "page number", "N"},
                       {"kind", "kind keyword", "KEYWORD"},
                       {"rect", "rectangle", "X,Y,W,H"},
                       {"set", "property edit", "ITEM=VALUE"}});
    if (!parser.parse(QStringList{"tavo"} + args))
        return usageError(self, parser.errorText());
    if (parser.positionalArguments().size() != 1 || !parser.isSet("page") ||
        !parser.isSet("kind") || !parser.isSet("rect"))
        return usageError(self, QStringLiteral("expected PROJECT.nx, --page, --kind and --rect"));
    const QStringList rect = parser.value("rect").split(u',');
    QList<int> numbers;
    for (const QString& part : rect)
        numbers << part.toInt();
    if (rect.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0)
        return usageError(self, QStringLiteral("--rect must be X,Y,W,H with a positive size"));

    const KindInfo* kind = KindRegistry::byKeyword(parser.value("kind").toLatin1());
    if (!kind || !kind->factory) {
        err(QStringLiteral("tavo add-control: the kind \"%1\" cannot be placed by this version")
                .arg(parser.value("kind")));
        return Failed;
    }
    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, parser.positionalArguments().first(), ui, self.name))
        return Failed;
    CObPicName* page = doc.pageByNumber(parser.value("page").toInt());
    if (!page) {
        err(QStringLiteral("tavo add-control: the project has no page %1")
                .arg(parser.value("page")));
        return Failed;
    }
    std::unique_ptr<CDiagramEntity> entity = KindRegistry::create(*kind, page->pictureNumber);
    entity->SetBounds(numbers[0], numbers[1], numbers[0] + numbers[2], numbers[1] + numbers[3]);

    EditContext context = doc.editContext(&ui);
    for (const QString& edit : parser.values("set")) {
        const qsizetype eq = edit.indexOf(u'=');
        PropertySheet sheet;
        entity->FillPropertyGrid(sheet, context, true);
        PropertyItem* item = eq > 0 ? findItem(sheet, edit.left(eq)) : nullptr;
        if (!item) {
            err(QStringLiteral("tavo add-control: no property \"%1\"").arg(edit.left(eq)));
            return Usage;
        }
        const QString value = edit.mid(eq + 1);
        if (!item->acceptsText(value)) {
            err(QStringLiteral("tavo add-control: \"%1\" does not fit %2 (mask %3)")
                    .arg(value, item->caption, item->mask));
            return Failed;
        }
        item->value = item->kind == PropertyKind::Check
                          ? QVariant(value == QLatin1String("1") || value == QLatin1String("true"))
                          : QVariant(value);
        if (item->kind == PropertyKind::Number)
            item->value = QString::number(item->clamp(value.toInt()));
        const NotifyResult result = entity->OnPropertyNotify(ValueCommitted, *item, context);
        if (!result.handled) {
            err(QStringLiteral("tavo add-control: the property \"%1\" cannot be set")
                    .arg(item->caption));
            return Failed;
        }
        // A handled edit that changed nothing was refused (the control said why).
        if (!result.modified) {
            err(QStringLiteral("tavo add-control: \"%1\" was refused for %2")
                    .arg(value, item->caption));
            return Failed;
        }
    }
    const QByteArray line = entity->GetSaveLine();
    page->container->Add(std::move(entity));
    if (!saveProject(doc, self.name))
        return Failed;
    out(QString::fromLocal8Bit(line));
    return Ok;
}

const CommandRegistration registration({"add-control", "place a control on a page",
                                        QString::fromLatin1(kUsage), run});

} // namespace
} // namespace tavo::cli

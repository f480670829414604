/*
 * Implements the add-control command, which places one new control on a page of a project and sets
 * its properties the way the studio's property grid would. run checks the options and the page
 * rectangle, then opens the project named by the single positional argument and creates an entity
 * of the chosen kind. Each --set edit fills a fresh PropertySheet from that entity, finds the item
 * by id or caption, and converts the text with applyValue. The edit is then committed through
 * OnPropertyNotify, and the first refused edit ends the command before anything is saved. Only
 * when every edit is taken does the entity move into the page's container, the project get saved
 * and the entity's save line get printed. help uses the same sheet-building path to list the
 * properties of a --kind.
 */
#include "common/color.h"
#include "common/gbk.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "projectcommand.h"

#include <QColor>
#include <QCommandLineParser>
#include <QRegularExpression>

namespace tavo::cli {
namespace {

// The page size the property listing assumes when no project is given.
constexpr int kSampleWidth = 800;
constexpr int kSampleHeight = 480;

// Builds one line per registered kind: two spaces, then the keyword padded on the right to 16
// columns (a negative field width in QString::arg left-aligns), then its menu text.
QString kindList() {
    QStringList lines;
    for (const KindInfo& kind : KindRegistry::all())
        lines << QStringLiteral("  %1 %2")
                     .arg(QString::fromLatin1(kind.keyword), -16)
                     .arg(QString::fromUtf8(kind.menuText));
    return strings::text(strings::CliKindList).arg(lines.join(u'\n'));
}

// The keyword is compared after conversion to Latin-1; the result is null when no registered kind
// has it.
const KindInfo* findKind(const QString& keyword) {
    return KindRegistry::byKeyword(keyword.toLatin1());
}

// Walks the items depth first, adding each parent before its sub-items. The pointers aim into the
// sheet's vectors, so they stay usable only while that sheet lives and is not refilled.
void collect(std::vector<PropertyItem>& items, QList<PropertyItem*>& all) {
    for (PropertyItem& item : items) {
        all << &item;
        collect(item.subItems, all);
    }
}

// Gives one flat list of every item in every category, in the order the grid shows them.
QList<PropertyItem*> itemsOf(PropertySheet& sheet) {
    QList<PropertyItem*> all;
    for (PropertyCategory& category : sheet.categories())
        collect(category.items, all);
    return all;
}

// A key that reads as a whole number is matched against ids only, and any other key against
// captions, ignoring case. So "12" finds the item with id 12 and never a caption spelled "12". The
// first match in grid order wins.
PropertyItem* findItem(PropertySheet& sheet, const QString& key) {
    const std::optional<int> id = wholeNumber(key);
    for (PropertyItem* item : itemsOf(sheet))
        if (id ? item->id == *id : item->caption.compare(key, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

// Gives the "#RRGGBB" form that applyValue accepts for colours: red 255, green 128, blue 0 gives
// "#FF8000".
QString colorText(ColorRef c) {
    return QColor(redOf(c), greenOf(c), blueOf(c)).name().toUpper();
}

// Shows a value in the form that a --set edit would take: checks as 1 or 0, colours as #RRGGBB,
// and buttons as their caption.
QString shownValue(const PropertyItem& item) {
    switch (item.kind) {
    case PropertyKind::Check:
        return item.checked() ? QStringLiteral("1") : QStringLiteral("0");
    case PropertyKind::Color:
        return colorText(item.color());
    case PropertyKind::Button:
        return item.buttonCaption;
    default:
        return item.text();
    }
}

// Each item takes two lines. The first holds the id right-aligned in five columns, then "caption =
// value"; the second holds the allowed values, six spaces further in. Sub-items follow their
// parent, indented two more spaces per level.
void listItems(const std::vector<PropertyItem>& items, int depth, QStringList& lines) {
    for (const PropertyItem& item : items) {
        lines << QStringLiteral("%1%2 %3 = %4\n%5      %6")
                     .arg(QString(2 * depth, u' '))
                     .arg(item.id, 5)
                     .arg(item.caption, shownValue(item), QString(2 * depth, u' '),
                          item.allowedValues());
        listItems(item.subItems, depth + 1, lines);
    }
}

// Without an open project the context is given the 800 x 480 sample page, so properties that
// depend on the screen size still have a page to refer to.
EditContext sampleContext(CDemoDoc& doc, ConsoleUi& ui) {
    EditContext context = doc.editContext(&ui);
    if (!doc.projectOpen) {
        context.screenWidth = kSampleWidth;
        context.screenHeight = kSampleHeight;
    }
    return context;
}

// Returns an empty text when a project was named but could not be opened, and help then falls back
// to the general usage text.
QString propertyHelp(const KindInfo& kind, const QString& project) {
    CDemoDoc doc;
    ConsoleUi ui;
    if (!project.isEmpty() && !openProject(doc, project, ui, QStringLiteral("add-control")))
        return {};
    // Picture number 0 is passed because this control is only shown in the listing and is never
    // placed on a page.
    std::unique_ptr<CDiagramEntity> entity = KindRegistry::create(kind, 0);
    EditContext context = sampleContext(doc, ui);
    // A control as a small first drawing on the page would have it.
    entity->SetBounds(0, 0, 100, 40);
    PropertySheet sheet;
    entity->FillPropertyGrid(sheet, context, true);
    QStringList lines;
    // The heading names the project's own page size and path when one is open, or the sample page
    // otherwise.
    lines << strings::text(strings::CliPropertiesOf)
                 .arg(QString::fromLatin1(kind.keyword), QString::fromUtf8(kind.menuText),
                      doc.projectOpen
                          ? strings::text(strings::CliPageOf)
                                .arg(doc.screenWidth)
                                .arg(doc.screenHeight)
                                .arg(project)
                          : QStringLiteral("an %1 x %2 page").arg(kSampleWidth).arg(kSampleHeight));
    lines << strings::text(strings::CliPropertyHeader);
    for (const PropertyCategory& category : sheet.categories()) {
        lines << QStringLiteral("[%1]").arg(category.caption);
        listItems(category.items, 0, lines);
    }
    lines << strings::text(strings::CliEditsInOrder);
    return lines.join(u'\n');
}

// Declares the same options as run so the arguments parse alike. Parse errors are not checked
// here: only a known --kind changes the result, and its first positional argument, if any, is
// taken as the project.
QString help(const QStringList& args) {
    QCommandLineParser parser;
    parser.addOptions({{"page", {}, "N"}, {"kind", {}, "K"}, {"rect", {}, "R"}, {"set", {}, "S"}});
    parser.addHelpOption();
    // QCommandLineParser treats the first element as the program name, so one is put in front of
    // the real arguments.
    parser.parse(QStringList{"tavo"} + args);
    if (parser.isSet("kind")) {
        const KindInfo* kind = findKind(parser.value("kind"));
        if (kind) {
            const QString text = propertyHelp(*kind, parser.positionalArguments().value(0));
            if (!text.isEmpty())
                return text;
        }
    }
    return strings::text(strings::CliUsageAddControl) + QStringLiteral("\n\n") + kindList();
}

// A drop-down of numbers (key codes, pages) offers every number that means something; a
// number typed beside them would be cut or point nowhere.
QString numberListRefusal(const PropertyItem& item, const QString& value) {
    // The null entry is always accepted, whatever its capitals. Only a list whose other entries
    // are all whole numbers is restricted; a single non-numeric entry lets any text through.
    const QString none = strings::text(strings::Null);
    QStringList numbers;
    for (const QString& entry : item.entries)
        if (entry != none) {
            if (!wholeNumber(entry))
                return {}; // a list of names: any text goes, as in the grid
            numbers << entry;
        }
    // The value is compared with the listed numbers as text, so "07" does not match an entry "7".
    if (value.compare(none, Qt::CaseInsensitive) == 0 || numbers.contains(value))
        return {};
    QString choices = numbers.join(QStringLiteral(" | "));
    // With more than 12 numbers, an unbroken run is shown as a range and anything else as its
    // first 12 numbers. For example, "1" to "20" gives 20 - 1 + 1 = 20 entries, so "1 to 20";
    // twenty numbers with a gap give the first twelve and " ...".
    if (numbers.size() > 12)
        choices = numbers.last().toInt() - numbers.first().toInt() + 1 == numbers.size()
                      ? QStringLiteral("%1 to %2").arg(numbers.first(), numbers.last())
                      : numbers.mid(0, 12).join(QStringLiteral(" | ")) + QStringLiteral(" ...");
    // The choices are empty when the list holds nothing but the null entry, so only that entry is
    // offered.
    if (choices.isEmpty())
        return strings::text(strings::CliTakesOnly).arg(item.caption, none, value);
    return strings::text(strings::CliTakesNumberOrOneOf).arg(item.caption, none, choices, value);
}

// Turns a command-line value into the item's value as its grid editor would produce it;
// returns why the grid would refuse it.
QString applyValue(PropertyItem& item, const QString& value) {
    // The item's own refusal is checked first for every kind, before any kind-specific conversion.
    if (const QString refusal = item.refusal(value); !refusal.isEmpty())
        return refusal;
    switch (item.kind) {
    // A matching entry is stored in its own spelling, so a value typed in other capitals is saved
    // as the list writes it.
    case PropertyKind::FixedList:
        for (const QString& entry : item.entries)
            if (entry.compare(value, Qt::CaseInsensitive) == 0)
                item.value = entry;
        return {};
    case PropertyKind::Check: {
        // Words are compared after lower-casing, so "Yes" and "ON" both set the check and "Off"
        // clears it.
        static const QStringList on{"1", "true", "yes", "on"}, off{"0", "false", "no", "off"};
        if (!on.contains(value.toLower()) && !off.contains(value.toLower()))
            return QStringLiteral("\"%1\" takes 0 or 1, not \"%2\"").arg(item.caption, value);
        item.value = on.contains(value.toLower());
        return {};
    }
    case PropertyKind::Color: {
        // Only "#" followed by exactly six hexadecimal digits passes; short forms like "#fff" and
        // colour names are refused here, even though QColor would read them.
        static const QRegularExpression kColor(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!kColor.match(value).hasMatch())
            return strings::text(strings::CliTakesColour).arg(item.caption, value);
        const QColor c(value);
        // The colour is stored as the ColorRef number built from its three components, the same
        // form colorText reads back.
        item.value = uint(makeColorRef(c.red(), c.green(), c.blue()));
        return {};
    }
    case PropertyKind::EditableList:
        // An editable list is checked against its numeric entries, and a value that passes is
        // stored as typed.
        if (const QString refusal = numberListRefusal(item, value); !refusal.isEmpty())
            return refusal;
        break;
    default:
        break;
    }
    item.value = value;
    return {};
}

// Every check that needs only the arguments runs before the project is opened, so a malformed
// command never touches the files.
int run(const QStringList& args) {
    const Command self{"add-control", {}, strings::CliUsageAddControl, {}};
    QCommandLineParser parser;
    parser.addOptions({{"page", "page number", "N"},
                       {"kind", "kind keyword", "KEYWORD"},
                       {"rect", "rectangle", "X,Y,W,H"},
                       {"set", "property edit", "ITEM=VALUE"}});
    if (!parser.parse(QStringList{"tavo"} + args))
        return usageError(self, parser.errorText());
    if (parser.positionalArguments().size() != 1 || !parser.isSet("page") ||
        !parser.isSet("kind") || !parser.isSet("rect"))
        return usageError(self, strings::text(strings::CliExpectedControlArguments));
    // The page value must read as a whole number; it is matched against the pages' picture numbers
    // further down, not their positions.
    const std::optional<int> pageNumber = wholeNumber(parser.value("page"), 0);
    if (!pageNumber)
        return usageError(self, strings::text(strings::CliPageNumber).arg(parser.value("page")));
    // For example, "10,20,100,40" gives x 10, y 20, width 100 and height 40. Parts that are not
    // whole numbers are dropped from numbers, so the count check below catches them.
    const QStringList rect = parser.value("rect").split(u',');
    QList<int> numbers;
    for (const QString& part : rect)
        if (const std::optional<int> n = wholeNumber(part.trimmed(), 0, 0xFFFF))
            numbers << *n;
    // Exactly four parts are required, so "1,2,3,4,5" is refused, and both the width and the
    // height must be above zero.
    if (rect.size() != 4 || numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0)
        return usageError(self, strings::text(strings::CliRectForm).arg(parser.value("rect")));

    const KindInfo* kind = findKind(parser.value("kind"));
    if (!kind)
        return usageError(
            self, strings::text(strings::CliUnknownKind).arg(parser.value("kind"), kindList()));
    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, parser.positionalArguments().first(), ui, self.name))
        return Failed;
    CObPicName* page = doc.pageByNumber(*pageNumber);
    if (!page) {
        QStringList pages;
        // Lists the picture numbers that exist, so the error names the pages the user could have
        // meant.
        for (const auto& p : doc.pages)
            pages << QString::number(p->pictureNumber);
        err(strings::text(strings::CliNoSuchPage)
                .arg(*pageNumber)
                .arg(pages.isEmpty() ? QStringLiteral("none") : pages.join(QStringLiteral(", "))));
        return Failed;
    }
    const QRect bounds(numbers[0], numbers[1], numbers[2], numbers[3]);
    // The rectangle must lie wholly inside the page. On an 800 x 480 page, x 700 with width 100
    // ends at column 799 and fits, while x 701 does not.
    if (!QRect(0, 0, doc.screenWidth, doc.screenHeight).contains(bounds)) {
        err(strings::text(strings::CliOutsidePage)
                .arg(parser.value("rect"))
                .arg(doc.screenWidth)
                .arg(doc.screenHeight));
        return Failed;
    }
    // The new entity carries the picture number of the page it will be added to.
    std::unique_ptr<CDiagramEntity> entity = KindRegistry::create(*kind, page->pictureNumber);
    // SetBounds takes the right and bottom edges, not a size: x 10, y 20, width 100, height 40
    // becomes 10, 20, 110, 60.
    entity->SetBounds(bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                      bounds.top() + bounds.height());

    // This context comes from the open project, so the edits see the real page size rather than
    // the sample one.
    EditContext context = doc.editContext(&ui);
    for (const QString& edit : parser.values("set")) {
        const qsizetype eq = edit.indexOf(u'=');
        if (eq < 0)
            return usageError(self, strings::text(strings::CliSetWithoutValue).arg(edit));
        // The sheet is rebuilt for each edit because an earlier edit can change which items exist.
        // Item pointers are only good for the sheet they came from.
        PropertySheet sheet;
        entity->FillPropertyGrid(sheet, context, true);
        PropertyItem* item = findItem(sheet, edit.left(eq));
        if (!item) {
            QStringList names;
            for (const PropertyItem* known : itemsOf(sheet))
                names << QStringLiteral("  %1 %2").arg(known->id, 5).arg(known->caption);
            // An unknown key gets a listing of every item's id and caption for this kind.
            return usageError(self, strings::text(strings::CliNoSuchProperty)
                                        .arg(edit.left(eq), QString::fromLatin1(kind->keyword),
                                             names.join(u'\n')));
        }
        const QString value = edit.mid(eq + 1);
        if (const QString refusal = applyValue(*item, value); !refusal.isEmpty()) {
            err(QStringLiteral("tavo add-control: %1").arg(refusal));
            return Failed;
        }
        // ui.told is compared after the notification to see whether the control reported something
        // to the user itself.
        const int told = ui.told;
        NotifyResult result = entity->OnPropertyNotify(ValueCommitted, *item, context);
        // A text that its item's named button applies (the time variable's "transform") is
        // taken with the button, as the studio's user presses it after typing.
        if (result.handled && !result.modified && !item->buttonCaption.isEmpty() && ui.told == told)
            result = entity->OnPropertyNotify(BrowsePressed, *item, context);
        // An edit the control did not handle at all cannot be made from the command line.
        if (!result.handled) {
            err(strings::text(strings::CliPropertyNotSettable).arg(item->caption));
            return Failed;
        }
        // A handled edit that changed nothing was refused; the control may have said why.
        if (!result.modified) {
            if (ui.told == told)
                err(strings::text(strings::CliValueRefused).arg(value, item->caption));
            return Failed;
        }
    }
    // The save line is taken before the entity is moved into the container, because the unique_ptr
    // is empty after the move.
    const QByteArray line = entity->GetSaveLine();
    // From here on the page's container owns the entity.
    page->container->Add(std::move(entity));
    if (!saveProject(doc, self.name))
        return Failed;
    // The saved line holds its texts in the module's code page (GBK).
    out(fromGbk(line));
    return Ok;
}

// The help function supplies the per-kind property listing.
const CommandRegistration registration({"add-control", strings::CliSummaryAddControl,
                                        strings::CliUsageAddControl, run, false, help});

} // namespace
} // namespace tavo::cli

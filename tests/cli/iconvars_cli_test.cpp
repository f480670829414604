// The display variables drawn from icons, end to end through the command-line tool: an icon
// library made by `tavo icons` and added by `tavo add-icons`, one control of each kind placed
// by `tavo add-control` with non-default values, `tavo build`, `tavo split`, and every record
// read back into a control that equals the one placed.

#include "common/bytes.h"
#include "model/fieldlist.h"
#include "model/kindregistry.h"
#include "model/variables/iconvariable.h"
#include "project/demodoc.h"
#include "support/fakeui.h"
#include "support/runcli.h"
#include "support/testfiles.h"

#include "support/printers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace tavo;
using namespace tavo::test;

namespace {

// The values of the fields that the record holds, and the values the record reader restores
// from elsewhere (initial value, library file).
QStringList recordValues(const CDiagramEntity& e) {
    // Each field that the record holds is written as name=number, so comparing two lists compares
    // the controls only on what the record carries and restores.
    QStringList values;
    for (const Field& f : e.fieldList().fields())
        if (f.inRecord())
            values << QStringLiteral("%1=%2").arg(QLatin1String(f.name)).arg(f.number(e));
    // A reference dynamic_cast throws std::bad_cast if the control is not a CDispVariate.
    const auto& v = dynamic_cast<const CDispVariate&>(e);
    values << QStringLiteral("SP=%1 VP=%2 initial=%3").arg(v.SP).arg(v.VP).arg(v.initialValue64);
    // This is null for kinds that are not IconVariable, so their lists have no file= entry.
    if (const auto* icons = dynamic_cast<const IconVariable*>(&e))
        values << QString::fromLatin1("file=" + icons->iconFile);
    return values;
}

} // namespace

TEST(IconVariablesCli, PlacedBuiltSplitAndReadBack) {
    QTemporaryDir dir;
    const QString nx =
        runTavo({"new", "--path", dir.path(), "--name", "P", "--preset", "1"}).out.trimmed();
    ASSERT_TRUE(nx.endsWith("P.nx")) << nx.toStdString();

    const QString pictures = dir.filePath("pictures");
    QDir().mkpath(pictures);
    // Twelve pictures 8 to 19 pixels wide, each a different colour, so every icon in the library
    // differs.
    for (int n = 0; n < 12; ++n) {
        QImage icon(8 + n, 8, QImage::Format_RGB32);
        icon.fill(QColor(n * 20, 100, 200));
        ASSERT_TRUE(icon.save(QDir(pictures).filePath(QStringLiteral("%1.png").arg(n))));
    }
    // The leading 5 of 5_demo.ICO is the number that add-icons reports and the name the build
    // writes, 5.ICO.
    const QString library = dir.filePath("5_demo.ICO");
    CliRun run = runTavo({"icons", pictures, library});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    run = runTavo({"add-icons", nx, library});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "icon library 5: 5_demo.ICO\n");
    EXPECT_EQ(runTavo({"add-icons", nx, library}).code, 1) << "already listed";

    // Each entry is the kind, the rect as x,y,w,h, then number=value edits that are passed as
    // --set.
    const QList<QStringList> controls = {
        {"VariateIcon", "10,10,40,40", "138=0010", "413=5", "233=1", "235=9", "238=5_demo.ICO",
         "234=1", "236=10", "237=Display background"},
        {"V_Animation", "60,10,40,40", "138=0011", "413=2", "243=1", "244=2", "238=5_demo.ICO",
         "245=0", "246=3", "247=5"},
        {"V_Slide", "110,10,40,200", "138=0012", "257=High byte", "413=50", "249=-10", "250=90",
         "251=Vertical scale", "238=5_demo.ICO", "252=6", "256=4"},
        {"IconRotate", "160,100,40,40", "138=0016", "292=Low byte", "413=30", "238=5_demo.ICO",
         "283=7", "284=(2,3)", "288=0", "289=100", "290=0", "291=720", "237=Display background"},
        {"Wordart", "160,10,100,40", "138=0014", "265=long int(4Byte)", "413=-1234", "273=5",
         "274=1", "238=5_demo.ICO", "264=0", "275=Right alignment"},
        {"PicAnimation", "300,10,40,40", "232=0100", "278=1", "279=3", "424=20"},
        {"BitIcon", "10,200,100,40", "138=0017", "295=1234", "413=5", "296=00F0", "297=0x02",
         "298=0x03", "299=12", "238=5_demo.ICO", "300=1", "301=2", "302=3", "303=5"},
        {"Dial", "300,150,60,60", "238=5_demo.ICO", "329=8", "332=(1,7)", "327=1", "331=9",
         "334=(2,6)"},
    };
    for (const QStringList& c : controls) {
        QStringList args{"add-control", nx, "--page", "0", "--kind", c[0], "--rect", c[1]};
        for (const QString& edit : c.mid(2))
            args << "--set" << edit;
        run = runTavo(args);
        ASSERT_EQ(run.code, 0) << c[0].toStdString() << ": " << run.err.toStdString();
    }
    run = runTavo({"build", nx});
    ASSERT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
    const QString nxSet = dir.filePath("P/NX_SET");
    EXPECT_TRUE(QFile::exists(QDir(nxSet).filePath("5.ICO")));
    const QString split = dir.filePath("split");
    run = runTavo({"split", QDir(nxSet).filePath("TAVOII.bin"), split});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // split writes the records as ConfigDisp.bin and the initial values as ConfigInitial.bin.
    const QByteArray config = readFile(QDir(split).filePath("ConfigDisp.bin"));
    const QByteArray initial = readFile(QDir(split).filePath("ConfigInitial.bin"));

    CDemoDoc doc;
    FakeUi ui;
    ASSERT_TRUE(doc.OnOpenDocument(nx, &ui));
    std::vector<CDiagramEntity*> placed;
    // Two passes: controls whose kind is not recordsLast first, then those that are, which is the
    // order of the records that the test expects; IconRotate must come last.
    for (bool last : {false, true})
        for (int i = 0; CDiagramEntity* e = doc.pages[0]->container->GetAt(i); ++i)
            if (e->kindInfo().recordsLast == last)
                placed.push_back(e);
    ASSERT_EQ(placed.size(), size_t(controls.size()));
    EXPECT_EQ(placed.back()->GetTypeName(), "IconRotate") << "written after the others";
    for (size_t i = 0; i < placed.size(); ++i) {
        const CDiagramEntity& original = *placed[i];
        // The saved line reads back to the same line.
        const auto reread = original.kindInfo().factory();
        // Parsing ToText's line into a fresh control of the same kind must give the same line
        // back.
        ASSERT_TRUE(reread->ParseLineTyped(original.ToText()));
        EXPECT_EQ(reread->ToText(), original.ToText());

        // Record i starts at i record sizes; the third control, for example, begins at 2 *
        // kRecordSize.
        const qsizetype offset = qsizetype(i) * CDispVariate::kRecordSize;
        // The kind is found from the record's bytes alone, with nothing taken from the project.
        const KindInfo* kind = KindRegistry::byVariableRecord(
            QByteArrayView(config).sliced(offset, CDispVariate::kRecordSize));
        ASSERT_TRUE(kind) << i;
        ASSERT_STREQ(kind->keyword, original.kindInfo().keyword) << i;
        const auto back = kind->factory();
        auto* variable = static_cast<CDispVariate*>(back.get());
        variable->ReadConfigRecord(config, offset, &initial);
        // Values not in the record, such as the icon file, come from the initial data and the
        // project folder.
        variable->ResolveLibraryFiles(doc.projectFolder);
        // The original's record fields are refreshed so they hold what writing the record
        // computed.
        original.refreshRecordFields(); // as writing the record does
        EXPECT_EQ(recordValues(*back), recordValues(original)) << original.GetTypeName().data();
    }
}

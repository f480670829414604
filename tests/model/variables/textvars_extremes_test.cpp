// Lines of a project file may hold any 32-bit value in any field. The text and drawing display
// variables draw such controls on the canvas and in the preview without crashing, reading out
// of bounds or overflowing (the ASan/UBSan build runs this), and generation is told which values
// their records cannot hold.

#include "model/diagramentity.h"
#include "model/fieldlist.h"
#include "model/kindregistry.h"
#include "support/fakepreview.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <climits>

using namespace tavo;

TEST(TextVariablesAtExtremes, DrawWithoutFaults) {
    const char* keywords[] = {"GBK",   "RollGBK", "RTCDisp",  "HexDisp",
                              "Trend", "Graph",   "ListDisp", "VariateTwoCode"};
    test::FakePreview preview;
    for (size_t i = 0; i < preview.memory.size(); ++i)
        preview.memory[i] = std::uint16_t(i % 3 ? 0x81FF : 0xFE41);
    for (int number : {INT_MIN, -1, 0, 255, INT_MAX}) {
        preview.dzkFonts.insert(number, DzkFont(QByteArray(1000, '\xAA')));
        preview.curves.insert(number, QList<std::uint16_t>(1024, 0xFFFF));
    }
    QByteArray longText;
    for (int i = 0; i < 300; ++i)
        longText += i % 2 ? "\x81" : "\xff\r";
    for (const char* keyword : keywords) {
        for (qint64 extreme : {qint64(INT_MIN), qint64(-1), qint64(INT_MAX)}) {
            auto e = KindRegistry::create(*KindRegistry::byKeyword(keyword), 0);
            ASSERT_TRUE(e) << keyword;
            e->SetBounds(5, 6, 60, 50);
            for (const Field& f : e->fieldList().fields()) {
                if (f.setNumber)
                    f.setNumber(*e, std::clamp(extreme, f.minimum, f.maximum));
                else if (f.setBytes)
                    f.setBytes(*e, longText);
            }
            QImage image(64, 64, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            e->Paint(painter, e->GetBounds(), PaintSettings());
            e->OnPreviewPageShown(preview);
            for (int tick = 0; tick < 3; ++tick) {
                e->OnPreviewTimer(preview);
                e->PaintWithValues(painter, 1.5, preview);
                e->PaintPreviewExtra(painter, preview);
            }
            painter.end();
            if (extreme != -1) {
                EXPECT_FALSE(e->recordProblem({480, 272}).isEmpty()) << keyword << " " << extreme;
            }
        }
    }
}

// Touch and variable records read back into a project (as the effect preview and the import
// do): any bytes build controls or are refused without reading outside them, and the controls
// built write records and project lines again.

#include "compiler/configwriters.h"
#include "compiler/touchrecordreader.h"
#include "compiler/variablerecordreader.h"
#include "fuzzsupport.h"
#include "project/demodoc.h"
#include "support/fakeui.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavo::fuzz::startApplication();
    return 0;
}

// The first byte chooses the reader; the rest are its records (for variable records, the
// first half the configuration and the second half the initial memory).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    if (size < 1)
        return 0;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    CDemoDoc doc;
    doc.screenWidth = 800;
    doc.screenHeight = 480;
    for (int page : {0, 1, 2, 7})
        doc.addPage(QStringLiteral("%1.jpg").arg(page), page);
    test::FakeUi ui;
    if (data[0] & 1) {
        QString error;
        readTouchRecords(bytes, doc, &ui, &error);
    } else {
        const QByteArray initial = bytes.mid(bytes.size() / 2);
        readVariableRecords(bytes.left(bytes.size() / 2), doc, &initial, &ui);
    }
    buildTouchConfig(doc);
    buildVariableConfig(doc);
    buildInitialValues(doc);
    doc.Serialize();
    return 0;
}

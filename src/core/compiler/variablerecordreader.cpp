/*
 * Places each page's display variables from that page's fixed slot of the configuration bytes.
 * Each control is built from the kind its record names and added to the page in record order.
 */
#include "variablerecordreader.h"

#include "common/strings.h"
#include "model/kindregistry.h"
#include "model/uiservices.h"
#include "model/variables/dispvariate.h"
#include "project/demodoc.h"

#include <algorithm>

namespace tavo {

void readVariableRecords(const QByteArray& config, CDemoDoc& doc, const QByteArray* initialMemory,
                         UiServices* ui, int recordsPerPage) {
    // With 128 records the slot is 128 record sizes long, and page n's slot starts at n times that
    // length.
    const qsizetype slotSize = qsizetype(recordsPerPage) * CDispVariate::kRecordSize;
    for (const auto& page : doc.pages) {
        const qsizetype slot = qsizetype(page->pictureNumber) * slotSize;
        // A negative picture number, or a slot that starts beyond the data, yields no controls for
        // that page.
        if (page->pictureNumber < 0 || slot >= config.size())
            continue;
        // The bound stops at the slot's end or the data's end, whichever comes first, so a slot
        // cut short by the data gives only its whole records.
        for (qsizetype offset = slot;
             offset + CDispVariate::kRecordSize <= std::min(slot + slotSize, config.size());
             offset += CDispVariate::kRecordSize) {
            // Records whose first byte is not 0x5A are skipped without a message.
            if (uchar(config[offset]) != 0x5A)
                continue;
            const KindInfo* kind = KindRegistry::byVariableRecord(
                QByteArrayView(config).sliced(offset, CDispVariate::kRecordSize));
            if (!kind) {
                if (ui)
                    ui->message(strings::text(449), MessageIcon::Warning);
                continue;
            }
            std::unique_ptr<CDiagramEntity> entity = kind->factory();
            auto* variable = static_cast<CDispVariate*>(entity.get());
            variable->ReadConfigRecord(config, offset, initialMemory);
            // Where the record holds only the corner, the box's size is a guess: it is cut at
            // the page's edges, as a control lies inside its page.
            if (doc.screenWidth > variable->left() && doc.screenHeight > variable->top())
                variable->SetBounds(variable->left(), variable->top(),
                                    std::min<double>(variable->right(), doc.screenWidth),
                                    std::min<double>(variable->bottom(), doc.screenHeight));
            variable->ResolveLibraryFiles(doc.projectFolder);
            variable->pageNumber = page->pictureNumber;
            page->container->Add(std::move(entity));
        }
    }
}

} // namespace tavo

// A project file's entity line of each kind: any text either is refused by the kind (and kept
// whole as a raw line) or gives a control whose own line reads back as the same line.

#include "fuzzsupport.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/rawlineentity.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavo::fuzz::startApplication();
    return 0;
}

namespace {

// Reads a line into a new entity of the kind and checks that its own line reads back the same.
void roundTrip(const tavo::KindInfo& kind, QByteArrayView line) {
    using namespace tavo;
    std::unique_ptr<CDiagramEntity> entity = kind.factory();
    if (!entity->ParseLineTyped(line)) {
        // Kept whole: saved and read again, the same line.
        CRawLineEntity raw{QByteArray(kind.keyword)};
        CRawLineEntity again{QByteArray(kind.keyword)};
        if (raw.ParseLineTyped(line) &&
            (!again.ParseLineTyped(raw.GetSaveLine()) || again.ToText() != raw.ToText()))
            fuzz::violated();
        return;
    }
    const QByteArray written = entity->GetSaveLine();
    std::unique_ptr<CDiagramEntity> again = kind.factory();
    if (!again->ParseLineTyped(written) || again->GetSaveLine() != written)
        fuzz::violated();
}

} // namespace

// The first byte chooses the kind; the rest is the line after its keyword and colon.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    if (size < 1)
        return 0;
    const std::vector<KindInfo>& kinds = KindRegistry::all();
    const KindInfo& kind = kinds[data[0] % kinds.size()];
    const QByteArray line = QByteArray(kind.keyword) + ':' + fuzz::bytesOf(data + 1, size - 1);
    roundTrip(kind, line);
    return 0;
}

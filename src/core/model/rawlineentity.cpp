#include "rawlineentity.h"

#include "kindregistry.h"

namespace tavo {

namespace {

const KindInfo& kindOf(const QByteArray& keyword) {
    const KindInfo* kind = KindRegistry::byKeyword(keyword);
    return kind ? *kind : CDiagramEntity::descriptor;
}

} // namespace

CRawLineEntity::CRawLineEntity(const QByteArray& keyword) : CDiagramEntity(kindOf(keyword)) {
    SetTypeName(keyword);
    if (kindInfo().group == KindGroup::Variable)
        flags = KindVariable;
}

std::unique_ptr<CDiagramEntity> CRawLineEntity::CloneEntity() const {
    auto clone = std::make_unique<CRawLineEntity>(GetTypeName());
    clone->CopyFromSameType(*this);
    return clone;
}

void CRawLineEntity::CopyFromSameType(const CDiagramEntity& other) {
    CopyCommonFrom(other);
    m_line = static_cast<const CRawLineEntity&>(other).m_line;
}

bool CRawLineEntity::ParseLineTyped(const QByteArray& line) {
    QByteArray keyword, rest;
    SplitLine(line, keyword, rest);
    if (keyword != GetTypeName() || rest.isEmpty())
        return false;
    // Every kind starts with the rectangle and the two names.
    const QList<QByteArray> fields = rest.split(',');
    if (fields.size() < 6)
        return false;
    SetBounds(parseDoubleField(fields[0]), parseDoubleField(fields[1]), parseDoubleField(fields[2]),
              parseDoubleField(fields[3]));
    SetDisplayName(unescapeField(fields[4]));
    SetCanvasName(unescapeField(fields[5]));
    m_line = line.trimmed();
    if (m_line.endsWith(';'))
        m_line.chop(1);
    return true;
}

} // namespace tavo

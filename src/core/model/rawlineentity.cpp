#include "rawlineentity.h"

#include "common/translations.h"
#include "kindregistry.h"

#include <map>

namespace tavo {

namespace {

// The kind's identity without its fields, properties and factory: the line is kept as text, so
// nothing may read the kind's members from this entity.
const KindInfo& kindOf(const QByteArray& keyword) {
    static std::map<QByteArray, KindInfo> identities;
    const KindInfo* kind = KindRegistry::byKeyword(keyword);
    const KindInfo& known = kind ? *kind : CDiagramEntity::descriptor;
    auto [it, added] = identities.try_emplace(known.keyword, known);
    if (added) {
        it->second.factory = nullptr;
        it->second.fields = nullptr;
        it->second.properties = nullptr;
    }
    return it->second;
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

bool CRawLineEntity::ParseLineTyped(QByteArrayView line) {
    QByteArrayView keyword, rest;
    SplitLine(line, keyword, rest);
    if (keyword != GetTypeName() || rest.isEmpty())
        return false;
    // Every kind starts with the rectangle and the two names.
    const std::optional<TextFields> fields = splitFields(rest, 6);
    if (!fields)
        return false;
    readBoundsAndNames(*fields);
    QByteArrayView kept = line.trimmed();
    if (kept.endsWith(';'))
        kept.chop(1);
    m_line = kept.toByteArray();
    return true;
}

QString CRawLineEntity::recordProblem(const RecordContext&) const {
    return strings::text(strings::ReasonUnreadableLine);
}

} // namespace tavo

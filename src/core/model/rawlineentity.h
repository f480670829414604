#pragma once

#include "diagramentity.h"

namespace tavo {

// Stands in for a control whose line its kind cannot read (too few fields): it shows its rectangle
// and keeps its text line unchanged, so opening and saving a project never loses the control. It
// has no properties and no record; generation refuses it.
class CRawLineEntity : public CDiagramEntity {
public:
    explicit CRawLineEntity(const QByteArray& keyword);

    std::unique_ptr<CDiagramEntity> CloneEntity() const override;
    void CopyFromSameType(const CDiagramEntity& other) override;
    bool ParseLineTyped(QByteArrayView line) override;
    QByteArray ToText() const override { return m_line; }
    void WriteConfigRecord(ByteWriter&, const RecordContext&) const override {}
    QString recordProblem(const RecordContext&) const override;

private:
    QByteArray m_line; // the whole line without its closing ";"
};

} // namespace tavo

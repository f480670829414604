#pragma once

#include "diagramentity.h"

#include <memory>
#include <vector>

namespace tavo {

class CDiagramEntityContainer;

// Holds copies of entities for cut, copy and paste; one handler may serve every page.
class CDiagramClipboardHandler {
public:
    void Copy(const CDiagramEntity& entity);
    void CopySelected(const CDiagramEntityContainer& container);
    // Adds clones of the clipboard's entities to the container, on the given page, with fresh
    // group numbers (members of one copied group share one new group).
    void Paste(CDiagramEntityContainer& container, int pageNumber) const;
    int Count() const { return int(m_entities.size()); }
    void Clear() { m_entities.clear(); }

private:
    std::vector<std::unique_ptr<CDiagramEntity>> m_entities;
};

} // namespace tavo

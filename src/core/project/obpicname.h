#pragma once

#include "model/diagramentitycontainer.h"

#include <QString>

#include <memory>

namespace tavo {

// Page (picture) numbers run from 0 to this: the module's records carry them in 16 bits.
constexpr int kMaxPageNumber = 0xFFFF;

// One page of a project: its picture file in IMAGE, its picture number and its entities.
struct CObPicName {
    QString pictureFile;
    int pictureNumber = 0;
    std::unique_ptr<CDiagramEntityContainer> container =
        std::make_unique<CDiagramEntityContainer>();
};

} // namespace tavo

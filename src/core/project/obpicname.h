#pragma once

#include "model/diagramentitycontainer.h"

#include <QString>

#include <memory>

namespace tavo {

// One page of a project: its picture file in IMAGE, its picture number and its entities.
struct CObPicName {
    QString pictureFile;
    int pictureNumber = 0;
    std::unique_ptr<CDiagramEntityContainer> container =
        std::make_unique<CDiagramEntityContainer>();
};

} // namespace tavo

#include "resolution.h"

#include "common/files.h"
#include "common/projectchange.h"
#include "common/strings.h"
#include "model/diagramentity.h"
#include "model/uiservices.h"
#include "project/demodoc.h"
#include "project/newproject.h"
#include "project/screenconfig.h"
#include "resources/imagecodec.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace tavo {

namespace {

enum Text { Transform = 473, Success = 465, Failure = 466 };

const char* kBegins = "Resolution adjustment begins...";
const char* kCompleted = "Resolution adjustment completed.";

} // namespace

double scaledEdge(double edge, int from, int to) {
    const float factor = float(to - from) / float(from);
    return double(int(edge + edge * double(factor)));
}

namespace {

// The edges and paper of every page before a change, to put back when it cannot be saved.
struct Layout {
    struct Edges {
        CDiagramEntity* entity;
        double left, top, right, bottom;
    };
    std::vector<Edges> edges;
    std::vector<std::pair<CDiagramEntityContainer*, QSize>> papers;
    QSize screen;

    explicit Layout(CDemoDoc& doc) : screen(doc.screenWidth, doc.screenHeight) {
        for (const auto& page : doc.pages) {
            CDiagramEntityContainer& container = *page->container;
            papers.emplace_back(&container, QSize(container.paperWidth, container.paperHeight));
            for (int i = 0; CDiagramEntity* e = container.GetAt(i); ++i)
                edges.push_back({e, e->left(), e->top(), e->right(), e->bottom()});
        }
    }
    void restore(CDemoDoc& doc) const {
        for (const Edges& e : edges)
            setEdges(*e.entity, e.left, e.top, e.right, e.bottom);
        for (const auto& [container, paper] : papers) {
            container->paperWidth = paper.width();
            container->paperHeight = paper.height();
        }
        doc.screenWidth = screen.width();
        doc.screenHeight = screen.height();
    }
    // Set edge by edge: a control keeps exactly these edges, whatever its limits.
    static void setEdges(CDiagramEntity& e, double left, double top, double right, double bottom) {
        e.SetLeftEdge(left);
        e.SetTopEdge(top);
        e.SetRightEdge(right);
        e.SetBottomEdge(bottom);
    }
};

} // namespace

bool changeResolution(CDemoDoc& doc, QSize size, OutputSink& output, QString* error) {
    const QSize from(doc.screenWidth, doc.screenHeight);
    if (!validScreenSize(size, error) || !validScreenSize(from, error))
        return false;
    output.clear();
    output.append(QString::fromLatin1(kBegins) + u'\n');

    // Every new file is written beside the old ones first; the change replaces them in one step
    // (the project file last) or not at all.
    ProjectChange change(doc.projectFolder);
    if (!change.begin(error))
        return false;
    const QDir image(doc.folderPath(QStringLiteral("IMAGE")));
    QMap<QString, QString> stretched; // picture file -> its new version
    for (const auto& page : doc.pages) {
        const QString& name = page->pictureFile;
        if (!stretched.contains(name)) {
            const QString target = change.stage(QStringLiteral("IMAGE/") + name);
            std::optional<Picture> picture = Picture::load(image.filePath(name), error);
            const bool ok = picture && Picture(picture->image().scaled(size, Qt::IgnoreAspectRatio,
                                                                       Qt::SmoothTransformation))
                                           .saveInOwnFormat(target, error);
            if (!ok) {
                output.append(strings::text(Transform) + name + strings::text(Failure));
                return change.fail(error);
            }
            stretched.insert(name, target);
        }
        output.append(strings::text(Transform) + name + strings::text(Success));
    }

    // A rotated project's module pictures come from TEMP, which is made anew from the new ones.
    const int r4 = readRotationRegister(doc.projectFolder).value_or(doc.rotationFlag);
    if (r4 != 0) {
        if (!writeScreenCopies(
                image.path(), change.stage(QStringLiteral("TEMP")), r4, stretched,
                [](const QString&) {}, error))
            return change.fail(error);
    }

    // The module's pictures of the old size go, so that generation writes them anew; an NX_SET
    // that is a link goes as a link.
    const QString nxSet = doc.folderPath(QStringLiteral("NX_SET"));
    if (QFileInfo(nxSet).isSymLink())
        change.remove(QStringLiteral("NX_SET"));
    else
        for (const QString& name : QDir(nxSet).entryList(QDir::Files | QDir::System))
            if (name.endsWith(QLatin1String(".JPG")) || name.endsWith(QLatin1String(".IMG")))
                change.remove(QStringLiteral("NX_SET/") + name);

    const Layout before(doc);
    for (const auto& page : doc.pages) {
        CDiagramEntityContainer& container = *page->container;
        for (int i = 0; CDiagramEntity* e = container.GetAt(i); ++i)
            Layout::setEdges(*e, scaledEdge(e->left(), from.width(), size.width()),
                             scaledEdge(e->top(), from.height(), size.height()),
                             scaledEdge(e->right(), from.width(), size.width()),
                             scaledEdge(e->bottom(), from.height(), size.height()));
        container.paperWidth = size.width();
        container.paperHeight = size.height();
    }
    doc.screenWidth = size.width();
    doc.screenHeight = size.height();
    if (!writeFileAtomically(change.stage(doc.projectFileName), doc.Serialize(), error,
                             Durability::UserData) ||
        !change.commit(error)) {
        before.restore(doc);
        return change.fail(error);
    }
    // Every earlier snapshot holds the old size's rectangles and paper: undoing one would put
    // controls of the old screen on the stretched pictures of the new one.
    for (const auto& page : doc.pages)
        page->container->ClearUndo();
    doc.setModified(false);
    output.append(QString::fromLatin1(kCompleted) + u'\n');
    return true;
}

} // namespace tavo

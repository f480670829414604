#include "project/picturelist.h"
#include "projectcommand.h"

namespace tavo::cli {
namespace {

const char* kUsage = "Usage: tavo add-picture PROJECT.nx PICTURE...\n"
                     "Adds pictures as pages (numbered by the leading number of their names,\n"
                     "\"N_\" put in front when it is missing or taken), writes their module files\n"
                     "into NX_SET and saves the project. Pictures of another size than the\n"
                     "screen stop the addition.";

int run(const QStringList& args) {
    const Command self{"add-picture", {}, QString::fromLatin1(kUsage), {}};
    if (args.size() < 2)
        return usageError(self, QStringLiteral("expected a project and at least one picture"));
    CDemoDoc doc;
    ConsoleUi ui;
    if (!openProject(doc, args.first(), ui, self.name))
        return Failed;
    const size_t before = doc.pages.size();
    const int changed = PictureList(doc, ui).addPictures(args.mid(1));
    for (size_t i = before; i < doc.pages.size(); ++i)
        out(QStringLiteral("page %1: %2")
                .arg(doc.pages[i]->pictureNumber)
                .arg(doc.pages[i]->pictureFile));
    if (!saveProject(doc, self.name))
        return Failed;
    return changed == args.size() - 1 ? Ok : Failed;
}

const CommandRegistration registration({"add-picture", "add pictures as pages",
                                        QString::fromLatin1(kUsage), run});

} // namespace
} // namespace tavo::cli

#include "app/mainframe.h"
#include "app/startup.h"
#include "project/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVO 4.3"));
    QApplication::setOrganizationName(QStringLiteral("Nordaxis"));

    tavo::SettingsStore store;
    tavo::CMainFrame frame(store);
    const QStringList arguments = app.arguments().mid(1);
    const QString project = tavo::projectAtStart(store, arguments, tavo::RecentFiles(store).list(),
                                                 QDir::currentPath());
    if (!project.isEmpty() && (QFileInfo::exists(project) || !arguments.isEmpty()))
        frame.openProject(project);
    // Without a window manager "maximised" means nothing: fill the screen explicitly.
    frame.setGeometry(frame.screen()->availableGeometry());
    frame.showMaximized();
    return app.exec();
}

/*
 * Starts the page designer. It answers --help and --version before Qt is touched, then builds the
 * QApplication and sets the application names, desktop entry and window icon. It chooses the
 * interface language and opens the main frame. One settings store is made first and shared by the
 * language choice, the frame, the recent-file list and the choice of the project to open, so it
 * must exist before all of them. The frame is sized and shown only after any project has been
 * opened.
 */
#include "app/mainframe.h"
#include "app/startup.h"
#include "app/translatedtext.h"
#include "common/settingsstore.h"
#include "common/translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QProcessEnvironment>
#include <QScreen>

#include <cstdio>
#include <cstring>

// --help and --version are answered before the GUI starts, so they work without a display.
static bool answeredInformationOption(int argc, char** argv) {
    // Every argument is checked, so an option placed after a project path still counts; whichever
    // of --version or --help comes first decides the text printed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("tavo-studio " TAVO_RELEASE);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::puts("Usage: tavo-studio [PROJECT.nx]\n"
                      "The page designer for TAVO serial touch-screen display modules.\n"
                      "Opens PROJECT.nx, or the most recent project, or the default project\n"
                      "Nordaxis480x272 of the current folder on the first start.\n\n"
                      "  -h, --help     show this help and exit\n"
                      "  --version      show the version and exit\n\n"
                      "Settings: the INI file named by TAVO_SETTINGS_FILE\n"
                      "(default ~/.config/Nordaxis/TAVO4.3.ini).");
            return true;
        }
    }
    return false;
}

int main(int argc, char** argv) {
    if (answeredInformationOption(argc, argv))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TAVO 4.3"));
    QApplication::setOrganizationName(QStringLiteral("Nordaxis"));
    QApplication::setApplicationVersion(QStringLiteral(TAVO_RELEASE));
    // Ties the windows to the installed desktop entry (task bar icon, Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("tavo-studio"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/tavo-studio.svg")));

    tavo::SettingsStore store;
    // The language is set from the store and the environment's language before any window is made.
    tavo::useLanguage(tavo::languageAtStart(
        store, tavo::strings::languageOfEnvironment(QProcessEnvironment::systemEnvironment())));
    tavo::CMainFrame frame(store);
    const QStringList arguments = app.arguments().mid(1);
    const QString project = tavo::projectAtStart(store, arguments, tavo::RecentFiles(store).list(),
                                                 QDir::currentPath());
    // A project named on the command line is opened even if its file does not exist yet, while a
    // remembered or default project is opened only when its file is there; an empty result opens
    // nothing.
    if (!project.isEmpty() && (QFileInfo::exists(project) || !arguments.isEmpty()))
        frame.openProject(project);
    // Without a window manager "maximised" means nothing: fill the screen explicitly.
    frame.setGeometry(frame.screen()->availableGeometry());
    frame.showMaximized();
    return app.exec();
}

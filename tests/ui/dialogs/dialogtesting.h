#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tavo::test {

// Answers the next modal dialog once its event loop runs (looking for it for 5 s at most).
inline void answerNextModal(std::function<void(QDialog&)> answer, int triesLeft = 500) {
    QTimer::singleShot(10, [answer, triesLeft] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            answer(*dialog);
        else if (triesLeft > 0)
            answerNextModal(answer, triesLeft - 1);
    });
}

// Saves a picture of the widget into TAVO_SCREENSHOT_DIR when that is set (for review).
inline void screenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("TAVO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget.show();
    QApplication::processEvents();
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace tavo::test

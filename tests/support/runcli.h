#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/testpaths.h"

namespace tavo::test {

// The outcome of one run of the `tavo` command-line tool.
struct CliRun {
    int code = -1; // -1 when the tool crashed or hung
    QString out;
    QString err;
    QStringList lines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
};

// Runs a program of the tool; environment variables named in unset are removed from its
// environment, those of set ("NAME=value") are set. The tool speaks English unless set asks for
// another language.
inline CliRun runToolProgram(const QString& program, const QStringList& args,
                             const QStringList& unset = {}, const QStringList& set = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    for (const QString& name : unset)
        environment.remove(name);
    for (const QString& assignment : set)
        environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    process.setProcessEnvironment(environment);
    process.start(program, args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Runs `tavo`, the program users call.
inline CliRun runTavo(const QStringList& args, const QStringList& unset = {},
                      const QStringList& set = {}) {
    return runToolProgram(cliPath(), args, unset, set);
}

// A new 480 x 272 project named P in dir; returns its project file.
inline QString newProject(const QTemporaryDir& dir) {
    return runTavo({"new", "--path", dir.path(), "--name", "P", "--preset", "1"}).out.trimmed();
}

} // namespace tavo::test

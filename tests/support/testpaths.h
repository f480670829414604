#pragma once

#include <QString>

namespace tavo::test {

// Where this checkout and its built programs lie. The build writes them into one generated unit,
// so no other test unit's command line names a folder of this checkout and ccache serves those
// units to every clone and worktree alike.
QString sourcePath(const QString& relative);
QString cliPath();
QString cliQuickPath();

} // namespace tavo::test

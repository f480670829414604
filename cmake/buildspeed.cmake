# What keeps builds quick: ccache for units that did not change (also across worktrees and
# clones: set CCACHE_BASEDIR to their common parent) and precompiled headers.

# Precompiled Qt (and test framework) headers: the Qt headers are most of every unit's compile
# time, so each target compiles them once.
set(TAVO_PCH_CORE <QByteArray> <QDir> <QFile> <QFileInfo> <QImage> <QList> <QPainter>
  <QSaveFile> <QString> <QStringList> <QVariant> <algorithm> <memory> <optional> <vector>)
# The same without the Qt Gui headers, for the targets that link Qt Core only.
set(TAVO_PCH_BASE ${TAVO_PCH_CORE})
list(REMOVE_ITEM TAVO_PCH_BASE <QImage> <QPainter>)
set(TAVO_PCH_WIDGETS ${TAVO_PCH_CORE} <QApplication> <QCheckBox> <QComboBox> <QDialog>
  <QDialogButtonBox> <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton> <QSpinBox> <QTreeWidget>
  <QVBoxLayout> <QWidget>)
set(TAVO_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h> <QTemporaryDir>)

# ccache can cache units built with a precompiled header only when told to ignore its time
# stamps and defines (the header itself is part of the hash).
find_program(TAVO_CCACHE ccache)
if(TAVO_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${TAVO_CCACHE})
endif()

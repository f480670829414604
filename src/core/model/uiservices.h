#pragma once

#include "areapicker.h"
#include "common/strings.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QObject;

namespace tavo {

enum class MessageIcon { Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Everything core code needs to ask the user. The studio answers with real dialogs, the CLI on
// the console, tests from a script.
class UiServices {
public:
    virtual ~UiServices() = default;

    virtual void message(const QString& text, MessageIcon icon,
                         const QString& caption = messageCaption()) = 0;
    virtual Answer ask(const QString& text, Buttons buttons, MessageIcon icon,
                       const QString& caption = messageCaption()) = 0;
    // File and folder choice; an empty result means the user cancelled.
    virtual QString openFile(const QString& title, const QString& folder,
                             const QString& filter) = 0;
    virtual QStringList openFiles(const QString& title, const QString& folder,
                                  const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& folder,
                             const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;
    // Pickers of other parts of the tool; nullopt when cancelled. The keycode keyboard keeps
    // the engineer's own key list in the project folder.
    virtual std::optional<int> pickKeyCode(int current, const QString& projectFolder) = 0;
    virtual std::optional<int> pickIcon(const QString& libraryPath, int current) = 0;
    virtual std::optional<AreaCorners> pickArea(const AreaRequest& request) = 0;
    // The "Bit Set" dialog: sixteen check boxes for a 16-bit mask. Front ends without the
    // dialog answer nothing, and the mask is typed instead.
    virtual std::optional<int> pickBits(int /*mask*/) { return std::nullopt; }
    // The same services for a window of its own (a tool window): their dialogs belong to that
    // window and open in front of it, not behind it in front of the main window. Null when
    // these services open no windows, and the caller keeps using these.
    virtual std::unique_ptr<UiServices> forWindow(QObject* /*window*/) { return nullptr; }
};

// Receives the lines of the "Output" pane.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void clear() = 0;
    virtual void append(const QString& text) = 0;
};

// An output sink that keeps the text, for headless runs and tests.
class TextOutput : public OutputSink {
public:
    void clear() override { m_text.clear(); }
    void append(const QString& text) override { m_text += text; }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace tavo

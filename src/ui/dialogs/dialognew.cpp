/*
 * Builds the "New Project" dialog: screen size fields, rotation, project name and storage folder.
 * The name and folder start from the "LastFile" settings, and the folder falls back to the current
 * directory. params() turns the widgets into NewProjectParams, rotating the chosen screen size and
 * stripping trailing separators from the path. accept() checks the size, then creates the folder
 * and remembers the choices, then checks the name, in that order.
 */
#include "dialognew.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "common/settingsstore.h"
#include "common/strings.h"
#include "model/uiservices.h"
#include "project/newproject.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tavo {

namespace {
const QString kSection = QStringLiteral("LastFile");
} // namespace

C_DialogNew::C_DialogNew(SettingsStore& store, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_store(store), m_ui(ui), m_size(store, this), m_rotation(new QComboBox),
      m_name(new QLineEdit), m_path(new QLineEdit) {
    setTranslatedText(this, strings::NewProjectTitle);
    // Four rotation texts; the combo index is what params() passes on as the rotation.
    for (int id = 481; id <= 484; ++id)
        m_rotation->addItem(strings::text(id));
    // The name starts as the one used last; the first time, the user types one.
    m_name->setText(store.value(kSection, "LastProject").toString());
    QString path = store.value(kSection, "LastPath").toString();
    // An empty stored path, as on first use, falls back to the process's current directory.
    m_path->setText(path.isEmpty() ? QDir::currentPath() : path);

    auto* browse = translated(new QPushButton, strings::ButtonBrowse);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder =
            m_ui.chooseFolder(strings::text(strings::ChooseProjectPath), m_path->text());
        if (!folder.isEmpty())
            m_path->setText(folder);
    });
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browse);

    auto* form = new QFormLayout(this);
    form->addRow(translated(new QLabel, strings::NewScreenPixels), m_size.list);
    form->addRow(translated(new QLabel, strings::NewLength), m_size.width);
    form->addRow(translated(new QLabel, strings::NewWidth), m_size.height);
    form->addRow(translated(new QLabel, strings::NewRotation), m_rotation);
    form->addRow(translated(new QLabel, strings::NewProjectName), m_name);
    form->addRow(translated(new QLabel, strings::NewProjectPath), pathRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    setTranslatedText(buttons->button(QDialogButtonBox::Ok), strings::ButtonOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &C_DialogNew::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &C_DialogNew::reject);
    form->addRow(buttons);
}

NewProjectParams C_DialogNew::params() const {
    NewProjectParams params;
    params.rotation = m_rotation->currentIndex();
    // rotatedScreen() applies the rotation index to the chosen size; accept() treats an empty
    // result as a custom size not yet entered.
    params.screen = rotatedScreen(m_size.chosen(), params.rotation);
    params.name = m_name->text().trimmed();
    QString path = m_path->text().trimmed();
    // Trailing separators are removed, but at least one character is kept: "C:\Proj\\" becomes
    // "C:\Proj", and "/" stays "/".
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    params.storagePath = path;
    return params;
}

void C_DialogNew::accept() {
    const NewProjectParams chosen = params();
    if (chosen.screen.isEmpty()) {
        m_ui.message(strings::text(strings::NewCustomSizeMissing), MessageIcon::Warning);
        return;
    }
    // The choices are stored only when the folder exists or can be created. They are written
    // before the name check, so a refused name is still prefilled the next time.
    if (QDir().mkpath(chosen.storagePath)) {
        m_size.remember(m_store);
        m_store.setValue(kSection, QStringLiteral("LastPath"), chosen.storagePath);
        m_store.setValue(kSection, QStringLiteral("LastProject"), chosen.name);
        m_store.sync();
    }
    // The name is checked only after mkpath, so the check runs against a folder that exists
    // whenever creating it succeeded.
    if (const QString problem = newProjectNameProblem(chosen.storagePath, chosen.name);
        !problem.isEmpty()) {
        m_ui.message(problem, MessageIcon::Warning);
        return;
    }
    QDialog::accept();
}

} // namespace tavo

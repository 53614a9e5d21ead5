#include "laden_dialog.h"

#include "dateilisten.h"
#include "fehlermeldung.h"
#include "fenster_hilfen.h"
#include "programm_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QPushButton* Knopf(QWidget* fenster, const QString& name, const QRect& geometrie,
                   const QString& caption) {
    auto* knopf = new QPushButton(caption, fenster);
    knopf->setObjectName(name);
    knopf->setGeometry(geometrie);
    // Return presses the focused button, as Space does; outside a dialog only an
    // auto-default button takes it, and no button here is the default one.
    knopf->setAutoDefault(true);
    return knopf;
}

} // namespace

Laden_Dialog::Laden_Dialog(Laden laden, QWidget* zentrieren_ueber)
    : QWidget(nullptr, Nebenfenster_Flags() | Qt::MSWindowsFixedSizeDialogHint),
      laden_(std::move(laden)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Laden"));
    setWindowIcon(Programm_Icon());
    setGeometry(Twips(45, 330, 5220, 5535));
    Zentrieren(*this, zentrieren_ueber);
    setFixedSize(size());

    Drive1 = new Laufwerksliste(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(Twips(120, 3960, 2295, 315));
    Dir1 = new Verzeichnisliste(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(Twips(120, 120, 2295, 3690));
    File1 = new Dateiliste(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(Twips(2520, 120, 2535, 4185));
    File_Select = new QLineEdit(this);
    File_Select->setObjectName(QStringLiteral("File_Select"));
    File_Select->setGeometry(Twips(120, 4440, 4935, 375));
    Laden_OK = Knopf(this, QStringLiteral("Laden_OK"), Twips(240, 5040, 1455, 375),
                     QStringLiteral("Laden"));
    Laden_Abbrechen = Knopf(this, QStringLiteral("Laden_Abbrechen"), Twips(3600, 5040, 1455, 375),
                            QStringLiteral("Abbrechen"));

    const QString start = QDir::currentPath();
    Drive1->Laufwerk_Setzen(start);
    Dir1->Path_Setzen(start);
    File1->Path_Setzen(Dir1->Path());

    connect(Drive1, &Laufwerksliste::Change, this, &Laden_Dialog::Drive1_Change);
    connect(Dir1, &Verzeichnisliste::Change, this, &Laden_Dialog::Dir1_Change);
    connect(File1, &Dateiliste::Click, this, &Laden_Dialog::File1_Click);
    connect(Laden_OK, &QPushButton::clicked, this, &Laden_Dialog::Laden_OK_Click);
    connect(Laden_Abbrechen, &QPushButton::clicked, this, &Laden_Dialog::Laden_Abbrechen_Click);

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, File_Select);
    setTabOrder(File_Select, Laden_OK);
    setTabOrder(Laden_OK, Laden_Abbrechen);
    Drive1->setFocus();
    Ohne_Taskleiste(*this);
}

void Laden_Dialog::Drive1_Change() {
    const QString laufwerk = Drive1->Laufwerk();
    if (!QFileInfo(laufwerk).isReadable()) {
        Fehlermeldung_Zeigen(this, QStringLiteral("Das Laufwerk %1 ist nicht bereit.\n\nPfad: %2")
                                       .arg(Drive1->currentText(), laufwerk));
        // Back to the drive that the directory list still shows, which is no change of it.
        const QSignalBlocker still(Drive1);
        Drive1->Laufwerk_Setzen(Dir1->Path());
        return;
    }
    Dir1->Path_Setzen(laufwerk);
}

void Laden_Dialog::Dir1_Change() {
    File1->Path_Setzen(Dir1->Path());
}

void Laden_Dialog::File1_Click() {
    // Joined without looking at the path: a file at a drive's root gets two separators.
    File_Select->setText(File1->Path() + QDir::separator() + File1->Filename());
}

void Laden_Dialog::Laden_OK_Click() {
    if (laden_(File_Select->text()))
        hide();
}

void Laden_Dialog::Laden_Abbrechen_Click() {
    hide();
}

#include "laden_dialog.h"

#include "dateilisten.h"
#include "fehlermeldung.h"
#include "fenster_hilfen.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <filesystem>
#include <system_error>

namespace {

// Whether the directory or drive can be listed: the lists show an unreadable one as empty, and
// a drive without a medium the same way.
bool Lesbar(const QString& verzeichnis) {
    std::error_code fehler;
    std::filesystem::directory_iterator(Pfad_Aus_Text(verzeichnis), fehler);
    return !fehler;
}

} // namespace

Laden_Dialog::Laden_Dialog(Laden laden, QWidget* zentrieren_ueber)
    : Nebenfenster(QStringLiteral("Laden"), Twips(45, 330, 5220, 5535), zentrieren_ueber,
                   Rahmen::Fest),
      laden_(std::move(laden)) {
    Drive1 = Anlegen<Laufwerksliste>(this, QStringLiteral("Drive1"), Twips(120, 3960, 2295, 315));
    Dir1 = Anlegen<Verzeichnisliste>(this, QStringLiteral("Dir1"), Twips(120, 120, 2295, 3690));
    File1 = Anlegen<Dateiliste>(this, QStringLiteral("File1"), Twips(2520, 120, 2535, 4185));
    File_Select =
        Anlegen<QLineEdit>(this, QStringLiteral("File_Select"), Twips(120, 4440, 4935, 375));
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
}

void Laden_Dialog::Drive1_Change() {
    const QString laufwerk = Drive1->Laufwerk();
    if (!Lesbar(laufwerk)) {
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
    const QString verzeichnis = Dir1->Path();
    if (!Lesbar(verzeichnis)) {
        // Back to the directory that the file list still shows, which is no change of it.
        const QSignalBlocker still(Dir1);
        Dir1->Path_Setzen(File1->Path());
        Fehlermeldung_Zeigen(
            this, QStringLiteral("Das Verzeichnis %1 kann nicht gelesen werden.").arg(verzeichnis));
        return;
    }
    File1->Path_Setzen(verzeichnis);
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

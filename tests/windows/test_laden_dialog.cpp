/*
 * Runs Qt Test cases against Laden_Dialog. Each case starts from a fresh temporary folder holding
 * known files and two subfolders, made the current directory, and a dialog built against a plain
 * parent window. The dialog's load callback appends every path it receives to geladen_ and returns
 * laden_gelingt_, so tests can check whether and what the dialog loaded and how it reacts to
 * failure. The cases cover geometry, start values, tab order, choosing files by mouse or keys,
 * changing folders and drives, error messages, and the Laden and Abbrechen buttons and keys.
 */
#include "testhilfen.h"

#include <dateilisten.h>
#include <laden_dialog.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Converts twips to pixels at 15 twips per pixel, with integer division truncating, e.g.
// Twips(120, 3960, 2295, 315) gives QRect(8, 264, 153, 21).
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QString Nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

} // namespace

class Test_Laden_Dialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fenster();
    void controls_data();
    void controls();
    void start_werte();
    void tab_reihenfolge_und_fokus();
    void datei_waehlen_data();
    void datei_waehlen();
    void datei_im_wurzelverzeichnis();
    void verzeichnis_oeffnen();
    void laufwerk_wechseln();
    void laufwerk_nicht_bereit();
    void verzeichnis_nicht_lesbar();
    void laden_data();
    void laden();
    void abbrechen();
    void tasten_data();
    void tasten();

private:
    // Finds a named child of the current dialog, so it is only usable between init and cleanup,
    // while dialog_ is set.
    template <typename Control> Control* Von(const char* name) const {
        return Control_Von<Control>(dialog_.get(), QString::fromUtf8(name));
    }
    QString Pfadtext() const { return Von<QLineEdit>("File_Select")->text(); }
    QStringList Dateien() const;
    void Doppelklick(const QString& verzeichnis);

    // Fixture state is rebuilt by init and torn down by cleanup for every test function and data
    // row.
    std::unique_ptr<QTemporaryDir> ordner_;
    std::unique_ptr<QWidget> hauptfenster_;
    std::unique_ptr<Laden_Dialog> dialog_;
    // Paths passed to the load callback, in call order.
    QStringList geladen_;
    // What the load callback returns; init resets it to true so a failing data row does not carry
    // over.
    bool laden_gelingt_ = true;
};

void Test_Laden_Dialog::init() {
    ordner_ = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner_->isValid());
    // Mixed-case names, a non-.sav file and a dot file let start_werte check sorting and
    // filtering.
    for (const char* name : {"b.sav", "A.sav", "c.txt", ".versteckt"})
        Datei_Schreiben(ordner_->filePath(QString::fromUtf8(name)), "x");
    // Each subfolder holds tief.sav; "gesperrt" gets read protection only in
    // verzeichnis_nicht_lesbar.
    for (const char* verzeichnis : {"gesperrt", "unter"}) {
        QVERIFY(QDir(ordner_->path()).mkdir(QString::fromUtf8(verzeichnis)));
        Datei_Schreiben(ordner_->filePath(QString::fromUtf8(verzeichnis) + "/tief.sav"), "x");
    }
    // Must precede the dialog's construction, since start_werte expects its lists to open on this
    // folder.
    QVERIFY(QDir::setCurrent(ordner_->path()));

    hauptfenster_ = std::make_unique<QWidget>();
    hauptfenster_->setGeometry(100, 80, 663, 435);
    geladen_.clear();
    laden_gelingt_ = true;
    dialog_ = std::make_unique<Laden_Dialog>(
        [this](const QString& pfad) {
            geladen_ << pfad;
            return laden_gelingt_;
        },
        hauptfenster_.get());
    dialog_->setAttribute(Qt::WA_DeleteOnClose, false); // the test owns it
    dialog_->show();
    dialog_->activateWindow();
    // Key and focus tests depend on the dialog being the active window.
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
}

// The dialog is released before the window it was created against, and the current directory is
// moved off the temporary folder before that folder is removed.
void Test_Laden_Dialog::cleanup() {
    dialog_.reset();
    hauptfenster_.reset();
    QDir::setCurrent(QDir::tempPath());
    ordner_.reset();
}

// Returns the item texts of File1 in displayed order.
QStringList Test_Laden_Dialog::Dateien() const {
    QStringList namen;
    auto* liste = Von<QListWidget>("File1");
    for (int i = 0; i < liste->count(); ++i)
        namen << liste->item(i)->text();
    return namen;
}

// Needs exactly one item with this text anywhere in the tree, searched at every level.
void Test_Laden_Dialog::Doppelklick(const QString& verzeichnis) {
    auto* liste = Von<QTreeWidget>("Dir1");
    const auto treffer = liste->findItems(verzeichnis, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(treffer.size(), 1);
    const QPoint punkt = liste->visualItemRect(treffer.first()).center();
    // A double click begins with a click.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, punkt);
}

void Test_Laden_Dialog::fenster() {
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Laden"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(dialog_->size(), QSize(348, 369));
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    dialog_->setAttribute(Qt::WA_DeleteOnClose); // as built; the test owns it otherwise
    Nebenfenster_Pruefen(*dialog_, *hauptfenster_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
}

// Positions are given in twips and converted by Twips; the caption is only checked for push
// buttons.
void Test_Laden_Dialog::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometrie");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Drive1") << QStringLiteral("Drive1") << Twips(120, 3960, 2295, 315) << QString();
    QTest::newRow("Dir1") << QStringLiteral("Dir1") << Twips(120, 120, 2295, 3690) << QString();
    QTest::newRow("File1") << QStringLiteral("File1") << Twips(2520, 120, 2535, 4185) << QString();
    QTest::newRow("File_Select") << QStringLiteral("File_Select") << Twips(120, 4440, 4935, 375)
                                 << QString();
    QTest::newRow("Laden_OK") << QStringLiteral("Laden_OK") << Twips(240, 5040, 1455, 375)
                              << QStringLiteral("Laden");
    QTest::newRow("Laden_Abbrechen") << QStringLiteral("Laden_Abbrechen")
                                     << Twips(3600, 5040, 1455, 375) << QStringLiteral("Abbrechen");
}

void Test_Laden_Dialog::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometrie);
    QFETCH(QString, caption);

    auto* control = Control_Von<QWidget>(dialog_.get(), name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometrie);
    // No control may carry a tooltip.
    QVERIFY(control->toolTip().isEmpty());
    if (auto* knopf = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(knopf->text(), caption);
        QVERIFY(Caption_Passt(*knopf, caption));
    }
}

// The drive list should show the root of the volume that holds the temporary folder.
void Test_Laden_Dialog::start_werte() {
    const QString hier = Nativ(ordner_->path());
    QCOMPARE(Von<Laufwerksliste>("Drive1")->Laufwerk(),
             Verzeichnis_Text(QStorageInfo(hier).rootPath()));
    QCOMPARE(Von<Verzeichnisliste>("Dir1")->Path(), hier);
    QCOMPARE(Von<Dateiliste>("File1")->Path(), hier);
    // No hidden file, no directory, sorted without regard to case.
    QCOMPARE(Dateien(), (QStringList{"A.sav", "b.sav", "c.txt"}));
    QCOMPARE(Von<Dateiliste>("File1")->Filename(), QString());
    QCOMPARE(Pfadtext(), QString());
}

void Test_Laden_Dialog::tab_reihenfolge_und_fokus() {
    // Focus starts on Drive1, and six Tab presses must visit every other control once and wrap
    // back to Drive1.
    QCOMPARE(QApplication::focusWidget(), Von<QWidget>("Drive1"));
    QStringList reihe;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(dialog_->windowHandle(), Qt::Key_Tab);
        reihe << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reihe, (QStringList{"Dir1", "File1", "File_Select", "Laden_OK", "Laden_Abbrechen",
                                 "Drive1"}));
}

void Test_Laden_Dialog::datei_waehlen_data() {
    QTest::addColumn<QString>("wie");
    QTest::newRow("Klick") << QStringLiteral("Klick");
    QTest::newRow("Doppelklick") << QStringLiteral("Doppelklick");
    QTest::newRow("Pfeiltaste") << QStringLiteral("Pfeiltaste");
}

// Every way of choosing a file only fills the path field; none loads or closes.
void Test_Laden_Dialog::datei_waehlen() {
    QFETCH(QString, wie);

    Von<QLineEdit>("File_Select")->setText(QStringLiteral("getippt"));
    auto* liste = Von<QListWidget>("File1");
    // Row 1 is b.sav, because the list sorts A.sav before b.sav regardless of case.
    const QPoint b = liste->visualItemRect(liste->item(1)).center();
    if (wie == QStringLiteral("Klick")) {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, b);
    } else if (wie == QStringLiteral("Doppelklick")) {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, b);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, b);
    } else {
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Down);
        // The first Down selects row 0, A.sav, and already updates the path field.
        QCOMPARE(Pfadtext(), Nativ(ordner_->filePath(QStringLiteral("A.sav"))));
        QTest::keyClick(liste, Qt::Key_Down);
    }
    // The list's path, one separator and the name replace whatever was typed.
    QCOMPARE(Pfadtext(), Nativ(ordner_->filePath(QStringLiteral("b.sav"))));
    QCOMPARE(geladen_, QStringList());
    QVERIFY(dialog_->isVisible());
}

// The root's path already ends in a separator, so adding one more before the file name gives two
// in a row.
void Test_Laden_Dialog::datei_im_wurzelverzeichnis() {
    auto* dateien = Von<Dateiliste>("File1");
    Doppelklick(Verzeichnis_Text(QDir::rootPath()));
    QCOMPARE(dateien->Path(), Verzeichnis_Text(QDir::rootPath()));
    // The test cannot continue if the root holds no listed file.
    if (dateien->count() == 0)
        QSKIP("the root directory holds no file to choose");

    QTest::mouseClick(dateien->viewport(), Qt::LeftButton, {},
                      dateien->visualItemRect(dateien->item(0)).center());
    // Joined without a test: the root's own separator and one more.
    QCOMPARE(Pfadtext(), dateien->Path() + QDir::separator() + dateien->item(0)->text());
    QVERIFY(Pfadtext().contains(QString(2, QDir::separator())));
}

// Opening folders must leave the typed or chosen path untouched and clear File1's own selection.
void Test_Laden_Dialog::verzeichnis_oeffnen() {
    auto* verzeichnisse = Von<Verzeichnisliste>("Dir1");
    QSignalSpy aenderungen(verzeichnisse, &Verzeichnisliste::Change);
    auto* dateien = Von<QListWidget>("File1");
    QTest::mouseClick(dateien->viewport(), Qt::LeftButton, {},
                      dateien->visualItemRect(dateien->item(0)).center());
    const QString gewaehlt = Pfadtext();

    Doppelklick(QStringLiteral("unter"));
    const QString unter = Nativ(ordner_->filePath(QStringLiteral("unter")));
    QCOMPARE(verzeichnisse->Path(), unter);
    QCOMPARE(Von<Dateiliste>("File1")->Path(), unter);
    QCOMPARE(Dateien(), QStringList{"tief.sav"});
    QCOMPARE(Von<Dateiliste>("File1")->Filename(), QString());
    QCOMPARE(Pfadtext(), gewaehlt);

    // Back up to the directory above, which the list shows as an open level.
    Doppelklick(QFileInfo(ordner_->path()).fileName());
    QCOMPARE(verzeichnisse->Path(), Nativ(ordner_->path()));
    // One Change per double-click: into "unter" and back up.
    QCOMPARE(aenderungen.count(), 2);
}

// A separate dialog is built here because the fixture's dialog was created while the temporary
// folder was current.
void Test_Laden_Dialog::laufwerk_wechseln() {
    // Start on a volume of its own, then choose the root's.
    QTemporaryDir anderes(QStringLiteral("/dev/shm/laden-XXXXXX"));
    // Skips when the temporary folder could not be made or shares the root's volume.
    if (!anderes.isValid() || QStorageInfo(anderes.path()).rootPath() == QDir::rootPath())
        QSKIP("no second volume to change to");
    QVERIFY(QDir::setCurrent(anderes.path()));
    // Windows removes no folder that is a process's current one.
    const auto zurueck = qScopeGuard([] { QDir::setCurrent(QDir::tempPath()); });
    Laden_Dialog dialog([](const QString&) { return true; }, nullptr);
    auto* laufwerke = Control_Von<Laufwerksliste>(&dialog, QStringLiteral("Drive1"));
    auto* verzeichnisse = Control_Von<Verzeichnisliste>(&dialog, QStringLiteral("Dir1"));
    auto* dateien = Control_Von<Dateiliste>(&dialog, QStringLiteral("File1"));
    QCOMPARE(laufwerke->Laufwerk(), Verzeichnis_Text(QStorageInfo(anderes.path()).rootPath()));

    // Selecting the root's entry must move both the folder and file lists to the root.
    laufwerke->setCurrentIndex(laufwerke->findData(Verzeichnis_Text(QDir::rootPath())));
    QCOMPARE(verzeichnisse->Path(), Verzeichnis_Text(QDir::rootPath()));
    QCOMPARE(dateien->Path(), Verzeichnis_Text(QDir::rootPath()));
    QCOMPARE(Control_Von<QLineEdit>(&dialog, QStringLiteral("File_Select"))->text(), QString());
}

// An extra entry "X:" whose data points at a path that does not exist stands in for a drive
// without a medium.
void Test_Laden_Dialog::laufwerk_nicht_bereit() {
    // A drive without a medium lists no root directory that can be read.
    Fehler_Rekorder fehler;
    auto* laufwerke = Von<Laufwerksliste>("Drive1");
    const QString vorher = laufwerke->Laufwerk();
    const QString leer = ordner_->filePath(QStringLiteral("kein-medium"));
    laufwerke->addItem(QStringLiteral("X:"), leer);
    QSignalSpy aenderungen(Von<Verzeichnisliste>("Dir1"), &Verzeichnisliste::Change);

    laufwerke->setCurrentIndex(laufwerke->count() - 1);
    // Exactly one message, naming the entry's text and its path.
    QCOMPARE(fehler.Meldungen(),
             QStringList{QStringLiteral("Das Laufwerk X: ist nicht bereit.\n\nPfad: ") + leer});
    // The selection falls back to the previous drive, and no folder change is signalled.
    QCOMPARE(laufwerke->Laufwerk(), vorher);
    QCOMPARE(aenderungen.count(), 0);
    QCOMPARE(Von<Verzeichnisliste>("Dir1")->Path(), Nativ(ordner_->path()));
    QVERIFY(dialog_->isVisible());
}

// Skips where read protection has no effect on this process.
void Test_Laden_Dialog::verzeichnis_nicht_lesbar() {
    const QString gesperrt = ordner_->filePath(QStringLiteral("gesperrt"));
    const Leseschutz leseschutz(gesperrt);
    if (!leseschutz.Wirkt())
        QSKIP("this process lists every directory, one without permissions too");
    Fehler_Rekorder fehler;
    auto* dateien = Von<QListWidget>("File1");
    // Choosing A.sav first lets the test check that the failed open keeps the path field.
    QTest::mouseClick(dateien->viewport(), Qt::LeftButton, {},
                      dateien->visualItemRect(dateien->item(0)).center());
    const QString gewaehlt = Pfadtext();

    Doppelklick(QStringLiteral("gesperrt"));
    QCOMPARE(
        fehler.Meldungen(),
        QStringList{
            QStringLiteral("Das Verzeichnis %1 kann nicht gelesen werden.").arg(Nativ(gesperrt))});
    // Still in the directory before, its files listed, the chosen path kept.
    QCOMPARE(Von<Verzeichnisliste>("Dir1")->Path(), Nativ(ordner_->path()));
    QCOMPARE(Von<Dateiliste>("File1")->Path(), Nativ(ordner_->path()));
    QCOMPARE(Dateien(), (QStringList{"A.sav", "b.sav", "c.txt"}));
    QCOMPARE(Pfadtext(), gewaehlt);
    QVERIFY(dialog_->isVisible());

    // Its entry stays, and the other directories still open.
    Doppelklick(QStringLiteral("unter"));
    QCOMPARE(Von<Dateiliste>("File1")->Path(), Nativ(ordner_->filePath(QStringLiteral("unter"))));
    // Opening "unter" adds no second message.
    QCOMPARE(fehler.Meldungen().size(), 1);
}

// The callback gets the text exactly as typed, spaces included; the empty row also makes the
// callback fail.
void Test_Laden_Dialog::laden_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<bool>("gelingt");
    QTest::newRow("gelingt") << QStringLiteral("a.sav") << true;
    QTest::newRow("wie getippt, mit Leerzeichen") << QStringLiteral(" a.sav ") << true;
    QTest::newRow("leer, schlägt fehl") << QString() << false;
}

void Test_Laden_Dialog::laden() {
    QFETCH(QString, pfad);
    QFETCH(bool, gelingt);

    laden_gelingt_ = gelingt;
    Von<QLineEdit>("File_Select")->setText(pfad);
    Von<QPushButton>("Laden_OK")->click();
    // Exactly one call, with the text untrimmed.
    QCOMPARE(geladen_, QStringList{pfad});
    // A failed load keeps the dialog, so that the path can be corrected.
    QCOMPARE(dialog_->isVisible(), !gelingt);
    // Whether the load succeeds or fails, the path field keeps its text.
    QCOMPARE(Pfadtext(), pfad);
}

// Cancelling hides the dialog without calling the callback and leaves the typed text in place.
void Test_Laden_Dialog::abbrechen() {
    Von<QLineEdit>("File_Select")->setText(QStringLiteral("a.sav"));
    Von<QPushButton>("Laden_Abbrechen")->click();
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(geladen_, QStringList());
    QCOMPARE(Pfadtext(), QStringLiteral("a.sav"));
}

// In these rows Esc keeps the dialog open wherever focus is, and Return in the path field neither
// loads nor closes. Return or Space on Laden loads once and closes, since the callback succeeds by
// default. Return on Abbrechen closes without loading.
void Test_Laden_Dialog::tasten_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("ladungen");
    QTest::addColumn<bool>("sichtbar");

    QTest::newRow("Return im Pfad")
        << QStringLiteral("File_Select") << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("Esc im Pfad") << QStringLiteral("File_Select") << int(Qt::Key_Escape) << 0
                                 << true;
    QTest::newRow("Esc in der Dateiliste")
        << QStringLiteral("File1") << int(Qt::Key_Escape) << 0 << true;
    QTest::newRow("Return auf Laden")
        << QStringLiteral("Laden_OK") << int(Qt::Key_Return) << 1 << false;
    QTest::newRow("Leertaste auf Laden")
        << QStringLiteral("Laden_OK") << int(Qt::Key_Space) << 1 << false;
    QTest::newRow("Esc auf Laden")
        << QStringLiteral("Laden_OK") << int(Qt::Key_Escape) << 0 << true;
    QTest::newRow("Return auf Abbrechen")
        << QStringLiteral("Laden_Abbrechen") << int(Qt::Key_Return) << 0 << false;
}

void Test_Laden_Dialog::tasten() {
    QFETCH(QString, control);
    QFETCH(int, taste);
    QFETCH(int, ladungen);
    QFETCH(bool, sichtbar);

    Von<QLineEdit>("File_Select")->setText(QStringLiteral("a.sav"));
    Control_Von<QWidget>(dialog_.get(), control)->setFocus();
    // Sent to the window handle so the key reaches the focused control through normal event
    // delivery.
    QTest::keyClick(dialog_->windowHandle(), Qt::Key(taste));
    QCOMPARE(geladen_.size(), ladungen);
    QCOMPARE(dialog_->isVisible(), sichtbar);
}

int main(int argc, char* argv[]) {
    // Widgets need a QApplication before any test object or dialog is created.
    QApplication application(argc, argv);
    Testlauf_Vorbereiten(application);
    Test_Laden_Dialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_laden_dialog.moc"

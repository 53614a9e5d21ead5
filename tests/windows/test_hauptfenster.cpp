/*
 * Drives the main window the way a user does: each test writes two identical fixture savegames,
 * a.sav and b.sav, into a fresh temporary folder, loads them through the load dialog, clicks the
 * search, maximise and reset buttons by letter codes, and then checks the buttons' enabled states,
 * the shown positions and counts, the bytes on disk and the failure messages that Fehler_Rekorder
 * catches instead of a modal box. init and cleanup build and tear down the folder and the window
 * around every test function, so no test sees another's window, file or current directory. The
 * beenden rows end the event loop and therefore run last.
 */
#include "testhilfen.h"
#include "wine.h"

#include <anleitung.h>
#include <hauptfenster.h>
#include <laden_dialog.h>
#include <tips.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// The text a position box shows once a search runs past the last block.
const QString Keine_Position = QStringLiteral("Keine weitere Position gefunden!");

// The five buttons whose enabled state the commands change, in the order of the state strings.
const QStringList Befehle{QStringLiteral("Suchen_Button"), QStringLiteral("Button_Max_HQ"),
                          QStringLiteral("Suche_Kaserne_Button"), QStringLiteral("Command1"),
                          QStringLiteral("Button_Reset")};

// The five HQ count boxes and the five barracks count boxes, in the order of the counts in
// Fixture.
const QStringList HQ_Boxen{QStringLiteral("Stämme"), QStringLiteral("Steine"),
                           QStringLiteral("Bretter"), QStringLiteral("Eisen"),
                           QStringLiteral("Gold")};
const QStringList Kaserne_Boxen{QStringLiteral("Holzschild"), QStringLiteral("Stahlschild"),
                                QStringLiteral("Leder"), QStringLiteral("Stahl"),
                                QStringLiteral("Axt")};

// Converts a rectangle given in twips to pixels at 15 twips per pixel, truncating; for example
// Twips(120, 120, 6615, 375) gives QRect(8, 8, 441, 25), and Label1's Twips(5880, 1200, 15, 135)
// gives a 1 x 9 speck.
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

class Test_Hauptfenster : public QObject {
    Q_OBJECT

private slots:
    // Needs the test to have started, as Qt Test installs its message handler then.
    void initTestCase() { Raise_Hinweise_Ausblenden(); }
    void init();
    void cleanup();

    void fenster();
    void controls_data();
    void controls();
    void start_zustand();
    void captions_passen();
    void bild();
    void tab_reihenfolge_data();
    void tab_reihenfolge();
    void tasten_data();
    void tasten();

    void zustandstabelle_data();
    void zustandstabelle();
    void suchen_zeigt_position_und_zaehler();
    void nicht_gefunden();
    void hq_maximieren();
    void kaserne_maximieren_und_weiter_ab_dateianfang();
    void zuruecksetzen();
    void zweimal_laden();
    void maximieren_schreibt_in_geladenen_spielstand_data();
    void maximieren_schreibt_in_geladenen_spielstand();
    void laden_fehlgeschlagen_data();
    void laden_fehlgeschlagen();
    void maximieren_fehlgeschlagen_data();
    void maximieren_fehlgeschlagen();
    void nebenfenster();
    void bilder_speichern();

    // Each of these ends the event loop; they stay last.
    void beenden_data();
    void beenden();

private:
    // Both helpers look a child up by object name; Text dereferences at once, so a wrong box name
    // crashes the test.
    QPushButton* Knopf(const QString& name) const {
        return Control_Von<QPushButton>(fenster_.get(), name);
    }
    QString Text(const QString& box) const {
        return Control_Von<QLineEdit>(fenster_.get(), box)->text();
    }
    QStringList Texte(const QStringList& boxen) const;
    QString Befehlszustand() const;
    void Aktivieren();
    Laden_Dialog* Dialog_Zeigen();
    void Laden(const QString& pfad);
    void Ausfuehren(const QString& schritte);

    // Created fresh in init and dropped in cleanup: the temporary folder with the two fixture
    // files and their full paths, and the window under test.
    std::unique_ptr<QTemporaryDir> ordner_;
    QString datei_a_;
    QString datei_b_;
    std::unique_ptr<Hauptfenster> fenster_;
};

// Both files get the same bytes, so any of them can serve as the unchanged reference for the
// other.
void Test_Hauptfenster::init() {
    ordner_ = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner_->isValid());
    datei_a_ = ordner_->filePath(QStringLiteral("a.sav"));
    datei_b_ = ordner_->filePath(QStringLiteral("b.sav"));
    Datei_Schreiben(datei_a_, Fixture::Bytes());
    Datei_Schreiben(datei_b_, Fixture::Bytes());
    // The load dialog opens on the process's current directory.
    QVERIFY(QDir::setCurrent(ordner_->path()));

    // The window is shown and made active before each test, because the focus, tab and key tests
    // only work on the active window.
    fenster_ = std::make_unique<Hauptfenster>();
    fenster_->show();
    Aktivieren();
}

void Test_Hauptfenster::cleanup() {
    fenster_.reset();
    // Flushes deferred deletions, so secondary windows that deleted themselves later are gone
    // before the next test counts top-level windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Leaves the temporary folder before removing it, so it is not the current directory while it
    // is deleted.
    QDir::setCurrent(QDir::tempPath());
    ordner_.reset();
}

QStringList Test_Hauptfenster::Texte(const QStringList& boxen) const {
    QStringList texte;
    for (const QString& box : boxen)
        texte << Text(box);
    return texte;
}

// One character per button in the order of Befehle, '1' for enabled; for example "10100" means
// only Suchen_Button and Suche_Kaserne_Button are enabled.
QString Test_Hauptfenster::Befehlszustand() const {
    QString zustand;
    for (const QString& name : Befehle)
        zustand += Knopf(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return zustand;
}

void Test_Hauptfenster::Aktivieren() {
    fenster_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster_.get()));
}

// A click on the load button, then the visible load dialog; a second call returns the same dialog
// if it is still open.
Laden_Dialog* Test_Hauptfenster::Dialog_Zeigen() {
    Knopf(QStringLiteral("Laden_Button"))->click();
    return Offenes_Fenster<Laden_Dialog>();
}

// Loads through the dialog the way a user does: types the path into File_Select and presses
// Laden_OK.
void Test_Hauptfenster::Laden(const QString& pfad) {
    Laden_Dialog* dialog = Dialog_Zeigen();
    QVERIFY(dialog);
    Control_Von<QLineEdit>(dialog, QStringLiteral("File_Select"))->setText(pfad);
    Control_Von<QPushButton>(dialog, QStringLiteral("Laden_OK"))->click();
}

// L loads a.sav, B loads b.sav, H and K search, M and C maximise, R jumps back.
void Test_Hauptfenster::Ausfuehren(const QString& schritte) {
    // Each letter is one user action, carried out in order; an unknown letter fails the test.
    for (const QChar schritt : schritte) {
        switch (schritt.toLatin1()) {
        case 'L':
            Laden(datei_a_);
            break;
        case 'B':
            Laden(datei_b_);
            break;
        case 'H':
            Knopf(QStringLiteral("Suchen_Button"))->click();
            break;
        case 'K':
            Knopf(QStringLiteral("Suche_Kaserne_Button"))->click();
            break;
        case 'M':
            Knopf(QStringLiteral("Button_Max_HQ"))->click();
            break;
        case 'C':
            Knopf(QStringLiteral("Command1"))->click();
            break;
        case 'R':
            Knopf(QStringLiteral("Button_Reset"))->click();
            break;
        default:
            QFAIL("unknown step");
        }
    }
}

void Test_Hauptfenster::fenster() {
    QCOMPARE(fenster_->windowTitle(), QStringLiteral("TORNAVEX Velmgard Savegame-Editor V1.0"));
    QCOMPARE(fenster_->size(), QSize(663, 435));
    QCOMPARE(fenster_->minimumSize(), fenster_->maximumSize());
    // The window opens at a fixed place, not centred.
    QCOMPARE(fenster_->geometry().topLeft(), QPoint(344, 238));
    const Qt::WindowFlags flags = fenster_->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!fenster_->windowIcon().isNull());
    // Counts all descendants, so an added or lost control anywhere in the window breaks the test.
    QCOMPARE(fenster_->findChildren<QWidget*>().size(), 40);
}

void Test_Hauptfenster::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometrie");
    QTest::addColumn<QString>("caption");

    // A row per control: its name, its rectangle in pixels, and its caption, empty for boxes and
    // the picture.
    const auto zeile = [](const char* name, QRect geometrie, const char* caption = "") {
        QTest::newRow(name) << QString::fromUtf8(name) << geometrie << QString::fromUtf8(caption);
    };
    zeile("Laden_Button", Twips(120, 120, 6615, 375), "Spielstand einladen");
    zeile("Suchen_Button", Twips(120, 720, 6615, 375), "Suche HQ!");
    zeile("Label2", Twips(120, 1320, 1335, 255), "Fundposition HQ:");
    zeile("Test_Ausgabe", Twips(2520, 1320, 4215, 285));
    zeile("xqssfq", Twips(120, 1800, 975, 255), "Stämme");
    zeile("Label3", Twips(1320, 1800, 975, 255), "Steine");
    zeile("Label4", Twips(2520, 1800, 975, 255), "Bretter");
    zeile("Label5", Twips(3720, 1800, 975, 255), "Eisenerz");
    zeile("Label6", Twips(4920, 1800, 855, 255), "Gold");
    zeile("Stämme", Twips(120, 2160, 975, 285));
    zeile("Steine", Twips(1320, 2160, 975, 285));
    zeile("Bretter", Twips(2520, 2160, 975, 285));
    zeile("Eisen", Twips(3720, 2160, 975, 285));
    zeile("Gold", Twips(4920, 2160, 975, 285));
    zeile("Button_Max_HQ", Twips(120, 2640, 6615, 375), "Maximiere das aktuell gefundene HQ");
    zeile("Button_Reset", Twips(120, 3360, 6615, 375), "An den Beginn der Datei zurückspringen");
    zeile("Suche_Kaserne_Button", Twips(120, 4080, 6615, 375), "Suche Kaserne!");
    zeile("Label7", Twips(120, 4680, 1695, 255), "Fundposition Kaserne:");
    zeile("Kaserne_Ausgabe", Twips(2520, 4680, 4215, 285));
    zeile("Label8", Twips(120, 5160, 975, 255), "Holzschild");
    zeile("Label9", Twips(1320, 5160, 1095, 255), "Stahlschild");
    zeile("Label10", Twips(2520, 5160, 975, 255), "Lederrüstung");
    zeile("Label11", Twips(3720, 5160, 975, 255), "Stahlrüstung");
    zeile("Label12", Twips(4920, 5160, 975, 255), "Axt");
    zeile("Holzschild", Twips(120, 5520, 975, 285));
    zeile("Stahlschild", Twips(1320, 5520, 975, 285));
    zeile("Leder", Twips(2520, 5520, 975, 285));
    zeile("Stahl", Twips(3720, 5520, 975, 285));
    zeile("Axt", Twips(4920, 5520, 975, 285));
    zeile("Command1", Twips(120, 6000, 6615, 375), "Maximiere die aktuell gefundene Kaserne");
    zeile("Label1", Twips(5880, 1200, 15, 135), "Label1");
    zeile("Picture1", Twips(7080, 240, 1215, 1095));
    zeile("Label13", Twips(6960, 1560, 1695, 735), "Velmgard Savegame-Editor von TORNAVEX");
    zeile("Label14", Twips(6960, 2520, 1695, 255), "Feedback:");
    zeile("Label15", Twips(6960, 2880, 2670, 195), "feedback@tornavex.example");
    zeile("Label16", Twips(6960, 3240, 1575, 255), "Homepage:");
    zeile("Label17", Twips(6960, 3600, 2775, 255), "www.tornavex.example");
    zeile("Anleitung_Button", Twips(7920, 5040, 1455, 375), "Anleitung");
    zeile("Hilfe_Button", Twips(7920, 5520, 1455, 375), "Tips");
    zeile("Beenden_Button", Twips(7920, 6000, 1455, 375), "Beenden");
}

void Test_Hauptfenster::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometrie);
    QFETCH(QString, caption);

    auto* control = Control_Von<QWidget>(fenster_.get(), name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometrie);
    QVERIFY(control->isVisible());
    // Buttons and text labels must show their caption; the picture label is skipped, and every
    // line edit must start empty.
    if (auto* knopf = qobject_cast<QPushButton*>(control))
        QCOMPARE(knopf->text(), caption);
    else if (auto* label = qobject_cast<QLabel*>(control); label && label->pixmap().isNull())
        QCOMPARE(label->text(), caption);
    else if (auto* box = qobject_cast<QLineEdit*>(control))
        QCOMPARE(box->text(), QString());
}

void Test_Hauptfenster::start_zustand() {
    // Before a load only the four buttons that need no savegame are enabled, and the focus starts
    // on Beenden_Button.
    QCOMPARE(Befehlszustand(), QStringLiteral("00000"));
    for (const char* name : {"Laden_Button", "Anleitung_Button", "Hilfe_Button", "Beenden_Button"})
        QVERIFY2(Knopf(QString::fromUtf8(name))->isEnabled(), name);
    QCOMPARE(QApplication::focusWidget(), Knopf(QStringLiteral("Beenden_Button")));

    // All line edits start disabled. Only Test_Ausgabe and the HQ count boxes are read-only, and
    // only the two position boxes, whose names end in "_Ausgabe", centre their text.
    for (auto* box : fenster_->findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        QVERIFY2(!box->isEnabled(), qPrintable(name));
        const bool hq = name == QStringLiteral("Test_Ausgabe") || HQ_Boxen.contains(name);
        QCOMPARE(box->isReadOnly(), hq);
        const bool position = name.endsWith(QStringLiteral("_Ausgabe"));
        QCOMPARE(bool(box->alignment() & Qt::AlignHCenter), position);
    }

    // Label15 and Label17 are drawn in red.
    for (const char* name : {"Label15", "Label17"})
        QCOMPARE(Control_Von<QLabel>(fenster_.get(), QString::fromUtf8(name))
                     ->palette()
                     .color(QPalette::WindowText),
                 QColor(255, 0, 0));
    QCOMPARE(Knopf(QStringLiteral("Beenden_Button"))->toolTip(),
             QStringLiteral("Speichern Sie vor dem Beenden, um die Änderungen zu übernehmen!"));
}

// Collects every caption that does not fit, so one run names them all instead of stopping at the
// first.
void Test_Hauptfenster::captions_passen() {
    QStringList zu_gross;
    for (auto* knopf : fenster_->findChildren<QPushButton*>())
        if (!Caption_Passt(*knopf, knopf->text()))
            zu_gross << knopf->text();
    for (auto* label : fenster_->findChildren<QLabel*>()) {
        // "Label1" is a speck of 1 x 9 pixels: no letter of it can show.
        if (label->objectName() == QStringLiteral("Label1") || !label->pixmap().isNull())
            continue;
        if (!Caption_Passt(*label, label->text()))
            zu_gross << label->text();
    }
    QCOMPARE(zu_gross, QStringList());
}

// The picture is 60 x 65 pixels and fills its background with the menu palette's window colour.
void Test_Hauptfenster::bild() {
    auto* bild = Control_Von<QLabel>(fenster_.get(), QStringLiteral("Picture1"));
    QCOMPARE(bild->pixmap().size(), QSize(60, 65));
    QCOMPARE(bild->toolTip(), QStringLiteral("Hmm, das ist ein Pferd!"));
    QVERIFY(bild->autoFillBackground());
    QCOMPARE(bild->palette().color(QPalette::Window),
             QApplication::palette("QMenu").color(QPalette::Window));
    QCOMPARE(bild->focusPolicy(), Qt::NoFocus);
}

void Test_Hauptfenster::tab_reihenfolge_data() {
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<QStringList>("reihe");

    QTest::newRow("vor dem Laden")
        << QString()
        << QStringList{"Hilfe_Button", "Laden_Button", "Anleitung_Button", "Beenden_Button"};
    // "LHK" enables all five commands; the order starts after Beenden_Button and wraps round to
    // it.
    QTest::newRow("alle Befehle an")
        << QStringLiteral("LHK")
        << QStringList{"Hilfe_Button",  "Laden_Button",     "Suchen_Button",
                       "Button_Max_HQ", "Button_Reset",     "Suche_Kaserne_Button",
                       "Command1",      "Anleitung_Button", "Beenden_Button"};
}

void Test_Hauptfenster::tab_reihenfolge() {
    QFETCH(QString, schritte);
    QFETCH(QStringList, reihe);

    Ausfuehren(schritte);
    Aktivieren();
    // Tabbing starts from Beenden_Button, the last entry in each row, so the forward walk ends
    // back on it.
    Knopf(QStringLiteral("Beenden_Button"))->setFocus();

    QStringList vorwaerts;
    // One Tab per entry: the names visited must be the row itself.
    for (int i = 0; i < reihe.size(); ++i) {
        QTest::keyClick(fenster_->windowHandle(), Qt::Key_Tab);
        vorwaerts << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(vorwaerts, reihe);

    // Backtab walks the same ring the other way; prepending rebuilds the forward order, and the
    // final move of the first name to the end undoes the shift. For "vor dem Laden", Anleitung,
    // Laden, Hilfe, Beenden prepended gives Beenden, Hilfe, Laden, Anleitung, and the move gives
    // the row.
    QStringList rueckwaerts;
    for (int i = 0; i < reihe.size(); ++i) {
        QTest::keyClick(fenster_->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        rueckwaerts.prepend(QApplication::focusWidget()->objectName());
    }
    rueckwaerts.append(rueckwaerts.takeFirst());
    QCOMPARE(rueckwaerts, reihe);
}

void Test_Hauptfenster::tasten_data() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("klicks");

    QTest::newRow("Return") << int(Qt::Key_Return) << 1;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("Leertaste") << int(Qt::Key_Space) << 1;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0;
}

// Return, Enter and Space each click the focused Hilfe_Button once; Esc clicks nothing and must
// not close the main window.
void Test_Hauptfenster::tasten() {
    QFETCH(int, taste);
    QFETCH(int, klicks);

    QPushButton* knopf = Knopf(QStringLiteral("Hilfe_Button"));
    knopf->setFocus();
    QSignalSpy spion(knopf, &QPushButton::clicked);
    QTest::keyClick(fenster_->windowHandle(), Qt::Key(taste));
    QCOMPARE(spion.count(), klicks);
    QVERIFY(fenster_->isVisible());
}

// Each row is a letter sequence for Ausfuehren and the expected Befehlszustand string.
void Test_Hauptfenster::zustandstabelle_data() {
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<QString>("zustand"); // Suchen, Max_HQ, Suche_Kaserne, Command1, Reset

    QTest::newRow("Start") << QStringLiteral("") << QStringLiteral("00000");
    QTest::newRow("geladen") << QStringLiteral("L") << QStringLiteral("10100");
    QTest::newRow("HQ gefunden") << QStringLiteral("LH") << QStringLiteral("11101");
    // A search that finds nothing more turns off that block's maximise but keeps reset on; a
    // search that finds nothing turns off both maximise buttons, as both searches share the end
    // condition.
    QTest::newRow("HQ nicht mehr gefunden") << QStringLiteral("LHH") << QStringLiteral("10101");
    QTest::newRow("Kaserne gefunden") << QStringLiteral("LK") << QStringLiteral("10111");
    QTest::newRow("Kaserne nicht mehr gefunden")
        << QStringLiteral("LKK") << QStringLiteral("10101");
    QTest::newRow("beide gefunden") << QStringLiteral("LHK") << QStringLiteral("11111");
    // Maximising, resetting and loading the same file again change no enabled state.
    QTest::newRow("maximiert") << QStringLiteral("LHKMC") << QStringLiteral("11111");
    QTest::newRow("zurückgesprungen") << QStringLiteral("LHKR") << QStringLiteral("11111");
    QTest::newRow("dieselbe Datei geladen") << QStringLiteral("LHKL") << QStringLiteral("11111");
    // Loading another file turns both maximise buttons off but keeps reset on.
    QTest::newRow("andere Datei geladen") << QStringLiteral("LHKB") << QStringLiteral("10101");
}

void Test_Hauptfenster::zustandstabelle() {
    QFETCH(QString, schritte);
    QFETCH(QString, zustand);

    // None of these sequences may raise a failure message.
    Fehler_Rekorder fehler;
    Ausfuehren(schritte);
    QCOMPARE(Befehlszustand(), zustand);
    QCOMPARE(fehler.Meldungen(), QStringList());
}

void Test_Hauptfenster::suchen_zeigt_position_und_zaehler() {
    Ausfuehren(QStringLiteral("LH"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), QStringLiteral("600100"));
    // The counts are those Fixture places at HQ_Position.
    QCOMPARE(Texte(HQ_Boxen), (QStringList{"300", "100", "50", "10", "32767"}));
    QCOMPARE(Text(QStringLiteral("Kaserne_Ausgabe")), QString());

    // The barracks search goes on from where the HQ search left the position.
    Ausfuehren(QStringLiteral("K"));
    QCOMPARE(Text(QStringLiteral("Kaserne_Ausgabe")), QStringLiteral("600600"));
    QCOMPARE(Texte(Kaserne_Boxen), (QStringList{"7", "0", "255", "12", "128"}));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), QStringLiteral("600100"));
}

// A search that runs out keeps the HQ counts shown by the last hit, but a barracks search that
// finds nothing shows empty count boxes.
void Test_Hauptfenster::nicht_gefunden() {
    Ausfuehren(QStringLiteral("LHH"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), Keine_Position);
    QVERIFY(!Knopf(QStringLiteral("Button_Max_HQ"))->isEnabled());
    QCOMPARE(Texte(HQ_Boxen), (QStringList{"300", "100", "50", "10", "32767"}));

    // Both searches share the end condition: the barracks search reports it at once.
    Ausfuehren(QStringLiteral("K"));
    QCOMPARE(Text(QStringLiteral("Kaserne_Ausgabe")), Keine_Position);
    QCOMPARE(Texte(Kaserne_Boxen), QStringList(5, QString()));

    // A savegame shorter than the scan start: nothing is found at once.
    const QString kurz = ordner_->filePath(QStringLiteral("kurz.sav"));
    // 1000 bytes with a barracks block at 500, far below the scan start; a loaded file replaces
    // a.sav here.
    Datei_Schreiben(kurz, Spielstand_Bytes(1000).Kaserne(500, {1, 1, 1, 1, 1}).Bytes());
    Laden(kurz);
    Ausfuehren(QStringLiteral("H"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), Keine_Position);
    // Loading enables both searches and the failed search turns reset on, as in "LHH".
    QCOMPARE(Befehlszustand(), QStringLiteral("10101"));
}

// Maximising rewrites exactly the 32 bytes from HQ_Position onwards and nothing else; the file
// keeps its size.
void Test_Hauptfenster::hq_maximieren() {
    const QByteArray vorher = Datei_Lesen(datei_a_);
    Ausfuehren(QStringLiteral("LHM"));

    const QByteArray nachher = Datei_Lesen(datei_a_);
    QCOMPARE(nachher.size(), vorher.size());
    QList<int> erwartet;
    // Positions are 1-based, as Geaenderte_Positionen reports them: 600100 through 600131.
    for (int position = Fixture::HQ_Position; position < Fixture::HQ_Position + 32; ++position)
        erwartet << position;
    QCOMPARE(Geaenderte_Positionen(vorher, nachher), erwartet);
    // mid takes a 0-based index, hence HQ_Position - 1.
    QCOMPARE(nachher.mid(Fixture::HQ_Position - 1, 32), QByteArray("\x10\x27").repeated(16));

    // The window still shows the counts as found, until a search finds the block again.
    QCOMPARE(Texte(HQ_Boxen), (QStringList{"300", "100", "50", "10", "32767"}));
    // A reset and a new search read the block again from disk, and only now the boxes show the
    // written counts.
    Ausfuehren(QStringLiteral("RH"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), QStringLiteral("600100"));
    QCOMPARE(Texte(HQ_Boxen), QStringList(5, QStringLiteral("10000")));
}

// Same for the barracks: 11 bytes from Kaserne_Position are rewritten, and the boxes keep the
// found counts.
void Test_Hauptfenster::kaserne_maximieren_und_weiter_ab_dateianfang() {
    const QByteArray vorher = Datei_Lesen(datei_a_);
    Ausfuehren(QStringLiteral("LKC"));

    const QByteArray nachher = Datei_Lesen(datei_a_);
    QCOMPARE(nachher.size(), vorher.size());
    QList<int> erwartet;
    for (int position = Fixture::Kaserne_Position; position < Fixture::Kaserne_Position + 11;
         ++position)
        erwartet << position;
    QCOMPARE(Geaenderte_Positionen(vorher, nachher), erwartet);
    QCOMPARE(nachher.mid(Fixture::Kaserne_Position - 1, 11), QByteArray(11, '\xF0'));
    QCOMPARE(Texte(Kaserne_Boxen), (QStringList{"7", "0", "255", "12", "128"}));

    // After the barracks maximise the next search starts at the file's first byte.
    Ausfuehren(QStringLiteral("K"));
    QCOMPARE(Text(QStringLiteral("Kaserne_Ausgabe")),
             QString::number(Fixture::Fruehe_Kaserne_Position));
    QCOMPARE(Texte(Kaserne_Boxen), (QStringList{"1", "2", "3", "4", "5"}));
}

// A reset keeps the "not found" text and the enabled states; it only moves the search back to the
// scan start.
void Test_Hauptfenster::zuruecksetzen() {
    Ausfuehren(QStringLiteral("LHH"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), Keine_Position);
    Ausfuehren(QStringLiteral("R"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), Keine_Position);
    QCOMPARE(Befehlszustand(), QStringLiteral("10101"));

    // The jump goes back to the scan start, so the search finds the first block again.
    Ausfuehren(QStringLiteral("H"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), QStringLiteral("600100"));
}

// Loading the same file again keeps the shown position and the enabled states, and the next HQ
// search again finds the block at 600100, so the search position is back at the scan start.
void Test_Hauptfenster::zweimal_laden() {
    Ausfuehren(QStringLiteral("LHL"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), QStringLiteral("600100"));
    QCOMPARE(Befehlszustand(), QStringLiteral("11101"));
    Ausfuehren(QStringLiteral("H"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), QStringLiteral("600100"));
    // A successful load hides the dialog.
    QVERIFY(!Offenes_Fenster<Laden_Dialog>());
}

// Each row does one thing in the load dialog between the search in a.sav and the maximise; in_b
// says whether the maximise must then write into b.sav.
void Test_Hauptfenster::maximieren_schreibt_in_geladenen_spielstand_data() {
    QTest::addColumn<QString>("zwischenschritt");
    QTest::addColumn<bool>("in_b");
    QTest::newRow("andere Datei geklickt") << QStringLiteral("klicken") << false;
    QTest::newRow("anderer Pfad getippt") << QStringLiteral("tippen") << false;
    QTest::newRow("Dialog abgebrochen") << QStringLiteral("abbrechen") << false;
    QTest::newRow("Dialog geschlossen") << QStringLiteral("schliessen") << false;
    QTest::newRow("andere Datei geladen und durchsucht") << QStringLiteral("laden") << true;
}

// Only a completed load of b.sav with a new search moves the maximise there. A path typed or
// clicked in the dialog, or a cancelled or closed dialog, leaves the maximise writing into a.sav.
void Test_Hauptfenster::maximieren_schreibt_in_geladenen_spielstand() {
    QFETCH(QString, zwischenschritt);
    QFETCH(bool, in_b);

    // As both files start equal, this copy of a.sav is also the untouched content of b.sav.
    const QByteArray vorher = Datei_Lesen(datei_a_);
    Ausfuehren(QStringLiteral("LH"));
    Laden_Dialog* dialog = Dialog_Zeigen();
    QVERIFY(dialog);
    auto* pfad = Control_Von<QLineEdit>(dialog, QStringLiteral("File_Select"));

    if (zwischenschritt == QStringLiteral("klicken")) {
        auto* dateien = Control_Von<QListWidget>(dialog, QStringLiteral("File1"));
        const auto b = dateien->findItems(QStringLiteral("b.sav"), Qt::MatchExactly);
        QCOMPARE(b.size(), 1);
        QTest::mouseClick(dateien->viewport(), Qt::LeftButton, {},
                          dateien->visualItemRect(b.first()).center());
        // Clicking a list item puts its full path into File_Select with native separators.
        QCOMPARE(pfad->text(), QDir::toNativeSeparators(datei_b_));
    } else if (zwischenschritt == QStringLiteral("tippen")) {
        pfad->clear();
        QTest::keyClicks(pfad, datei_b_);
    } else if (zwischenschritt == QStringLiteral("abbrechen")) {
        pfad->setText(datei_b_);
        Control_Von<QPushButton>(dialog, QStringLiteral("Laden_Abbrechen"))->click();
    } else if (zwischenschritt == QStringLiteral("laden")) {
        Ausfuehren(QStringLiteral("BH"));
    } else {
        // The close box discards the dialog; the deferred deletion is run at once so the dialog is
        // gone before the maximise.
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Ausfuehren(QStringLiteral("M"));
    const QString geschrieben = in_b ? datei_b_ : datei_a_;
    const QString unberuehrt = in_b ? datei_a_ : datei_b_;
    // The HQ block sits at the same position in both files, so the same 32 bytes are checked in
    // whichever file was written.
    QCOMPARE(Datei_Lesen(geschrieben).mid(Fixture::HQ_Position - 1, 32),
             QByteArray("\x10\x27").repeated(16));
    QCOMPARE(Datei_Lesen(unberuehrt), vorher);
}

// The user reads what failed on the first line and why on the last, both in German.
void Meldung_Pruefen(const QString& meldung, const QString& was, const QString& grund) {
    const QStringList zeilen = meldung.split(QLatin1Char('\n'));
    QCOMPARE(zeilen.first(), was);
    QCOMPARE(zeilen.last(), QStringLiteral("Fehler: ") + grund);
}

// Shared by the load and the maximise failures, as both report the same reason for a missing path
// and a pipe.
const QString Fehlt = QStringLiteral("Die Datei oder ein Verzeichnis des Pfades existiert nicht.");
const QString Keine_Datei = QStringLiteral(
    "Der Pfad ist keine gewöhnliche Datei, sondern zum Beispiel ein Gerät, eine Pipe oder ein "
    "Socket.");

// Paths that cannot be opened for reading; "." is the current directory, which init set to the
// temporary folder.
void Test_Hauptfenster::laden_fehlgeschlagen_data() {
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("grund");
    QTest::newRow("leerer Pfad") << QString() << Fehlt;
    QTest::newRow("fehlende Datei") << QStringLiteral("fehlt.sav") << Fehlt;
    QTest::newRow("Verzeichnis") << QStringLiteral(".")
                                 << QStringLiteral("Der Pfad ist ein Verzeichnis, keine Datei.");
#ifndef Q_OS_WIN
    // A named pipe is created only on systems with mkfifo.
    QTest::newRow("Pipe") << QStringLiteral("pipe") << Keine_Datei;
#endif
}

void Test_Hauptfenster::laden_fehlgeschlagen() {
    QFETCH(QString, pfad);
    QFETCH(QString, grund);
#ifndef Q_OS_WIN
    // The pipe is made inside the temporary folder, so cleanup removes it with the folder.
    if (pfad == QStringLiteral("pipe")) {
        pfad = ordner_->filePath(pfad);
        QVERIFY(::mkfifo(QFile::encodeName(pfad).constData(), 0600) == 0);
    }
#endif

    // Searches first, so the test can show that a failed load keeps the shown texts but turns
    // every command off.
    Fehler_Rekorder fehler;
    const QByteArray vorher = Datei_Lesen(datei_a_);
    Ausfuehren(QStringLiteral("LHK"));
    Laden(pfad);

    QCOMPARE(fehler.Meldungen().size(), 1);
    Meldung_Pruefen(fehler.Meldungen().first(),
                    QStringLiteral("Der Spielstand konnte nicht zum Lesen geöffnet werden."),
                    grund);
    // The message must name the path the user gave; an empty path has nothing to name.
    if (!pfad.isEmpty())
        QVERIFY(fehler.Meldungen().first().contains(pfad));
    // The program goes on: the dialog stays for a corrected path, the texts stay shown,
    // and nothing that needs a savegame can run until the next load.
    QVERIFY(Offenes_Fenster<Laden_Dialog>());
    QCOMPARE(Befehlszustand(), QStringLiteral("00000"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), QStringLiteral("600100"));
    QCOMPARE(Datei_Lesen(datei_a_), vorher);

    // A correct path in the same dialog recovers: the state becomes that of a fresh load and the
    // dialog closes.
    Laden(datei_a_);
    QCOMPARE(Befehlszustand(), QStringLiteral("10100"));
    QVERIFY(!Offenes_Fenster<Laden_Dialog>());
}

// Each row is a way in which a.sav changes between the search and the maximise, the first line of
// the message, and the reason that must end it.
void Test_Hauptfenster::maximieren_fehlgeschlagen_data() {
    const QString oeffnen =
        QStringLiteral("Der Spielstand konnte nicht zum Schreiben geöffnet werden.");
    const QString maximieren = QStringLiteral("Der gefundene Block konnte nicht maximiert werden.");
    const QString veraendert = QStringLiteral("Der Spielstand wurde seit der Suche verändert: ");
    const QString neu_laden = QStringLiteral(" Es wurde nichts geschrieben. Bitte laden Sie den "
                                             "Spielstand neu und suchen Sie erneut.");
    QTest::addColumn<QString>("ursache");
    QTest::addColumn<QString>("was");
    QTest::addColumn<QString>("grund");
    QTest::newRow("schreibgeschützt")
        << QStringLiteral("schreibgeschützt") << oeffnen
        << QStringLiteral("Zugriff verweigert: Die Berechtigung fehlt.");
    QTest::newRow("unveränderlich") << QStringLiteral("unveränderlich") << oeffnen
                                    << QStringLiteral("Der Vorgang ist nicht erlaubt.");
    QTest::newRow("entfernt") << QStringLiteral("entfernt") << oeffnen << Fehlt;
    QTest::newRow("gekürzt") << QStringLiteral("gekürzt") << maximieren
                             << veraendert +
                                    QStringLiteral("Er ist jetzt zu kurz für den "
                                                   "gefundenen Block.") +
                                    neu_laden;
    QTest::newRow("neu gespeichert, anders")
        << QStringLiteral("verschoben") << maximieren
        << veraendert +
               QStringLiteral("Die Kennung des gefundenen Blocks steht "
                              "nicht mehr an ihrer Stelle.") +
               neu_laden;
#ifndef Q_OS_WIN
    QTest::newRow("durch eine Pipe ersetzt") << QStringLiteral("pipe") << oeffnen << Keine_Datei;
#endif
}

// The file is loaded and searched first; only then is it changed, so the maximise meets a file
// that no longer matches the search.
void Test_Hauptfenster::maximieren_fehlgeschlagen() {
    QFETCH(QString, ursache);
    QFETCH(QString, was);
    QFETCH(QString, grund);

    Fehler_Rekorder fehler;
    Ausfuehren(QStringLiteral("LH"));
    QFile datei(datei_a_);
    // Kept in an optional so that the protection is undone when the test function ends, even after
    // a skip.
    std::optional<Schreibschutz> schutz;
    if (ursache == QStringLiteral("schreibgeschützt") ||
        ursache == QStringLiteral("unveränderlich")) {
        schutz.emplace(datei_a_);
        // Read-only alone protects for an ordinary user and the immutable flag for root; each of
        // the two rows runs only for the kind of user whose protection it names and is skipped
        // otherwise.
        if (!schutz->Wirkt())
            QSKIP("this user may write into read-only files");
        if (schutz->Unveraenderlich() != (ursache == QStringLiteral("unveränderlich")))
            QSKIP(schutz->Unveraenderlich() ? "root writes into read-only files; the immutable "
                                              "flag stands in for them"
                                            : "only root needs the immutable flag");
    } else if (ursache == QStringLiteral("entfernt")) {
#ifdef Q_OS_WIN
        QSKIP("Windows removes no file that the program holds open");
#endif
        QVERIFY(datei.remove());
    } else if (ursache == QStringLiteral("gekürzt")) {
        // Cut to HQ_Position + 10 bytes, so the 32-byte block starting at position 600100 no
        // longer fits.
        QVERIFY(datei.resize(Fixture::HQ_Position + 10));
    } else if (ursache == QStringLiteral("verschoben")) {
        // The game saved again with one byte more in front: every block moved on by one.
        Datei_Schreiben(datei_a_, QByteArray(1, '\x11') + Datei_Lesen(datei_a_));
    } else {
#ifndef Q_OS_WIN
        QVERIFY(datei.remove());
        QVERIFY(::mkfifo(QFile::encodeName(datei_a_).constData(), 0600) == 0);
#endif
    }
    // Only a regular file is read for comparison; the removed file and the pipe are not opened.
    const bool ist_datei = QFileInfo(datei_a_).isFile();
    const QByteArray vorher = ist_datei ? Datei_Lesen(datei_a_) : QByteArray();

    Ausfuehren(QStringLiteral("M"));
    QCOMPARE(fehler.Meldungen().size(), 1);
    Meldung_Pruefen(fehler.Meldungen().first(), was, grund);
    QVERIFY2(fehler.Meldungen().first().contains(datei_a_), qPrintable(fehler.Meldungen().first()));
    // A failed maximise turns every command off, keeps the file's bytes, removes no file, leaves
    // the shown position in place and keeps the program running.
    QCOMPARE(Befehlszustand(), QStringLiteral("00000"));
    if (ist_datei)
        QCOMPARE(Datei_Lesen(datei_a_), vorher);
    // Only the removal case leaves no file behind; the pipe replaces the file under the same name.
    QCOMPARE(QFile::exists(datei_a_), ursache != QStringLiteral("entfernt"));
    QCOMPARE(Text(QStringLiteral("Test_Ausgabe")), QStringLiteral("600100"));
    QVERIFY(fenster_->isVisible());
}

// Cancel only hides the load dialog, so it comes back with the path the user typed; the close box
// destroys it, and the next click builds a dialog with an empty path.
void Test_Hauptfenster::nebenfenster() {
    // A second click shows the same window; the close box discards it, the next click
    // builds a new one.
    Laden_Dialog* erster = Dialog_Zeigen();
    QVERIFY(erster);
    QCOMPARE(Dialog_Zeigen(), erster);
    Control_Von<QLineEdit>(erster, QStringLiteral("File_Select"))->setText(datei_a_);
    Control_Von<QPushButton>(erster, QStringLiteral("Laden_Abbrechen"))->click();
    QVERIFY(!Offenes_Fenster<Laden_Dialog>());
    QCOMPARE(Dialog_Zeigen(), erster);
    QCOMPARE(Control_Von<QLineEdit>(erster, QStringLiteral("File_Select"))->text(), datei_a_);

    // Watched by QPointer, which turns null once the dialog is deleted.
    QPointer<Laden_Dialog> geschlossen = erster;
    erster->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(geschlossen.isNull());
    Laden_Dialog* neuer = Dialog_Zeigen();
    QVERIFY(neuer);
    QCOMPARE(Control_Von<QLineEdit>(neuer, QStringLiteral("File_Select"))->text(), QString());

    Knopf(QStringLiteral("Anleitung_Button"))->click();
    QVERIFY(Offenes_Fenster<Anleitung>());
    Knopf(QStringLiteral("Hilfe_Button"))->click();
    QVERIFY(Offenes_Fenster<Tips>());

    // The main window takes its secondary windows with it.
    QPointer<QWidget> anleitung = Offenes_Fenster<Anleitung>();
    QPointer<QWidget> tips = Offenes_Fenster<Tips>();
    QPointer<QWidget> dialog = neuer;
    dialog->hide();
    fenster_.reset();
    QVERIFY(anleitung.isNull());
    QVERIFY(tips.isNull());
    QVERIFY(dialog.isNull());
}

void Test_Hauptfenster::bilder_speichern() {
    Ausfuehren(QStringLiteral("LHK"));
    Bild_Speichern(*fenster_, QStringLiteral("hauptfenster"));
    Laden_Dialog* dialog = Dialog_Zeigen();
    QVERIFY(dialog);
    Bild_Speichern(*dialog, QStringLiteral("laden_dialog"));
}

void Test_Hauptfenster::beenden_data() {
    QTest::addColumn<QString>("weg");
    QTest::newRow("Beenden") << QStringLiteral("Beenden");
    QTest::newRow("Return beim Start") << QStringLiteral("Return");
    QTest::newRow("Schließfeld") << QStringLiteral("Schliessfeld");
    QTest::newRow("Schließfeld mit Nebenfenstern") << QStringLiteral("Nebenfenster");
}

// Each row ends the program one way and needs the event loop running; the application does not
// quit on the last window, so only the main window's end can stop the loop.
void Test_Hauptfenster::beenden() {
    QFETCH(QString, weg);
    if (weg == QStringLiteral("Return") && Unter_Wine())
        QSKIP("under Wine a simulated Return never reaches the button; a real Return ends it");

    // Opens the help windows and reactivates the main window, so that closing it must end the
    // program even with secondary windows open.
    if (weg == QStringLiteral("Nebenfenster")) {
        Ausfuehren(QStringLiteral("L")); // the dialog is hidden again after the load
        Knopf(QStringLiteral("Anleitung_Button"))->click();
        Knopf(QStringLiteral("Hilfe_Button"))->click();
        Aktivieren();
    }
    // Queued with a zero delay, so the action runs inside the exec() below and not before the loop
    // starts.
    QTimer::singleShot(0, fenster_.get(), [this, weg] {
        if (weg == QStringLiteral("Beenden"))
            Knopf(QStringLiteral("Beenden_Button"))->click();
        else if (weg == QStringLiteral("Return"))
            QTest::keyClick(fenster_->windowHandle(), Qt::Key_Return);
        else
            fenster_->windowHandle()->close();
    });
    // A ten-second watchdog: if the program does not end, exec() returns 1 and the comparison
    // fails instead of the test hanging.
    QTimer waechter;
    waechter.setSingleShot(true);
    connect(&waechter, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    waechter.start(10000);

    QCOMPARE(QCoreApplication::exec(), 0);
}

// Its own main instead of QTEST_MAIN, because Testlauf_Vorbereiten must run after the application
// exists and before the test object builds its first window.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Testlauf_Vorbereiten(application);
    Test_Hauptfenster test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hauptfenster.moc"

/*
 * Lays out the main window's fixed grid of buttons, labels and display boxes, wires each button to
 * its handler and keeps one savegame object open across all handlers. Loading goes through the
 * load dialog, which calls Spielstand_Laden with the typed path; a successful load enables both
 * searches and records the path. Each search reads the next HQ or barracks block from the shared
 * scan position and shows its position text and five counts. The matching maximise command parses
 * that text back into a position and writes to the recorded path. Every savegame error goes
 * through Spielstand_Fehler, which closes the file and disables the savegame commands until the
 * next load.
 */
#include "hauptfenster.h"

#include "anleitung.h"
#include "dateilisten.h"
#include "fehlermeldung.h"
#include "fenster_hilfen.h"
#include "laden_dialog.h"
#include "nebenfenster.h"
#include "programm_icon.h"
#include "tips.h"

#include <fundposition.h>
#include <hq_block.h>
#include <kaserne_block.h>
#include <savegame_error.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// Replaces the position text once the scan has reached the end of the file; the maximise button of
// that search goes off with it.
const QString Keine_Position = QStringLiteral("Keine weitere Position gefunden!");

// The boxes only display: disabled for good, so they take neither focus nor input.
QLineEdit* Anzeige(QWidget* fenster, const QString& name, const QRect& geometrie, bool read_only,
                   Qt::Alignment ausrichtung = Qt::AlignLeft) {
    auto* box = Anlegen<QLineEdit>(fenster, name, geometrie);
    box->setEnabled(false);
    // Both kinds stay disabled, so neither takes typing; the HQ boxes pass true, the barracks
    // boxes false.
    box->setReadOnly(read_only);
    // Every box is centred vertically; the caller picks the horizontal part, left unless given.
    box->setAlignment(ausrichtung | Qt::AlignVCenter);
    return box;
}

template <typename Counts>
void Zaehler_Zeigen(const std::array<QLineEdit*, 5>& boxen, const Counts& counts) {
    // Copies counts[0] to counts[4] onto the boxes in order, so Counts needs at least five
    // entries, and their order decides which box shows which count.
    for (std::size_t i = 0; i < boxen.size(); ++i)
        boxen[i]->setText(QString::number(counts[i]));
}

// The maximise commands read this text back through Position, so the two conversions must match
// for them to reach the block that is shown.
QString Text(savegame::Position position) {
    return QString::fromStdString(savegame::Fundposition_Text(position));
}

savegame::Position Position(const QLineEdit* box) {
    return savegame::Parse_Fundposition(box->text().toStdString());
}

bool Derselbe_Spielstand(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Nothing has been loaded yet when b is empty, so a first load always counts as another
    // savegame.
    if (b.empty())
        return false;
    std::error_code fehler;
    const bool gleich = std::filesystem::equivalent(a, b, fehler);
    // When equivalent reports an error, the two paths are compared as written instead.
    return fehler ? a == b : gleich;
}

} // namespace

// The hints listed are the only ones used, so the window gets minimise and close boxes but no
// maximise box.
Hauptfenster::Hauptfenster()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("TORNAVEX Velmgard Savegame-Editor V1.0"));
    setWindowIcon(Programm_Icon());
    // In pixels this is (344, 238, 663, 435); setFixedSize then freezes that size.
    setGeometry(Twips(5160, 3570, 9945, 6525));
    setFixedSize(size());

    // Order matters: the tab order and the connections need every control to exist first, and
    // focus goes to the quit button last.
    Controls_Anlegen();
    Tab_Reihenfolge_Setzen();
    Ereignisse_Verbinden();
    Beenden_Button->setFocus();
}

// The secondary windows are built without a parent, so Qt's deletion of children does not reach
// them. data() is null for one already discarded by its close box, and deleting null does nothing.
Hauptfenster::~Hauptfenster() {
    delete laden_dialog_.data();
    delete anleitung_.data();
    delete tips_.data();
}

void Hauptfenster::Controls_Anlegen() {
    // Names are read as UTF-8, so ones with umlauts, such as Stämme, keep them.
    const auto name = [](const char* text) { return QString::fromUtf8(text); };

    // Only loading and the three buttons on the right start enabled; the savegame commands wait
    // for a successful load.
    Laden_Button = Knopf(this, name("Laden_Button"), Twips(120, 120, 6615, 375),
                         QStringLiteral("Spielstand einladen"), true);
    Suchen_Button = Knopf(this, name("Suchen_Button"), Twips(120, 720, 6615, 375),
                          QStringLiteral("Suche HQ!"), false);
    Label2 = Beschriftung(this, name("Label2"), Twips(120, 1320, 1335, 255),
                          QStringLiteral("Fundposition HQ:"));
    // Made before the box it touches, so it lies beneath it: at most a speck of it shows.
    Label1 =
        Beschriftung(this, name("Label1"), Twips(5880, 1200, 15, 135), QStringLiteral("Label1"));
    Test_Ausgabe =
        Anzeige(this, name("Test_Ausgabe"), Twips(2520, 1320, 4215, 285), true, Qt::AlignHCenter);
    xqssfq =
        Beschriftung(this, name("xqssfq"), Twips(120, 1800, 975, 255), QStringLiteral("Stämme"));
    Label3 =
        Beschriftung(this, name("Label3"), Twips(1320, 1800, 975, 255), QStringLiteral("Steine"));
    Label4 =
        Beschriftung(this, name("Label4"), Twips(2520, 1800, 975, 255), QStringLiteral("Bretter"));
    Label5 =
        Beschriftung(this, name("Label5"), Twips(3720, 1800, 975, 255), QStringLiteral("Eisenerz"));
    Label6 =
        Beschriftung(this, name("Label6"), Twips(4920, 1800, 855, 255), QStringLiteral("Gold"));
    Stämme = Anzeige(this, name("Stämme"), Twips(120, 2160, 975, 285), true);
    Steine = Anzeige(this, name("Steine"), Twips(1320, 2160, 975, 285), true);
    Bretter = Anzeige(this, name("Bretter"), Twips(2520, 2160, 975, 285), true);
    Eisen = Anzeige(this, name("Eisen"), Twips(3720, 2160, 975, 285), true);
    Gold = Anzeige(this, name("Gold"), Twips(4920, 2160, 975, 285), true);
    Button_Max_HQ = Knopf(this, name("Button_Max_HQ"), Twips(120, 2640, 6615, 375),
                          QStringLiteral("Maximiere das aktuell gefundene HQ"), false);
    Button_Reset = Knopf(this, name("Button_Reset"), Twips(120, 3360, 6615, 375),
                         QStringLiteral("An den Beginn der Datei zurückspringen"), false);
    Suche_Kaserne_Button = Knopf(this, name("Suche_Kaserne_Button"), Twips(120, 4080, 6615, 375),
                                 QStringLiteral("Suche Kaserne!"), false);
    Label7 = Beschriftung(this, name("Label7"), Twips(120, 4680, 1695, 255),
                          QStringLiteral("Fundposition Kaserne:"));
    Kaserne_Ausgabe = Anzeige(this, name("Kaserne_Ausgabe"), Twips(2520, 4680, 4215, 285), false,
                              Qt::AlignHCenter);
    Label8 = Beschriftung(this, name("Label8"), Twips(120, 5160, 975, 255),
                          QStringLiteral("Holzschild"));
    Label9 = Beschriftung(this, name("Label9"), Twips(1320, 5160, 1095, 255),
                          QStringLiteral("Stahlschild"));
    Label10 = Beschriftung(this, name("Label10"), Twips(2520, 5160, 975, 255),
                           QStringLiteral("Lederrüstung"));
    Label11 = Beschriftung(this, name("Label11"), Twips(3720, 5160, 975, 255),
                           QStringLiteral("Stahlrüstung"));
    Label12 =
        Beschriftung(this, name("Label12"), Twips(4920, 5160, 975, 255), QStringLiteral("Axt"));
    Holzschild = Anzeige(this, name("Holzschild"), Twips(120, 5520, 975, 285), false);
    Stahlschild = Anzeige(this, name("Stahlschild"), Twips(1320, 5520, 975, 285), false);
    Leder = Anzeige(this, name("Leder"), Twips(2520, 5520, 975, 285), false);
    Stahl = Anzeige(this, name("Stahl"), Twips(3720, 5520, 975, 285), false);
    Axt = Anzeige(this, name("Axt"), Twips(4920, 5520, 975, 285), false);
    Command1 = Knopf(this, name("Command1"), Twips(120, 6000, 6615, 375),
                     QStringLiteral("Maximiere die aktuell gefundene Kaserne"), false);

    Picture1 = Anlegen<QLabel>(this, name("Picture1"), Twips(7080, 240, 1215, 1095));
    Picture1->setPixmap(QPixmap(QStringLiteral(":/reiter.gif"))); // its first frame, unscaled
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setToolTip(QStringLiteral("Hmm, das ist ein Pferd!"));
    Picture1->setAutoFillBackground(true);
    // The picture's background takes the menu palette's window colour, painted because auto-fill
    // is on.
    QPalette farben = Picture1->palette();
    farben.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    Picture1->setPalette(farben);

    Label13 = Beschriftung(this, name("Label13"), Twips(6960, 1560, 1695, 735),
                           QStringLiteral("Velmgard Savegame-Editor von TORNAVEX"));
    Label14 = Beschriftung(this, name("Label14"), Twips(6960, 2520, 1695, 255),
                           QStringLiteral("Feedback:"));
    // Rot returns the label it colours, so it can wrap the creation.
    Label15 = Rot(Beschriftung(this, name("Label15"), Twips(6960, 2880, 2670, 195),
                               QStringLiteral("feedback@tornavex.example")));
    Label16 = Beschriftung(this, name("Label16"), Twips(6960, 3240, 1575, 255),
                           QStringLiteral("Homepage:"));
    Label17 = Rot(Beschriftung(this, name("Label17"), Twips(6960, 3600, 2775, 255),
                               QStringLiteral("www.tornavex.example")));

    Anleitung_Button = Knopf(this, name("Anleitung_Button"), Twips(7920, 5040, 1455, 375),
                             QStringLiteral("Anleitung"), true);
    Hilfe_Button = Knopf(this, name("Hilfe_Button"), Twips(7920, 5520, 1455, 375),
                         QStringLiteral("Tips"), true);
    Beenden_Button = Knopf(this, name("Beenden_Button"), Twips(7920, 6000, 1455, 375),
                           QStringLiteral("Beenden"), true);
    Beenden_Button->setToolTip(
        QStringLiteral("Speichern Sie vor dem Beenden, um die Änderungen zu übernehmen!"));
}

void Hauptfenster::Tab_Reihenfolge_Setzen() {
    // Tab follows this list from Beenden_Button, which also gets the first focus. The display
    // boxes are disabled, so focus passes over them; the labels are not in it.
    const QWidget* reihe[] = {Beenden_Button,
                              Hilfe_Button,
                              Laden_Button,
                              Suchen_Button,
                              Test_Ausgabe,
                              Stämme,
                              Steine,
                              Bretter,
                              Eisen,
                              Gold,
                              Button_Max_HQ,
                              Button_Reset,
                              Kaserne_Ausgabe,
                              Holzschild,
                              Stahlschild,
                              Leder,
                              Stahl,
                              Axt,
                              Suche_Kaserne_Button,
                              Command1,
                              Anleitung_Button};
    // Each step links entry i-1 to entry i, so the 21 entries make 20 links. The const_cast is
    // there because setTabOrder takes non-const pointers.
    for (std::size_t i = 1; i < std::size(reihe); ++i)
        setTabOrder(const_cast<QWidget*>(reihe[i - 1]), const_cast<QWidget*>(reihe[i]));
}

void Hauptfenster::Ereignisse_Verbinden() {
    connect(Laden_Button, &QPushButton::clicked, this, &Hauptfenster::Laden_Button_Click);
    connect(Suchen_Button, &QPushButton::clicked, this, &Hauptfenster::Suchen_Button_Click);
    connect(Button_Max_HQ, &QPushButton::clicked, this, &Hauptfenster::Button_Max_HQ_Click);
    connect(Button_Reset, &QPushButton::clicked, this, &Hauptfenster::Button_Reset_Click);
    connect(Suche_Kaserne_Button, &QPushButton::clicked, this,
            &Hauptfenster::Suche_Kaserne_Button_Click);
    connect(Command1, &QPushButton::clicked, this, &Hauptfenster::Command1_Click);
    connect(Beenden_Button, &QPushButton::clicked, this, &Hauptfenster::Beenden_Button_Click);
    connect(Anleitung_Button, &QPushButton::clicked, this, &Hauptfenster::Anleitung_Button_Click);
    // clicked passes a bool, not the index that Hilfe_Button_Click takes, so a lambda supplies 1.
    connect(Hilfe_Button, &QPushButton::clicked, this, [this] { Hilfe_Button_Click(1); });
}

bool Hauptfenster::Spielstand_Laden(const QString& pfad) {
    // Enabled before trying: if the load throws, Spielstand_Fehler disables them again, so they
    // stay on only after a successful load.
    Suchen_Button->setEnabled(true);
    Suche_Kaserne_Button->setEnabled(true);
    const auto neuer_pfad = Pfad_Aus_Text(pfad);
    try {
        // On failure the error is shown over the load dialog, and returning false keeps that
        // dialog open for the path to be corrected.
        spielstand_.Load_At_Scan_Start(neuer_pfad);
    } catch (const savegame::Savegame_Error& fehler) {
        Spielstand_Fehler(laden_dialog_, fehler);
        return false;
    }
    // The blocks shown belong to the savegame they were found in.
    if (!Derselbe_Spielstand(neuer_pfad, geladener_pfad_)) {
        // Example: loading the same file again through another spelling of its path leaves them
        // on, because equivalent matches the two paths.
        Button_Max_HQ->setEnabled(false);
        Command1->setEnabled(false);
    }
    // Set only after a successful load, so the maximise commands never write to a path whose load
    // failed.
    geladener_pfad_ = neuer_pfad;
    return true;
}

void Hauptfenster::Laden_Button_Click() {
    // The one dialog is reused while it exists, so the chosen path stays in it between loads; each
    // load's result comes back through the callback.
    Nebenfenster_Zeigen(laden_dialog_, [this] {
        return new Laden_Dialog([this](const QString& pfad) { return Spielstand_Laden(pfad); },
                                this);
    });
}

void Hauptfenster::Suchen_Button_Click() {
    // The HQ boxes in the order the counts fill them.
    Suchen(Suchen_Button, Button_Max_HQ, Test_Ausgabe, {Stämme, Steine, Bretter, Eisen, Gold},
           savegame::Find_Next_HQ_Block);
}

void Hauptfenster::Button_Max_HQ_Click() {
    try {
        // Writes the block found at the parsed position into the last loaded file; errors disable
        // the commands like any other savegame failure.
        savegame::Maximise_HQ_Block(spielstand_, geladener_pfad_, Position(Test_Ausgabe));
    } catch (const savegame::Savegame_Error& fehler) {
        Spielstand_Fehler(this, fehler);
    }
}

void Hauptfenster::Button_Reset_Click() {
    try {
        // Sets the scan back to the start so that the next search begins again from the first
        // block; the boxes keep their last texts.
        spielstand_.Rewind_To_Scan_Start();
    } catch (const savegame::Savegame_Error& fehler) {
        Spielstand_Fehler(this, fehler);
    }
}

void Hauptfenster::Suche_Kaserne_Button_Click() {
    Suchen(Suche_Kaserne_Button, Command1, Kaserne_Ausgabe,
           {Holzschild, Stahlschild, Leder, Stahl, Axt}, savegame::Find_Next_Kaserne_Block);
}

// Both searches: the button of its own is off while the scan runs, the maximise button is on
// exactly while a position is shown, and "jump back" is on from the first search on.
template <typename Find>
void Hauptfenster::Suchen(QPushButton* suche, QPushButton* maximieren, QLineEdit* ausgabe,
                          const std::array<QLineEdit*, 5>& zaehler, Find find) {
    // It is enabled again only at the end of the try, so after an error it stays off, as
    // Spielstand_Fehler also ensures.
    suche->setEnabled(false);
    // On before the scan and turned off below once the end is reached.
    maximieren->setEnabled(true);
    Button_Reset->setEnabled(true);
    try {
        // find advances the scan position that both searches and the reset share.
        if (const auto block = find(spielstand_)) {
            ausgabe->setText(Text(block->Fundposition));
            Zaehler_Zeigen(zaehler, block->Counts);
        }
        // Checked even after a block was found: if that block ends the file, its position is
        // replaced by the end message and cannot be maximised.
        if (spielstand_.At_End()) {
            ausgabe->setText(Keine_Position);
            maximieren->setEnabled(false);
        }
        suche->setEnabled(true);
    } catch (const savegame::Savegame_Error& fehler) {
        Spielstand_Fehler(this, fehler);
    }
}

void Hauptfenster::Command1_Click() {
    try {
        // The barracks counterpart of the HQ maximise: same path, position from the barracks box.
        savegame::Maximise_Kaserne_Block(spielstand_, geladener_pfad_, Position(Kaserne_Ausgabe));
    } catch (const savegame::Savegame_Error& fehler) {
        Spielstand_Fehler(this, fehler);
    }
}

void Hauptfenster::Beenden_Button_Click() {
    close();
}

void Hauptfenster::Anleitung_Button_Click() {
    Nebenfenster_Zeigen(anleitung_, [this] { return new Anleitung(this); });
}

void Hauptfenster::Hilfe_Button_Click(int /*index*/) {
    Nebenfenster_Zeigen(tips_, [this] { return new Tips(this); });
}

void Hauptfenster::closeEvent(QCloseEvent* event) {
    // The program ends with its main window, at once, whatever other window is still there.
    event->accept();
    // Ends the event loop with code 0 even while secondary windows are open.
    QCoreApplication::exit(0);
}

void Hauptfenster::Spielstand_Fehler(QWidget* fenster, const savegame::Savegame_Error& fehler) {
    try {
        // Closed first so that no later command runs on the failed file; a second error from
        // closing it is swallowed.
        spielstand_.Close_File();
    } catch (const savegame::Savegame_Error&) {
        // The failure being reported already says what went wrong with this file.
    }
    // Laden_Button stays enabled as the way to start again.
    for (QPushButton* knopf :
         {Suchen_Button, Suche_Kaserne_Button, Button_Max_HQ, Command1, Button_Reset})
        knopf->setEnabled(false);
    // A null fenster, such as a load dialog that was already discarded, falls back to this window.
    Fehlermeldung_Zeigen(fenster ? fenster : this, fehler);
}

#pragma once

#include <fehlermeldung.h>

#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>

// What every window test sets before its first window, as the program does: the standard
// font, and no quitting when the last window closes (the main window ends the program).
void Testlauf_Vorbereiten(QApplication& application);

// Leaves the offscreen platform's notes that it cannot raise a window out of the test log.
// Call it once the test has started: Qt Test puts its own message handler in place then.
void Raise_Hinweise_Ausblenden();

// A savegame made to measure: filler bytes that hold no marker byte, with HQ and barracks
// stocks put at chosen positions (counted from 1, as the program shows them).
class Spielstand_Bytes {
public:
    explicit Spielstand_Bytes(int laenge);

    // An HQ stock whose block starts at fundposition, its marker 55 bytes after it; the first
    // five counts as given, the others 1.
    Spielstand_Bytes& HQ(int fundposition, std::array<std::uint16_t, 5> counts);
    // A barracks stock whose block starts at fundposition, its marker 37 bytes before it.
    Spielstand_Bytes& Kaserne(int fundposition, std::array<std::uint8_t, 5> counts);

    const QByteArray& Bytes() const { return bytes_; }

private:
    void Setzen(int position, std::uint8_t wert);

    QByteArray bytes_;
};

// The standard fixture: one HQ stock and one barracks stock after the scan start, and one
// barracks stock before it, which only a search from the file's first byte meets.
struct Fixture {
    static constexpr int HQ_Position = 600100;
    static constexpr std::array<std::uint16_t, 5> HQ_Counts{300, 100, 50, 10, 32767};
    static constexpr int Kaserne_Position = 600600;
    static constexpr std::array<std::uint8_t, 5> Kaserne_Counts{7, 0, 255, 12, 128};
    static constexpr int Fruehe_Kaserne_Position = 1000;
    static QByteArray Bytes();
};

void Datei_Schreiben(const QString& pfad, const QByteArray& bytes);
QByteArray Datei_Lesen(const QString& pfad);
// The 1-based positions at which two contents of the same length differ.
QList<int> Geaenderte_Positionen(const QByteArray& vorher, const QByteArray& nachher);

// Makes a file read-only while it lives. Root may write into read-only files, so for root the
// file system's immutable flag is set as well, where the system has one.
class Schreibschutz {
public:
    explicit Schreibschutz(const QString& pfad);
    ~Schreibschutz();
    Schreibschutz(const Schreibschutz&) = delete;
    Schreibschutz& operator=(const Schreibschutz&) = delete;

    // Whether opening the file for writing now fails.
    bool Wirkt() const;
    // Whether the immutable flag does it, which the system reports as "not permitted" rather
    // than "permission denied".
    bool Unveraenderlich() const { return unveraenderlich_; }

private:
    QString pfad_;
    bool unveraenderlich_ = false;
};

// Takes all permissions from a directory while it lives, so that listing it fails. Root may
// list any directory, so for root the calling thread gives up that privilege meanwhile (the
// capabilities to read and search any directory), where the system has them.
class Leseschutz {
public:
    explicit Leseschutz(const QString& verzeichnis);
    ~Leseschutz();
    Leseschutz(const Leseschutz&) = delete;
    Leseschutz& operator=(const Leseschutz&) = delete;

    // Whether listing the directory now fails.
    bool Wirkt() const;

private:
    QString verzeichnis_;
    bool ohne_vorrecht_ = false;
};

// Collects the failure messages that would otherwise open a modal box, while it lives.
class Fehler_Rekorder {
public:
    Fehler_Rekorder();
    ~Fehler_Rekorder();
    const QStringList& Meldungen() const { return meldungen_; }

private:
    QStringList meldungen_;
    Fehlermeldung_Anzeige vorher_;
};

// Writes the window's picture to the test output folder, to be looked at.
void Bild_Speichern(QWidget& fenster, const QString& name);

template <typename Control> Control* Control_Von(const QWidget* fenster, const QString& name) {
    return fenster->findChild<Control*>(name);
}

// The one visible top-level window of the given class, or none.
template <typename Fenster> Fenster* Offenes_Fenster() {
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (auto* gesucht = qobject_cast<Fenster*>(fenster); gesucht && gesucht->isVisible())
            return gesucht;
    return nullptr;
}

// Checks what the three secondary windows share: a parentless window centred over `ueber`, a
// title bar with a close box but no minimise or maximise box, the program's icon, discarded
// by its close box, and owned by a hidden window, which keeps it out of the task bar on
// Windows without keeping it in front of the main window.
void Nebenfenster_Pruefen(const QWidget& fenster, const QWidget& ueber);

// Through the main window's button `knopf`: a further click shows the same window, at the place
// (and size) the user gave it; after its close box the next click builds a new one, centred
// again at `start_groesse`. Never more than one such window.
template <typename Fenster>
void Knopf_Zeigt_Ein_Fenster_Pruefen(QWidget& hauptfenster, QPushButton& knopf, QSize start_groesse,
                                     QSize vom_benutzer_groesse) {
    const auto anzahl = [] {
        const QWidgetList fenster = QApplication::topLevelWidgets();
        return std::count_if(fenster.begin(), fenster.end(),
                             [](QWidget* w) { return qobject_cast<Fenster*>(w) != nullptr; });
    };

    knopf.click();
    QPointer<Fenster> erstes = Offenes_Fenster<Fenster>();
    QVERIFY(erstes);
    QCOMPARE(erstes->geometry().center(), hauptfenster.geometry().center());
    erstes->move(erstes->pos() + QPoint(40, 30));
    erstes->resize(vom_benutzer_groesse);
    const QRect platz = erstes->geometry();
    knopf.click();
    QCOMPARE(Offenes_Fenster<Fenster>(), erstes.data());
    QCOMPARE(erstes->geometry(), platz);
    QCOMPARE(anzahl(), 1);

    erstes->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(erstes.isNull());
    knopf.click();
    Fenster* neues = Offenes_Fenster<Fenster>();
    QVERIFY(neues);
    QCOMPARE(neues->geometry().center(), hauptfenster.geometry().center());
    QCOMPARE(neues->size(), start_groesse);
    QCOMPARE(anzahl(), 1);
}

// Whether the caption fits its box whole in the box's font.
bool Caption_Passt(const QWidget& control, const QString& caption);

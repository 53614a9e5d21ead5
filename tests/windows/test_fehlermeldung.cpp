/*
 * Checks the German text that a Savegame_Error turns into for the user. A message has the failed
 * operation on its first line, an empty second line, "Datei: " with the path on the third, and
 * "Fehler: " with the reason as its last line. Every reason of the core must give its own
 * sentence, known system error numbers give fixed sentences, and an unknown one quotes the
 * system's own text.
 */
#include "dateilisten.h"
#include "fehlermeldung.h"

#include <savegame_error.h>

#include <QSet>
#include <QTest>

#include <cerrno>

using savegame::Operation;
using savegame::Reason;
using savegame::Savegame_Error;

// Every reason, the core's and the system's, reaches the user as one German sentence.
class Test_Fehlermeldung : public QObject {
    Q_OBJECT

private slots:
    void Aufbau();
    void Jeder_Grund_Des_Kerns_Hat_Einen_Eigenen_Satz();
    void Systemfehler_data();
    void Systemfehler();
    void Unbekannter_Systemfehler_Nennt_Den_Text_Des_Systems();
};

namespace {
// The last line of the message, the one that carries the reason; the tests compare only this line
// where the rest does not matter.
QString Grundzeile(const Savegame_Error& fehler) {
    return Fehlermeldung_Text(fehler).split(QLatin1Char('\n')).last();
}
} // namespace

void Test_Fehlermeldung::Aufbau() {
    // The path holds a non-ASCII letter, so the third line must show it as Text_Aus_Pfad converts
    // it.
    const Savegame_Error fehler(Operation::Maximise,
                                std::filesystem::path(u8"C:/Spiele/Stand ä.sav"),
                                Reason::Marke_Changed);
    QCOMPARE(Fehlermeldung_Text(fehler).section(QLatin1Char('\n'), 0, 2),
             QStringLiteral("Der gefundene Block konnte nicht maximiert werden.\n\nDatei: ") +
                 Text_Aus_Pfad(fehler.path()));
    QVERIFY(Grundzeile(fehler).startsWith(
        QStringLiteral("Fehler: Der Spielstand wurde seit der Suche verändert")));
    // An empty path is not left blank: the third line names its absence.
    QCOMPARE(Fehlermeldung_Text(Savegame_Error(Operation::Seek, {}, Reason::Nothing_Open))
                 .section(QLatin1Char('\n'), 2, 2),
             QStringLiteral("Datei: (kein Pfad angegeben)"));
}

void Test_Fehlermeldung::Jeder_Grund_Des_Kerns_Hat_Einen_Eigenen_Satz() {
    QSet<QString> saetze;
    // Walks every value from Nothing_Open to Marke_Changed. A sentence containing "unbekannt"
    // means the reason fell through to the fallback text.
    for (int wert = int(Reason::Nothing_Open); wert <= int(Reason::Marke_Changed); ++wert) {
        const auto satz = Grundzeile(Savegame_Error(Operation::Read, {}, Reason(wert)));
        QVERIFY2(!satz.contains(QStringLiteral("unbekannt")), qPrintable(satz));
        QVERIFY2(satz.endsWith(QLatin1Char('.')), qPrintable(satz));
        saetze.insert(satz);
    }
    // Equal sentences collapse in the set, so two reasons sharing one sentence make the size fall
    // below int(Marke_Changed) and the test fail.
    QCOMPARE(saetze.size(), int(Reason::Marke_Changed));
}

// Each row is an errno value and the sentence it must give; the number is wrapped with
// System_Error in Systemfehler.
void Test_Fehlermeldung::Systemfehler_data() {
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("satz");
    QTest::newRow("fehlt") << ENOENT
                           << QStringLiteral(
                                  "Die Datei oder ein Verzeichnis des Pfades existiert nicht.");
    QTest::newRow("verweigert") << EACCES
                                << QStringLiteral("Zugriff verweigert: Die Berechtigung fehlt.");
    QTest::newRow("voll") << ENOSPC
                          << QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    QTest::newRow("schreibgeschützt")
        << EROFS << QStringLiteral("Der Datenträger ist schreibgeschützt.");
    QTest::newRow("Verzeichnis") << EISDIR
                                 << QStringLiteral("Der Pfad ist ein Verzeichnis, keine Datei.");
    QTest::newRow("zu lang") << ENAMETOOLONG << QStringLiteral("Der Dateiname ist zu lang.");
    QTest::newRow("Schleife")
        << ELOOP << QStringLiteral("Der Pfad enthält zu viele Ebenen symbolischer Verknüpfungen.");
    QTest::newRow("nicht erlaubt") << EPERM << QStringLiteral("Der Vorgang ist nicht erlaubt.");
    QTest::newRow("kein Gerät") << ENXIO
                                << QStringLiteral("Das Gerät oder die Adresse existiert nicht.");
}

void Test_Fehlermeldung::Systemfehler() {
    QFETCH(int, nummer);
    QFETCH(QString, satz);
    const Savegame_Error fehler(Operation::Open_For_Writing, "spiel.sav",
                                savegame::System_Error(nummer));
    QCOMPARE(Grundzeile(fehler), QStringLiteral("Fehler: ") + satz);
}

void Test_Fehlermeldung::Unbekannter_Systemfehler_Nennt_Den_Text_Des_Systems() {
    // EDOM has no sentence of its own, so the fallback quotes the system's message, decoded from
    // the local 8-bit encoding, inside parentheses.
    const auto grund = savegame::System_Error(EDOM);
    const Savegame_Error fehler(Operation::Read, "spiel.sav", grund);
    QCOMPARE(Grundzeile(fehler),
             QStringLiteral("Fehler: Das System meldet einen unbekannten Fehler (%1).")
                 .arg(QString::fromLocal8Bit(grund.message())));
}

QTEST_MAIN(Test_Fehlermeldung)
#include "test_fehlermeldung.moc"

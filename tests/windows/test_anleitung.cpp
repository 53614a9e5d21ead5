/*
 * Checks the help window "Anleitung" from the outside: its five label texts and colours, its fixed
 * size and centring, how the keys act on its OK button, that OK only hides it while the close box
 * destroys it, and that the main window's button keeps at most one of it open. Each test builds
 * its own window. Zeigen brings a window to the front and waits until it is active, because the
 * focus and key checks only hold for the active window. The standard font is set once before any
 * window exists, since the fit and geometry checks depend on it.
 */
#include "anleitung.h"
#include "hauptfenster.h"
#include "standardschrift.h"
#include "testhilfen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>

class Test_Anleitung : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so every label is measured in the program's font.
    void initTestCase() { Standardschrift_Setzen(*qApp); }

    void Texte_data();
    void Texte();
    void Fenster_Ist_Fest_Und_Zentriert();
    void Taste_Auf_OK_data();
    void Taste_Auf_OK();
    void OK_Versteckt_Und_Behaelt_Den_Platz();
    void Schliessfeld_Verwirft_Das_Fenster();
    void Knopf_Zeigt_Ein_Fenster();
    void Bild();

private:
    static void Zeigen(QWidget& fenster);
};

// Shows, activates and then polls until the window is really active; key clicks and focusWidget()
// give nothing useful before that.
void Test_Anleitung::Zeigen(QWidget& fenster) {
    fenster.show();
    fenster.activateWindow();
    QTRY_VERIFY(fenster.isActiveWindow());
}

// One row per label: its object name, its exact text, and whether it must be drawn in red (255, 0,
// 0). Only Label4, the warning, is red.
void Test_Anleitung::Texte_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rot");

    QTest::newRow("Label1")
        << "Label1"
        << "Die Savegames von Velmgard sind sehr komplex aufgebaut. Deswegen ist es auch nicht "
           "ganz einfach einen Savegameeditor zu schreiben, der ohne eigenes Mitdenken des "
           "Spielers funktioniert. "
        << false;
    QTest::newRow("Label2")
        << "Label2"
        << "Laden Sie zuerst einen beliebigen Spielstand ein, bei denen Ihnen die Mengen der "
           "ersten f\u00fcnf Gegenst\u00e4nde in dem zu cheatenden Lager/Kaserne bekannt sind.."
           "  Als n\u00e4chstes haben Sie die M\u00f6glichkeit, mit den Funktionen \"Suche HQ\" "
           "und \"Suche Kaserne\" ALLE Lager und Kasernen des Spieles zu finden. Bet\u00e4tigen "
           "Sie einfach so oft den entsprechenden Button, bis Sie das Hauptquartier/Kaserne "
           "anhand der angezeigten ersten 5 Werte identifizieren k\u00f6nnen. Mit den jeweiligen "
           "\"Maximieren\" Button setzen Sie alle Werte stark nach oben."
        << false;
    QTest::newRow("Label3")
        << "Label3"
        << "Da es keinen Sinn macht, die R\u00fcstungen und Waffen im Lager hochzusetzen, da "
           "sonst die Tr\u00e4ger die ganze Zeit die Stra\u00dfen mit dem Transport derselben "
           "verstopfen, m\u00fcssen Sie immer die Kaserne \"cheaten\" um an Kriegsger\u00e4t zu "
           "kommen."
        << false;
    QTest::newRow("Label4")
        << "Label4"
        << "Sobald Sie einen der \"Maximieren\" Button dr\u00fccken, werden Ver\u00e4nderungen "
           "am Savegame vorgenommen! Legen Sie Sich zu Ihrer eigenen Sicherheit immer eine "
           "Sicherungskopie Ihre Savegames an, bevor Sie den Editor benutzen!"
        << true;
    QTest::newRow("Label5") << "Label5"
                            << "Die Spielst\u00e4nde befinden sich im Verzeichnis DATA/SAVE"
                            << false;
}

// Each text exactly, whole in its box, in its colour; the labels one below the other.
void Test_Anleitung::Texte() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, rot);

    Anleitung fenster;
    const auto* label = fenster.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QVERIFY(Caption_Passt(*label, text));
    QCOMPARE(label->palette().color(QPalette::WindowText) == QColor(255, 0, 0), rot);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);

    // Every other child, the OK button included, must stay clear of this label's rectangle, so no
    // two labels overlap and nothing covers a text. The failing widget's name is the message.
    for (const QWidget* anderes : fenster.findChildren<QWidget*>())
        if (anderes != label)
            QVERIFY2(!anderes->geometry().intersects(label->geometry()),
                     qPrintable(anderes->objectName()));
}

void Test_Anleitung::Fenster_Ist_Fest_Und_Zentriert() {
    QWidget hauptfenster;
    // The parent gets the main window's own size, so that centring over it can be told apart from
    // centring on the screen.
    hauptfenster.setGeometry(100, 80, 663, 435);
    Anleitung fenster(&hauptfenster);

    QCOMPARE(fenster.windowTitle(), QStringLiteral("Anleitung"));
    // Fixed: minimum and maximum size are equal, so the window cannot be resized.
    QCOMPARE(fenster.size(), QSize(363, 403));
    QCOMPARE(fenster.minimumSize(), fenster.maximumSize());
    Nebenfenster_Pruefen(fenster, hauptfenster);

    // With no parent to centre over, the window centres on the primary screen instead.
    Anleitung ohne_hauptfenster;
    QCOMPARE(ohne_hauptfenster.geometry().center(),
             QGuiApplication::primaryScreen()->geometry().center());
}

// Return, keypad Enter and Space press OK and hide the window; Esc leaves it shown.
void Test_Anleitung::Taste_Auf_OK_data() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<bool>("versteckt");

    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter im Ziffernblock") << int(Qt::Key_Enter) << true;
    QTest::newRow("Leertaste") << int(Qt::Key_Space) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
}

// Right after a show the focus is on OK, and only its keys act on it.
void Test_Anleitung::Taste_Auf_OK() {
    QFETCH(int, taste);
    QFETCH(bool, versteckt);

    Anleitung fenster;
    Zeigen(fenster);
    // OK must hold the focus right after the show, with no click or tab before.
    QCOMPARE(QApplication::focusWidget(), fenster.findChild<QPushButton*>("OK"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(taste));
    QCOMPARE(fenster.isHidden(), versteckt);
}

void Test_Anleitung::OK_Versteckt_Und_Behaelt_Den_Platz() {
    QWidget hauptfenster;
    Anleitung fenster(&hauptfenster);
    Zeigen(fenster);
    // The user's move must survive a hide and a new show.
    fenster.move(fenster.pos() + QPoint(37, -21));
    const QRect platz = fenster.geometry();

    // OK only hides: the same object is shown again below, at the moved place and with the focus
    // back on OK.
    QTest::mouseClick(fenster.findChild<QPushButton*>("OK"), Qt::LeftButton);
    QVERIFY(fenster.isHidden());
    Zeigen(hauptfenster);
    Zeigen(fenster);
    QCOMPARE(fenster.geometry(), platz);
    QCOMPARE(QApplication::focusWidget(), fenster.findChild<QPushButton*>("OK"));
}

void Test_Anleitung::Schliessfeld_Verwirft_Das_Fenster() {
    // Heap-allocated and watched by QPointer, because the close box deletes the window;
    // QTRY_VERIFY then spins the event loop until the deferred deletion has happened.
    QPointer<Anleitung> fenster = new Anleitung;
    Zeigen(*fenster);
    fenster->close();
    QTRY_VERIFY(fenster.isNull());
}

void Test_Anleitung::Bild() {
    Anleitung fenster;
    Zeigen(fenster);
    Bild_Speichern(fenster, QStringLiteral("anleitung"));
}

void Test_Anleitung::Knopf_Zeigt_Ein_Fenster() {
    Hauptfenster hauptfenster;
    hauptfenster.show();
    auto* knopf = hauptfenster.findChild<QPushButton*>("Anleitung_Button");
    // Start size and user size are both 363 x 403, since the window's size is fixed and a resize
    // cannot change it.
    Knopf_Zeigt_Ein_Fenster_Pruefen<Anleitung>(hauptfenster, *knopf, QSize(363, 403),
                                               QSize(363, 403));
}

QTEST_MAIN(Test_Anleitung)
#include "test_anleitung.moc"

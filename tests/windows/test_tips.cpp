/*
 * Qt Test suite for the Tips window. Each slot builds its own Tips window, either bare, with a
 * plain parent, or through the real main window. It shows the window through Zeigen so that focus
 * and key handling behave as on screen, then checks the window's title, size and placement, its
 * fixed control positions, the read-only tip text, the picture with its red overlay, the focus
 * order and how it closes. The helpers below find controls by object name, so renaming a widget in
 * Tips breaks these tests. Each *_data slot feeds rows to the slot of the same name through
 * QFETCH.
 */
#include "hauptfenster.h"
#include "standardschrift.h"
#include "testhilfen.h"
#include "tips.h"

#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>

namespace {

// The expected tip has six lines, each ending in CR LF, and several keep a space before the CR.
// Comparisons go through Text_Mit_CR_LF, so they are exact, spaces included.
const QString Tip = QStringLiteral(
    "Suchen Sie sich eine Engstelle im Spiel und beginnen Sie dort mit dem Bau einiger \r\n"
    "Geb\u00e4ude. Ihre Arbeiter werden nun die Bauz\u00e4une errichten. Solange Sie diese "
    "Geb\u00e4ude \r\n"
    "nicht an das normale Stra\u00dfennetz anschlie\u00dfen, werden Sie aber nicht fertig "
    "gebaut. \r\n"
    "Alle angreifenden Feinde werden aber von den Bauz\u00e4unen aufgehalten und k\u00f6nnen "
    "nur \r\n"
    "tr\u00f6pfchenweise angreifen. So k\u00f6nnen Sie mit einer kleinen Streitmacht, die \r\n"
    "haupts\u00e4chlich aus Bogensch\u00fctzen besteht, Ihre Basis erfolgreich verteidigen.\r\n");

// Pixels are compared with == against this colour, so only pure 255,0,0 counts as caption or line,
// not blended edge shades.
const QColor Rot(255, 0, 0);

// findChild returns nullptr when no child carries that object name.
QPlainTextEdit* Text1(const Tips& fenster) {
    return fenster.findChild<QPlainTextEdit*>("Text1");
}

// The object name contains ß, so it is built as a QString literal.
QPushButton* Schliessen(const Tips& fenster) {
    return fenster.findChild<QPushButton*>(QStringLiteral("schließen"));
}

QWidget* Picture1(const Tips& fenster) {
    return fenster.findChild<QWidget*>("Picture1");
}

// The text box keeps a line break as a paragraph end and gives it back as LF.
QString Text_Mit_CR_LF(const QPlainTextEdit& box) {
    // Example: a box holding "gebaut. \nAlle" gives "gebaut. \r\nAlle". The tip's final CR LF
    // comes back as a trailing LF and so maps back as well.
    return box.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// Activation can arrive later than show(), so QTRY_VERIFY polls while processing events. A failure
// marks the test failed but returns only from this helper.
void Zeigen(QWidget& fenster) {
    fenster.show();
    fenster.activateWindow();
    QTRY_VERIFY(fenster.isActiveWindow());
}

} // namespace

class Test_Tips : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so every window is measured with the same application font.
    void initTestCase() { Standardschrift_Setzen(*qApp); }

    void Fenster_Ist_Veraenderbar_Und_Zentriert();
    void Controls_Bleiben_Beim_Ziehen_Stehen_data();
    void Controls_Bleiben_Beim_Ziehen_Stehen();
    void Tip_Steht_Ganz_Im_Textfeld();
    void Eingaben_Aendern_Den_Tip_Nicht_data();
    void Eingaben_Aendern_Den_Tip_Nicht();
    void Schreibmarke_Und_Auswahl_Gehen();
    void Bild_Beschriftung_Und_Linien();
    void Tipsbild_Ist_Weiss_Ausser_Der_Szene();
    void Fokus_Und_Tabulator();
    void Taste_Auf_Schliessen_data();
    void Taste_Auf_Schliessen();
    void Klick_Auf_Das_Bild_Tut_Nichts();
    void Schliessen_Versteckt_Und_Behaelt_Platz_Und_Groesse();
    void Schliessfeld_Verwirft_Das_Fenster();
    void Knopf_Zeigt_Ein_Fenster();
};

// With a parent at 100,80 663x435, the window must be 439x469 and resizable, meaning its minimum
// and maximum sizes differ. Without a parent its centre must equal the primary screen's centre.
void Test_Tips::Fenster_Ist_Veraenderbar_Und_Zentriert() {
    QWidget hauptfenster;
    hauptfenster.setGeometry(100, 80, 663, 435);
    Tips fenster(&hauptfenster);

    QCOMPARE(fenster.windowTitle(), QStringLiteral("Tips & Tricks zu Velmgard"));
    QCOMPARE(fenster.size(), QSize(439, 469));
    QVERIFY(fenster.minimumSize() != fenster.maximumSize());
    Nebenfenster_Pruefen(fenster, hauptfenster);

    Tips ohne_hauptfenster;
    QCOMPARE(ohne_hauptfenster.geometry().center(),
             QGuiApplication::primaryScreen()->geometry().center());
}

// Each row holds an object name and the geometry that control must keep in its parent's
// coordinates at every window size.
void Test_Tips::Controls_Bleiben_Beim_Ziehen_Stehen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometrie");

    // Label1 and the lines within the picture box, whose inner area starts 2 pixels in.
    QTest::newRow("Text1") << "Text1" << QRect(8, 8, 417, 89);
    QTest::newRow("schließen") << QStringLiteral("schließen") << QRect(160, 432, 105, 25);
    QTest::newRow("Picture1") << "Picture1" << QRect(16, 120, 401, 297);
    // Label1 at picture offset 120,64 and 177x41 is the same rectangle that tips_bild.cpp keeps
    // free for the caption.
    QTest::newRow("Label1") << "Label1" << QRect(2 + 120, 2 + 64, 177, 41);
    // Line1 spans picture columns 167 and 168, and Line2 spans 247 and 248.
    // Bild_Beschriftung_Und_Linien samples x 168 and x 248 within these.
    QTest::newRow("Line1") << "Line1" << QRect(2 + 167, 2 + 120, 2, 57);
    QTest::newRow("Line2") << "Line2" << QRect(2 + 247, 2 + 136, 2, 57);
}

// The sizes cover the starting size, a larger size and one below the start. The last one only
// passes if the minimum size is at most 150x120. QTRY_COMPARE waits for the resize to take effect
// before the geometry is read. The geometry must not move, so the controls are not laid out by
// size.
void Test_Tips::Controls_Bleiben_Beim_Ziehen_Stehen() {
    QFETCH(QString, name);
    QFETCH(QRect, geometrie);

    Tips fenster;
    Zeigen(fenster);
    const QWidget* control = fenster.findChild<QWidget*>(name);
    QVERIFY(control);
    for (const QSize groesse : {QSize(439, 469), QSize(800, 700), QSize(150, 120)}) {
        fenster.resize(groesse);
        QTRY_COMPARE(fenster.size(), groesse);
        QCOMPARE(control->geometry(), geometrie);
    }
}

void Test_Tips::Tip_Steht_Ganz_Im_Textfeld() {
    Tips fenster;
    Zeigen(fenster);
    QPlainTextEdit* text = Text1(fenster);
    QCOMPARE(Text_Mit_CR_LF(*text), Tip);
    // In Latin-1 each umlaut and ß is one byte and each CR LF is two, so this count pins the
    // constant itself at 494 characters.
    QCOMPARE(Tip.toLatin1().size(), 494);
    QVERIFY(text->isEnabled());
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->frameShape(), QFrame::NoFrame);

    // Each of the six lines on a line of its own, and the last one inside the box.
    Bild_Speichern(fenster, QStringLiteral("tips"));
    // A layout lineCount of 1 means the block did not wrap at the box's width.
    QTextBlock block = text->document()->firstBlock();
    for (int zeile = 0; zeile < 6; ++zeile, block = block.next())
        QCOMPARE(block.layout()->lineCount(), 1);
    // Block 5 is the sixth line. The bottom of the cursor at its end must lie above the viewport's
    // height, so the whole tip is visible without scrolling.
    QTextCursor ende(text->document()->findBlockByNumber(5));
    ende.movePosition(QTextCursor::EndOfBlock);
    QVERIFY(text->cursorRect(ende).bottom() < text->viewport()->height());
}

void Test_Tips::Eingaben_Aendern_Den_Tip_Nicht_data() {
    QTest::addColumn<QTestEventList>("eingabe");

    QTestEventList tippen;
    tippen.addKeyClicks(QStringLiteral("Feind"));
    QTest::newRow("tippen") << tippen;
    QTestEventList loeschen;
    // Select all, then Delete and Backspace, would empty an editable box.
    loeschen.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    loeschen.addKeyClick(Qt::Key_Delete);
    loeschen.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("alles markieren und löschen") << loeschen;
    QTestEventList einfuegen;
    // Two paste shortcuts; the clipboard is filled in the test so that a paste would insert
    // visible text.
    einfuegen.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    einfuegen.addKeyClick(Qt::Key_Insert, Qt::ShiftModifier);
    QTest::newRow("einfügen") << einfuegen;
    QTestEventList ausschneiden;
    ausschneiden.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    ausschneiden.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    QTest::newRow("ausschneiden") << ausschneiden;
    QTestEventList zeilenumbruch;
    zeilenumbruch.addKeyClick(Qt::Key_Return);
    // Return would split a line, and Ctrl+Tab would try to insert or move.
    zeilenumbruch.addKeyClick(Qt::Key_Tab, Qt::ControlModifier);
    QTest::newRow("Enter und Tab") << zeilenumbruch;
}

void Test_Tips::Eingaben_Aendern_Den_Tip_Nicht() {
    QFETCH(QTestEventList, eingabe);

    // Set before the window exists, so both paste rows have known text to insert.
    QGuiApplication::clipboard()->setText(QStringLiteral("eingefügt"));
    Tips fenster;
    Zeigen(fenster);
    eingabe.simulate(Text1(fenster));
    QCOMPARE(Text_Mit_CR_LF(*Text1(fenster)), Tip);
}

// Read-only still lets the keyboard move the cursor. From position 0, Down reaches block 1 and
// Shift+End selects up to the block end. The selection includes the trailing space but not the
// line break.
void Test_Tips::Schreibmarke_Und_Auswahl_Gehen() {
    Tips fenster;
    Zeigen(fenster);
    QPlainTextEdit* text = Text1(fenster);
    QTest::keyClick(text, Qt::Key_Down);
    QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(text->textCursor().blockNumber(), 1);
    QCOMPARE(text->textCursor().selectedText(),
             QStringLiteral("Geb\u00e4ude. Ihre Arbeiter werden nun die Bauz\u00e4une errichten. "
                            "Solange Sie diese Geb\u00e4ude "));
}

// The picture shows unscaled from the inner top-left corner; over it the red caption and the
// two red lines, the first dotted, the second solid.
void Test_Tips::Bild_Beschriftung_Und_Linien() {
    Tips fenster;
    Zeigen(fenster);
    QWidget* bildfeld = Picture1(fenster);
    // Picture1 must be disabled; the pixel checks below read its grabbed image.
    QVERIFY(!bildfeld->isEnabled());
    const QImage bild = bildfeld->grab().toImage();
    const QImage tipsbild(QStringLiteral(":/tips.bmp"));
    const QPoint innen(2, 2);
    // 401x297 is the widget size. The inner area is 397x293, so (396,292) is its last pixel.
    QCOMPARE(bild.size(), QSize(401, 297));
    // The sample points avoid the caption rectangle and both lines, so they must match the
    // resource picture unscaled at the same offset.
    for (const QPoint punkt : {QPoint(0, 0), QPoint(396, 292), QPoint(60, 250), QPoint(300, 30)})
        QCOMPARE(bild.pixelColor(innen + punkt), tipsbild.pixelColor(punkt));

    const auto* label = fenster.findChild<QLabel*>("Label1");
    QCOMPARE(label->text(), QStringLiteral("Von hier kommt der Feind"));
    // The caption font is 9.75 pt, bold and plain.
    QCOMPARE(label->font().pointSizeF(), 9.75);
    QCOMPARE(label->font().weight(), QFont::Bold);
    QVERIFY(!label->font().italic() && !label->font().underline() && !label->font().strikeOut());
    // Counting exact red pixels inside the caption's rectangle only requires that some red text
    // was drawn, not any particular glyph shapes.
    int rote_punkte = 0;
    for (int y = 64; y < 64 + 41; ++y)
        for (int x = 120; x < 120 + 177; ++x)
            rote_punkte += bild.pixelColor(innen + QPoint(x, y)) == Rot;
    QVERIFY(rote_punkte > 100);

    // Line1 is sampled over y 120..176, which is its 57-pixel height. It must mix red and non-red,
    // so it is dotted.
    QList<bool> linie1, linie2;
    for (int y = 120; y <= 176; ++y)
        linie1 << (bild.pixelColor(innen + QPoint(168, y)) == Rot);
    for (int y = 136; y <= 192; ++y)
        linie2 << (bild.pixelColor(innen + QPoint(248, y)) == Rot);
    QVERIFY(linie1.contains(true) && linie1.contains(false));
    // Line2 must be red over all of y 136..192 and not red at y 193, so it is solid and ends
    // exactly there.
    QVERIFY(!linie2.contains(false));
    QVERIFY(bild.pixelColor(innen + QPoint(248, 193)) != Rot);
}

// Checks the resource file itself. It must start with "BM", and byte 28 of the BMP header must
// hold 24 bits per pixel.
void Test_Tips::Tipsbild_Ist_Weiss_Ausser_Der_Szene() {
    QFile datei(QStringLiteral(":/tips.bmp"));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray kopf = datei.read(30);
    QCOMPARE(kopf.mid(0, 2), QByteArray("BM"));
    QCOMPARE(int(kopf[28]), 24); // bits per pixel

    const QImage bild(QStringLiteral(":/tips.bmp"));
    QCOMPARE(bild.size(), QSize(798, 644));
    // Rows above 322 are checked from x 399 on, and the rows below across the full width. What
    // remains unchecked is exactly the scene's 399x322 top-left corner. The message names the
    // first pixel that is not white.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = y < 322 ? 399 : 0; x < bild.width(); ++x)
            QVERIFY2(bild.pixel(x, y) == qRgb(255, 255, 255),
                     qPrintable(QString("%1,%2").arg(x).arg(y)));
}

// Text1 has focus first. One Tab reaches the button and a second wraps back, so these two are the
// only focus stops.
void Test_Tips::Fokus_Und_Tabulator() {
    Tips fenster;
    Zeigen(fenster);
    QCOMPARE(QApplication::focusWidget(), Text1(fenster));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Schliessen(fenster));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Text1(fenster));
}

void Test_Tips::Taste_Auf_Schliessen_data() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<bool>("versteckt");

    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Leertaste") << int(Qt::Key_Space) << true;
    // Esc on the focused button must leave the window shown, while Enter and Space hide it.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
}

void Test_Tips::Taste_Auf_Schliessen() {
    QFETCH(int, taste);
    QFETCH(bool, versteckt);

    Tips fenster;
    Zeigen(fenster);
    // Escape in the text box must not close the window either.
    QTest::keyClick(Text1(fenster), Qt::Key_Escape);
    QVERIFY(fenster.isVisible());
    Schliessen(fenster)->setFocus();
    QTest::keyClick(Schliessen(fenster), Qt::Key(taste));
    QCOMPARE(fenster.isHidden(), versteckt);
}

void Test_Tips::Klick_Auf_Das_Bild_Tut_Nichts() {
    Tips fenster;
    Zeigen(fenster);
    // mouseClick hits each widget's centre. None of these may take focus from Text1 or close the
    // window.
    for (const char* name : {"Picture1", "Label1", "Line1", "Line2"}) {
        QTest::mouseClick(fenster.findChild<QWidget*>(name), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Text1(fenster));
    }
    QVERIFY(fenster.isVisible());
}

void Test_Tips::Schliessen_Versteckt_Und_Behaelt_Platz_Und_Groesse() {
    QWidget hauptfenster;
    Tips fenster(&hauptfenster);
    Zeigen(fenster);
    // adjusted(-30, 12, 85, 40) moves the left edge 30 px left and the top edge 12 px down, making
    // a 439x469 window 554x497.
    fenster.setGeometry(fenster.geometry().adjusted(-30, 12, 85, 40));
    const QRect platz = fenster.geometry();

    // The button only hides the window, so the same object can be shown again.
    QTest::mouseClick(Schliessen(fenster), Qt::LeftButton);
    QVERIFY(fenster.isHidden());
    Zeigen(hauptfenster);
    Zeigen(fenster);
    // The window must come back at the moved and resized place, with focus on the button that was
    // clicked.
    QCOMPARE(fenster.geometry(), platz);
    QCOMPARE(QApplication::focusWidget(), Schliessen(fenster));
}

void Test_Tips::Schliessfeld_Verwirft_Das_Fenster() {
    // Created without an owner. A close through the window itself must delete it, and QPointer
    // turns null once that happens.
    QPointer<Tips> fenster = new Tips;
    Zeigen(*fenster);
    fenster->close();
    // QTRY_VERIFY allows for deletion that happens later in the event loop.
    QTRY_VERIFY(fenster.isNull());
}

void Test_Tips::Knopf_Zeigt_Ein_Fenster() {
    Hauptfenster hauptfenster;
    hauptfenster.show();
    // The Tips window is opened through the main window's button named Hilfe_Button.
    auto* knopf = hauptfenster.findChild<QPushButton*>("Hilfe_Button");
    Knopf_Zeigt_Ein_Fenster_Pruefen<Tips>(hauptfenster, *knopf, QSize(439, 469), QSize(600, 500));
}

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(Test_Tips)
#include "test_tips.moc"

#include "tips.h"

#include "fenster_hilfen.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const char* const Tip =
    "Suchen Sie sich eine Engstelle im Spiel und beginnen Sie dort mit dem Bau einiger \r\n"
    "Gebäude. Ihre Arbeiter werden nun die Bauzäune errichten. Solange Sie diese Gebäude \r\n"
    "nicht an das normale Straßennetz anschließen, werden Sie aber nicht fertig gebaut. \r\n"
    "Alle angreifenden Feinde werden aber von den Bauzäunen aufgehalten und können nur \r\n"
    "tröpfchenweise angreifen. So können Sie mit einer kleinen Streitmacht, die \r\n"
    "hauptsächlich aus Bogenschützen besteht, Ihre Basis erfolgreich verteidigen.\r\n";

// Shows the picture unscaled from the top-left corner inside its border, cut off at the
// border; it never grows with the window.
class Bildfeld : public QFrame {
public:
    Bildfeld(const QString& bild, QWidget* fenster) : QFrame(fenster), bild_(bild) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter maler(this);
        maler.setClipRect(contentsRect());
        maler.drawPixmap(contentsRect().topLeft(), bild_);
    }

private:
    QPixmap bild_;
};

// Qt disables every child of a disabled widget, and some styles etch disabled text; this
// caption on the disabled picture box still draws as an enabled label in its own colour.
class Bildbeschriftung : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        maler.setFont(font());
        maler.setPen(palette().color(QPalette::Active, QPalette::WindowText));
        maler.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
    }
};

// A red line, solid or dotted, that fills its box, 2 pixels wide, from top to bottom.
class Linie : public QWidget {
public:
    Linie(bool gepunktet, QWidget* bildfeld) : QWidget(bildfeld), gepunktet_(gepunktet) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        // Dotted at this width: 2 pixels of red, 2 pixels of picture, in turn.
        const int schritt = gepunktet_ ? 4 : height();
        for (int y = 0; y < height(); y += schritt)
            maler.fillRect(0, y, width(), gepunktet_ ? 2 : height(), Rot_Farbe);
    }

private:
    bool gepunktet_;
};

// The box of a vertical line from one end point to the other, both included.
QRect Senkrecht(QPoint von, QPoint bis) {
    return QRect(von.x() - 1, von.y(), 2, bis.y() - von.y() + 1);
}

// The tip's lines were broken for a narrower font than ours. Rather than wrap them into more
// lines than the box shows, its font shrinks in half points until every line fits.
void Schrift_Fuer_Ganze_Zeilen(QPlainTextEdit& box) {
    const qreal platz = box.contentsRect().width() - 2 * box.document()->documentMargin() - 1;
    const QStringList zeilen = box.toPlainText().split(QLatin1Char('\n'));
    QFont schrift = box.font();
    const auto passt = [&] {
        const QFontMetricsF metrik(schrift);
        return std::all_of(zeilen.begin(), zeilen.end(), [&](const QString& zeile) {
            return metrik.horizontalAdvance(zeile.trimmed()) <= platz;
        });
    };
    while (!passt() && schrift.pointSizeF() > 6)
        schrift.setPointSizeF(schrift.pointSizeF() - 0.5);
    box.setFont(schrift);
}

} // namespace

Tips::Tips(QWidget* zentrieren_ueber)
    : Nebenfenster(QStringLiteral("Tips & Tricks zu Velmgard"), Twips(60, 345, 6585, 7035),
                   zentrieren_ueber, Rahmen::Veraenderlich) {
    Controls_Anlegen();
    Bild_Anlegen();
    connect(schließen, &QPushButton::clicked, this, &Tips::schließen_Click);
    Text1->setFocus();
}

void Tips::Controls_Anlegen() {
    Text1 = Anlegen<QPlainTextEdit>(this, QStringLiteral("Text1"), Twips(120, 120, 6255, 1335));
    Text1->setFrameStyle(QFrame::NoFrame);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Read-only, yet the caret moves and text can be selected, by mouse and by keys.
    Text1->setReadOnly(true);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setTabChangesFocus(true);
    QPalette menue = Text1->palette();
    menue.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    Text1->setPalette(menue);
    Text1->setPlainText(QString::fromUtf8(Tip));
    Schrift_Fuer_Ganze_Zeilen(*Text1);

    schließen = Knopf(this, QStringLiteral("schließen"), Twips(2400, 6480, 1575, 375),
                      QStringLiteral("Schließen"));
}

void Tips::Bild_Anlegen() {
    Picture1 = Anlegen<Bildfeld>(this, QStringLiteral("Picture1"), Twips(240, 1800, 6015, 4455),
                                 QStringLiteral(":/tips.bmp"));
    Picture1->setEnabled(false);
    const QPoint innen = Picture1->contentsRect().topLeft();

    Label1 = Rot(Anlegen<Bildbeschriftung>(Picture1, QStringLiteral("Label1"),
                                           Twips(1800, 960, 2655, 615).translated(innen),
                                           QStringLiteral("Von hier kommt der Feind")));
    Label1->setWordWrap(true);
    QFont schrift;
    // MS Sans Serif where it exists, else a sans-serif of the same size and weight.
    schrift.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("DejaVu Sans")});
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPointSizeF(9.75);
    schrift.setWeight(QFont::Bold);
    Label1->setFont(schrift);

    Line2 = Anlegen<Linie>(Picture1, QStringLiteral("Line2"),
                           Senkrecht(QPoint(248, 136) + innen, QPoint(248, 192) + innen), false);
    Line1 = Anlegen<Linie>(Picture1, QStringLiteral("Line1"),
                           Senkrecht(QPoint(168, 120) + innen, QPoint(168, 176) + innen), true);
}

void Tips::schließen_Click() {
    hide();
}

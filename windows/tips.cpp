#include "tips.h"

#include "fenster_hilfen.h"
#include "programm_icon.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const QColor Rot(255, 0, 0);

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
    Bildfeld(QWidget* fenster, const QString& bild) : QFrame(fenster), bild_(bild) {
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

// A vertical red line, 2 pixels wide, from one end point to the other, both included.
class Linie : public QWidget {
public:
    Linie(QWidget* bildfeld, QPoint von, QPoint bis, bool gepunktet)
        : QWidget(bildfeld), gepunktet_(gepunktet) {
        setGeometry(QRect(von.x() - 1, von.y(), 2, bis.y() - von.y() + 1));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter maler(this);
        // Dotted at this width: 2 pixels of red, 2 pixels of picture, in turn.
        const int schritt = gepunktet_ ? 4 : height();
        for (int y = 0; y < height(); y += schritt)
            maler.fillRect(0, y, width(), gepunktet_ ? 2 : height(), Rot);
    }

private:
    bool gepunktet_;
};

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

Tips::Tips(QWidget* zentrieren_ueber) : QWidget(nullptr, Nebenfenster_Flags()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tips & Tricks zu Velmgard"));
    setWindowIcon(Programm_Icon());
    setGeometry(Twips(60, 345, 6585, 7035));
    Zentrieren(*this, zentrieren_ueber);

    Controls_Anlegen();
    Bild_Anlegen();
    connect(schließen, &QPushButton::clicked, this, &Tips::schließen_Click);
    Text1->setFocus();
    Ohne_Taskleiste(*this);
}

void Tips::Controls_Anlegen() {
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(Twips(120, 120, 6255, 1335));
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

    schließen = new QPushButton(QStringLiteral("Schließen"), this);
    schließen->setObjectName(QStringLiteral("schließen"));
    schließen->setGeometry(Twips(2400, 6480, 1575, 375));
    // Outside a dialog only an auto-default button takes Return; none is the default one.
    schließen->setAutoDefault(true);
}

void Tips::Bild_Anlegen() {
    Picture1 = new Bildfeld(this, QStringLiteral(":/tips.bmp"));
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Twips(240, 1800, 6015, 4455));
    Picture1->setEnabled(false);
    const QPoint innen = Picture1->contentsRect().topLeft();

    Label1 = new Bildbeschriftung(QStringLiteral("Von hier kommt der Feind"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips(1800, 960, 2655, 615).translated(innen));
    Label1->setWordWrap(true);
    QFont schrift;
    // MS Sans Serif where it exists, else a sans-serif of the same size and weight.
    schrift.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                         QStringLiteral("DejaVu Sans")});
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPointSizeF(9.75);
    schrift.setWeight(QFont::Bold);
    Label1->setFont(schrift);
    QPalette rot = Label1->palette();
    rot.setColor(QPalette::WindowText, Rot);
    Label1->setPalette(rot);

    Line2 = new Linie(Picture1, QPoint(248, 136) + innen, QPoint(248, 192) + innen, false);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line1 = new Linie(Picture1, QPoint(168, 120) + innen, QPoint(168, 176) + innen, true);
    Line1->setObjectName(QStringLiteral("Line1"));
}

void Tips::schließen_Click() {
    hide();
}

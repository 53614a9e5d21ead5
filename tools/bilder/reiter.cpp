#include "bilder.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

// An armoured rider on a walking horse, seen from the side, facing right. Drawn without
// antialiasing: a GIF knows only fully transparent or fully opaque pixels.
namespace {

const QColor umriss(28, 20, 16);
const QColor fell(128, 76, 36);
const QColor fell_hell(168, 108, 56);
const QColor fell_dunkel(86, 50, 22);
const QColor maehne(44, 30, 20);
const QColor ruestung(184, 188, 200);
const QColor ruestung_hell(236, 238, 242);
const QColor ruestung_dunkel(104, 108, 124);
const QColor decke(176, 28, 28);
const QColor decke_saum(232, 188, 40);
const QColor schild(36, 72, 176);
const QColor holz(120, 80, 40);

constexpr double pi = std::numbers::pi;

struct Bein {
    QPointF ansatz;
    double phase;
    QColor farbe;
};

// One leg swings from its joint with the body; the lower part bends back while it lifts.
void Bein_Zeichnen(QPainter& p, const Bein& bein, double gang) {
    const double winkel = 0.42 * std::sin(gang + bein.phase);
    const double beuge = 0.9 * std::max(0.0, std::sin(gang + bein.phase + pi / 2));
    const QPointF knie = bein.ansatz + QPointF(8 * std::sin(winkel), 8 * std::cos(winkel));
    const double unten = winkel - beuge;
    const QPointF huf = knie + QPointF(8 * std::sin(unten), 8 * std::cos(unten));

    p.setPen(QPen(umriss, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(bein.ansatz, knie);
    p.drawLine(knie, huf);
    p.setPen(QPen(bein.farbe, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(bein.ansatz, knie);
    p.drawLine(knie, huf);
    p.setPen(Qt::NoPen);
    p.setBrush(umriss);
    p.drawRect(QRectF(huf.x() - 2, huf.y() - 1, 4, 2));
}

void Pferd_Zeichnen(QPainter& p, double gang, double hub) {
    const Bein ferne[] = {{{42, 44 + hub}, pi, fell_dunkel}, {{20, 44 + hub}, 0, fell_dunkel}};
    const Bein nahe[] = {{{39, 45 + hub}, 0, fell}, {{17, 45 + hub}, pi, fell}};
    for (const Bein& bein : ferne)
        Bein_Zeichnen(p, bein, gang);

    // Tail, swinging a little with the gait.
    const double schwung = 2 * std::sin(gang);
    QPainterPath schweif({15, 35 + hub});
    schweif.cubicTo(8, 36 + hub, 6 + schwung, 44 + hub, 7 + schwung, 52 + hub);
    p.setPen(QPen(maehne, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(schweif);

    // Body, neck and head in one outline.
    QPainterPath koerper;
    koerper.addEllipse(QRectF(12, 32 + hub, 36, 16));
    QPainterPath hals;
    hals.moveTo(38, 37 + hub);
    hals.lineTo(45, 20 + hub);
    hals.lineTo(50, 15 + hub);
    hals.lineTo(53, 18 + hub);
    hals.lineTo(59, 26 + hub);
    hals.lineTo(57, 30 + hub);
    hals.lineTo(51, 27 + hub);
    hals.lineTo(48, 40 + hub);
    hals.closeSubpath();
    p.setPen(QPen(umriss, 1));
    p.setBrush(fell);
    p.drawPath(koerper.united(hals));
    p.setPen(Qt::NoPen);
    p.setBrush(fell_hell);
    p.drawEllipse(QRectF(18, 34 + hub, 20, 4));
    p.setBrush(umriss);
    p.drawRect(QRectF(52, 20 + hub, 2, 1)); // eye
    p.setBrush(maehne);
    p.drawPolygon(QPolygonF({{50, 14 + hub}, {51, 11 + hub}, {52, 15 + hub}})); // ear
    p.setPen(QPen(maehne, 2));
    p.drawLine(QPointF(49, 16 + hub), QPointF(42, 28 + hub)); // mane

    for (const Bein& bein : nahe)
        Bein_Zeichnen(p, bein, gang);

    // Saddle cloth, red with a golden hem.
    QPolygonF tuch({{22, 32 + hub}, {36, 32 + hub}, {37, 44 + hub}, {21, 44 + hub}});
    p.setPen(QPen(umriss, 1));
    p.setBrush(decke);
    p.drawPolygon(tuch);
    p.setPen(QPen(decke_saum, 1));
    p.drawLine(QPointF(22, 43 + hub), QPointF(36, 43 + hub));
}

void Ritter_Zeichnen(QPainter& p, double hub) {
    const double y = hub;
    p.setPen(QPen(umriss, 1));

    // Lance behind the rider, pointing up and forward.
    p.setPen(QPen(holz, 2));
    p.drawLine(QPointF(24, 38 + y), QPointF(50, 2 + y));
    p.setPen(QPen(ruestung_dunkel, 2));
    p.drawLine(QPointF(50, 2 + y), QPointF(53, -2 + y));

    // Leg in a greave down the horse's side.
    p.setPen(QPen(umriss, 1));
    p.setBrush(ruestung);
    p.drawPolygon(QPolygonF({{28, 30 + y},
                             {33, 30 + y},
                             {34, 42 + y},
                             {36, 44 + y},
                             {36, 46 + y},
                             {30, 46 + y},
                             {29, 40 + y}}));

    // Body in armour, then the helmet with its plume.
    p.drawRect(QRectF(26, 17 + y, 9, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(ruestung_hell);
    p.drawRect(QRectF(27, 18 + y, 2, 12));
    p.setBrush(ruestung_dunkel);
    p.drawRect(QRectF(33, 18 + y, 2, 12));

    p.setPen(QPen(umriss, 1));
    p.setBrush(ruestung);
    p.drawRect(QRectF(26, 7 + y, 9, 9));
    p.setBrush(umriss);
    p.drawRect(QRectF(31, 10 + y, 4, 1)); // visor slit
    p.setPen(Qt::NoPen);
    p.setBrush(ruestung_hell);
    p.drawRect(QRectF(27, 8 + y, 2, 7));
    p.setBrush(decke);
    p.drawPolygon(
        QPolygonF({{27, 7 + y}, {24, 2 + y}, {20, 5 + y}, {22, 6 + y}, {25, 5 + y}, {26, 8 + y}}));

    // Arm holding the lance.
    p.setPen(QPen(umriss, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(31, 20 + y), QPointF(36, 26 + y));
    p.setPen(QPen(ruestung, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(31, 20 + y), QPointF(36, 26 + y));

    // Kite shield on the near side: blue with a golden cross.
    QPolygonF schild_form({{21, 19 + y}, {29, 19 + y}, {29, 29 + y}, {25, 35 + y}, {21, 29 + y}});
    p.setPen(QPen(umriss, 1));
    p.setBrush(schild);
    p.drawPolygon(schild_form);
    p.setPen(QPen(decke_saum, 1));
    p.drawLine(QPointF(25, 21 + y), QPointF(25, 31 + y));
    p.drawLine(QPointF(22, 24 + y), QPointF(28, 24 + y));
}

} // namespace

std::vector<QImage> Reiter_Bilder() {
    std::vector<QImage> bilder;
    for (int i = 0; i < 6; ++i) {
        const double gang = 2 * pi * i / 6;
        const double hub = i % 3 == 0 ? 0 : 1; // the body dips while the legs pass each other
        QImage bild(60, 65, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(0, 2);
        Pferd_Zeichnen(p, gang, hub);
        Ritter_Zeichnen(p, hub);
        bilder.push_back(bild);
    }
    return bilder;
}

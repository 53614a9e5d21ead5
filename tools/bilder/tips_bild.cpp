/*
 * Renders the tips picture in layers on a 399x322 RGB32 scene. First Boden_Zeichnen sets every
 * pixel directly as water, shore, grass or earth. Then one QPainter adds, in order, waves, trees,
 * houses, walls, towers, the fenced sites and the antialiased troops, each layer covering the ones
 * before it. All variation comes from Rauschen of integer coordinates, so the picture depends only
 * on those coordinates. Finally the scene is copied into the top-left of a white canvas twice its
 * size.
 */
#include "bilder.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>

// A bottleneck as a top-down strategy game shows it: a narrow land bridge between two lakes,
// walled on both sides, closed off by three fenced building sites with a narrow gap between
// each two, and bowmen waiting below. The tips window lays a red caption over the passage
// above the sites (120,64 177x41) and two red lines into the gaps (x 168 and x 248), so the
// gaps must stay there.
namespace {

// Scene size. It also bounds where the waves and trees are placed.
constexpr int breite = 399;
constexpr int hoehe = 322;

// The passage between the walls, and the walls' outer edges.
constexpr int wand_links = 84;
// Each wall is 12 px wide: 84..95 on the left and 320..331 on the right, 250 px tall from y 26.
constexpr int gang_links = 96;
constexpr int gang_rechts = 320;
constexpr int wand_rechts = 332;
constexpr int wand_oben = 26;
constexpr int wand_unten = 276;

// bauweise picks one of the three layouts in Baustelle_Zeichnen; any value other than 0 or 1 uses
// the third.
struct Baustelle {
    QRect flaeche;
    int bauweise;
};
// Gaps 164..171 and 244..251, with the lines at x 168 and 248 in their middle.
const Baustelle baustellen[] = {
    {QRect(QPoint(gang_links + 1, 112), QPoint(163, 198)), 0},
    {QRect(QPoint(172, 112), QPoint(243, 198)), 1},
    {QRect(QPoint(252, 112), QPoint(gang_rechts - 2, 198)), 2},
};

// Repeatable noise: the picture must come out the same on every run.
double Rauschen(int x, int y) {
    // Unsigned arithmetic wraps by definition, so any integer coordinates hash to a value from 0
    // to 1 inclusive.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffff) / 65535.0;
}

// Value noise: bilinear interpolation of the hash values at the corners of a lattice every masstab
// pixels. For example, masstab 5 and x 7 give x0 = 1 and fx = 0.4, so the result weighs
// Rauschen(1, ·) at 0.6 and Rauschen(2, ·) at 0.4. floor keeps this right for negative
// coordinates.
double Glattes_Rauschen(double x, double y, double masstab) {
    x /= masstab;
    y /= masstab;
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const double oben = Rauschen(x0, y0) * (1 - fx) + Rauschen(x0 + 1, y0) * fx;
    const double unten = Rauschen(x0, y0 + 1) * (1 - fx) + Rauschen(x0 + 1, y0 + 1) * fx;
    return oben * (1 - fy) + unten * fy;
}

// The smooth part adds up to ±staerke/2 and the fine part up to ±staerke/4. With 0.22 each channel
// varies by at most ±16.5%; red 198 can reach int(198 × 1.165) = 230. The clamp keeps results
// within 0..255.
QRgb Getoent(QColor farbe, double staerke, int x, int y) {
    const double n =
        (Glattes_Rauschen(x, y, 5) - 0.5) * staerke + (Rauschen(x, y) - 0.5) * staerke * 0.5;
    auto kanal = [&](int wert) { return std::clamp(int(wert * (1 + n)), 0, 255); };
    return qRgb(kanal(farbe.red()), kanal(farbe.green()), kanal(farbe.blue()));
}

// The upper shore lies between y 22 and 38 and the lower one between 260 and 276.
double Kueste_Oben(int x) {
    return 30 + 5 * std::sin(x * 0.045) + 3 * std::sin(x * 0.13 + 1);
}
double Kueste_Unten(int x) {
    return 268 + 5 * std::sin(x * 0.05 + 2) + 3 * std::sin(x * 0.11);
}

// Land is anything above the upper shore, below the lower one, or inside the band x 84..331. That
// leaves two lakes, left and right of the walled bridge.
bool Ist_Land(int x, int y) {
    return y < Kueste_Oben(x) || y > Kueste_Unten(x) || (x >= wand_links && x < wand_rechts);
}

// The road's centre wanders between x 203 and 213.
double Strassenmitte(int y) {
    return 208 + 5 * std::sin(y * 0.03);
}

// Trampled earth: the road through the passage, the open ground in front of the sites and
// the gaps between them.
bool Ist_Erde(int x, int y) {
    // rand spans ±5 px and makes the earth's edges ragged. The road is 13±5 px either side of its
    // centre. In the passage, earth covers y from about 48 to 212, which includes the gaps between
    // the sites.
    const double rand = (Glattes_Rauschen(x, y, 6) - 0.5) * 10;
    if (std::abs(x - Strassenmitte(y)) < 13 + rand)
        return true;
    const bool im_gang = x >= gang_links && x < gang_rechts;
    return im_gang && y > 48 + rand && y < 212 + rand;
}

void Boden_Zeichnen(QImage& bild) {
    const QColor wasser(36, 84, 148);
    const QColor ufer(70, 130, 176);
    const QColor gras(84, 142, 52);
    const QColor erde(198, 170, 120);
    for (int y = 0; y < hoehe; ++y) {
        for (int x = 0; x < breite; ++x) {
            if (Ist_Land(x, y)) {
                bild.setPixel(x, y, Getoent(Ist_Erde(x, y) ? erde : gras, 0.22, x, y));
                continue;
            }
            bool am_ufer = false;
            // Water within 3 px of land, horizontally or vertically, gets the shore colour; the
            // search stops at the first land pixel found.
            for (int d = -3; d <= 3 && !am_ufer; ++d)
                am_ufer = Ist_Land(x + d, y) || Ist_Land(x, y + d);
            bild.setPixel(x, y, Getoent(am_ufer ? ufer : wasser, 0.18, x, y));
        }
    }
}

// Of 220 candidate strokes 3 to 8 px long, one is drawn only if both ends and the point 4 px below
// its start are water.
void Wellen_Zeichnen(QPainter& p) {
    p.setPen(QPen(QColor(120, 170, 215), 1));
    for (int i = 0; i < 220; ++i) {
        const int x = int(Rauschen(i, 7) * breite);
        const int y = int(Rauschen(i, 11) * hoehe);
        const int laenge = 3 + int(Rauschen(i, 13) * 5);
        if (!Ist_Land(x, y) && !Ist_Land(x + laenge, y) && !Ist_Land(x, y + 4))
            p.drawLine(x, y, x + laenge, y);
    }
}

// A stone wall seen from above: a walk of laid blocks with merlons on its outer edge.
void Mauer_Zeichnen(QPainter& p, int links, bool aussen_links) {
    // The shadow is drawn first, offset by 3,3, so the wall covers all but its lower-right edge.
    const QRect mauer(links, wand_oben, gang_links - wand_links, wand_unten - wand_oben);
    p.fillRect(mauer.translated(3, 3), QColor(0, 0, 0, 70));
    p.fillRect(mauer, QColor(150, 146, 136));
    p.setPen(QColor(96, 92, 86));
    for (int y = mauer.top(); y < mauer.bottom(); y += 6) {
        p.drawLine(mauer.left(), y, mauer.right(), y);
        // Alternate courses shift the joints by 4 px, so joints in neighbouring rows do not line
        // up.
        const int versatz = ((y - mauer.top()) / 6) % 2 * 4;
        for (int x = mauer.left() + versatz; x < mauer.right(); x += 8)
            p.drawLine(x, y, x, y + 5);
    }
    // The merlons sit on the lake side: at the left edge of the left wall, and at right() - 3 of
    // the right wall, so their 4 px end flush with it.
    const int zinnen_x = aussen_links ? mauer.left() : mauer.right() - 3;
    for (int y = mauer.top() + 2; y < mauer.bottom() - 4; y += 8) {
        p.fillRect(zinnen_x, y, 4, 5, QColor(186, 182, 170));
        p.fillRect(zinnen_x + 1, y + 4, 3, 1, QColor(70, 66, 62));
    }
    p.setPen(QColor(58, 56, 52));
    p.setBrush(Qt::NoBrush);
    // A stroked QRect covers its size plus the pen width, so shrinking it by 1 keeps the outline
    // inside the wall.
    p.drawRect(mauer.adjusted(0, 0, -1, -1));
}

void Turm_Zeichnen(QPainter& p, QPoint mitte) {
    // 22x22 around the centre. The towers stand at x 90 and 326, the middle of each wall, at both
    // of its ends.
    const QRect turm(mitte.x() - 11, mitte.y() - 11, 22, 22);
    p.fillRect(turm.translated(4, 4), QColor(0, 0, 0, 80));
    p.fillRect(turm, QColor(160, 156, 146));
    p.fillRect(turm.adjusted(4, 4, -4, -4), QColor(112, 84, 60));
    p.setPen(QColor(58, 56, 52));
    p.setBrush(Qt::NoBrush);
    p.drawRect(turm.adjusted(0, 0, -1, -1));
    p.drawRect(turm.adjusted(4, 4, -5, -5));
    for (int i = 0; i < 4; ++i) {
        p.fillRect(turm.left() + 1 + i * 6, turm.top() + 1, 3, 3, QColor(196, 192, 180));
        p.fillRect(turm.left() + 1 + i * 6, turm.bottom() - 3, 3, 3, QColor(196, 192, 180));
        p.fillRect(turm.left() + 1, turm.top() + 1 + i * 6, 3, 3, QColor(196, 192, 180));
        p.fillRect(turm.right() - 3, turm.top() + 1 + i * 6, 3, 3, QColor(196, 192, 180));
    }
}

void Bretter_Zeichnen(QPainter& p, QPoint ort, int lagen) {
    for (int i = 0; i < lagen; ++i) {
        const QRect brett(ort.x(), ort.y() + i * 3, 16, 3);
        p.fillRect(brett, QColor(214, 170, 104));
        p.setPen(QColor(130, 90, 44));
        p.drawLine(brett.bottomLeft(), brett.bottomRight());
    }
    p.fillRect(ort.x() + 16, ort.y() + 1, 2, lagen * 3, QColor(0, 0, 0, 60));
}

void Steine_Zeichnen(QPainter& p, QPoint ort) {
    const QPoint lagen[] = {{0, 4}, {5, 4}, {10, 4}, {2, 0}, {7, 0}, {4, -4}};
    for (const QPoint& stein : lagen) {
        const QRect r(ort + stein, QSize(6, 5));
        p.setPen(QColor(70, 70, 74));
        p.setBrush(QColor(168, 168, 172));
        p.drawEllipse(r);
        p.fillRect(r.left() + 1, r.top() + 1, 2, 1, QColor(214, 214, 218));
    }
}

// Foundation walls started on a site, with the beams of a timber frame over them.
void Rohbau_Zeichnen(QPainter& p, QRect grund, bool mit_balken) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(130, 128, 122), 3));
    p.drawRect(grund);
    p.setPen(QPen(QColor(88, 86, 82), 1));
    p.drawRect(grund.adjusted(2, 2, -2, -2));
    if (!mit_balken)
        return;
    p.setPen(QPen(QColor(150, 104, 56), 2));
    // Posts go every third of the width. A width of 40 gives a step of 13 and posts at +0, +13,
    // +26 and +39, the last one on right().
    for (int x = grund.left(); x <= grund.right(); x += grund.width() / 3)
        p.drawLine(x, grund.top(), x, grund.bottom());
    p.drawLine(grund.topLeft(), grund.topRight());
}

// A building site fenced in by posts and two rails, the fence's shadow to the lower right.
void Baustelle_Zeichnen(QPainter& p, const Baustelle& baustelle) {
    const QRect f = baustelle.flaeche;
    // Noise is sampled 500 px to the right, so the patch's grain differs from the ground at the
    // same place.
    QImage erde(f.size(), QImage::Format_RGB32);
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x)
            erde.setPixel(x, y,
                          Getoent(QColor(150, 112, 70), 0.2, x + f.left() + 500, y + f.top()));
    p.drawImage(f.topLeft(), erde);

    // The building contents sit 8 px inside the fence.
    const QRect innen = f.adjusted(8, 8, -8, -8);
    switch (baustelle.bauweise) {
    case 0:
        Rohbau_Zeichnen(p, QRect(innen.left() + 2, innen.top() + 4, 40, 30), true);
        Bretter_Zeichnen(p, QPoint(innen.left() + 2, innen.bottom() - 22), 4);
        Steine_Zeichnen(p, QPoint(innen.left() + 26, innen.bottom() - 12));
        break;
    case 1:
        Rohbau_Zeichnen(p, QRect(innen.left() + 6, innen.top() + 10, 44, 34), false);
        Steine_Zeichnen(p, QPoint(innen.left() + 4, innen.bottom() - 12));
        Bretter_Zeichnen(p, QPoint(innen.left() + 30, innen.bottom() - 16), 3);
        break;
    default:
        Bretter_Zeichnen(p, QPoint(innen.left() + 4, innen.top() + 6), 5);
        Steine_Zeichnen(p, QPoint(innen.left() + 28, innen.top() + 10));
        Rohbau_Zeichnen(p, QRect(innen.left() + 8, innen.top() + 34, 36, 26), true);
        break;
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.drawRect(f.adjusted(2, 2, 0, 0));
    p.setPen(QPen(QColor(176, 128, 72), 1));
    p.drawRect(f.adjusted(1, 1, -1, -1));
    p.drawRect(f.adjusted(3, 3, -3, -3));
    const QColor pfosten(78, 50, 26);
    // 2x2 posts go every 5 px along all four sides, drawn over the two rails.
    for (int x = f.left(); x <= f.right() - 1; x += 5) {
        p.fillRect(x, f.top(), 2, 2, pfosten);
        p.fillRect(x, f.bottom() - 1, 2, 2, pfosten);
    }
    for (int y = f.top(); y <= f.bottom() - 1; y += 5) {
        p.fillRect(f.left(), y, 2, 2, pfosten);
        p.fillRect(f.right() - 1, y, 2, 2, pfosten);
    }
}

// A soldier of the player's blue troops, seen from above and a little from the front.
void Soldat_Zeichnen(QPainter& p, QPointF fuss, bool bogenschuetze) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(QRectF(fuss.x() - 3, fuss.y() - 1, 9, 4));
    p.setPen(QColor(20, 30, 80));
    p.setBrush(QColor(44, 76, 196));
    p.drawEllipse(QRectF(fuss.x() - 3, fuss.y() - 8, 7, 8));
    p.setBrush(QColor(232, 192, 150));
    p.setPen(QColor(110, 70, 40));
    p.drawEllipse(QRectF(fuss.x() - 2, fuss.y() - 12, 5, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 160));
    // The chord angles are in 1/16 degree; 0 to 180° grey covers the upper half of the head as a
    // helmet.
    p.drawChord(QRectF(fuss.x() - 2, fuss.y() - 12, 5, 5), 0, 180 * 16);
    if (bogenschuetze) {
        p.setPen(QPen(QColor(110, 66, 24), 1));
        p.setBrush(Qt::NoBrush);
        // The bow is an arc from -70° to +70° to the soldier's right, and the string is a vertical
        // line at x + 5.
        p.drawArc(QRectF(fuss.x() + 2, fuss.y() - 12, 5, 11), -70 * 16, 140 * 16);
        p.setPen(QPen(QColor(220, 210, 190), 1));
        p.drawLine(QPointF(fuss.x() + 5, fuss.y() - 11), QPointF(fuss.x() + 5, fuss.y() - 2));
    } else {
        p.setPen(QColor(60, 40, 20));
        p.setBrush(QColor(176, 40, 36));
        p.drawEllipse(QRectF(fuss.x() - 5, fuss.y() - 8, 5, 6));
        p.setPen(QPen(QColor(220, 222, 230), 1));
        p.drawLine(QPointF(fuss.x() + 4, fuss.y() - 4), QPointF(fuss.x() + 6, fuss.y() - 11));
    }
}

void Truppe_Zeichnen(QPainter& p) {
    for (int reihe = 0; reihe < 3; ++reihe) {
        for (int i = 0; i < 7; ++i) {
            // Seven soldiers per row, with alternate rows shifted 8 px and jittered up to ±2 px in
            // x and ±1.5 in y. This puts them between x 148 and 262 and y 224 to 256, below the
            // sites, which end at y 198. The first two rows are bowmen.
            const double x = 150 + i * 17 + (reihe % 2) * 8 + (Rauschen(i, reihe) - 0.5) * 4;
            const double y = 226 + reihe * 14 + (Rauschen(reihe, i) - 0.5) * 3;
            Soldat_Zeichnen(p, QPointF(x, y), reihe < 2);
        }
    }
}

// Three stacked circles, each smaller and lighter and offset up-left, shade the crown; the shadow
// is offset by 3,3.
void Baum_Zeichnen(QPainter& p, QPointF mitte, double groesse) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(mitte + QPointF(3, 3), groesse, groesse * 0.8);
    p.setBrush(QColor(30, 84, 34));
    p.drawEllipse(mitte, groesse, groesse);
    p.setBrush(QColor(48, 118, 44));
    p.drawEllipse(mitte - QPointF(groesse * 0.25, groesse * 0.25), groesse * 0.7, groesse * 0.7);
    p.setBrush(QColor(90, 156, 70));
    p.drawEllipse(mitte - QPointF(groesse * 0.4, groesse * 0.4), groesse * 0.3, groesse * 0.3);
}

// Trees on the open land above and below the lakes, off the road.
void Waelder_Zeichnen(QPainter& p) {
    // Of 160 candidates, a tree is kept only if it lies beyond the shore with a margin of its size
    // plus 2, more than 22 + size from the road's centre, and away from the two house corners
    // below y 280.
    for (int i = 0; i < 160; ++i) {
        const int x = int(Rauschen(i, 101) * breite);
        const int y = int(Rauschen(i, 103) * hoehe);
        const double groesse = 4 + Rauschen(i, 107) * 3;
        const bool oben = y < Kueste_Oben(x) - groesse - 2;
        const bool unten = y > Kueste_Unten(x) + groesse + 2;
        const bool frei = std::abs(x - Strassenmitte(y)) > 22 + groesse;
        const bool am_haus = y > 280 && (x < 80 || x > 318);
        if ((oben || unten) && frei && !am_haus)
            Baum_Zeichnen(p, QPointF(x, y), groesse);
    }
}

void Haus_Zeichnen(QPainter& p, QRect grund) {
    p.fillRect(grund.translated(4, 4), QColor(0, 0, 0, 70));
    p.fillRect(grund, QColor(168, 58, 40));
    p.fillRect(grund.left(), grund.top(), grund.width(), grund.height() / 2, QColor(204, 84, 56));
    p.setPen(QColor(90, 30, 20));
    p.setBrush(Qt::NoBrush);
    p.drawRect(grund.adjusted(0, 0, -1, -1));
    p.drawLine(grund.left(), grund.center().y(), grund.right(), grund.center().y());
}

} // namespace

// Boden_Zeichnen sets every pixel, so the uninitialised image memory never shows.
QImage Tips_Bild() {
    QImage szene(breite, hoehe, QImage::Format_RGB32);
    Boden_Zeichnen(szene);
    {
        QPainter p(&szene);
        Wellen_Zeichnen(p);
        Waelder_Zeichnen(p);
        Haus_Zeichnen(p, QRect(24, 284, 34, 22));
        Haus_Zeichnen(p, QRect(338, 288, 30, 20));
        Mauer_Zeichnen(p, wand_links, true);
        Mauer_Zeichnen(p, gang_rechts, false);
        for (QPoint turm : {QPoint(90, wand_oben), QPoint(326, wand_oben), QPoint(90, wand_unten),
                            QPoint(326, wand_unten)})
            Turm_Zeichnen(p, turm);
        for (const Baustelle& baustelle : baustellen)
            Baustelle_Zeichnen(p, baustelle);
        // Antialiasing is switched on only for the troops; all earlier layers keep hard edges.
        p.setRenderHint(QPainter::Antialiasing);
        Truppe_Zeichnen(p);
    }

    // Every pixel outside the scene stays white, which Tipsbild_Ist_Weiss_Ausser_Der_Szene checks.
    QImage bild(2 * breite, 2 * hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // The temporary QPainter ends with this statement, so painting is finished before bild is
    // returned.
    QPainter(&bild).drawImage(0, 0, szene);
    return bild;
}

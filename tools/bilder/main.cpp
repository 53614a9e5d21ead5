// Writes the icon and the pictures: bilder <resources folder> <folder for the rider frames>
#include "bilder.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

// The format is passed explicitly, so the file extension does not decide it. Failures are reported
// on stderr.
bool Speichern(const QImage& image, const QString& path, const char* format) {
    if (image.save(path, format))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// Appends the low breite bytes, least significant first. For example, 40 with breite 4 gives the
// bytes 0x28, 0, 0, 0.
void Anhaengen(QByteArray& bytes, quint32 wert, int breite) {
    for (int i = 0; i < breite; ++i)
        bytes.append(char((wert >> (8 * i)) & 0xff));
}

// One image of a Windows icon: a 16-colour bitmap, bottom row first, doubled in height for the
// mask that follows it, which marks the transparent colour (entry 0).
QByteArray Ico_Bitmap(const QImage& image) {
    const int size = image.width();
    QByteArray bytes;
    Anhaengen(bytes, 40, 4); // the header's size
    Anhaengen(bytes, quint32(size), 4);
    Anhaengen(bytes, quint32(2 * size), 4);
    Anhaengen(bytes, 1, 2);                        // planes
    Anhaengen(bytes, 4, 2);                        // bits a pixel
    for (quint32 wert : {0u, 0u, 0u, 0u, 16u, 0u}) // uncompressed, 16 colours
        Anhaengen(bytes, wert, 4);
    // QRgb is 0xAARRGGBB. Dropping alpha and writing little-endian yields blue, green, red, 0, the
    // order a bitmap colour table uses. The transparent entry is written as black.
    for (QRgb farbe : image.colorTable())
        Anhaengen(bytes, farbe & 0xffffff, 4);
    // Rows are padded to 4 bytes. Colour rows use 4 bits per pixel, so 32 px take 16 bytes and 16
    // px take 8. Mask rows use 1 bit per pixel, so 32 px take 4 bytes and 16 px take 2, rounded up
    // to 4.
    const int farb_zeile = (size / 2 + 3) / 4 * 4;
    const int masken_zeile = (size / 8 + 3) / 4 * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray zeile(farb_zeile, 0);
        for (int x = 0; x < size; ++x)
            zeile[x / 2] = char(zeile[x / 2] | image.pixelIndex(x, y) << (x % 2 ? 0 : 4));
        bytes += zeile;
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray zeile(masken_zeile, 0);
        for (int x = 0; x < size; ++x)
            if (image.pixelIndex(x, y) == 0)
                zeile[x / 8] = char(zeile[x / 8] | 0x80 >> (x % 8));
        bytes += zeile;
    }
    return bytes;
}

// The icon file that the Windows program carries as its resource.
bool Ico_Speichern(const std::vector<QImage>& bilder, const QString& path) {
    // The icon directory header holds reserved 0, type 1 and the image count, each in 2 bytes.
    QByteArray kopf;
    Anhaengen(kopf, 0, 2);
    Anhaengen(kopf, 1, 2);
    Anhaengen(kopf, quint32(bilder.size()), 2);
    QByteArray daten;
    // The first image starts after the 6-byte header and one 16-byte entry per image.
    quint32 offset = 6 + 16 * quint32(bilder.size());
    for (const QImage& bild : bilder) {
        const QByteArray bitmap = Ico_Bitmap(bild);
        // Width, height, colour count 16 and a reserved byte. The height here is the image's own
        // height, not the doubled bitmap height.
        for (quint32 wert : {quint32(bild.width()), quint32(bild.height()), 16u, 0u})
            Anhaengen(kopf, wert, 1);
        Anhaengen(kopf, 1, 2);
        Anhaengen(kopf, 4, 2);
        Anhaengen(kopf, quint32(bitmap.size()), 4);
        Anhaengen(kopf, offset, 4);
        offset += quint32(bitmap.size());
        daten += bitmap;
    }
    QFile datei(path);
    // Succeeds only if the whole directory and every bitmap were written.
    if (datei.open(QIODevice::WriteOnly) && datei.write(kopf + daten) == kopf.size() + daten.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    // Exits with 2 on wrong usage and with 1 if any file could not be written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: bilder <resources folder> <frames folder>\n");
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString frames = QString::fromLocal8Bit(argv[2]);

    // && stops at the first failed write, and the frame loop also stops once ok is false. The .ico
    // holds the 32-pixel image before the 16-pixel one.
    bool ok = Speichern(Programm_Icon_Bild(16), resources + "/programm_icon_16.png", "PNG") &&
              Speichern(Programm_Icon_Bild(32), resources + "/programm_icon_32.png", "PNG") &&
              Ico_Speichern({Programm_Icon_Bild(32), Programm_Icon_Bild(16)},
                            resources + "/programm_icon.ico") &&
              Speichern(Tips_Bild(), resources + "/tips.bmp", "BMP");
    const std::vector<QImage> reiter = Reiter_Bilder();
    for (std::size_t i = 0; ok && i < reiter.size(); ++i)
        ok = Speichern(reiter[i], frames + QString("/reiter_%1.png").arg(i), "PNG");
    return ok ? 0 : 1;
}

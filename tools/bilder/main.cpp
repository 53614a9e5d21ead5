// Writes the icon and the pictures: bilder <resources folder> <folder for the rider frames>
#include "bilder.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

bool Speichern(const QImage& image, const QString& path, const char* format) {
    if (image.save(path, format))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bilder <resources folder> <frames folder>\n");
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString frames = QString::fromLocal8Bit(argv[2]);

    bool ok = Speichern(Programm_Icon_Bild(16), resources + "/programm_icon_16.png", "PNG") &&
              Speichern(Programm_Icon_Bild(32), resources + "/programm_icon_32.png", "PNG") &&
              Speichern(Tips_Bild(), resources + "/tips.bmp", "BMP");
    const std::vector<QImage> reiter = Reiter_Bilder();
    for (std::size_t i = 0; ok && i < reiter.size(); ++i)
        ok = Speichern(reiter[i], frames + QString("/reiter_%1.png").arg(i), "PNG");
    return ok ? 0 : 1;
}

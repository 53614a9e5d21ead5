#include "standardschrift.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace {

// Windows has no DejaVu Sans, so the program brings its own (the bold one for the tips label)
// and looks the same everywhere. Once a process is enough.
void Schrift_Laden() {
    static const bool geladen = [] {
        for (const char* datei : {":/schrift/DejaVuSans.ttf", ":/schrift/DejaVuSans-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(datei));
        return true;
    }();
    (void)geladen;
}

} // namespace

void Standardschrift_Setzen(QApplication& application) {
    Schrift_Laden();
    // DejaVu Sans runs wider than the classic dialog font the boxes were drawn for: at 7 pt its
    // line is 10 pixels and the widest captions ("Fundposition Kaserne:", "Lederrüstung") still
    // fit their boxes with a few pixels to spare; at 8 pt four of them are cut off.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(7);
    font.setStyleHint(QFont::SansSerif);
    application.setFont(font);
}

#include "standardschrift.h"

#include <QApplication>
#include <QFont>

void Standardschrift_Setzen(QApplication& application) {
    // DejaVu Sans runs wider than the classic dialog font the boxes were drawn for: at 7 pt its
    // line is 10 pixels and the widest captions ("Fundposition Kaserne:", "Lederrüstung") still
    // fit their boxes with a few pixels to spare; at 8 pt four of them are cut off.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(7);
    font.setStyleHint(QFont::SansSerif);
    application.setFont(font);
}

#include "standardschrift.h"

#include <QApplication>
#include <QFont>

void Standardschrift_Setzen(QApplication& application)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    application.setFont(font);
}

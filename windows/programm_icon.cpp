/*
 * Builds the program's icon from a 16-pixel and a 32-pixel resource image.
 */
#include "programm_icon.h"

QIcon Programm_Icon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/programm_icon_16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/programm_icon_32.png"), QSize(32, 32));
    return icon;
}

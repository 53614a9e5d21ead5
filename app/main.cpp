#include "hauptfenster.h"
#include "standardschrift.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Standardschrift_Setzen(application);
    // The main window ends the program itself; no other window may keep it alive.
    application.setQuitOnLastWindowClosed(false);

    Hauptfenster hauptfenster;
    hauptfenster.show();
    return application.exec();
}

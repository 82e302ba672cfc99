#include "app/Edition.h"
#include "app/Form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Form1 window(mornixEdition, CONTACT_EMAIL);
    return app.exec();
}

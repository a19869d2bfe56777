#include "app/Application.h"
#include "app/SingleInstance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationName(QStringLiteral("Tremorlight"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setDesktopFileName(QStringLiteral("org.quillmere.Tremorlight"));
    // A second copy would write the same files: a later start hands over to the running one.
    SingleInstance instance(SingleInstance::defaultName());
    if (instance.claim() == SingleInstance::Role::Later)
        return 0;
    Application app;
    QObject::connect(&instance, &SingleInstance::raiseRequested, &app, &Application::bringToFront);
    app.start();
    return QApplication::exec();
}

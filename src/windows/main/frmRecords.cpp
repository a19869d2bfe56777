#include "windows/main/frmRecords.h"

#include "startup/Module1.h"

frmRecords::frmRecords(Module1 &module, QWidget *parent) : QMainWindow(parent), m(module)
{
    setWindowTitle(QStringLiteral("Tremorlight - Last Events"));
    connect(&m, &Module1::captionChanged, this, &QWidget::setWindowTitle);
}

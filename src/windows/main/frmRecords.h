#pragma once

#include <QMainWindow>

class Module1;

// The Last Events window.
class frmRecords : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmRecords(Module1 &module, QWidget *parent = nullptr);

private:
    Module1 &m;
};
